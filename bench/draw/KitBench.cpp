// Throughput of the drawing kit's per-frame operations on a 640 x 480 window.
#include <benchmark/benchmark.h>

#include <vector>

#include "draw/KitEllipse.h"
#include "draw/KitLine.h"
#include "draw/KitPane.h"
#include "draw/KitPolygon.h"

namespace {

// The window points into pixels and the pane at the window, so the members must stay in this
// order, and a copied Screen would still point at the one it came from. Window and pane hold the
// last valid coordinates, 639 and 479, not the sizes.
struct Screen {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(640 * 480);
  _window window{pixels.data(), 639, 479, nullptr, nullptr};
  _pane pane{&window, 0, 0, 639, 479};
};

void BM_PaneCopy(benchmark::State& state) {
  Screen from, to;
  for (auto _ : state)
    benchmark::DoNotOptimize(VFX_pane_copy(&from.pane, 0, 0, &to.pane, 0, 0, kitOpaque));
  state.SetBytesProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_PaneCopy);

void BM_LineDraw(benchmark::State& state) {
  Screen s;
  int32_t i = 0;
  // Both ends lie outside the window's 0 to 639, so each line needs clipping. The slope changes
  // with i: from row 0 to 479 at first, nearly flat at i = 240.
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        VFX_line_draw(&s.pane, -100, i % 480, 800, 479 - i % 480, lineModeDraw, 7));
    ++i;
  }
}
BENCHMARK(BM_LineDraw);

void BM_TranslatePolygonFullScreen(benchmark::State& state) {
  Screen s;
  uint8_t table[256];
  // An inverting table: drawing twice restores the pixels, so the values stay varied however many
  // passes run.
  for (int i = 0; i < 256; ++i)
    table[i] = static_cast<uint8_t>(255 - i);
  const KitVertex box[] = {{0, 0}, {639, 0}, {639, 479}, {0, 479}};
  for (auto _ : state)
    benchmark::DoNotOptimize(VFX_translate_polygon(&s.pane, 4, box, table));
  state.SetBytesProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_TranslatePolygonFullScreen);

void BM_MapPolygon(benchmark::State& state) {
  Screen s;
  std::vector<uint8_t> texels(256 * 256, 3);
  _window texture{texels.data(), 255, 255, nullptr, nullptr};
  // Texture coordinates are shifted left by 16 bits; 255 texels across 129 pixels step about two
  // texels a pixel.
  const KitVertex square[] = {{0, 0, 0, 0, 0, 0},
                              {129, 0, 0, 255 << 16, 0, 0},
                              {129, 129, 0, 255 << 16, 255 << 16, 0},
                              {0, 129, 0, 0, 255 << 16, 0}};
  for (auto _ : state)
    benchmark::DoNotOptimize(VFX_map_polygon(&s.pane, 4, square, &texture, 0));
}
BENCHMARK(BM_MapPolygon);

void BM_EllipseFill(benchmark::State& state) {
  Screen s;
  for (auto _ : state)
    benchmark::DoNotOptimize(VFX_ellipse_fill(&s.pane, 320, 240, 100, 60, 9));
}
BENCHMARK(BM_EllipseFill);

} // namespace
