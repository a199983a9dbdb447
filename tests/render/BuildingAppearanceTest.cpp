/*
 * Loads building types from generated settings text and block pictures, then checks load codes,
 * damage frames, drawn elements, bounds, marks and the capture flash. Most tests go through the
 * fixture's building(), which starts the world with one type and makes an appearance tied to an
 * owner held by the test. The appearance reads that owner again on later calls, so a test changes
 * the owner's fields and renders once more to see the effect. Drawn elements stay in a shared
 * list, so a test that renders repeatedly has to clear it before counting.
 */
#include "render/BuildingAppearance.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "render/ElementPrimitives.h"
#include "render/ElementShapes.h"
#include "render/SceneryTestSupport.h"

using scenerytest::line;
using scenerytest::StandIn;

namespace {

// The low part, 1, is the key under which building() registers the text and the shapes; the two
// must stay equal or the type is not found.
constexpr uint32_t buildingId = 7u << 24 | 1;

// The settings text opens with the main block; extra follows it directly, so it may add keys to
// that block or begin blocks of its own.
std::vector<uint8_t> buildingText(int32_t damageFrames, const std::string& extra = "") {
  return spritetest::ovtText("[Main Info]\r\n" + line("st", "Name", "\"fixture\"") +
                             line("ul", "NumFrames", std::to_string(damageFrames)) + extra);
}

// Tiles 0-9 (8 x 4, colours 10 up) and damage pictures 12 + k for k below `pictures`
// (6 x 10 standing on the hot spot, colours 40 up), each a full-size and a half-size frame.
scenerytest::TypeShapes buildingShapes(int32_t pictures) {
  // Keys 10 and 11 are left out, so a building given tile 10 has no tile to draw.
  scenerytest::TypeShapes shapes;
  for (int32_t t = 0; t < 10; ++t)
    shapes[t] = spritetest::blockShapes(2, 8, 4, 4, 2, static_cast<uint8_t>(10 + 2 * t));
  // Damage frame k is drawn from shape 12 + k: frame 2 uses shape 14, whose colours start at 44.
  for (int32_t k = 0; k < pictures; ++k)
    shapes[12 + k] = spritetest::blockShapes(2, 6, 10, 3, 9, static_cast<uint8_t>(40 + 2 * k));
  return shapes;
}

// The owner is passed by reference and read again while drawing, so a test declares it before the
// building and keeps it in scope.
class Buildings : public scenerytest::SceneryWorld {
protected:
  VFXBuildingAppearance* building(StandIn& owner, int32_t damageFrames = 4, int32_t pictures = 4,
                                  const std::string& extra = "") {
    // Passing fewer pictures than damage frames gives a type that loads but has nothing to show
    // for its higher frames.
    start({{1, buildingText(damageFrames, extra)}}, {{1, buildingShapes(pictures)}});
    return make<VFXBuildingAppearance>(buildingId, owner);
  }
};

TEST_F(Buildings, LoadCodes) {
  const struct {
    const char* name;
    std::vector<uint8_t> text;
    bool loads;
  } cases[] = {
      {"damage frames only", buildingText(4), true},
      {"with animations",
       buildingText(4, "[AnimationInfo]\r\n" + line("ul", "NumAnimStates", "2") +
                           "[AnimState0]\r\n" + line("ul", "numFrames", "3") +
                           line("f", "frameRate", "2.0") + "[AnimState1]\r\n" +
                           line("ul", "numFrames", "1") + line("f", "frameRate", "1.0")),
       true},
      {"an animation block missing",
       buildingText(4, "[AnimationInfo]\r\n" + line("ul", "NumAnimStates", "2") +
                           "[AnimState0]\r\n" + line("ul", "numFrames", "3") +
                           line("f", "frameRate", "2.0")),
       false},
      {"no NumFrames", spritetest::ovtText("[Main Info]\r\n" + line("st", "Name", "\"x\"")), false},
  };
  // The incomplete animation case promises two states and supplies only AnimState0, which must
  // fail the whole load rather than leave one state unset.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t code = loadCode<VFXBuildingAppearanceType>(c.text);
    if (c.loads)
      EXPECT_EQ(code, 0);
    else
      EXPECT_NE(code, 0);
    // Both are emptied so that the next case loads its own text instead of meeting the type from
    // the case before.
    list.destroy();
    manager.destroy();
  }
  // A count of animations no packet could hold is refused before any table is taken.
  EXPECT_EQ(loadCode<VFXBuildingAppearanceType>(
                buildingText(4, "[AnimationInfo]\r\n" + line("ul", "NumAnimStates", "4000000000"))),
            buildingNoAnimationTable);
}

// Levels repeat every sixteen and are then held at the last frame: with four frames 6 gives 3, 16
// gives 0 again, 17 gives 1, and 0xFFFFFFFF behaves like 15 and gives 3.
TEST_F(Buildings, DamageLevelsPickTheDamageFrame) {
  StandIn owner;
  VFXBuildingAppearance* b = building(owner);
  ASSERT_NE(b, nullptr);
  const struct {
    uint32_t level, frame;
  } cases[] = {{0, 0}, {1, 1}, {3, 3}, {6, 3}, {15, 3}, {16, 0}, {17, 1}, {0xFFFFFFFFu, 3}};
  for (const auto& c : cases) {
    b->setDamageLvl(c.level);
    EXPECT_EQ(b->damageFrame, c.frame) << "level " << c.level;
  }
  // A tile beyond the ten is put back to 0 by the next damage level.
  b->tile = 12;
  b->setDamageLvl(1);
  EXPECT_EQ(b->tile, 0u);
}

// With a count of 0 there is no last frame to hold the level at, so the result must be 0 and not a
// number below it.
TEST_F(Buildings, NoDamageFramesKeepsTheFirstPicture) {
  StandIn owner;
  VFXBuildingAppearance* b = building(owner, 0);
  ASSERT_NE(b, nullptr);
  b->setDamageLvl(5);
  EXPECT_EQ(b->damageFrame, 0u);
}

// The owner's ground point is at 100, 80. At full zoom the building lands at 104, 72 with depth
// -72; zoomed out its offset is halved, giving 102, 76 and depth -76.
TEST_F(Buildings, RenderTileAndPicture) {
  StandIn owner;
  owner.objectClass = objectClassBuilding;
  owner.offsetX = 4;
  owner.offsetY = -8;
  VFXBuildingAppearance* b = building(owner);
  ASSERT_NE(b, nullptr);
  b->tile = 3;
  b->setDamageLvl(2);
  for (bool zoomedOut : {false, true}) {
    SCOPED_TRACE(zoomedOut ? "zoomed out" : "full zoom");
    camera.zoom = zoomedOut ? cameraZoomedOut : cameraFullZoom;
    // Without this the second pass would also find the two elements of the first.
    clearList();
    b->render(99);
    const auto drawn = elementsOf<VFXElement>();
    ASSERT_EQ(drawn.size(), 2u);
    const float s = zoomedOut ? 0.5f : 1.0f;
    // The tile at the ground point, behind everything.
    EXPECT_EQ(drawn[0]->table, b->building->shapes[3]->data);
    EXPECT_EQ(groupDepthOf(drawn[0]), static_cast<float>(buildingTileDepth));
    EXPECT_EQ(drawn[0]->x, 100);
    EXPECT_EQ(drawn[0]->y, 80);
    // The building at its offset, sorted by its screen row; the depth offset is not used.
    EXPECT_EQ(drawn[1]->table, b->building->shapes[14]->data);
    EXPECT_EQ(drawn[1]->x, static_cast<int16_t>(100 + 4 * s));
    EXPECT_EQ(drawn[1]->y, static_cast<int16_t>(80 - 8 * s));
    EXPECT_EQ(groupDepthOf(drawn[1]), -(80 - 8 * s));
    for (const VFXElement* e : drawn) {
      EXPECT_EQ(e->direct, 1);
      EXPECT_EQ(e->mirror, 0);
      EXPECT_EQ(e->frame, zoomedOut ? 1 : 0);
    }
  }
}

TEST_F(Buildings, MissingPicturesAndTiles) {
  StandIn owner;
  VFXBuildingAppearance* b = building(owner, 4, 2); // pictures for damage frames 0 and 1 only
  ASSERT_NE(b, nullptr);
  // Damage frame 3 needs shape 15, but the pictures end at 13, so the building is skipped and its
  // tile still drawn.
  b->setDamageLvl(3);
  b->render(0);
  auto drawn = elementsOf<VFXElement>();
  ASSERT_EQ(drawn.size(), 1u); // only the tile
  EXPECT_EQ(groupDepthOf(drawn[0]), static_cast<float>(buildingTileDepth));
  b->setDamageLvl(1);
  // Set after the damage level, because setDamageLvl puts a tile beyond the ten back to 0 and the
  // tile would then be drawn.
  b->tile = 10;
  clearList();
  b->render(0);
  drawn = elementsOf<VFXElement>();
  ASSERT_EQ(drawn.size(), 1u); // only the building
  EXPECT_EQ(drawn[0]->table, b->building->shapes[13]->data);
}

// An animation state of 0 or more shows the current frame at full zoom, while -1 ignores it.
// Zoomed out, an animated building shows the half-size frame, 1, whatever the current frame is.
TEST_F(Buildings, AnimationStateShowsTheHalfSizeFrameZoomedOut) {
  StandIn owner;
  VFXBuildingAppearance* b = building(owner);
  ASSERT_NE(b, nullptr);
  b->animationState = 0;
  b->currentFrame = 5;
  // Drawn once first, since the picture whose frame count limits the result is not there before a
  // render.
  b->render(0);
  EXPECT_EQ(b->buildingFrame(false), 1); // the current frame, held at the shape's last
  EXPECT_EQ(b->buildingFrame(true), 1);
  b->currentFrame = 0;
  EXPECT_EQ(b->buildingFrame(false), 0);
  EXPECT_EQ(b->buildingFrame(true), 1);
  b->animationState = -1;
  b->currentFrame = 1;
  EXPECT_EQ(b->buildingFrame(false), 0);
}

TEST_F(Buildings, CollisionBoxAndBounds) {
  StandIn owner;
  owner.objectClass = objectClassBuilding;
  owner.offsetX = 4;
  owner.offsetY = -8;
  VFXBuildingAppearance* b = building(owner);
  ASSERT_NE(b, nullptr);
  b->calcCollideBounds(); // no picture yet: a point at the offset
  EXPECT_EQ(b->boundsLeft, 4.0f);
  EXPECT_EQ(b->boundsBottom, -8.0f);
  // Rendering picks the 6 x 10 picture with its hot spot at 3, 9, so the box around the offset 4,
  // -8 runs from 1, -17 to 7, -7.
  b->render(0);
  b->calcCollideBounds();
  EXPECT_EQ(b->boundsLeft, 4.0f - 3.0f);
  EXPECT_EQ(b->boundsTop, -8.0f - 9.0f);
  EXPECT_EQ(b->boundsRight, 4.0f - 3.0f + 6.0f);
  EXPECT_EQ(b->boundsBottom, -8.0f - 9.0f + 10.0f);

  // recalcBounds moves the box to the owner's screen point, so its left edge becomes 101 and its
  // top 63, and it returns 1 while something is in the window.
  EXPECT_EQ(b->recalcBounds(&camera), 1);
  EXPECT_EQ(b->boundsLeft, 100.0f + 4.0f - 3.0f);
  EXPECT_EQ(b->boundsTop, 80.0f - 8.0f - 9.0f);
  // Only the tile reaches into the window: still on it.
  owner.screen = {-2, 60};
  // The building now spans -25 to -19, outside the window, but the 8 wide tile centred on -2
  // reaches from -6 to 2. At -30 the tile ends at -26, and nothing is left in view.
  owner.offsetX = -20;
  EXPECT_EQ(b->recalcBounds(&camera), 1);
  owner.screen = {-30, 60};
  EXPECT_EQ(b->recalcBounds(&camera), 0);
}

TEST_F(Buildings, BarsAndMarks) {
  StandIn owner;
  owner.objectClass = objectClassBuilding;
  owner.attackers = 1;
  owner.damagePoints = 200;
  owner.damage = 50;
  VFXBuildingAppearance* b = building(owner);
  ASSERT_NE(b, nullptr);
  b->render(0);
  auto bars = elementsOf<PolygonElement>();
  ASSERT_EQ(bars.size(), 1u);
  // The share left is (200 - 50) / 200 = 0.75, and 0.75 x 38 = 28.5 is cut to 28.
  EXPECT_EQ(bars[0]->data.barFill, 28); // three quarters of 38
  EXPECT_EQ(bars[0]->data.barColour, 257);
  // A share that is not a number must give no bar, and so must zero damage points, where the
  // division would be 0 / 0.
  owner.damage = std::numeric_limits<float>::quiet_NaN();
  clearList();
  b->render(0);
  EXPECT_EQ(elementsOf<PolygonElement>().size(), 0u);
  owner.damagePoints = 0;
  owner.damage = 0;
  clearList();
  b->render(0);
  EXPECT_EQ(elementsOf<PolygonElement>().size(), 0u);

  owner.attackers = 0;
  owner.selected = 2;
  // A negative alignment gets colour 207 unless its status is 2; alignments 0 and 1 get 225.
  const struct {
    int32_t alignment, status, colour;
  } marks[] = {{1, 0, 225}, {0, 0, 225}, {-1, 2, 225}, {-1, 0, 207}};
  for (const auto& m : marks) {
    owner.alignment = m.alignment;
    owner.status = m.status;
    clearList();
    b->render(0);
    const auto lines = elementsOf<LineElement>();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]->colour, m.colour);
  }
}

TEST_F(Buildings, CaptureFlashRunsThreeSeconds) {
  StandIn owner;
  owner.captured = true;
  VFXBuildingAppearance* b = building(owner);
  ASSERT_NE(b, nullptr);
  b->visible = 0;
  EXPECT_EQ(b->update(), 1);
  EXPECT_EQ(b->flashRunning, 0); // only while visible
  b->visible = 1;
  b->update();
  EXPECT_EQ(b->flashRunning, 1);
  frameLength = 0.5f;
  // One update and one draw a frame.
  static int32_t frame = 1;
  // The hook is a plain function without captures, which is why the counter it reads is static.
  renderHooks.turn = [] { return frame; };
  int32_t flashing = 0;
  // Ten frames of half a second cover five seconds, so the flash must end inside the loop: 3 / 0.5
  // = 6 frames with lines, then four without.
  for (int32_t i = 0; i < 10; ++i) {
    ++frame;
    clearList();
    b->update();
    b->render(0);
    flashing += elementsOf<LineElement>().empty() ? 0 : 1;
  }
  EXPECT_EQ(flashing, 6);
  EXPECT_EQ(b->flashDone, 1);
  frameLength = 0.05f;
}

} // namespace
