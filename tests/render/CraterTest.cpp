// The crater ring over the sample terrain and the sample crater file: loading, the ring, each
// refusal, and where the marks are drawn at both zooms.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TerrainTestSupport.h"
#include "core/ByteFlag.h"
#include "render/CraterManager.h"
#include "render/ElementShapes.h"

using namespace terrain_test;

namespace {

// Centre of a tile in world units: a tile is 128 wide, x grows with the column and y falls with
// the row. Tile (0, 0) gives a point 64 right of and 64 below the map's top left corner.
vector_3d onTile(int32_t row, int32_t column) {
  return vector_3d(Terrain::mapTopLeft3d100.x + (static_cast<float>(column) + 0.5f) * 128.0f,
                   Terrain::mapTopLeft3d100.y - (static_cast<float>(row) + 0.5f) * 128.0f, 0.0f);
}

// Gives each test a scene that has run one frame, with every terrain vertex marked visible.
// addCrater refuses ground that nobody sees, so a test of that refusal has to clear bits itself.
class Craters : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(scene.status, 0);
    scene.frame();
    Terrain::terrainVisibleBits->resetAll(1);
  }
  // The managers are locals of the test bodies and gone by now, so the global pointer is cleared
  // before anything can follow it.
  void TearDown() override { craterManager = nullptr; }

  // The marks' elements of one crater pass through the scene's camera.
  std::vector<VFXElement*> pass(CraterManager& manager) {
    // Pool and list are emptied together: what the list holds afterwards comes from this one
    // render call, and its pointers refer to storage handed out since the reset.
    ElementPool::reset();
    ElementList->reset();
    // The camera is set only around the render call and taken away again before the elements are
    // read.
    eye = &scene.camera;
    manager.render();
    eye = nullptr;
    std::vector<VFXElement*> out;
    for (uint32_t i = 0; i < ElementList->elementCount; ++i)
      out.push_back(static_cast<VFXElement*>(ElementList->elements[i]));
    return out;
  }

  Scene scene;
};

// The 16 packets are eight kinds at full size followed by the same eight at half size, so the
// small shape of kind k has index k + 8.
TEST_F(Craters, SampleFileLoadsEveryKindAtBothSizes) {
  CraterManager manager;
  ASSERT_EQ(manager.init(8, 0, "craters"), 0);
  EXPECT_EQ(manager.shapeCount(), 16);
  EXPECT_EQ(manager.halfShapeCount(), 8);
  for (int32_t p = 0; p < 16; ++p) {
    SCOPED_TRACE(p);
    ASSERT_NE(manager.shape(p), nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(manager.shape(p)), 4), "1.10");
  }
  // Type -1 marks a ring slot that holds no crater yet.
  for (int32_t slot = 0; slot < 8; ++slot)
    EXPECT_EQ(manager.mark(slot).type, -1);
}

TEST_F(Craters, InitRefusesRingsAndFilesItCannotUse) {
  writeText(sampleFolder() / "data" / "sprites" / "empty.pak", "");
  {
    PacketFile many;
    ASSERT_EQ(many.create((sampleFolder() / "data" / "sprites" / "many.pak").string().c_str()), 0);
    // One packet more than the limit, the smallest count that must be refused.
    ASSERT_EQ(many.reserve(craterPacketLimit + 1), 0);
    many.close();
  }
  struct Case {
    const char* what;
    int32_t ring;
    const char* file;
    int32_t expected;
  };
  // A file without packets is not an error: init returns 0 for it, while bad ring sizes and an
  // overlong file each return their own code.
  const Case cases[] = {
      {"ring of none", 0, "craters", craterBadRingSize},
      {"negative ring", -5, "craters", craterBadRingSize},
      {"ring beyond the address range", 0x7FFFFFFF, "craters", craterBadRingSize},
      {"too many packets", 4, "many", craterTooManyPackets},
      {"no packets", 4, "empty", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CraterManager manager;
    EXPECT_EQ(manager.init(c.ring, 0, c.file), c.expected);
  }
  // Only failure is checked here, not which code a file that cannot be opened gives.
  CraterManager missing;
  EXPECT_NE(missing.init(4, 0, "no such file"), 0);
}

// Kinds 0, 1 and 2 fill slots 0 to 2, kind 3 wraps round to slot 0, and the next mark would go to
// slot 1.
TEST_F(Craters, FourthMarkOfARingOfThreeReplacesTheFirst) {
  CraterManager manager;
  ASSERT_EQ(manager.init(3, 0, "craters"), 0);
  for (int32_t kind = 0; kind < 4; ++kind)
    ASSERT_EQ(manager.addCrater(kind, onTile(50, 50 + kind), kind), 0);
  EXPECT_EQ(manager.nextSlot(), 1);
  EXPECT_EQ(manager.mark(0).type, 3);
  EXPECT_EQ(manager.mark(1).type, 1);
  EXPECT_EQ(manager.mark(2).type, 2);
  EXPECT_FLOAT_EQ(manager.mark(0).position.x, onTile(50, 53).x);
}

TEST_F(Craters, MarksAreRefusedWhereTheyCannotLie) {
  CraterManager manager;
  ASSERT_EQ(manager.init(16, 0, "craters"), 0);
  // A game map of the terrain's size: tile (10, 10) of a kind that takes no marks, tile
  // (10, 12) under overlay 62.
  static std::vector<uint32_t> tiles;
  // The map has two words per vertex, at (row * side + column) * 2: the tile's kind first, its
  // overlay second. Map and tiles are static so that the hook's lambda can name them without a
  // capture.
  const int32_t side = Terrain::mapVertexSide();
  tiles.assign(static_cast<size_t>(side * side * 2), 0);
  tiles[static_cast<size_t>((10 * side + 10) * 2)] = 43;
  tiles[static_cast<size_t>((10 * side + 12) * 2 + 1)] = 62;
  static GameMapView map;
  map = GameMapView{side, side, 0, side, tiles.data(), 0, nullptr};
  renderHooks.gameMap = [] { return static_cast<const GameMapView*>(&map); };
  // Tile (20, 20) has no corner in sight; tile (30, 30) only its south-east corner.
  for (int32_t r = 19; r <= 22; ++r)
    for (int32_t c = 19; c <= 22; ++c)
      Terrain::terrainVisibleBits->setFlag(r, c, 0);
  // Tile (r, c) has its corners at vertices r to r + 1 and c to c + 1, so the south-east corner of
  // tile (30, 30) is vertex (31, 31).
  for (int32_t r = 29; r <= 31; ++r)
    for (int32_t c = 29; c <= 31; ++c)
      Terrain::terrainVisibleBits->setFlag(r, c, r == 31 && c == 31 ? 1 : 0);

  struct Case {
    const char* what;
    int32_t type;
    vector_3d position;
    int32_t expected;
    bool made;
  };
  const float far = Terrain::metersMapSide * 100;
  // Unsuitable or unseen ground is refused quietly with 0, the same value as success, whereas a
  // bad type or a place off the map returns an error code. In the wrapping case, 65536 * 128 + 640
  // is 65541 tiles of 128, and 65541 cut to 16 bits is 5.
  const Case cases[] = {
      {"plain ground", 0, onTile(5, 5), 0, true},
      {"kind 43", 0, onTile(10, 10), 0, false},
      {"overlay 62", 0, onTile(10, 12), 0, false},
      {"no corner seen", 0, onTile(20, 20), 0, false},
      {"one corner seen", 0, onTile(30, 30), 0, true},
      {"type -1", -1, onTile(5, 5), craterBadType, false},
      {"type of a half-size shape", 8, onTile(5, 5), craterBadType, false},
      {"west of the map", 0, vector_3d(-far, 0, 0), craterOffMap, false},
      // Cut to 16 bits this would wrap back onto the map.
      {"far south-east", 0, vector_3d(65536.0f * 128.0f + 640.0f, -65536.0f * 128.0f, 0),
       craterOffMap, false},
      {"not a number", 0, vector_3d(NAN, 0, 0), craterOffMap, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // As the ring has more than one slot, a stored mark always moves nextSlot, which tells a quiet
    // refusal from success.
    const int32_t before = manager.nextSlot();
    EXPECT_EQ(manager.addCrater(c.type, c.position, 0), c.expected);
    EXPECT_EQ(manager.nextSlot() != before, c.made);
  }
  // The second side's view is read when the home side is -1.
  Terrain::KeshVisibleBits->resetAll(0);
  // Tile (5, 5) took a mark in the table above; with the other side's bits all clear the same call
  // is refused.
  renderHooks.homeSide = [] { return -1; };
  const int32_t before = manager.nextSlot();
  EXPECT_EQ(manager.addCrater(0, onTile(5, 5), 0), 0);
  EXPECT_EQ(manager.nextSlot(), before);
}

TEST_F(Craters, MarksDrawWhereTheGroundIsAtBothZooms) {
  CraterManager manager;
  ASSERT_EQ(manager.init(4, 0, "craters"), 0);
  const vector_3d ground = scene.camera.position;
  // The last argument, 5, comes back below as the frame of the drawn element.
  ASSERT_EQ(manager.addCrater(3, ground, 5), 0);
  vector_2d full, half;
  // One call gives the ground point at both zooms: full is compared with the 100 anchor, half with
  // the 50 anchor.
  land->projectTerrain(ground, full, half);

  std::vector<VFXElement*> marks = pass(manager);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0]->table, manager.shape(3));
  EXPECT_EQ(marks[0]->frame, 5);
  EXPECT_EQ(marks[0]->x, static_cast<int16_t>(std::floor(full.x - scene.camera.terrainAnchor100.x +
                                                         scene.camera.halfWidth)));

  // After the zoom changes, the scene must run a frame with terrainUpdate set before the pass. The
  // mark is not added again: the same slot is now drawn with shape 3 + 8 = 11.
  scene.camera.zoom = cameraZoomedOut;
  scene.camera.terrainUpdate = 1;
  scene.frame();
  marks = pass(manager);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0]->table, manager.shape(3 + manager.halfShapeCount()));
  EXPECT_EQ(marks[0]->y, static_cast<int16_t>(std::floor(half.y - scene.camera.terrainAnchor50.y +
                                                         scene.camera.halfHeight)));
}

TEST_F(Craters, MarkOnThePanesLeftOrTopEdgeIsNotDrawn) {
  CraterManager manager;
  ASSERT_EQ(manager.init(4, 0, "craters"), 0);
  const vector_3d ground = scene.camera.position;
  ASSERT_EQ(manager.addCrater(0, ground, 0), 0);
  vector_2d full, half;
  land->projectTerrain(ground, full, half);
  const vector_2d anchor = scene.camera.terrainAnchor100;
  struct Case {
    const char* what;
    float x, y; // where the mark lands on the pane
    size_t drawn;
  };
  // The cases pin both borders as exclusive: a mark is drawn at x 1 and 638 but not at 0 or 639,
  // and y 0 and 479 are refused likewise.
  const Case cases[] = {{"inside", 1, 1, 1},    {"x 0", 0, 100, 0},
                        {"y 0", 100, 0, 0},     {"last column", 638, 100, 1},
                        {"width", 639, 100, 0}, {"height", 100, 479, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This is the screen formula x = full.x - anchor.x + halfWidth solved for the anchor, so the
    // mark lands exactly on c.x, c.y without being moved on the ground.
    scene.camera.terrainAnchor100 =
        vector_2d(full.x + scene.camera.halfWidth - c.x, full.y + scene.camera.halfHeight - c.y);
    EXPECT_EQ(pass(manager).size(), c.drawn);
  }
  scene.camera.terrainAnchor100 = anchor;
}

TEST_F(Craters, MarksInAPaneAwayFromTheOriginStayOnTheirGround) {
  CraterManager manager;
  ASSERT_EQ(manager.init(4, 0, "craters"), 0);
  ASSERT_EQ(manager.addCrater(6, scene.camera.position, 0), 0);
  // The same camera drawing into the upper left and the lower right quarter of the window.
  scene.camera.setProjection(319, 239);
  // Pane corners are inclusive: columns 0 to 319 and 320 to 639 share none.
  _pane first{&scene.window, 0, 0, 319, 239};
  _pane second{&scene.window, 320, 240, 639, 479};
  globalPane = &first;
  const std::vector<VFXElement*> atOrigin = pass(manager);
  ASSERT_EQ(atOrigin.size(), 1u);
  // The pass's elements live until the next pass.
  const int32_t x = atOrigin[0]->x, y = atOrigin[0]->y;
  globalPane = &second;
  const std::vector<VFXElement*> moved = pass(manager);
  // The scene's pane goes back before the next ASSERT, which could leave the test early.
  globalPane = &scene.pane;
  ASSERT_EQ(moved.size(), 1u);
  // Element positions are in window coordinates, so the pane's own corner, (320, 240), is the
  // whole difference.
  EXPECT_EQ(moved[0]->x, x + 320);
  EXPECT_EQ(moved[0]->y, y + 240);
}

TEST_F(Craters, APacketThatDidNotLoadDrawsNothing) {
  PacketFile file;
  ASSERT_EQ(file.create((sampleFolder() / "data" / "sprites" / "gap.pak").string().c_str()), 0);
  // Four packets make two kinds, each at full and half size, so types 0 and 1 are both valid.
  ASSERT_EQ(file.reserve(4), 0);
  PacketFile sample;
  ASSERT_EQ(sample.open((sampleFolder() / "data" / "sprites" / "craters.pak").string().c_str()), 0);
  // Any loadable shape will do as filler; packet 8 of the sample is its first half-size one.
  ASSERT_EQ(sample.seekPacket(8), 0);
  std::vector<uint8_t> shape(static_cast<size_t>(sample.getPacketSize()));
  ASSERT_EQ(sample.readPacket(-1, shape.data()), static_cast<int32_t>(shape.size()));
  // Packet 0 (kind 0 full size) is left empty; packet 1 is kind 1.
  ASSERT_GT(file.writePacket(1, shape.data(), static_cast<int32_t>(shape.size()), 0), 0);
  file.close();

  CraterManager manager;
  ASSERT_EQ(manager.init(4, 0, "gap"), 0);
  EXPECT_EQ(manager.shape(0), nullptr);
  // A missing shape does not stop the mark from being stored; it is passed over when drawing.
  ASSERT_EQ(manager.addCrater(0, scene.camera.position, 0), 0);
  EXPECT_TRUE(pass(manager).empty());
  ASSERT_EQ(manager.addCrater(1, scene.camera.position, 0), 0);
  // The kind 0 mark is still in the ring at the same spot, so the single element belongs to kind
  // 1.
  EXPECT_EQ(pass(manager).size(), 1u);
}

} // namespace
