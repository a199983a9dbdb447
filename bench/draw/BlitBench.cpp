// Shape-table blitter throughput: pixels per second of the plain, clipped, colour-translated,
// blended, mirrored and half-size draws of one 60 x 80 sprite, and a whole 640 x 480 frame of
// 300 such sprites of which a third are blended or mirrored (goal: under 1.5 ms on one core).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "draw/AlphaTable.h"
#include "draw/BlitContext.h"
#include "draw/BlitShape.h"
#include "draw/BlitSprite.h"
#include "draw/ShapeScan.h"

namespace {

constexpr int32_t spriteWidth = 60;
constexpr int32_t spriteHeight = 80;
constexpr uint8_t blendColour = 200;

// A sprite of a walking machine's proportions: an outline, shaded runs, some literal detail
// and transparent gaps. Blended sprites start with the marker pixel and use one blend colour.
std::vector<uint8_t> sprite(bool blended) {
  std::vector<uint8_t> pixels(spriteWidth * spriteHeight, 255);
  for (int32_t y = 0; y < spriteHeight; ++y)
    for (int32_t x = 0; x < spriteWidth; ++x) {
      const int32_t dx = x - spriteWidth / 2, dy = y - spriteHeight / 2;
      if (dx * dx * 16 + dy * dy * 9 > 900 * 16)
        continue;
      uint8_t colour = static_cast<uint8_t>(40 + (y / 6) + ((x * 7 + y * 3) % 11 == 0 ? x % 5 : 0));
      if (blended)
        colour = blendColour;
      pixels[static_cast<size_t>(y * spriteWidth + x)] = colour;
    }
  if (blended)
    pixels[0] = 0;
  _window window{pixels.data(), spriteWidth - 1, spriteHeight - 1};
  _pane pane{&window, 0, 0, spriteWidth - 1, spriteHeight - 1};
  std::vector<uint8_t> shape(static_cast<size_t>(
      VFX_shape_scan(&pane, 255, spriteWidth / 2, spriteHeight - 1, nullptr, 0)));
  VFX_shape_scan(&pane, 255, spriteWidth / 2, spriteHeight - 1, shape.data(), shape.size());
  return makeShapeTable({shape});
}

struct Screen {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(640 * 480, 17);
  _window window{pixels.data(), 639, 479};
  _pane pane{&window, 0, 0, 639, 479};
};

void setUpBlending() {
  resetAlphaTable();
  SpecialColor[blendColour] = 1;
  for (int d = 0; d < 256; ++d)
    AlphaTable[blendColour][d] = static_cast<uint8_t>((d + 96) / 2);
}

int64_t spritePixels() {
  int64_t count = 0;
  for (int32_t y = 0; y < spriteHeight; ++y)
    for (int32_t x = 0; x < spriteWidth; ++x) {
      const int32_t dx = x - spriteWidth / 2, dy = y - spriteHeight / 2;
      count += dx * dx * 16 + dy * dy * 9 <= 900 * 16;
    }
  return count;
}

enum Kind { plainDraw, clippedDraw, translatedDraw, blendedDraw, mirroredDraw, halfDraw };

void BM_ShapeDraw(benchmark::State& state) {
  setUpBlending();
  const Kind kind = static_cast<Kind>(state.range(0));
  const std::vector<uint8_t> table = sprite(kind == blendedDraw);
  uint8_t translation[256];
  for (int i = 0; i < 256; ++i)
    translation[i] = static_cast<uint8_t>(i ^ 0x20);
  AG_shape_lookaside(translation);
  Screen screen;
  uint8_t* scratch = reserveTempBuffer();
  // The clipped draw puts the sprite across the left edge, half of it outside.
  const int32_t x = kind == clippedDraw ? 0 : 320;
  for (auto _ : state) {
    switch (kind) {
    case plainDraw:
    case clippedDraw:
    case blendedDraw:
      AG_shape_draw(&screen.pane, table.data(), table.size(), 0, x, 240);
      break;
    case translatedDraw:
      AG_shape_translate_draw(&screen.pane, table.data(), table.size(), 0, x, 240);
      break;
    case mirroredDraw:
      AG_shape_transform(&screen.pane, table.data(), table.size(), 0, x, 240, scratch, 1, 1);
      break;
    case halfDraw:
      AG_shape_transform(&screen.pane, table.data(), table.size(), 0, x, 240, scratch, 0, 0);
      break;
    }
    benchmark::ClobberMemory();
  }
  const int64_t pixels = kind == halfDraw      ? spritePixels() / 4
                         : kind == clippedDraw ? spritePixels() / 2
                                               : spritePixels();
  state.SetItemsProcessed(state.iterations() * pixels);
  freeTempBuffer();
}
BENCHMARK(BM_ShapeDraw)
    ->Arg(plainDraw)
    ->Arg(clippedDraw)
    ->Arg(translatedDraw)
    ->Arg(blendedDraw)
    ->Arg(mirroredDraw)
    ->Arg(halfDraw)
    ->ArgName("kind(plain,clipped,translated,blended,mirrored,half)");

// One frame: 300 sprites spread over the screen (some across its edges) through scaleDraw at
// full zoom; every third one blended, every third one after that mirrored.
void BM_Frame300Sprites(benchmark::State& state) {
  setUpBlending();
  const std::vector<uint8_t> plain = sprite(false);
  const std::vector<uint8_t> blended = sprite(true);
  Screen screen;
  blitContext = BlitContext{&screen.pane, 0};
  struct Placement {
    int32_t x, y;
    int kind; // 0 plain, 1 blended, 2 mirrored
  };
  std::vector<Placement> placements;
  uint32_t seed = 99;
  for (int i = 0; i < 300; ++i) {
    seed = seed * 1664525u + 1013904223u;
    placements.push_back({static_cast<int32_t>((seed >> 8) % 700) - 30,
                          static_cast<int32_t>((seed >> 20) % 560),
                          i % 6 == 1   ? 1
                          : i % 6 == 4 ? 2
                                       : 0});
  }
  for (auto _ : state) {
    for (const Placement& p : placements) {
      const std::vector<uint8_t>& table = p.kind == 1 ? blended : plain;
      scaleDraw(table.data(), table.size(), 0, p.x, p.y, p.kind == 2, nullptr);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 300 * spritePixels());
  blitContext = BlitContext{};
  freeTempBuffer();
}
BENCHMARK(BM_Frame300Sprites)->Unit(benchmark::kMicrosecond);

} // namespace
