// The frame update of 60 ground vehicles and 60 jump squads following their paths across the
// sample map (the sample battle "convoys", every pilot on the standby brain): the time of the
// object list's update per frame, the path manager and the rest of the frame left out. Each
// unit is sent ten tiles south at the start; 120 untimed frames let the path manager serve the
// requests. Goal: under 0.5 ms a frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "ai/BattleCollisions.h"
#include "support/BenchBattle.h"
#include "world/GameObject.h"
#include "world/ObjectQueue.h"
#include "world/PathSearch.h"
#include "world/Pilot.h"
#include "world/Sides.h"
#include "world/WorldState.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t warmUpFrames = 120;
constexpr int32_t timedFrames = 300;
constexpr int32_t generalOrder = 1;
constexpr float southwards = 10.0f * 128.0f;

const std::string& sampleFolder() {
  static const std::string folder = writeBenchSampleData("vehicle");
  return folder;
}

void BM_VehiclesAndSquadsFollowPaths(benchmark::State& state) {
  Battle battle;
  if (!startBenchBattle(state, battle, sampleFolder(), "convoys"))
    return;
  int32_t ordered = 0;
  for (int32_t p = 1; p <= battle.numParts(); ++p) {
    GameObject* unit = battle.part(p);
    Pilot* pilot = static_cast<size_t>(p) < battle.warriors.size() ? battle.warriors[p] : nullptr;
    if (unit == nullptr || pilot == nullptr || battle.file.parts[p - 1].side == -1)
      continue;
    vector_3d goal = unit->position;
    goal.y -= southwards;
    ordered += pilot->orderMoveToPoint(0, 1, generalOrder, goal, -1, 0) == 0 ? 1 : 0;
  }
  for (int32_t frame = 0; frame < warmUpFrames; ++frame)
    battle.step();
  std::vector<vector_3d> before;
  for (int32_t p = 1; p <= battle.numParts(); ++p)
    before.push_back(battle.part(p) != nullptr ? battle.part(p)->position : vector_3d());
  for (auto _ : state) {
    ++turn;
    scenarioTime += BattleOptions().frameLength;
    if (PathManager != nullptr)
      PathManager->update();
    const auto begin = std::chrono::steady_clock::now();
    objectList->update();
    const auto end = std::chrono::steady_clock::now();
    updateSides();
    checkBattleCollisions();
    battle.view.frame();
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
  }
  // The units that moved while timed: the frames time units on the move, not standing ones.
  int32_t moved = 0;
  for (int32_t p = 1; p <= battle.numParts(); ++p) {
    const GameObject* unit = battle.part(p);
    const vector_3d& from = before[static_cast<size_t>(p) - 1];
    moved += unit != nullptr && (unit->position.x != from.x || unit->position.y != from.y) ? 1 : 0;
  }
  state.counters["units_ordered"] = static_cast<double>(ordered);
  state.counters["units_moved"] = static_cast<double>(moved);
}
BENCHMARK(BM_VehiclesAndSquadsFollowPaths)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(timedFrames);

} // namespace
