#include <gtest/gtest.h>

#include <vector>

#include "GameMapFixture.h"
#include "core/File.h"
#include "support/TestFiles.h"

namespace worldtest {
namespace {

class ScenarioMapWriteTest : public GameMapTest {};

// A map written and read again holds the same tiles and base level, bit for bit.
TEST_F(ScenarioMapWriteTest, WrittenMapReadsBackTheSame) {
  std::vector<_MapTile> tiles(mapSide * mapSide, openTile(3));
  for (size_t t = 0; t < tiles.size(); ++t) {
    tiles[t].word0 ^= static_cast<uint32_t>(t % 58) | (t % 5 == 0 ? 1u << 20 : 0u);
    tiles[t].word1 = static_cast<uint32_t>(t % 75) | 0x80000000u >> (t % 7);
  }
  startMap(tiles, 7);
  testsupport::TempFolder folder("ironvale-datwrite-");
  const std::string path = (folder.path / "map.dat").string();
  {
    File out;
    ASSERT_EQ(out.create(path.c_str()), 0);
    ASSERT_EQ(GameMap->write(&out), 0);
  }
  EXPECT_EQ(std::filesystem::file_size(path), 12u + tiles.size() * 8);
  File in;
  ASSERT_EQ(in.open(path.c_str()), 0);
  ScenarioMap read;
  ASSERT_EQ(read.init(&in), 0);
  EXPECT_EQ(read.baseLevel, 7);
  ASSERT_EQ(read.tiles.size(), tiles.size());
  for (size_t t = 0; t < tiles.size(); ++t) {
    EXPECT_EQ(read.tiles[t].word0, tiles[t].word0) << t;
    EXPECT_EQ(read.tiles[t].word1, tiles[t].word1) << t;
  }
  EXPECT_NE(GameMap->write(nullptr), 0);
}

// An empty map of any size a tool asks for (no terrain needed): every cell closed; sizes off
// the fixed tables are refused.
TEST_F(ScenarioMapWriteTest, EmptyMapsOfAnySize) {
  struct Case {
    int32_t rows, columns, result;
  } const cases[] = {{20, 30, 0},
                     {240, 240, 0},
                     {1, 1, 0},
                     {0, 10, gameMapBadSize},
                     {10, -1, gameMapBadSize},
                     {241, 10, gameMapBadSize}};
  for (const Case& c : cases) {
    ScenarioMap map;
    EXPECT_EQ(map.init(c.rows, c.columns), c.result) << c.rows << " x " << c.columns;
    if (c.result != 0) {
      EXPECT_TRUE(map.tiles.empty());
      continue;
    }
    EXPECT_EQ(map.height, c.rows);
    EXPECT_EQ(map.width, c.columns);
    EXPECT_EQ(map.tiles.size(), static_cast<size_t>(c.rows) * c.columns);
    EXPECT_EQ(map.pathMap.size(), map.tiles.size());
    EXPECT_EQ(map.getTile(c.rows - 1, c.columns - 1).getPassable(4), 0);
  }
}

} // namespace
} // namespace worldtest
