// The door search on a 240 x 240-tile map (roads over dearer ground, built into areas and
// doors by the long-range map's builder once): each search between seeded pairs of areas timed,
// with the median, the 99th percentile and the ratio to a plain Dijkstra over the same doors in
// the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "ai/GlobalMap.h"
#include "support/DoorGraph.h"
#include "support/ProceduralWindows.h"
#include "world/MoverRules.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int32_t mapSide = 240;

// Takes its own copy, so sorting leaves the caller's samples in order. The index is cut down to a
// whole number: 600 samples at p = 0.99 give 593.01, so values[593].
double percentile(std::vector<double> values, double p) {
  if (values.empty())
    return 0.0;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1))];
}

void BM_DoorSearch(benchmark::State& state) {
  celltest::MapStage stage(mapSide);
  const celltest::ProceduralMap ground =
      celltest::makeProceduralMap(celltest::WindowKind::road, mapSide, 3);
  stage.start(ground.tiles);
  // Filled in before the builder runs; the copy stops at the shorter of the two lengths.
  std::copy_n(ground.costTable.begin(), std::min<size_t>(ground.costTable.size(), overlayCostCount),
              OverlayWeightTable);
  GlobalMap map;
  const auto buildBegan = Clock::now();
  if (map.init(GameMap, 0, 0, -1, -1) != 0) {
    state.SkipWithError("the builder refused the map");
    return;
  }
  const double buildSeconds = std::chrono::duration<double>(Clock::now() - buildBegan).count();
  std::mt19937 random(11);
  std::vector<std::pair<int32_t, int32_t>> pairs;
  // Equal areas are drawn again, so the map needs at least two areas for this loop to end. The
  // same pair may come up twice.
  while (pairs.size() < 200) {
    const auto a = static_cast<int32_t>(random() % static_cast<uint32_t>(map.numAreas));
    const auto b = static_cast<int32_t>(random() % static_cast<uint32_t>(map.numAreas));
    if (a != b)
      pairs.emplace_back(a, b);
  }
  // Sized for the longest route and allocated once, outside the timed spans.
  std::vector<_GlobalPathStep> steps(maxGlobalPathSteps);
  std::vector<double> aStar, dijkstra;
  int32_t found = 0;
  for (auto _ : state) {
    for (const auto& [a, b] : pairs) {
      const auto began = Clock::now();
      const int32_t count = map.calcPath(a, b, steps.data());
      // This one reading ends the door search's span and begins the reference's.
      const auto searched = Clock::now();
      benchmark::DoNotOptimize(referenceDoorRouteCost(map, a, b));
      const auto referenceEnded = Clock::now();
      // Searches without a route count as not found, but their times still enter the percentiles.
      found += count > 0 ? 1 : 0;
      aStar.push_back(std::chrono::duration<double, std::micro>(searched - began).count());
      dijkstra.push_back(
          std::chrono::duration<double, std::micro>(referenceEnded - searched).count());
    }
  }
  state.counters["areas"] = map.numAreas;
  state.counters["doors"] = map.numDoors;
  // Taken over all iterations: 3 passes over 200 pairs make 600 searches, so 540 found would read
  // 90.
  state.counters["routes_found_pct"] =
      100.0 * found / static_cast<double>(std::max<size_t>(aStar.size(), 1));
  state.counters["build_s"] = buildSeconds;
  state.counters["p50_us"] = percentile(aStar, 0.5);
  state.counters["p99_us"] = percentile(aStar, 0.99);
  state.counters["dijkstra_p50_us"] = percentile(dijkstra, 0.5);
  state.counters["dijkstra_p99_us"] = percentile(dijkstra, 0.99);
  // The ratio of the two percentiles, not a percentile of ratios per pair; below 1 the door search
  // is the faster. The floor keeps the divisor above zero.
  state.counters["ratio_p99"] =
      percentile(aStar, 0.99) / std::max(percentile(dijkstra, 0.99), 1e-9);
}
BENCHMARK(BM_DoorSearch)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
