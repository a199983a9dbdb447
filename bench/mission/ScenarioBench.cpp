// The mission's scenario on the sample skirmish: the whole start (`Scenario::init`, every
// subsystem from the rules to the cameras) and its destroy, and one frame of `run` once the
// start delay is over. Then one whole frame of the first sample mission as the game plays it
// in direct mode: the controller's step, the scenario's frame and the 640x480 main view drawn
// through the main holder's panes into a screen port of the benchmark's own.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/SystemConfig.h"
#include "gui/GuiGlobals.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "mission/Mission.h"
#include "mission/MissionResultsScreen.h"
#include "mission/MissionServices.h"
#include "mission/Scenario.h"
#include "render/aMainWindow.h"
#include "render/viewWindow.h"
#include "support/BenchSampleData.h"
#include "world/WorldState.h"

namespace {

namespace fs = std::filesystem;

// The sample data, written once.
const std::string& sampleFolder() {
  static const std::string folder = writeBenchSampleData("scenario");
  return folder;
}

ScenarioOptions benchOptions() {
  ScenarioOptions options;
  options.folder = sampleFolder();
  options.fixedFrameLength = 1.0f / 15.0f;
  options.seed = 5;
  return options;
}

void BM_ScenarioInit(benchmark::State& state) {
  if (sampleFolder().empty()) {
    state.SkipWithError("the sample data could not be written");
    return;
  }
  for (auto _ : state) {
    Scenario scenario;
    if (scenario.init("skirmish", nullptr, benchOptions()) != 0) {
      state.SkipWithError("the skirmish does not start");
      return;
    }
    state.PauseTiming();
    scenario.destroy();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ScenarioInit)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ScenarioFrame(benchmark::State& state) {
  if (sampleFolder().empty()) {
    state.SkipWithError("the sample data could not be written");
    return;
  }
  Scenario scenario;
  if (scenario.init("skirmish", nullptr, benchOptions()) != 0) {
    state.SkipWithError("the skirmish does not start");
    return;
  }
  // Past the start delay, so every frame runs the whole order.
  for (int32_t frame = 0; frame < 20; ++frame)
    scenario.run();
  for (auto _ : state)
    scenario.run();
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  scenario.destroy();
}
BENCHMARK(BM_ScenarioFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

int32_t startBenchScenario(const char* name) {
  scenario = new Scenario;
  scenario->timeLimit = -1;
  return scenario->init(name, nullptr, benchOptions());
}

// The game's screen without a display: a 640x480 port as the screen port, the root window over
// it, the view windows' hooks, the sample's art folder, and the controller started on the
// direct-mode campaign file's first segment with its scenario on the sample copy.
class SampleMissionFrame {
public:
  SampleMissionFrame() {
    savedMissionPath = missionPath;
    savedArtPath = artPath;
    missionPath = sampleFolder() + "/data/missions/";
    const std::string art = sampleFolder() + "/data/art/";
    std::strcpy(artPath, art.c_str());
    windowStatusFolder = sampleFolder();
    port = new aPort;
    if (port->init(640, 480) != 0)
      return;
    screenPort = port;
    screenWindow = new aObject;
    if (screenWindow->init(0, 0, 640, 480) != 0)
      return;
    screenWindow->setDepth(-100);
    installViewWindowHooks();
    installMissionServices();
    missionServices.startScenario = startBenchScenario;
    globalGameSegment = 1;
    mission = new Mission;
    if (mission->init() != 0 || mission->init("Tarvessa1") != 0)
      return;
    frame();
    started = mission->gameState == scenarioRunning && mainHolder != nullptr;
  }

  ~SampleMissionFrame() {
    if (mission != nullptr) {
      if (mission->resultsScreen != nullptr) {
        MissionResultsScreen* screen = mission->resultsScreen;
        mission->resultsScreen = nullptr;
        missionServices.closeResultsScreen(screen);
      }
      mission->destroy();
      delete mission;
      mission = nullptr;
    }
    installMissionServices();
    removeViewWindowHooks();
    delete screenWindow;
    screenWindow = nullptr;
    screenPort = nullptr;
    delete port;
    globalGameSegment = 0;
    cheatsOn = 0;
    scenarioResult = 0;
    windowStatusFolder.clear();
    missionPath = savedMissionPath;
    std::strcpy(artPath, savedArtPath.c_str());
  }

  SampleMissionFrame(const SampleMissionFrame&) = delete;
  SampleMissionFrame& operator=(const SampleMissionFrame&) = delete;

  // One frame of the main loop: the controller, the scenario, the display pass of the views.
  void frame() {
    RunMission();
    if (mission->gameState == scenarioRunning && scenarioCallback != nullptr)
      playScenario();
    if (mainHolder != nullptr)
      mainHolder->display();
  }

  // Pixels of the screen port that are not colour 0: the view was drawn.
  double drawnPixels() const {
    const uint8_t* bits = port->bits();
    if (bits == nullptr)
      return 0.0;
    int32_t drawn = 0;
    for (int32_t i = 0; i < 640 * 480; ++i)
      drawn += bits[i] != 0 ? 1 : 0;
    return static_cast<double>(drawn);
  }

  bool started = false;

private:
  aPort* port = nullptr;
  std::string savedMissionPath;
  std::string savedArtPath;
};

void BM_SampleMissionFrame(benchmark::State& state) {
  if (sampleFolder().empty()) {
    state.SkipWithError("the sample data could not be written");
    return;
  }
  SampleMissionFrame game;
  if (!game.started) {
    state.SkipWithError("the first sample mission does not start");
    return;
  }
  // Past the start delay, so every frame runs the whole order and draws the battle.
  for (int32_t frame = 0; frame < 30; ++frame)
    game.frame();
  for (auto _ : state)
    game.frame();
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["turn"] = static_cast<double>(turn);
  state.counters["drawn_pixels"] = game.drawnPixels();
  if (mission->gameState != scenarioRunning)
    state.SkipWithError("the mission was decided inside the timed frames");
}
BENCHMARK(BM_SampleMissionFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

} // namespace
