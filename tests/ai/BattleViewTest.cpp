// The battle's view on the sample data: camera 1 of the skirmish's camera file watches the
// fight at the main view's size (a camera with a window rectangle keeps that size, though the
// battle makes no windows), a battle file without cameras has nothing on screen, and the
// render pass's state work runs once a frame: more passes in a frame (a second view, the re-run
// after a sprite-cache flush) leave the world and every unit's render state as one pass does.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../support/SampleData.h"
#include "ai/Battle.h"
#include "render/Camera.h"
#include "render/RenderHooks.h"
#include "render/VornActor.h"
#include "units/BattleVorn.h"
#include "world/WorldState.h"

namespace {

BattleOptions skirmish(const std::string& file = "skirmish") {
  BattleOptions options;
  options.folder = testsupport::sampleDataFolder().string();
  options.file = file;
  options.seed = 5;
  return options;
}

// How many units camera 1 found on screen in the frame just run.
int32_t unitsOnScreen(const Battle& battle) {
  int32_t seen = 0;
  for (int32_t p = 1; p <= battle.numParts(); ++p)
    if (auto* unit = dynamic_cast<BattleVorn*>(battle.part(p));
        unit != nullptr && unit->getWindowsVisible() == turn)
      ++seen;
  return seen;
}

// What the render pass changes of the units, with the world's hash.
std::vector<double> stateOf(const Battle& battle) {
  std::vector<double> state{static_cast<double>(battle.hash() >> 32),
                            static_cast<double>(battle.hash() & 0xFFFFFFFFu)};
  for (int32_t p = 1; p <= battle.numParts(); ++p) {
    auto* unit = dynamic_cast<BattleVorn*>(battle.part(p));
    if (unit == nullptr) {
      state.push_back(-1);
      continue;
    }
    state.push_back(unit->blipTime);
    state.push_back(unit->blipFrame);
    if (VornActor* actor = unit->actor()) {
      for (int32_t part = 0; part < VornActor::parts; ++part) {
        state.push_back(actor->currentFrames[part]);
        state.push_back(actor->lastMirrors[part]);
      }
      state.push_back(actor->airborne);
      state.push_back(actor->flashTime);
    }
  }
  return state;
}

// The states frame by frame; `extraPasses` more render passes of camera 1 after each frame's
// own, the first of them re-run as after a sprite-cache flush.
std::vector<std::vector<double>> run(int32_t frames, int32_t extraPasses) {
  Battle battle;
  std::string failure;
  const int32_t result = battle.start(skirmish(), failure);
  EXPECT_EQ(result, 0) << failure;
  std::vector<std::vector<double>> states;
  if (result != 0)
    return states;
  for (int32_t frame = 0; frame < frames; ++frame) {
    battle.step();
    Camera* camera = battle.view.mainCamera();
    for (int32_t pass = 0; pass < extraPasses && camera != nullptr; ++pass) {
      eye = camera;
      if (pass == 0)
        gRestartRender = 1;
      camera->renderState();
      eye = nullptr;
    }
    states.push_back(stateOf(battle));
  }
  return states;
}

TEST(BattleView, CameraOneWatchesTheSkirmishAtTheMainViewsSize) {
  Battle battle;
  std::string failure;
  ASSERT_EQ(battle.start(skirmish(), failure), 0) << failure;
  Camera* camera = battle.view.mainCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->idNumber, 1);
  EXPECT_EQ(camera->windowWidth, static_cast<float>(battleViewWidth));
  EXPECT_EQ(camera->windowHeight, static_cast<float>(battleViewHeight));
  EXPECT_NE(camera->terrainWindow, nullptr);
  battle.step();
  // The sides start either side of the camera's point: some of their units are in view.
  EXPECT_GT(unitsOnScreen(battle), 0);
}

// The sample skirmish's battle file text.
std::string skirmishText() {
  std::ifstream in(testsupport::sampleDataFolder().string() + "/data/missions/skirmish.ovt",
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BattleView, ACameraWithAWindowRectangleKeepsItsSize) {
  const std::string data = testsupport::sampleDataFolder().string() + "/data/";
  std::ofstream(data + "cameras/windowed.ovt", std::ios::binary)
      << "VAReza\r\n[CameraInfo]\r\nul NumCameras=1\r\n[Camera0]\r\nf PixelScalar=1\r\n"
         "f ProjectionAngle=30\r\nf PositionX=0\r\nf PositionY=0\r\nf PositionZ=0\r\n"
         "uc BackgroundColor=0\r\nuc Ready=1\r\nl HazeLevel=4\r\nl HazeInc=-2\r\n"
         "l CameraScale=100\r\nul WindowLeft=10\r\nul WindowTop=20\r\nul WindowRight=330\r\n"
         "ul WindowBottom=220\r\nl MainWindow=1\r\nOVTend\r\n";
  std::string text = skirmishText();
  const size_t name = text.find("\"battle\"");
  ASSERT_NE(name, std::string::npos);
  text.replace(name, 8, "\"windowed\"");
  std::ofstream(data + "missions/windowed.ovt", std::ios::binary) << text;

  Battle battle;
  std::string failure;
  ASSERT_EQ(battle.start(skirmish("windowed"), failure), 0) << failure;
  Camera* camera = battle.view.mainCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->window, nullptr);
  EXPECT_EQ(camera->windowWidth, 320.0f);
  EXPECT_EQ(camera->windowHeight, 200.0f);
}

TEST(BattleView, WithoutACameraBlockNothingIsOnScreen) {
  const std::string missions = testsupport::sampleDataFolder().string() + "/data/missions/";
  std::string text = skirmishText();
  const size_t block = text.find("[CameraSystem]");
  ASSERT_NE(block, std::string::npos);
  const size_t next = text.find('[', block + 1);
  ASSERT_NE(next, std::string::npos);
  text.erase(block, next - block);
  std::ofstream(missions + "nocameras.ovt", std::ios::binary) << text;

  Battle battle;
  std::string failure;
  ASSERT_EQ(battle.start(skirmish("nocameras"), failure), 0) << failure;
  EXPECT_EQ(battle.view.mainCamera(), nullptr);
  for (int32_t frame = 0; frame < 3; ++frame) {
    battle.step();
    EXPECT_EQ(unitsOnScreen(battle), 0);
  }
}

TEST(BattleView, MorePassesInAFrameAdvanceNothing) {
  constexpr int32_t frames = 240;
  const std::vector<std::vector<double>> once = run(frames, 0);
  const std::vector<std::vector<double>> thrice = run(frames, 2);
  ASSERT_EQ(once.size(), static_cast<size_t>(frames));
  ASSERT_EQ(thrice.size(), once.size());
  for (size_t frame = 0; frame < once.size(); ++frame)
    ASSERT_EQ(once[frame], thrice[frame]) << "frame " << frame + 1;
}

} // namespace
