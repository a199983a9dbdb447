// What lies on the ground: every mine marker follows its quad's slope and stays inside the
// quad, overlays stand inside a flat quad, and crater marks lie round their hot spot; all keep
// the palette rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/BlitContext.h"
#include "draw/BlitSprite.h"
#include "draw/FastShape.h"
#include "draw/Pane.h"
#include "model/CraterArt.h"
#include "model/PaletteRules.h"
#include "model/ShapeCut.h"
#include "model/TerrainArt.h"

namespace {

constexpr int32_t side = 400, origin = 150;

// The pixels a drawing leaves on a clear pane, relative to where the hot spot was put.
struct Drawn {
  int32_t x, y;
  uint8_t colour;
};

template <typename Draw> std::vector<Drawn> drawnBy(Draw draw) {
  std::vector<uint8_t> pixels(static_cast<size_t>(side * side), clearColour);
  _window window{pixels.data(), side - 1, side - 1};
  _pane pane{&window, 0, 0, side - 1, side - 1};
  draw(pane);
  std::vector<Drawn> out;
  for (int32_t y = 0; y < side; ++y)
    for (int32_t x = 0; x < side; ++x)
      if (const uint8_t c = pixels[static_cast<size_t>(y * side + x)]; c != clearColour)
        out.push_back({x - origin, y - origin, c});
  return out;
}

std::vector<Drawn> fastShape(const std::vector<uint8_t>& table) {
  return drawnBy([&](_pane& pane) {
    fastShapeDraw(&pane, table.data(), table.size(), 0, origin, origin, nullptr);
  });
}

TEST(GroundArt, MineMarkersFollowTheirSlopeInsideTheQuad) {
  for (const TileGeometry& g : {fullSizeTiles, halfSizeTiles})
    for (int32_t code = 0; code < slopeShapes; ++code) {
      const std::vector<Drawn> pixels = fastShape(mineMarker(code, g));
      EXPECT_GT(pixels.size(), static_cast<size_t>(g.dx)) << "slope " << code;
      // The band lies round the middle of the quad: as far below its top as above its bottom.
      int32_t top = 1 << 20, bottom = -(1 << 20);
      for (const Drawn& p : pixels) {
        EXPECT_TRUE(quadCovers(code, g, p.x, p.y))
            << "slope " << code << " at " << p.x << "," << p.y;
        EXPECT_FALSE(forbiddenOpaque(p.colour, false)) << int(p.colour);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
      }
      if (code == slopeShapes - 1)
        continue; // the spent mine's mark is drawn on the middle of a flat quad
      // The band is the quad shrunk toward its middle: its top and bottom (and their outline,
      // less what partial cover shaves off a sharp corner) follow the corners' heights.
      const SlopeCorners c = slopeCorners(code);
      const double ys[4] = {0.0, static_cast<double>(g.dy - (c.ne - c.nw) * g.e),
                            static_cast<double>(2 * g.dy - (c.se - c.nw) * g.e),
                            static_cast<double>(g.dy - (c.sw - c.nw) * g.e)};
      const double middle = (ys[0] + ys[1] + ys[2] + ys[3]) / 4;
      const double high = std::min({ys[0], ys[1], ys[2], ys[3]});
      const double low = std::max({ys[0], ys[1], ys[2], ys[3]});
      EXPECT_NEAR(top, middle + (high - middle) * 0.62 - 1, 2.5) << "slope " << code;
      EXPECT_NEAR(bottom, middle + (low - middle) * 0.62 + 1, 2.5) << "slope " << code;
    }
}

TEST(GroundArt, OverlaysStandInsideAFlatQuad) {
  for (const TileGeometry& g : {fullSizeTiles, halfSizeTiles})
    for (int32_t which = 0; which < 4; ++which) {
      const std::vector<Drawn> pixels = fastShape(overlayShape(which, g));
      EXPECT_GT(pixels.size(), 20u) << which;
      for (const Drawn& p : pixels) {
        EXPECT_TRUE(quadCovers(0, g, p.x, p.y)) << which;
        EXPECT_FALSE(forbiddenOpaque(p.colour, false)) << int(p.colour);
      }
    }
}

TEST(GroundArt, CraterMarksLieRoundTheirHotSpotInAllowedColours) {
  for (const double scale : {1.0, 0.5})
    for (int32_t kind = 0; kind < craterKinds; ++kind)
      for (int32_t r = 0; r < craterRotations; r += 5) {
        const std::vector<uint8_t> table = shapeTable({craterMark(kind, r, scale)});
        const std::vector<Drawn> pixels = drawnBy([&](_pane& pane) {
          blitContext.pane = &pane;
          blitContext.zoomLevel = 0;
          EXPECT_GE(scaleDraw(table.data(), table.size(), 0, origin, origin, 0, nullptr), 0);
          blitContext.pane = nullptr;
        });
        ASSERT_GT(pixels.size(), 6u) << "kind " << kind;
        double sx = 0, sy = 0;
        for (const Drawn& p : pixels) {
          sx += p.x;
          sy += p.y;
          if (!craterBlended(kind)) {
            EXPECT_FALSE(forbiddenOpaque(p.colour, false)) << int(p.colour);
          }
        }
        const double n = static_cast<double>(pixels.size());
        EXPECT_NEAR(sx / n, 0.0, 3.0 * scale + 1) << "kind " << kind << " rotation " << r;
        EXPECT_NEAR(sy / n, 0.0, 3.0 * scale + 1) << "kind " << kind << " rotation " << r;
      }
}

} // namespace
