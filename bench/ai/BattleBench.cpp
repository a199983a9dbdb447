// The large sample battle (24 machines a side, each with its pilot) run headless on one core:
// simulated frames per second while the lances fight, timed over 1,200 frames after 300
// untimed frames in which they find each other and close in. Goal: at least 1,000 (one
// millisecond a frame), so the battle leaves the frame's time to drawing.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ai/Battle.h"
#include "support/BenchBattle.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t approachFrames = 300;
constexpr int32_t fightingFrames = 1200;

const std::string& sampleFolder() {
  static const std::string folder = writeBenchSampleData("battle");
  return folder;
}

void BM_LargeBattleFrames(benchmark::State& state) {
  Battle battle;
  if (!startBenchBattle(state, battle, sampleFolder()))
    return;
  for (int32_t frame = 0; frame < approachFrames; ++frame)
    battle.step();
  for (auto _ : state)
    battle.step();
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["units"] = static_cast<double>(battle.numParts());
}
BENCHMARK(BM_LargeBattleFrames)->Unit(benchmark::kMicrosecond)->Iterations(fightingFrames);

} // namespace
