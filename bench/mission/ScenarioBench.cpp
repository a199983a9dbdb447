// The mission's scenario on the sample skirmish: the whole start (`Scenario::init`, every
// subsystem from the rules to the cameras) and its destroy, and one frame of `run` once the
// start delay is over.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "mission/Scenario.h"

namespace {

namespace fs = std::filesystem;

// The sample data, written once.
const std::string& sampleFolder() {
  static const std::string folder = [] {
    const fs::path path =
        fs::temp_directory_path() /
        ("ironvale-scenario-bench-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    if (std::system(
            (std::string(IRONVALE_DATAGEN) + " " + path.string() + " >/dev/null").c_str()) != 0)
      return std::string();
    return path.string();
  }();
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

} // namespace
