// The order parser on the large sample battle: one jump order for 12 units and 4 lances of
// the player's side (the landing points of every jumper, each unit's and lance's hand-over to
// the pilots), as the interface sends it for a click. Reported, no goal.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "mission/Parser.h"
#include "mission/Scenario.h"
#include "world/Commander.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/TacticalOrder.h"

namespace {

namespace fs = std::filesystem;

// Times Parser::SendTacOrder with one jump order prepared before the loop. The sample data is
// generated on the first call, and an empty folder name records failure, so later calls neither
// retry nor start a scenario. The benchmark then starts the battle, collects the home commander's
// units, registers single units and lances as the parser's subjects, and sends the same order each
// iteration.
const std::string& sampleFolder() {
  static const std::string folder = [] {
    const fs::path path =
        fs::temp_directory_path() /
        ("ironvale-parser-bench-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    if (std::system(
            (std::string(IRONVALE_DATAGEN) + " " + path.string() + " >/dev/null").c_str()) != 0)
      return std::string();
    return path.string();
  }();
  return folder;
}

void BM_SendTacOrderJump(benchmark::State& state) {
  if (sampleFolder().empty()) {
    state.SkipWithError("the sample data could not be written");
    return;
  }
  ScenarioOptions options;
  options.folder = sampleFolder();
  options.fixedFrameLength = 1.0f / 15.0f;
  options.seed = 5;
  Scenario battle;
  if (battle.init("battle", nullptr, options) != 0 || HomeCommander == nullptr) {
    state.SkipWithError("the large battle does not start");
    return;
  }
  std::vector<Mover*> own;
  for (BaseObject* entry : MoverRoster)
    if (auto* unit = dynamic_cast<Mover*>(entry);
        unit != nullptr && unit->commanderId == HomeCommander->getId())
      own.push_back(unit);
  // Each lance takes three units of its own on top of the single ones: 12 + 4 * 3 = 24. The check
  // below keeps the indexing into own within bounds.
  constexpr size_t needed = maxSelectedUnits + maxSelectedLances * 3;
  if (own.size() < needed) {
    state.SkipWithError("the player's side has fewer than 24 units");
    battle.destroy();
    return;
  }

  Parser parser;
  parser.init();
  for (int32_t i = 0; i < maxSelectedUnits; ++i)
    parser.AddSubject(own[static_cast<size_t>(i)]->partId);
  for (int32_t lance = 0; lance < maxSelectedLances; ++lance) {
    Mover* members[3];
    // Lances draw on the units after the singly selected ones, so no unit is a subject twice:
    // lance 1, member 2 is own[12 + 3 + 2], index 17.
    for (int32_t m = 0; m < 3; ++m)
      members[m] = own[static_cast<size_t>(maxSelectedUnits + lance * 3 + m)];
    HomeCommander->setGroup(lance, 3, members, 0);
    parser.AddSubject(HomeCommander->getGroup(lance));
  }

  TacticalOrder jump;
  jump.init(playerOrigin, jumpToPointOrder, 0);
  // The goal lies 40 units along x from the first subject's position, read once, so it stays fixed
  // even if that unit moves.
  vector_3d goal = own[0]->getPosition();
  goal.x += 40.0f;
  jump.setWayPoint(0, goal);
  jump.wayPath.numPoints = 1;
  for (auto _ : state)
    benchmark::DoNotOptimize(parser.SendTacOrder(jump, 1));
  state.counters["jumpers"] = static_cast<double>(needed);
  // The subjects are dropped before the battle that owns their units is destroyed.
  parser.ClearSubjects();
  battle.destroy();
}
BENCHMARK(BM_SendTacOrderJump)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
