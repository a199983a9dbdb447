// The terrain: its settings, its elevation file, its geometry and the fog of war.

#include <gtest/gtest.h>

#include <cmath>

#include "core/BitFlag.h"
#include "core/ByteFlag.h"
#include "core/VarEzaFile.h"
#include "render/MapBlockManager.h"
#include "render/TerrainCodes.h"
#include "render/TerrainSettings.h"
#include "render/TerrainTestSupport.h"
#include "support/FailureCapture.h"

namespace {

using namespace terrain_test;

// Gives level 2 to each vertex whatever the block and vertex numbers, for tests that care about
// the map's size and not its shape.
auto flat = [](int32_t, int32_t) { return 2; };

// The sample settings asking for another tile heap size.
std::string withTileHeap(const std::string& size) {
  std::string text = terrainSettings();
  const std::string key = "TerrainTileHeapSize=";
  // The old value runs from just after the equals sign to the end of its line, and only that
  // stretch is replaced. The key must be present in the text, which the sample settings guarantee.
  const size_t at = text.find(key) + key.size();
  return text.replace(at, text.find('\n', at) - at, size);
}

TEST(TerrainSettingsCheck, RefusesMapsTheSystemCannotHold) {
  struct Case {
    const char* what;
    std::string settings;
    int32_t expected;
  };
  // The limits show in the neighbouring values: 65 blocks is refused here while the projection
  // test loads 64. The text 1e39 is refused as infinite because a float ends near 3.4e38. The last
  // two cases expect their own codes, since a missing key or block is a file error and not a bad
  // value.
  const Case cases[] = {
      {"block side 16", terrainSettings(16), terrainBadSettings},
      {"no blocks", terrainSettings(20, 0), terrainBadSettings},
      {"65 blocks", terrainSettings(20, 65), terrainBadSettings},
      {"square of 1", terrainSettings(20, 6, "128.0", 1), terrainBadSettings},
      {"square of 129", terrainSettings(20, 6, "128.0", 129), terrainBadSettings},
      {"no windows", terrainSettings(20, 6, "128.0", 31, 0), terrainBadSettings},
      {"9 windows", terrainSettings(20, 6, "128.0", 31, 9), terrainBadSettings},
      {"zero metres", terrainSettings(20, 6, "0.0"), terrainBadSettings},
      {"negative metres", terrainSettings(20, 6, "-128.0"), terrainBadSettings},
      {"infinite metres", terrainSettings(20, 6, "1e39"), terrainBadSettings},
      {"NaN level height", terrainSettings(20, 6, "128.0", 31, 4, "nan"), terrainBadSettings},
      {"tile heap of 1.9 GB", withTileHeap("1996484160"), terrainBadSettings},
      {"key missing", "VAReza\n[TerrainData]\nl VerticesBlockSide=20\nOVTend\n", ovtNoKey},
      {"block missing", "VAReza\n[Other]\nOVTend\n", ovtNoBlock},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case overwrites the same settings file, and no elevation file is written to go with it,
    // so the expected code has to come from the settings alone.
    writeText(sampleFolder() / "data" / "terrain" / "checked.ovt", c.settings);
    const fs::path previous = fs::current_path();
    // The terrain finds its files relative to the current folder, so the folder is switched for
    // the load and put back before the next case.
    fs::current_path(sampleFolder());
    Terrain terrain;
    EXPECT_EQ(terrain.init("checked"), c.expected);
    terrain.destroy();
    fs::current_path(previous);
  }
}

TEST(TerrainSettingsCheck, HeapSizeIsComputedWithoutWrapping) {
  TerrainSettings settings;
  settings.verticesBlockSide = 20;
  settings.blocksMapSide = 64;
  settings.numberOfWindows = 8;
  settings.terrainHeapSize = 0xFFFFFFFFu;
  const uint64_t bytes = terrainHeapBytes(settings);
  // The lower bound is 42,949,672 + 4 * 2 * 400 * 4096 = 13,107,200, together 56,056,872 bytes.
  // The 4096 is 64 * 64 blocks, and the ull suffix keeps the test's own product in 64 bits.
  EXPECT_GT(bytes, uint64_t{0xFFFFFFFFu} / 100 + 4ull * 2 * 400 * 4096);
  EXPECT_LT(bytes, uint64_t{0xFFFFFFF0u});
}

TEST(TerrainElevation, RefusesFilesThatDoNotHoldEveryBlockAndTheFiller) {
  struct Case {
    const char* what;
    int32_t packets;
    int32_t shortPacket;
  };
  // A 2 x 2 map needs packets 0 to 3 for its blocks and packet 4 for the filler, five in all. A
  // short packet holds 399 vertices instead of 400. The value -1 matches no packet, so nothing is
  // shortened.
  const Case cases[] = {
      {"no filler", 4, -1},
      {"a block short", 5, 2},
      {"the filler short", 5, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeTerrain("bad", terrainSettings(20, 2), c.packets, flat, c.shortPacket);
    Scene scene("bad");
    EXPECT_EQ(scene.status, terrainBadElevation);
  }
}

TEST(TerrainElevation, OldFormatIsFatal) {
  writeText(sampleFolder() / "data" / "terrain" / "old.ovt", terrainSettings(20, 6));
  // 36 blocks of 400 ten-byte vertices in a packet file: exactly 144,152 bytes.
  PacketFile file;
  ASSERT_EQ(file.create((sampleFolder() / "data" / "terrain" / "old.elv").string().c_str()), 0);
  ASSERT_EQ(file.reserve(36), 0);
  // The packets take 36 * 4000 = 144,000 bytes and the packet file itself the other 152. The
  // current format has 8 bytes a vertex, so a block would be 3200 bytes.
  const std::vector<uint8_t> block(4000, 1);
  for (int32_t b = 0; b < 36; ++b)
    ASSERT_GT(file.writePacket(b, block.data(), 4000, 0), 0);
  file.close();
  // This failure is raised and not returned as a status. The scene's constructor releases what it
  // had built before passing it on, because its destructor does not run for an unfinished object.
  try {
    Scene scene("old");
    ADD_FAILURE() << "an old elevation file was loaded";
  } catch (const FailureRaised& failure) {
    EXPECT_NE(std::string(failure.what()).find("Old Map format"), std::string::npos);
  }
}

TEST(TerrainGeometry, SampleMapStatics) {
  Scene scene;
  ASSERT_EQ(scene.status, 0);
  EXPECT_EQ(Terrain::totalBlocks, 36);
  EXPECT_EQ(Terrain::totalVertices, 400);
  // This is 60 although the map has 6 * 20 = 120 vertices along a side: it counts half a side.
  EXPECT_EQ(Terrain::verticesMapSide, 60);
  // The side is 120 * 128 = 15360 metres and the map is centred on the origin, so its top left
  // corner lies at -7680, 7680. The half-size corner is half of that.
  EXPECT_FLOAT_EQ(Terrain::metersMapSide, 15360.0f);
  EXPECT_FLOAT_EQ(Terrain::mapTopLeft3d100.x, -7680.0f);
  EXPECT_FLOAT_EQ(Terrain::mapTopLeft3d100.y, 7680.0f);
  EXPECT_FLOAT_EQ(Terrain::mapTopLeft3d50.x, -3840.0f);
  EXPECT_EQ(Terrain::QySeenBits->columns(), 120);
}

TEST(TerrainGeometry, OddBlockCountPadsTheBitMapsToWholeBytes) {
  // 9 x 9 blocks: 180 vertex columns, not a multiple of 8.
  writeTerrain("odd", terrainSettings(20, 9), 82, flat);
  Scene scene("odd");
  ASSERT_EQ(scene.status, 0);
  // Columns are rounded up to a multiple of 8, so 180 becomes 184, while rows stay at 180.
  EXPECT_EQ(Terrain::QySeenBits->columns(), 184);
  EXPECT_EQ(Terrain::QySeenBits->rows(), 180);
  EXPECT_EQ(Terrain::terrainVisibleBits->rows(), 180);
  // The last vertex column is a cell of its own.
  Terrain::QySeenBits->setFlag(179, 179, 1);
  EXPECT_EQ(Terrain::QySeenBits->getFlag(179, 179), 1);
  EXPECT_EQ(Terrain::QySeenBits->getFlag(179, 178), 0);
}

TEST(TerrainProjection, WholePixelsIn32Bits) {
  // A 64 x 64-block map spans more than 16 bits of screen space at full size.
  writeTerrain("wide", terrainSettings(20, 64), 64 * 64 + 1, flat);
  Scene scene("wide");
  ASSERT_EQ(scene.status, 0);
  vector_2d full, half;
  // Positive x with negative y is the south-east corner, diagonally opposite the map's top left.
  const vector_3d corner(Terrain::metersMapSide / 2, -Terrain::metersMapSide / 2, 0);
  land->projectTerrain(corner, full, half);
  // From the north-west corner to the south-east one: 1280 vertices along both axes.
  EXPECT_FLOAT_EQ(full.y - Terrain::mapTopLeft2d100.y, std::floor(1280 * 128.0 * 2 * 0.5));
  // Corner to corner the map spans 1280 * 128 * 2 * 0.5 = 163,840 pixels, and 32767 is the largest
  // signed 16-bit value.
  EXPECT_GT(full.y, 32767.0f);
}

class Fog : public ::testing::Test {
protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests can use the terrain's
  // bit maps without checking the status again.
  void SetUp() override { ASSERT_EQ(scene.status, 0); }
  Scene scene;
};

TEST_F(Fog, MarkSeenNeedsAFullCircle) {
  // The partial circles come first because a full one would leave the bit set and hide whether
  // they marked anything. The origin is vertex (60, 60), from 7680 / 128.
  land->markRadiusSeen(vector_3d(0, 0, 0), 0, 359.9f, 1000.0f, 1);
  land->markSeen(vector_3d(0, 0, 0), 0, 359.9f, 0, 1);
  EXPECT_FALSE(Terrain::terrainVisibleBits->getFlag(60, 60));
  land->markRadiusSeen(vector_3d(0, 0, 0), 0, 360.0f, 1000.0f, 1);
  EXPECT_TRUE(Terrain::terrainVisibleBits->getFlag(60, 60));
  EXPECT_TRUE(Terrain::terrainVisibleBits->getFlag(60, 67)); // 1000 m = 7.8 vertices
  EXPECT_FALSE(Terrain::terrainVisibleBits->getFlag(60, 68));
  EXPECT_FALSE(Terrain::KeshVisibleBits->getFlag(60, 60));
  // The last argument picks the side: 1 marks the terrain map and 2 the Kesh map, and neither call
  // touches the other's bits.
  land->markRadiusSeen(vector_3d(0, 0, 0), 0, 360.0f, 100.0f, 2);
  EXPECT_TRUE(Terrain::KeshVisibleBits->getFlag(60, 60));
}

TEST_F(Fog, SensorRadiusFromTheHighestTileAndTheTable) {
  // The table is static so that the pointer the hook returns stays valid, and so that the lambda
  // can use it without a capture.
  static const int32_t ranges[] = {1, 2, 3, 4};
  renderHooks.visualRangeTable = [](int32_t* count) {
    *count = 4;
    return ranges;
  };
  // The sample's lake is level 0; a high class (rock at 12) reads the table's last entry.
  land->markSeen(vector_3d(-4480, -4480, 0), 0, 360.0f, 0, 1); // vertex (95, 25), the lake
  EXPECT_TRUE(Terrain::terrainVisibleBits->getFlag(95, 26));
  EXPECT_FALSE(Terrain::terrainVisibleBits->getFlag(95, 27));
  // This is row (7680 - 3840) / 128 = 30, column (2560 + 7680) / 128 = 80. The last entry gives a
  // radius of 4, hence 84 is seen and 85 is not.
  land->markSeen(vector_3d(2560, 3840, 0), 0, 360.0f, 0, 1); // the top of the big hill
  EXPECT_TRUE(Terrain::terrainVisibleBits->getFlag(30, 84));
  EXPECT_FALSE(Terrain::terrainVisibleBits->getFlag(30, 85));
}

TEST_F(Fog, SensorOnTheLastRowAndColumnUsesTheTilesThatExist) {
  // One metre inside the border gives (7679 + 7680) / 128 = 119.99, which is the last cell, 119.
  // There is no vertex 120 beyond it to take part in a slope or a highest tile.
  const float edge = Terrain::metersMapSide / 2 - 1.0f;
  EXPECT_NO_THROW(land->markSeen(vector_3d(edge, -edge, 0), 0, 360.0f, 0, 1));
  EXPECT_TRUE(Terrain::terrainVisibleBits->getFlag(119, 119));
  EXPECT_NO_THROW(land->getTerrainNormal(vector_3d(edge, -edge, 0)));
  EXPECT_NO_THROW(land->getTerrainAngle(vector_3d(edge, 0, 0), nullptr));
  // Off the map altogether is still a fault of the caller.
  EXPECT_THROW(land->markSeen(vector_3d(edge + 500, 0, 0), 0, 360.0f, 0, 1), FailureRaised);
}

TEST_F(Fog, HugeAndNaNPositionsAndRadiiStayInBounds) {
  // Converting NaN or 1e30 to an integer is undefined in C++, so such values have to be bounded
  // while they are still floats.
  land->markRadiusSeen(vector_3d(NAN, NAN, 0), 0, 360.0f, NAN, 1);
  land->markRadiusSeen(vector_3d(1e30f, -1e30f, 0), 0, 360.0f, 1e30f, 1);
  // Only this call marks side 2, so the two corners checked below are due to it: a huge radius
  // around a point on the map covers the whole map.
  land->markRadiusSeen(vector_3d(0, 0, 0), 0, 360.0f, 1e30f, 2);
  EXPECT_TRUE(Terrain::KeshVisibleBits->getFlag(0, 0));
  EXPECT_TRUE(Terrain::KeshVisibleBits->getFlag(119, 119));
}

TEST_F(Fog, BothSidesVisibleNowMapsAreClearedEachFrame) {
  // A frame updates the terrain before it runs the sensors, so these marks outlast their own
  // frame. The empty second frame adds none and its update clears both sides.
  scene.frame([] {
    land->markRadiusSeen(vector_3d(0, 0, 0), 0, 360.0f, 500.0f, 1);
    land->markRadiusSeen(vector_3d(0, 0, 0), 0, 360.0f, 500.0f, 2);
  });
  scene.frame();
  EXPECT_FALSE(Terrain::terrainVisibleBits->getFlag(60, 60));
  EXPECT_FALSE(Terrain::KeshVisibleBits->getFlag(60, 60));
}

TEST_F(Fog, AlwaysRevealedKeepsAndGodModeSetsTheFirstSide) {
  // With this hook a mark survives the next frame, but an unmarked corner stays dark: it keeps
  // what was seen and reveals nothing itself.
  renderHooks.alwaysRevealed = [] { return 1; };
  scene.frame([] { land->markRadiusSeen(vector_3d(0, 0, 0), 0, 360.0f, 500.0f, 1); });
  scene.frame();
  EXPECT_TRUE(Terrain::terrainVisibleBits->getFlag(60, 60));
  EXPECT_FALSE(Terrain::terrainVisibleBits->getFlag(0, 0));
  // The first hook is removed so that what follows is the effect of god mode alone.
  renderHooks.alwaysRevealed = nullptr;
  renderHooks.godMode = [] { return 1; };
  scene.frame();
  EXPECT_TRUE(Terrain::terrainVisibleBits->getFlag(0, 0));
  EXPECT_EQ(Terrain::QySeenBits->getFlag(119, 0), 1);
}

TEST(BlockLists, KeepEachBlockOnceAndDropThe325th) {
  // The lists are globals shared by the whole program, so the test empties them before counting on
  // slot 0.
  clearList();
  addBlockToList(7);
  addBlockToList(7);
  EXPECT_EQ(usedBlockList[0], 7);
  EXPECT_EQ(usedBlockList[1], -1);
  // Block 7 already holds slot 0, so one fewer than the numbers offered here can fit. Slot k
  // receives 99 + k, which makes the last slot 100 + blockListEntries - 2, and the final number is
  // dropped.
  for (int32_t b = 100; b < 100 + blockListEntries; ++b)
    addBlockToList(b);
  EXPECT_EQ(usedBlockList[blockListEntries - 1], 100 + blockListEntries - 2);
  clearMoverList();
  addMoverToList(3);
  EXPECT_EQ(moverBlockList[0], 3);
  EXPECT_EQ(moverBlockList[1], -1);
}

} // namespace
