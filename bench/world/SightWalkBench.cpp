// 1,000 sight walks of 500 m each over a 120 x 120 game map at the game scale of 3.34, in
// eight directions from spread-out starts, the map open apart from a sparse pattern of walls
// (most walks run their full length). Goal: under 1 ms for the 1,000 walks on one core.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "render/Terrain.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

namespace {

void startBenchMap() {
  Terrain::verticesBlockSide = 20;
  Terrain::blocksMapSide = 6;
  Terrain::metersPerVertex = 128.0f;
  Terrain::metersPerVertexDivMAPCELL_DIM = 128.0f * 0.33333334f;
  Terrain::metersMapSide = 128.0f * 120.0f;
  Terrain::metersPerElevLevel = 8.0f;
  worldUnitsPerMeter = 3.34f;
  metersPerWorldUnit = 1.0f / 3.34f;
  std::vector<_MapTile> tiles(120 * 120);
  for (size_t t = 0; t < tiles.size(); ++t)
    for (int32_t cell = 0; cell < 9; ++cell) {
      const bool wall = t % 97 == 0 && cell == 4;
      tiles[t].setPassable(cell, wall ? 0 : 1);
      tiles[t].setLOS(cell, wall ? 0 : 1);
    }
  GameMap = new ScenarioMap;
  GameMap->init(120, 120, 0, tiles);
}

void BM_SightWalks(benchmark::State& state) {
  startBenchMap();
  const float reach = 500.0f * worldUnitsPerMeter;
  std::vector<std::pair<vector_3d, vector_3d>> walks;
  for (int32_t k = 0; k < 1000; ++k) {
    const vector_3d from(-6000.0f + static_cast<float>((k * 733) % 12000),
                         -6000.0f + static_cast<float>((k * 397) % 12000), 20.0f);
    const float angle = static_cast<float>(k % 8) * 0.7853982f;
    walks.emplace_back(from, from + vector_3d(reach * std::sin(angle) * metersPerWorldUnit,
                                              reach * std::cos(angle) * metersPerWorldUnit, 0));
  }
  int32_t clear = 0;
  for (auto _ : state) {
    clear = 0;
    for (const auto& [from, to] : walks)
      clear += GameMap->lineOfSight(from, to);
    benchmark::DoNotOptimize(clear);
  }
  state.counters["clear"] = clear;
  delete GameMap;
  GameMap = nullptr;
}
BENCHMARK(BM_SightWalks)->Unit(benchmark::kMillisecond);

} // namespace
