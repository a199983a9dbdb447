// A unit's move goal on a 240 x 240-tile map with a fifth of its cells closed: the 39 x 39-cell
// scoring window, the 20 best cells and their lines of fire to the goal (with a target), and
// the walk back to passable ground alone (without one). Goals are drawn from a fixed seed.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "render/Terrain.h"
#include "world/BigGameObject.h"
#include "world/Mover.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

namespace {

constexpr int32_t side = 240;

class Walker : public Mover {};

// The map and the goals, made once.
struct Field {
  Field() {
    Terrain::blocksMapSide = 12;
    Terrain::verticesBlockSide = 20;
    Terrain::metersPerVertex = 32.0f;
    Terrain::metersPerVertexDivMAPCELL_DIM = 32.0f / 3.0f;
    Terrain::metersMapSide = 32.0f * side;
    Terrain::metersPerElevLevel = 8.0f;
    std::mt19937 random(7);
    std::vector<_MapTile> tiles(static_cast<size_t>(side * side));
    for (_MapTile& tile : tiles)
      for (int32_t cell = 0; cell < 9; ++cell) {
        const bool open = random() % 5 != 0;
        tile.setPassable(cell, open ? 1 : 0);
        tile.setLOS(cell, open ? 1 : 0);
      }
    GameMap = new ScenarioMap;
    GameMap->init(side, side, 0, tiles);
    for (int32_t i = 0; i < 256; ++i) {
      const float span = Terrain::metersMapSide * 0.45f;
      std::uniform_real_distribution<float> at(-span, span);
      const vector_3d from(at(random), at(random), 0.0f);
      std::uniform_real_distribution<float> near(-600.0f, 600.0f);
      goals.push_back({from, vector_3d(from.x + near(random), from.y + near(random), 0.0f)});
    }
  }
  struct Goal {
    vector_3d from, to;
  };
  std::vector<Goal> goals;
};

Field& field() {
  static Field made;
  return made;
}

void BM_MoveGoalWithTarget(benchmark::State& state) {
  Field& f = field();
  Walker unit;
  BigGameObject target;
  size_t next = 0;
  for (auto _ : state) {
    const Field::Goal& goal = f.goals[next++ % f.goals.size()];
    unit.position = goal.from;
    target.position = goal.to;
    vector_3d result;
    unit.calcMoveGoal(&target, goal.to, 0, 0, 0, 0, result, 0);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_MoveGoalWithTarget);

void BM_MoveGoalWalkBack(benchmark::State& state) {
  Field& f = field();
  Walker unit;
  size_t next = 0;
  for (auto _ : state) {
    const Field::Goal& goal = f.goals[next++ % f.goals.size()];
    unit.position = goal.from;
    vector_3d result;
    unit.calcMoveGoal(nullptr, goal.to, 0, 0, 0, 0, result, 0);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_MoveGoalWalkBack);

} // namespace
