#include "render/SpriteManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/ShapeTable.h"
#include "render/AppearanceType.h"
#include "render/ElementBuffer.h"
#include "render/ElementShapes.h"
#include "render/RenderHooks.h"
#include "render/SpriteTestSupport.h"
#include "render/TerrainTestSupport.h"

using spritetest::blockShapes;
using spritetest::packetFileBytes;
using spritetest::PacketMap;

namespace {

int32_t managerTurn = 0;

// The colour of the first row of shape 0 of a block table: which file served it.
int32_t colourOf(const Shape* shape) {
  if (shape == nullptr || shape->data == nullptr)
    return -1;
  ShapeRef ref;
  if (!findShape(shape->data, shape->tableLength(), 0, ref))
    return -1;
  return ref.rows[1];
}

// A nested file of `count` shapes, shape k a 4 x (rows) block of colour + k.
std::vector<uint8_t> nestedShapes(const testsupport::TempFolder& folder, int32_t count,
                                  uint8_t colour, int32_t rows = 4) {
  PacketMap packets;
  for (int32_t k = 0; k < count; ++k)
    packets[k] = blockShapes(1, 4, rows, 0, 0, static_cast<uint8_t>(colour + k));
  return packetFileBytes(folder, count, packets);
}

class SpriteManagerFiles : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path.empty());
    savedHooks = renderHooks;
    renderHooks.turn = [] { return managerTurn; };
    managerTurn = 10;
    // Type packet 1 in both files, 2 only in the normal one, 3 in neither; 4 holds a packet
    // that is no shape table and a shape too large for a small heap.
    writeShapeFile("shapes90.pak", {{1, nestedShapes(folder, 2, 10)}});
    writeShapeFile("shapes.pak",
                   {{1, nestedShapes(folder, 2, 20)},
                    {2, nestedShapes(folder, 3, 30)},
                    {4, packetFileBytes(folder, 4,
                                        {{0, spritetest::bytesOf("not a shape table at all")},
                                         {1, blockShapes(1, 4, 2000, 0, 0, 5)},
                                         {2, blockShapes(1, 4, 1000, 0, 0, 6)},
                                         {3, blockShapes(1, 4, 1000, 0, 0, 7)}})}});
    const char* names[spritePartFiles] = {"legs", "torsos", "rArms", "lArms"};
    for (int32_t part = 0; part < spritePartFiles; ++part)
      spritetest::writePacketFile(
          folder, std::string(names[part]) + ".pak", 20,
          {{0, nestedShapes(folder, 4, static_cast<uint8_t>(40 + 4 * part))},
           {19, nestedShapes(folder, 1, 90)}});
    spritetest::writePacketFile(folder, "legs90.pak", 1, {{0, nestedShapes(folder, 4, 70)}});
    for (const char* name : {"torsos90.pak", "rArms90.pak", "lArms90.pak"})
      spritetest::writePacketFile(folder, name, 1, {{0, nestedShapes(folder, 4, 80)}});
  }
  void TearDown() override {
    manager.destroy();
    spriteManager = nullptr;
    use90PixelSprite = 0;
    gRestartRender = 0;
    renderHooks = savedHooks;
  }

  void writeShapeFile(const std::string& name, const PacketMap& packets) {
    spritetest::writePacketFile(folder, name, 5, packets);
  }
  int32_t start(uint32_t shapeHeap = 1 << 16) {
    spriteManager = &manager;
    return manager.init(shapeHeap, 4096, "shapes");
  }

  testsupport::TempFolder folder;
  spritetest::SpriteFolderScope scope{folder};
  RenderHooks savedHooks;
  SpriteManager manager;
  LineAppearanceType owner;
};

TEST_F(SpriteManagerFiles, LargeFileWinsTypeByType) {
  ASSERT_EQ(start(), 0);
  EXPECT_EQ(manager.typeSlots, 6);
  struct Case {
    uint32_t packet, shape;
    int32_t colour; // -1: no shape
  };
  const Case cases[] = {
      {1, 0, 10}, {1, 1, 11},        {1, 2, -1}, // in both: the large file
      {2, 0, 30}, {2, 2, 32},                    // empty in the large file: the normal one
      {3, 0, -1},                                // in neither
      {0, 0, -1},                                // packet 0 has no slot: it is the file itself
      {6, 0, -1}, {0xFFFFFF, 0, -1},             // beyond the slots
      {4, 0, -1},                                // not a shape table: refused, not cached
  };
  for (const Case& c : cases)
    EXPECT_EQ(colourOf(manager.getShapeData(c.packet, c.shape, managerTurn, &owner)), c.colour)
        << c.packet << "/" << c.shape;
  EXPECT_EQ(manager.getShapePackets(1), 2);
  EXPECT_EQ(manager.getShapePackets(2), 3);
  EXPECT_EQ(manager.getShapePackets(3), 0);
  EXPECT_EQ(manager.getShapeSize(2, 1), static_cast<int32_t>(blockShapes(1, 4, 4, 0, 0, 0).size()));
  EXPECT_EQ(manager.getShapeSize(2, 7), 0);
  // Every shape read once, kept once.
  EXPECT_EQ(manager.cachedShapes(), 4);
  EXPECT_EQ(gRestartRender, 0);
}

TEST_F(SpriteManagerFiles, PartSetsAndSlots) {
  struct Case {
    int32_t use90, large, part;
    uint32_t packet;
    int32_t colour;
  };
  const Case cases[] = {
      {0, 0, spritePartLegs, 0, 40},
      {0, 1, spritePartLegs, 0, 40}, // large asked, normal served
      {0, 0, spritePartLeftArms, 0, 52},
      {1, 1, spritePartLegs, 0, 70},
      {1, 0, spritePartLegs, 0, 40},
      {1, 1, spritePartTorsos, 0, 80},
      {0, 0, spritePartLegs, 18, -1}, // an empty part packet
      {0, 0, spritePartLegs, 19, -1}, // no slot for 19
      {0, 0, 4, 0, -1},
      {0, 0, -1, 0, -1},
  };
  for (const Case& c : cases) {
    use90PixelSprite = c.use90;
    ASSERT_EQ(start(), 0);
    EXPECT_EQ(colourOf(manager.getVornShapeData(c.packet, 0, c.part, managerTurn, &owner, c.large)),
              c.colour)
        << c.use90 << c.large << " part " << c.part << " packet " << c.packet;
    manager.destroy();
  }
}

TEST_F(SpriteManagerFiles, LargePartFilesOpenedOnlyWhenUsed) {
  for (const char* name : {"legs90.pak", "torsos90.pak", "rArms90.pak", "lArms90.pak"})
    std::filesystem::remove(folder.path / name);
  ASSERT_EQ(start(), 0);
  EXPECT_EQ(colourOf(manager.getVornShapeData(0, 1, spritePartLegs, managerTurn, &owner, 1)), 41);
  manager.destroy();
  use90PixelSprite = 1;
  EXPECT_NE(start(), 0);
}

TEST_F(SpriteManagerFiles, MissingShapeFileIsTheOpenError) {
  std::filesystem::remove(folder.path / "shapes90.pak");
  EXPECT_NE(start(), 0);
}

TEST_F(SpriteManagerFiles, EvictionByAgeAndOwner) {
  ASSERT_EQ(start(), 0);
  LineAppearanceType other;
  managerTurn = 5;
  Shape* old = manager.getShapeData(2, 0, 5, &owner);
  Shape* recent = manager.getShapeData(2, 1, 6, &owner);
  Shape* disowned = manager.getShapeData(2, 2, 7, &other);
  ASSERT_NE(old, nullptr);
  ASSERT_NE(recent, nullptr);
  ASSERT_NE(disowned, nullptr);
  disowned->owner = nullptr;
  struct Step {
    int32_t turn;
    int32_t left;
  };
  // Turn 6: the shape of turn 5 is still one frame old; the disowned one goes whatever its turn.
  // Turn 7: turn 5 is two frames old. Turn 8: so is turn 6.
  const Step steps[] = {{6, 2}, {7, 1}, {8, 0}};
  for (const Step& s : steps) {
    managerTurn = s.turn;
    manager.dumpLRU();
    EXPECT_EQ(manager.cachedShapes(), s.left) << "turn " << s.turn;
  }
  EXPECT_EQ(manager.evictionCount(), 3);
  // Read again after eviction.
  EXPECT_EQ(colourOf(manager.getShapeData(2, 0, 8, &owner)), 30);
}

// Tells the test which shapes went away.
class RecordingOwner : public AppearanceType {
public:
  void removeShape(Shape* shape) override { removed.push_back(shape); }
  std::vector<Shape*> removed;
};

TEST_F(SpriteManagerFiles, ShortageEvictsThenFlushes) {
  // Room for one 3,040-byte shape, not two.
  ASSERT_EQ(start(5000), 0);
  RecordingOwner recorder;
  Shape* first = manager.getShapeData(4, 2, 20, &recorder);
  ASSERT_NE(first, nullptr);
  // A second one in the same turn: nothing is old enough to go, so the whole cache is flushed
  // and the frame is asked to start again.
  managerTurn = 20;
  EXPECT_EQ(manager.getShapeData(4, 3, 20, &recorder), nullptr);
  EXPECT_EQ(recorder.removed, std::vector<Shape*>{first});
  EXPECT_EQ(manager.cachedShapes(), 0);
  EXPECT_EQ(gRestartRender, 1);
  EXPECT_EQ(manager.flushCount(), 1);
  // Two turns on, the first is old enough to be evicted for the second.
  gRestartRender = 0;
  recorder.removed.clear();
  first = manager.getShapeData(4, 2, 20, &recorder);
  managerTurn = 22;
  EXPECT_EQ(colourOf(manager.getShapeData(4, 3, 22, &recorder)), 7);
  EXPECT_EQ(recorder.removed, std::vector<Shape*>{first});
  EXPECT_EQ(gRestartRender, 0);
  EXPECT_EQ(manager.flushCount(), 1);
  EXPECT_EQ(manager.evictionCount(), 1);
  manager.dumpALL(); // before the recording owner goes
}

TEST_F(SpriteManagerFiles, OversizeShapeRefusedWithoutFlush) {
  ASSERT_EQ(start(5000), 0);
  ASSERT_NE(manager.getShapeData(1, 0, managerTurn, &owner), nullptr);
  EXPECT_EQ(manager.getShapeData(4, 1, managerTurn, &owner), nullptr);
  EXPECT_EQ(manager.cachedShapes(), 1);
  EXPECT_EQ(manager.flushCount(), 0);
  EXPECT_EQ(gRestartRender, 0);
}

} // namespace

namespace {

SpriteManager* passManager = nullptr;
AppearanceType* passOwner = nullptr;
std::vector<uint32_t> passShapes;

// The objects of a pass: one big block shape each, drawn full size in the middle.
void renderBigShapes() {
  for (uint32_t number : passShapes)
    if (Shape* shape = passManager->getShapeData(4, number, renderTurn(), passOwner))
      ElementList->add(
          new VFXElement(shape->data, shape->tableLength(), 300, 100, 0, 0, nullptr, 1, 0));
}

TEST_F(SpriteManagerFiles, SecondFlushInOnePassShowsTheTerrainAlone) {
  terrain_test::Scene scene;
  ASSERT_EQ(scene.status, 0);
  scene.frame();
  const std::vector<uint8_t> terrainOnly = scene.pixels;
  ASSERT_EQ(start(5000), 0);
  passManager = &manager;
  passOwner = &owner;
  renderHooks.renderObjects = renderBigShapes;

  passShapes = {2};
  scene.frame();
  EXPECT_NE(scene.pixels, terrainOnly); // one shape fits and is drawn
  EXPECT_EQ(manager.flushCount(), 0);

  // Two that cannot both fit: the pass flushes, runs again, flushes again; the list then
  // points at freed shapes and is not drawn (ASan would see the freed bytes read).
  passShapes = {2, 3};
  scene.frame();
  EXPECT_EQ(manager.flushCount(), 2);
  EXPECT_EQ(scene.pixels, terrainOnly);
  EXPECT_EQ(gRestartRender, 0);
  renderHooks.renderObjects = nullptr;
}

} // namespace
