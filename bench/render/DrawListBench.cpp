// One frame of the draw list: 500 groups of 2 to 6 elements handed in at scattered depths,
// sorted and drawn. DrawListFrame draws small lines, ellipses and 8 x 8 sprites onto a
// 640 x 480 pane (goal: under 0.5 ms on one core); DrawListOrdering uses elements that draw
// nothing, to show what the pool, the grouping and the sorting cost by themselves.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "draw/AlphaTable.h"
#include "draw/BlitContext.h"
#include "draw/ShapeScan.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/ElementPrimitives.h"
#include "render/ElementShapes.h"

namespace {

constexpr int groupCount = 500;

class Idle : public Element {
public:
  explicit Idle(int32_t depth) : Element(depth) {}
  void draw() override { benchmark::DoNotOptimize(this); }
};

struct Item {
  int kind;
  float x, y;
  int32_t depth;
};
struct Group {
  int32_t depth;
  std::vector<Item> items;
};

// Deterministic scattered groups, as objects come out of the object lists.
std::vector<Group> frameGroups() {
  uint32_t state = 12345;
  auto next = [&state](uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  std::vector<Group> groups(groupCount);
  for (Group& g : groups) {
    g.depth = int32_t(next(2000)) - 1000;
    const uint32_t count = 2 + next(5);
    for (uint32_t i = 0; i < count; ++i)
      g.items.push_back(
          {int(next(3)), float(next(620) + 10), float(next(460) + 10), int32_t(next(50))});
  }
  return groups;
}

std::vector<uint8_t> smallSprite() {
  std::vector<uint8_t> pixels(64, 255);
  for (int i = 0; i < 64; ++i)
    if ((i % 8 + i / 8) % 3 != 0)
      pixels[size_t(i)] = uint8_t(30 + i % 7);
  _window window{pixels.data(), 7, 7};
  _pane pane{&window, 0, 0, 7, 7};
  std::vector<uint8_t> shape(size_t(VFX_shape_scan(&pane, 255, 4, 4, nullptr, 0)));
  VFX_shape_scan(&pane, 255, 4, 4, shape.data(), shape.size());
  return makeShapeTable({shape});
}

void runFrame(benchmark::State& state, bool real) {
  resetAlphaTable();
  const std::vector<Group> groups = frameGroups();
  const std::vector<uint8_t> sprite = smallSprite();
  std::vector<uint8_t> screen(640 * 480, 0);
  _window window{screen.data(), 639, 479};
  _pane pane{&window, 0, 0, 639, 479};
  blitContext.pane = &pane;
  ElementPool::init(1 << 20);
  ElementBuffer list;
  list.init(4096, 0, 1024);
  for (auto _ : state) {
    ElementPool::reset();
    list.reset();
    for (const Group& g : groups) {
      list.openGroup(g.depth, 1);
      for (const Item& item : g.items) {
        Element* e;
        if (!real)
          e = new Idle(item.depth);
        else if (item.kind == 0)
          e = new LineElement({item.x, item.y}, {item.x + 6, item.y + 3}, 7, nullptr, item.depth);
        else if (item.kind == 1)
          e = new EllipseElement({item.x, item.y}, {3, 2}, 9, item.depth);
        else
          e = new VFXElement(sprite.data(), sprite.size(), item.x, item.y, 0, 0, nullptr, 1, 0);
        list.add(e);
      }
    }
    list.sort();
    list.draw();
    benchmark::ClobberMemory();
  }
  list.free();
  ElementPool::free();
  blitContext.pane = nullptr;
}

void DrawListFrame(benchmark::State& state) { runFrame(state, true); }
void DrawListOrdering(benchmark::State& state) { runFrame(state, false); }

} // namespace

BENCHMARK(DrawListFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawListOrdering)->Unit(benchmark::kMicrosecond);
