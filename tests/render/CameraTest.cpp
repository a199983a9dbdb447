// The camera: its settings, the clamp over the map, its movement with a target, and the
// projections between the world, the terrain's screen space and the pane.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "render/TerrainLists.h"
#include "render/TerrainTestSupport.h"

namespace {

using namespace terrain_test;

// Writes the keys into a one-block camera file and initialises the camera from it, returning the
// first code that is not 0 from opening, seeking or init. The keys must end with a line break,
// because the end mark is added straight after them. Calls share one file name, so each overwrites
// the last.
int32_t cameraFromText(Camera& camera, const std::string& keys, int32_t objectCamera) {
  const fs::path path = sampleFolder() / "data" / "cameras" / "test.ovt";
  writeText(path, "VAReza\n[Camera0]\n" + keys + "OVTend\n");
  VarEzaFile file;
  int32_t result = file.open(path.string().c_str());
  if (result == 0)
    result = file.seekBlock("Camera0");
  return result != 0 ? result : camera.init(&file, objectCamera, 1);
}

// There is no window rectangle among these keys, so the camera makes no window unless a test
// appends one. The angle is text, so a test can choose the exact characters the parser gets.
std::string baseKeys(const char* angle = "30.0") {
  return std::string("f PixelScalar=1.0\nf ProjectionAngle=") + angle +
         "\nf PositionX=10.0\nf PositionY=20.0\nf PositionZ=0.0\nuc BackgroundColor=0\n"
         "uc Ready=1\nl HazeLevel=4\nl HazeInc=-2\nl CameraScale=100\n";
}

class Cameras : public ::testing::Test {
protected:
  // A fatal failure here keeps the test body from running on a scene that did not load.
  void SetUp() override { ASSERT_EQ(scene.status, 0); }
  Scene scene;
};

TEST_F(Cameras, SettingsTheCameraCannotHonourAreRefused) {
  struct Case {
    const char* what;
    std::string keys;
    int32_t objectCamera;
    int32_t expected;
  };
  const std::string object = "l ObjectClassId=5\nl partNumber=600\n";
  // NaN needs its own case because every ordering comparison with it is false, so a check for
  // values of 0 or less would let it through. 1e39 is past the largest float, about 3.4e38, and so
  // stands for infinity.
  const Case cases[] = {
      {"plain", baseKeys(), 0, 0},
      {"object camera", baseKeys() + object, 1, 0},
      {"angle 45", baseKeys("45.0"), 0, cameraBadSettings},
      {"jump threshold 0", baseKeys() + object + "f JumpThreshold=0.0\n", 1, cameraBadSettings},
      {"distance factor negative", baseKeys() + object + "f DistanceFactor=-1.0\n", 1,
       cameraBadSettings},
      {"distance factor NaN", baseKeys() + object + "f DistanceFactor=nan\n", 1, cameraBadSettings},
      {"jump threshold infinite", baseKeys() + object + "f JumpThreshold=1e39\n", 1,
       cameraBadSettings},
      {"window without window maker",
       baseKeys() + "ul WindowLeft=0\nul WindowTop=0\nul WindowRight=200\nul WindowBottom=100\n", 0,
       cameraNoWindow},
      {"key missing", "f PixelScalar=1.0\n", 0, ovtNoKey},
  };
  // With no window maker, the case with a rectangle must fail with cameraNoWindow; the others name
  // no rectangle and do not need one.
  cameraWindowHooks.create = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Camera camera;
    EXPECT_EQ(cameraFromText(camera, c.keys, c.objectCamera), c.expected);
  }
}

// The size is the difference of the pane's edges, not a count of pixels: 209 - 10 = 199 wide and
// 119 - 20 = 99 high, half of which is 49.5.
TEST_F(Cameras, WindowlessCameraTakesTheCurrentPane) {
  Camera camera;
  _pane small{&scene.window, 10, 20, 209, 119};
  globalPane = &small;
  ASSERT_EQ(cameraFromText(camera, baseKeys(), 0), 0);
  // Put back before the checks, so that a failing one cannot leave the global pointing at a local
  // pane.
  globalPane = &scene.pane;
  EXPECT_FLOAT_EQ(camera.windowWidth, 199.0f);
  EXPECT_FLOAT_EQ(camera.halfHeight, 49.5f);
  EXPECT_EQ(camera.cameraClass, 0);
  EXPECT_FLOAT_EQ(camera.position.y, 20.0f);
}

// The zoomed-out steps are exactly half of 110 and 64, so neighbouring vertices stay whole pixels
// apart at both zooms.
TEST_F(Cameras, WholePixelStepsAtBothZooms) {
  struct Case {
    int32_t zoom, dx, dy;
  } const cases[] = {{100, 110, 64}, {1, 55, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    scene.camera.zoom = c.zoom;
    scene.camera.terrainUpdate = 1;
    scene.frame();
    // The plain around the map's centre is flat: neighbours differ by the bare steps.
    const TerrainWindow& w = *scene.camera.terrainWindow;
    // The list has 31 vertices to a row, so this is the middle one. The next column lies right and
    // down on the screen, the next row left and down.
    const Vertex& v = w.vertexList[15 * 31 + 15];
    EXPECT_EQ(w.vertexList[15 * 31 + 16].screenX - v.screenX, c.dx);
    EXPECT_EQ(w.vertexList[15 * 31 + 16].screenY - v.screenY, c.dy);
    EXPECT_EQ(w.vertexList[16 * 31 + 15].screenX - v.screenX, -c.dx);
    EXPECT_EQ(w.vertexList[16 * 31 + 15].screenY - v.screenY, c.dy);
  }
}

// projectTerrain gives a point in the terrain's own screen space at both zooms. Taking off the
// anchor for the current zoom and adding half the pane turns it into pane coordinates, which is
// what worldToScreen returns.
TEST_F(Cameras, TerrainProjectionAgreesWithTheCameraProjection) {
  const vector_3d points[] = {{0, 0, 0}, {300, -200, 16}, {-700, 450, 40}, {1234.5f, 987.25f, 0}};
  for (int32_t zoom : {100, 1}) {
    scene.camera.zoom = zoom;
    scene.frame();
    for (const vector_3d& p : points) {
      SCOPED_TRACE(std::to_string(zoom) + ": " + std::to_string(p.x) + "," + std::to_string(p.y));
      vector_2d full, half;
      land->projectTerrain(p, full, half);
      const vector_2d anchor =
          zoom == 1 ? scene.camera.terrainAnchor50 : scene.camera.terrainAnchor100;
      const vector_2d mine = zoom == 1 ? half : full;
      const vector_2d expected = scene.camera.worldToScreen(p);
      // Both floor to whole pixels from different origins: at most a pixel apart.
      EXPECT_NEAR(mine.x - anchor.x + scene.camera.halfWidth, expected.x, 1.01);
      EXPECT_NEAR(mine.y - anchor.y + scene.camera.halfHeight, expected.y, 1.01);
    }
  }
}

TEST_F(Cameras, InverseProjectionOfAProjectedPointIsWithinAPixel) {
  // Vertex (75, 60) of the sample lies in the plain at level 2.
  scene.camera.setPosition(vector_3d(0, -1920, 0));
  for (int32_t zoom : {100, 1}) {
    scene.camera.zoom = zoom;
    scene.frame();
    // Offsets on both sides of the camera, so that an error in sign or scale shows up and not just
    // one in the origin.
    for (float dx : {-150.0f, -40.0f, 0.0f, 63.0f, 170.0f})
      for (float dy : {-120.0f, 0.0f, 90.0f}) {
        const vector_3d world(scene.camera.position.x + dx, scene.camera.position.y + dy, 0);
        vector_2d screen = scene.camera.worldToScreen(world);
        // The ground of the plain is level 2: the terrain is drawn raised by its height.
        screen.y -= 16.0f * scene.camera.scale();
        // The pixel whose centre is nearest.
        screen.x += 0.5f;
        screen.y += 0.5f;
        vector_3d back;
        EXPECT_EQ(scene.camera.inverseProject(screen, back), 0);
        // Whole pixels: the terrain's origin and the camera's anchor are each floored, so a
        // point comes back within a pixel and a half (1.16 m a pixel, twice that zoomed out).
        const float tolerance = zoom == 1 ? 3.5f : 1.75f;
        // A pixel and a half at 1.16 metres is 1.74, hence 1.75, and twice that zoomed out is
        // 3.48, hence 3.5.
        EXPECT_NEAR(back.x, world.x, tolerance) << zoom << " " << dx << "," << dy;
        EXPECT_NEAR(back.y, world.y, tolerance) << zoom << " " << dx << "," << dy;
        // The answer lies on the ground, at height 16 for level 2, although the point projected
        // had height 0.
        EXPECT_FLOAT_EQ(back.z, 16.0f);
      }
  }
  vector_3d far;
  // A pixel far off the terrain must give a point far outside the map, not one held at its edge.
  // The two coordinates are summed so that it does not matter which of them is large.
  scene.camera.inverseProject(vector_2d(-30000, -30000), far);
  EXPECT_GT(std::fabs(far.x) + std::fabs(far.y), 1e6f);
}

// A vertex can be asked for only after a frame has projected it. For one outside the current
// window the result is 0 and x is set to 10000, and block or vertex numbers out of range are
// clamped rather than used as indexes.
TEST_F(Cameras, VertexProjectOnlyAnswersForProjectedVertices) {
  scene.frame();
  const Vertex& v = scene.camera.terrainWindow->vertexList[15 * 31 + 15];
  vector_2d out;
  EXPECT_EQ(scene.camera.vertexProject(v.blockNumber, v.vertexNumber, out), 1);
  EXPECT_EQ(out.x, static_cast<float>(v.screenX));
  EXPECT_EQ(out.y, static_cast<float>(v.screenY));
  EXPECT_EQ(scene.camera.vertexProject(0, 0, out), 0); // the north-west corner is far away
  EXPECT_EQ(out.x, 10000.0f);
  EXPECT_EQ(scene.camera.vertexProject(-5, 99999, out), 0); // clamped to block 0, vertex 399
}

// The limits form a diamond around the centre, so a point past a slanted edge moves along the
// diagonal: -1000 + 7000 and -190 + 6190 are both 6000. The height is never changed.
TEST_F(Cameras, SetPositionKeepsTheViewOverTheMap) {
  struct Case {
    const char* what;
    vector_3d in;
    float x, y;
  };
  const Case cases[] = {
      {"inside stays", {1000, 500, 33}, 1000, 500},
      {"far east lands on the east corner", {20000, 0, 33}, 7305, 0},
      {"far north-west lands on the north-west edge", {-20000, 20000, 33}, -3652.5f, 3652.5f},
      {"near the north edge point", {-1000, 7000, 33}, -190, 6190},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene.camera.setPosition(c.in);
    EXPECT_NEAR(scene.camera.position.x, c.x, 0.01);
    EXPECT_NEAR(scene.camera.position.y, c.y, 0.01);
    EXPECT_EQ(scene.camera.position.z, 33.0f);
  }
  // NaN passes through ordinary minimum and maximum comparisons, so it has to end at the centre
  // explicitly.
  scene.camera.setPosition(vector_3d(NAN, NAN, 0));
  EXPECT_EQ(scene.camera.position.x, 0.0f);
}

// On so small a map the lower and upper limits would cross, so x and y are held at 0 and only the
// height is kept. The terrain file must be written before the scene that loads it, which is why
// this test does not use the fixture.
TEST(CameraClamp, MapSmallerThanTheMarginHoldsTheCentre) {
  writeTerrain("tiny", terrainSettings(20, 1), 2, [](int32_t, int32_t) { return 0; });
  Scene scene("tiny");
  ASSERT_EQ(scene.status, 0);
  scene.camera.setPosition(vector_3d(500, -300, 7));
  EXPECT_EQ(scene.camera.position.x, 0.0f);
  EXPECT_EQ(scene.camera.position.y, 0.0f);
  EXPECT_EQ(scene.camera.position.z, 7.0f);
}

// The followed object: its state is whatever the test puts here.
CameraTargetState targetState;
// Only the address matters: it gives a target pointer that is not null. The state hook ignores its
// argument, so the int is never read as an object.
int targetObject;
BaseObject* target() { return reinterpret_cast<BaseObject*>(&targetObject); }

// The hook copies targetState at every call, so a test moves or hides the target by changing that
// variable between updates. A frame lasts 0.1 seconds, and the camera starts 1000 metres west of
// the target.
class Following : public Cameras {
protected:
  void SetUp() override {
    Cameras::SetUp();
    targetState = CameraTargetState{};
    targetState.position = vector_3d(1000, 0, 0);
    renderHooks.targetState = [](BaseObject*, CameraTargetState* state) {
      *state = targetState;
      return true;
    };
    renderHooks.frameLength = [] { return 0.1f; };
    scene.camera.setPosition(vector_3d(0, 0, 0));
  }
  Camera& camera() { return scene.camera; }
};

// changeTarget makes the first move itself, without an update. A snap covers the whole 1000
// metres; a scroll covers speed 50 x 0.1 = 5.
TEST_F(Following, ModesOfMovement) {
  struct Case {
    const char* what;
    int32_t swoop, scrolly;
    float x, y;
  };
  const Case cases[] = {
      // Target changed: a snap, or the first scroll step of CamSpeed x frame.
      {"snap", 0, 0, 1000, 0},
      {"scroll start", 0, 1, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one camera, so its position and scroll state are reset; otherwise the second
    // would start on the target.
    camera().setPosition(vector_3d(0, 0, 0));
    camera().swoop = c.swoop;
    camera().ScrollyCam = c.scrolly;
    camera().scrolling = 0;
    camera().changeTarget(target(), 0);
    EXPECT_NEAR(camera().position.x, c.x, 1e-3);
    EXPECT_NEAR(camera().position.y, c.y, 1e-3);
    EXPECT_EQ(camera().cameraClass, 1);
  }
}

TEST_F(Following, ScrollSpeedsUpWithDistanceTravelled) {
  camera().ScrollyCam = 1;
  camera().changeTarget(target(), 0); // 5 metres
  camera().update();                  // travelled 5 of 250: speed 5 / 250 x 10 + 50
  // The speed is 0.02 x 10 + 50 = 50.2, so this step is 5.02 and the camera stands at 10.02.
  EXPECT_NEAR(camera().position.x, 5 + (5.0f / 250 * 10 + 50) * 0.1f, 1e-3);
}

// The jump skips the middle of the way: after 5 metres travelled the camera lands 5 metres short
// of the target, at 995. That is within the distance threshold of 10, so the next update finishes
// the scroll.
TEST_F(Following, ScrollPastTheJumpThresholdJumps) {
  camera().ScrollyCam = 1;
  camera().JumpThreshold = 2.0f;
  camera().changeTarget(target(), 0); // 5 metres, past the threshold
  camera().update();                  // what is left equals what was travelled
  EXPECT_NEAR(camera().position.x, 1000 - 5, 1e-3);
  EXPECT_EQ(camera().jumped, 1);
  camera().update(); // jumped, DistanceThreshold 10: the scroll ends on the target
  EXPECT_NEAR(camera().position.x, 1000, 1e-3);
  EXPECT_EQ(camera().scrolling, 0);
}

TEST_F(Following, SwoopMovesTowardAPointBehindTheTarget) {
  camera().swoop = 1;
  camera().changeTarget(target(), 0); // the first update after a change snaps
  ASSERT_NEAR(camera().position.x, 1000, 1e-3);
  // Frame axes: facing east. The look direction is the second axis turned by 45 degrees.
  camera().update();
  const float c = std::cos(0.7853981f), s = std::sin(0.7853981f);
  const vector_3d look(-s, c, 0);
  const vector_3d goal = vector_3d(1000, 0, 0) - look * 50.0f;
  const vector_3d g = goal - vector_3d(1000, 0, 0);
  // The goal is 50 metres from the camera, so the step is 50 x (50 / 25) x 0.1 = 10 metres, split
  // evenly over the axes: about 1007.07 and -7.07.
  const float step = 50.0f * (g.magnitude() / 25.0f) * 0.1f;
  EXPECT_NEAR(camera().position.x, 1000 + g.x / g.magnitude() * step, 1e-2);
  EXPECT_NEAR(camera().position.y, g.y / g.magnitude() * step, 1e-2);
}

// The target moves and is hidden before the same update. The camera must drop it without using the
// new position, or it would give away where the hidden object went.
TEST_F(Following, UnrevealedTargetIsDroppedWhereTheCameraStands) {
  camera().changeTarget(target(), 0);
  targetState.revealed = 0;
  targetState.position = vector_3d(-2000, 0, 0);
  EXPECT_EQ(camera().update(), 0);
  EXPECT_EQ(camera().target, nullptr);
  EXPECT_EQ(camera().cameraClass, 0);
  EXPECT_NEAR(camera().position.x, 1000, 1e-3);
}

// If the target were kept, the next update would pull the camera back to it. Ten to the right on
// the screen becomes 10 along both world axes, because the view is turned by 45 degrees.
TEST_F(Following, ScrollingDropsTheTargetFirst) {
  camera().changeTarget(target(), 0);
  camera().scrollCamera(10, 0);
  EXPECT_EQ(camera().target, nullptr);
  camera().update();
  EXPECT_NEAR(camera().position.x, 1010, 1e-3);
  EXPECT_NEAR(camera().position.y, 10, 1e-3);
}

// setPosition would hold this point at the east corner, 7305; a jump takes the target's place
// exactly.
TEST_F(Following, JumpLandsOnTheTargetUnclamped) {
  targetState.position = vector_3d(15000, 0, 0);
  camera().changeTarget(target(), 1);
  EXPECT_EQ(camera().position.x, 15000.0f);
}

// A camera that never went through init has no view to move, so update must report -1 instead of
// going on.
TEST_F(Cameras, UninitialisedCameraDoesNotUpdate) {
  Camera camera;
  EXPECT_EQ(camera.update(), -1);
}

} // namespace
