// The tile cache: which file and packet a tile number reads, preloading, empty packets and a
// full tile heap.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/PacketFile.h"
#include "render/RenderFolders.h"
#include "render/RenderHooks.h"
#include "render/TerrainTiles.h"

namespace {

namespace fs = std::filesystem;

int32_t tileTurn = 0;

// A tile set "t" of N = 8000 (".pak") whose packets hold 100 bytes of (packet & 0xFF), with
// packet 4013 empty; "t90.pak" of 4000 packets likewise (unless told not to write it).
class TileCache : public ::testing::Test {
protected:
  void SetUp() override {
    const std::string unique =
        std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    folder = fs::path(::testing::TempDir()) / ("ironvale-tiles-" + unique);
    fs::create_directories(folder);
    writeSet(folder / "t.pak", 8000, {12, 20, 4012, 4020, 4021, 4022, 4023});
    writeSet(folder / "t90.pak", 4000, {12, 20});
    savedTile = tileFolder;
    savedTile90 = tile90Folder;
    savedTerrain = terrainFolder;
    tileFolder = tile90Folder = terrainFolder = folder.string() + "/";
    renderHooks = RenderHooks{};
    tileTurn = 0;
    renderHooks.turn = [] { return tileTurn; };
  }
  void TearDown() override {
    tiles.destroy();
    tileFolder = savedTile;
    tile90Folder = savedTile90;
    terrainFolder = savedTerrain;
    renderHooks = RenderHooks{};
    fs::remove_all(folder);
  }
  static void writeSet(const fs::path& path, int32_t count, const std::vector<int32_t>& filled) {
    PacketFile file;
    ASSERT_EQ(file.create(path.string().c_str()), 0);
    ASSERT_EQ(file.reserve(count), 0);
    for (int32_t index : filled) {
      const std::vector<uint8_t> bytes(100, static_cast<uint8_t>(index & 0xFF));
      ASSERT_GT(file.writePacket(index, bytes.data(), 100, 0), 0);
    }
    file.close();
  }
  void preloadList(const std::vector<int32_t>& numbers) {
    std::ofstream out(folder / "map.pre", std::ios::binary);
    for (int32_t n : numbers)
      for (int i = 0; i < 4; ++i)
        out.put(static_cast<char>(static_cast<uint32_t>(n) >> (8 * i)));
  }

  fs::path folder;
  std::string savedTile, savedTile90, savedTerrain;
  TerrainTiles tiles;
};

TEST_F(TileCache, FullSizeFromThe90FileHalfSizeFromThePakFile) {
  ASSERT_EQ(tiles.init("t", 1 << 20), 0);
  EXPECT_EQ(tiles.tileCount, 8000);
  EXPECT_EQ(tiles.zoomOffsets[0], 0);
  EXPECT_EQ(tiles.zoomOffsets[1], 4000);
  TerrainTileEntry* full = tiles.lookup(12);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->length, 100u);
  EXPECT_EQ(full->data[0], 12);
  TerrainTileEntry* half = tiles.lookup(12 + tiles.zoomOffsets[1]);
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->data[0], 4012 & 0xFF);
  EXPECT_EQ(tiles.lookup(8000), nullptr);
  EXPECT_EQ(tiles.lookup(-1), nullptr);
}

TEST_F(TileCache, EmptyPacketIsNoTileAndIsReadOnce) {
  ASSERT_EQ(tiles.init("t", 1 << 20), 0);
  EXPECT_EQ(tiles.lookup(4013), nullptr);
  const int32_t reads = tiles.readsDone;
  EXPECT_TRUE(tiles.cache[4013].isMissing());
  EXPECT_EQ(tiles.lookup(4013), nullptr);
  EXPECT_EQ(tiles.readsDone, reads);
}

TEST_F(TileCache, PreloadedTilesSurviveUntilFirstDrawn) {
  // 12 is preloaded at half size; -1, 4000 (a half-size number) and the largest number are
  // not full-size numbers and are skipped.
  preloadList({12, -1, 4000, 0x7FFFFFFF});
  ASSERT_EQ(tiles.init("t", 1 << 20), 0);
  ASSERT_EQ(tiles.preload("map"), 0);
  EXPECT_TRUE(tiles.cache[4012].loaded());
  EXPECT_EQ(tiles.cache[4012].lastUse, -1);
  EXPECT_EQ(tiles.readsDone, 1);
  tileTurn = 5;
  tiles.dumpLRU();
  EXPECT_TRUE(tiles.cache[4012].loaded());
  ASSERT_NE(tiles.lookup(4012), nullptr); // drawn in turn 5
  tiles.dumpLRU();
  EXPECT_TRUE(tiles.cache[4012].loaded());
  tileTurn = 6;
  tiles.dumpLRU();
  EXPECT_FALSE(tiles.cache[4012].loaded());
  EXPECT_NE(tiles.preload("absent"), 0);
}

TEST_F(TileCache, FullHeapDropsOlderTilesAndRetriesOnce) {
  // Room for the table (8000 entries) and a little more than two tiles.
  const uint32_t table = 8000 * sizeof(TerrainTileEntry);
  ASSERT_EQ(tiles.init("t", table + 300), 0);
  tileTurn = 1;
  ASSERT_NE(tiles.lookup(4020), nullptr);
  ASSERT_NE(tiles.lookup(4021), nullptr);
  tileTurn = 2;
  ASSERT_NE(tiles.lookup(4022), nullptr); // drops 4020 and 4021
  EXPECT_FALSE(tiles.cache[4020].loaded());
  EXPECT_FALSE(tiles.cache[4021].loaded());
  ASSERT_NE(tiles.lookup(4023), nullptr);
  // Everything on the heap is used this turn: the next tile is simply not had.
  EXPECT_EQ(tiles.lookup(4012), nullptr);
  EXPECT_FALSE(tiles.cache[4012].loaded());
  EXPECT_FALSE(tiles.cache[4012].isMissing());
  tileTurn = 3;
  EXPECT_NE(tiles.lookup(4012), nullptr);
}

TEST_F(TileCache, Without90FileThereAreNoFullSizeTiles) {
  fs::remove(folder / "t90.pak");
  ASSERT_EQ(tiles.init("t", 1 << 20), 0);
  EXPECT_EQ(tiles.pak90File, nullptr);
  EXPECT_EQ(tiles.lookup(12), nullptr);
  EXPECT_NE(tiles.lookup(4012), nullptr);
}

TEST_F(TileCache, MissingPakFileFailsInit) { EXPECT_NE(tiles.init("absent", 1 << 20), 0); }

} // namespace
