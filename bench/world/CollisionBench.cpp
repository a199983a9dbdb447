// The collision pass's pair tests (grid placement and createGrid) for N objects spread over a
// 2,000-unit square with radii 2..20 on a 40 x 40 grid of 50-unit cells, against testing every
// pair. The counter allPairsRatio is how many times longer the all-pairs test of the same
// layout takes than the grid pass (measured once per run).

#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <random>

#include "world/CollisionSystem.h"
#include "world/GameObject.h"
#include "world/ObjectType.h"

namespace {

class CountingType : public ObjectType {
public:
  int32_t handleCollision(GameObject*, GameObject*) override {
    ++touches;
    return 0;
  }
  static inline int64_t touches = 0;
};

struct Layout {
  std::deque<CountingType> types;
  std::deque<GameObject> objects;

  explicit Layout(int32_t count) {
    std::mt19937 random(106);
    std::uniform_real_distribution<float> where(-1000.0f, 1000.0f);
    for (int32_t r = 2; r <= 20; ++r)
      types.emplace_back().ExtentRadius = static_cast<float>(r);
    for (int32_t i = 0; i < count; ++i) {
      GameObject& object = objects.emplace_back();
      object.type = &types[static_cast<size_t>(i) % types.size()];
      object.position = vector_3d(where(random), where(random), 0.0f);
      object.collisionFlag = 1;
    }
  }
  ~Layout() {
    for (GameObject& object : objects)
      object.type = nullptr;
  }
};

void gridPass(CollisionSystem& system, Layout& layout) {
  system.grid->clear();
  for (GameObject& object : layout.objects)
    system.grid->add(&object);
  system.grid->createGrid(&system);
}

void allPairs(CollisionSystem& system, Layout& layout) {
  for (size_t i = 0; i < layout.objects.size(); ++i)
    for (size_t j = i + 1; j < layout.objects.size(); ++j)
      system.detectCollision(&layout.objects[i], &layout.objects[j]);
}

template <typename Pass> double secondsOf(Pass pass, int32_t repeats) {
  const auto start = std::chrono::steady_clock::now();
  for (int32_t i = 0; i < repeats; ++i)
    pass();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / repeats;
}

void BM_CollisionPass(benchmark::State& state) {
  CollisionSystem system;
  if (system.init(40, 50, 64, 0.0f, 16) != 0) {
    state.SkipWithError("collision system did not start");
    return;
  }
  Layout layout(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    gridPass(system, layout);
    benchmark::ClobberMemory();
  }
  const double grid = secondsOf([&] { gridPass(system, layout); }, 20);
  const double reference = secondsOf([&] { allPairs(system, layout); }, 2);
  state.counters["allPairsRatio"] = grid > 0.0 ? reference / grid : 0.0;
  system.destroy();
}

} // namespace

BENCHMARK(BM_CollisionPass)->Arg(100)->Arg(400)->Arg(1200)->Unit(benchmark::kMicrosecond);
