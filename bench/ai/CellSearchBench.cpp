// The cell search on the default window (15 x 15 tiles, 45 x 45 cells) over the procedural
// maps: set-up plus search, each timed, with the median, the 99th percentile and the ratio to
// a plain Dijkstra on the same windows in the same run. Goal: p99 under 50 us.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "ai/MoveMap.h"
#include "support/CellSearchReference.h"
#include "support/ProceduralWindows.h"
#include "world/MovePath.h"

namespace {

using celltest::WindowKind;
using Clock = std::chrono::steady_clock;

constexpr int32_t mapSide = 20;
constexpr int32_t windowTiles = 15;
constexpr int32_t windowCells = windowTiles * 3;

struct Search {
  int32_t map, ulr, ulc, sr, sc, gr, gc;
};

double percentile(std::vector<double> values, double p) {
  if (values.empty())
    return 0.0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<size_t>(p * static_cast<double>(values.size() - 1));
  return values[at];
}

void BM_CellSearch(benchmark::State& state) {
  celltest::MapStage stage(mapSide);
  std::vector<celltest::ProceduralMap> maps;
  for (WindowKind kind :
       {WindowKind::open, WindowKind::blocks10, WindowKind::blocks25, WindowKind::blocks40,
        WindowKind::rooms, WindowKind::maze, WindowKind::road, WindowKind::cheapRoad})
    for (uint32_t seed = 1; seed <= 4; ++seed)
      maps.push_back(celltest::makeProceduralMap(kind, mapSide, seed));
  std::mt19937 random(5);
  std::vector<Search> searches;
  for (int32_t m = 0; m < static_cast<int32_t>(maps.size()); ++m)
    for (int32_t k = 0; k < 16; ++k) {
      auto pick = [&](int32_t n) { return static_cast<int32_t>(random() % n); };
      searches.push_back({m, pick(6), pick(6), pick(windowCells), pick(windowCells),
                          pick(windowCells), pick(windowCells)});
    }
  MoveMap window;
  window.init(windowTiles, windowTiles);
  MovePath path;
  // Every search, the fill alone, the searches that found a route.
  std::vector<double> aStar, dijkstra, fill, reached;
  // Cells each search expanded (closed), counted after its timing: the work is fixed by the
  // search's order of expansion, so the time per expanded cell is what speed-ups can cut.
  std::vector<double> expanded;
  double searchMicros = 0.0, expandedCells = 0.0;
  // Each search's fastest run over the iterations: its cost with the spikes of other work on
  // the machine (preemption, a neighbour's cache traffic) filtered out.
  std::vector<double> fastest(searches.size(), 1e30);
  for (auto _ : state) {
    int32_t current = -1;
    for (size_t at = 0; at < searches.size(); ++at) {
      const Search& s = searches[at];
      const celltest::ProceduralMap& map = maps[static_cast<size_t>(s.map)];
      if (s.map != current) {
        state.PauseTiming();
        stage.start(map.tiles);
        current = s.map;
        state.ResumeTiming();
      }
      const auto began = Clock::now();
      window.setUp(GameMap, s.ulr, s.ulc, windowTiles, windowTiles, nullptr, s.sr, s.sc,
                   vector_3d(), s.gr, s.gc, map.costTable.data(), map.clearCost, 0, 8, 0);
      const auto filled = Clock::now();
      const int32_t steps = window.calcPath(&path, nullptr, nullptr);
      benchmark::DoNotOptimize(steps);
      const auto searched = Clock::now();
      if (steps > 0)
        reached.push_back(std::chrono::duration<double, std::micro>(searched - began).count());
      fill.push_back(std::chrono::duration<double, std::micro>(filled - began).count());
      int32_t closed = 0;
      for (int32_t r = 0; r < windowCells; ++r)
        for (int32_t c = 0; c < windowCells; ++c)
          closed += (window.cell(r, c).flags & moveCellClosed) != 0 ? 1 : 0;
      expanded.push_back(closed);
      searchMicros += std::chrono::duration<double, std::micro>(searched - filled).count();
      expandedCells += closed;
      // The reference on a freshly filled window (the fill is not timed for it).
      window.setUp(GameMap, s.ulr, s.ulc, windowTiles, windowTiles, nullptr, s.sr, s.sc,
                   vector_3d(), s.gr, s.gc, map.costTable.data(), map.clearCost, 0, 8, 0);
      const auto referenceBegan = Clock::now();
      benchmark::DoNotOptimize(referenceCellCost(window, {}));
      const auto referenceEnded = Clock::now();
      aStar.push_back(std::chrono::duration<double, std::micro>(searched - began).count());
      fastest[at] = std::min(fastest[at], aStar.back());
      dijkstra.push_back(
          std::chrono::duration<double, std::micro>(referenceEnded - referenceBegan).count());
    }
  }
  state.counters["p50_us"] = percentile(aStar, 0.5);
  state.counters["p99_us"] = percentile(aStar, 0.99);
  state.counters["fastest_p50_us"] = percentile(fastest, 0.5);
  state.counters["fastest_p99_us"] = percentile(fastest, 0.99);
  state.counters["dijkstra_p50_us"] = percentile(dijkstra, 0.5);
  state.counters["dijkstra_p99_us"] = percentile(dijkstra, 0.99);
  state.counters["ratio_p50"] = percentile(aStar, 0.5) / std::max(percentile(dijkstra, 0.5), 1e-9);
  state.counters["ratio_p99"] =
      percentile(aStar, 0.99) / std::max(percentile(dijkstra, 0.99), 1e-9);
  state.counters["setup_p50_us"] = percentile(fill, 0.5);
  state.counters["found_p99_us"] = percentile(reached, 0.99);
  state.counters["searches"] = static_cast<double>(searches.size());
  state.counters["expanded_p50"] = percentile(expanded, 0.5);
  state.counters["expanded_p99"] = percentile(expanded, 0.99);
  // The searches alone (no set-up) over all the cells they expanded.
  state.counters["ns_per_expanded"] = 1000.0 * searchMicros / std::max(expandedCells, 1.0);
}
BENCHMARK(BM_CellSearch)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
