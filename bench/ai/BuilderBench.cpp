// The long-range map's builder on the largest map (240 x 240 tiles): areas, doors, the link
// costs through the cell search and the table of door steps between all areas. Offline work:
// reported, with no goal.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "BenchGameMap.h"
#include "ai/GlobalMap.h"
#include "world/MoverRules.h"
#include "world/ScenarioMap.h"

namespace {

void BM_BuildGlobalMap(benchmark::State& state) {
  ScenarioMap game;
  makeBenchGameMap(game);
  std::fill(OverlayWeightTable, OverlayWeightTable + overlayCostCount, 0);
  // Paved roads: cells of cost 1 at the builder's open-cell cost of 10.
  constexpr int32_t pavedRoad = 1;
  std::fill(OverlayWeightTable + 9 * pavedRoad, OverlayWeightTable + 9 * pavedRoad + 9, -9);
  GlobalMap map;
  for (auto _ : state) {
    if (map.init(&game, 0, 0, -1, -1) != 0) {
      state.SkipWithError("the builder refused the map");
      return;
    }
  }
  state.counters["areas"] = map.numAreas;
  state.counters["doors"] = map.numDoors;
  state.counters["links"] = map.numDoorLinks;
}
BENCHMARK(BM_BuildGlobalMap)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
