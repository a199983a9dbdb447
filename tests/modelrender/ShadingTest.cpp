// Gouraud shading: light runs smoothly between a triangle's corners, and a rounded solid shows
// no facet steps that flat shading leaves on it (flat shading stays available).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "model/Canvas.h"
#include "model/PaletteRules.h"

namespace {

const std::vector<Material> grey = {Material{10, 32, 0}};

TEST(Shading, LightRunsBetweenTheCornersLevels) {
  // Dark on the left corner, lit on the two right ones: the mean ramp entry of each column
  // climbs from the bottom of the ramp to its top without stepping back.
  Canvas canvas(120, 60, 0, 0);
  canvas.triangle({2, 30, 0}, {118, 2, 0}, {118, 58, 0}, 0, 0.0f, 1.0f, 1.0f);
  const Picture picture = canvas.resolve(grey, false);
  double previous = -1;
  for (int32_t x = 10; x < 114; x += 8) {
    double sum = 0;
    int32_t count = 0;
    // Four columns by a band of rows: whole Bayer tiles, so dithering averages out.
    for (int32_t c = x; c < x + 4; ++c)
      for (int32_t y = 28; y < 32; ++y)
        if (picture.at(c, y) != clearColour) {
          sum += picture.at(c, y) - 10;
          ++count;
        }
    ASSERT_EQ(count, 16) << "column " << x;
    const double mean = sum / count;
    const double expected = (x + 1.5 - 2) / 116.0 * 31;
    EXPECT_NEAR(mean, expected, 1.5) << "column " << x;
    EXPECT_GE(mean, previous);
    previous = mean;
  }
}

// The largest step of ramp entry between horizontally neighbouring pixels of a sphere.
int32_t largestStep(Canvas::Shading shading) {
  Canvas canvas(80, 80, 40, 50);
  const Projection view{1.0, 30.0};
  canvas.mesh(sphere(30, 6, 12, 0), grey, view, shading);
  const Picture picture = canvas.resolve(grey, false);
  // Away from the rim, where the true light falls off fast and pixels are partly covered.
  auto inside = [&](int32_t x, int32_t y) {
    for (int32_t dx = -3; dx <= 4; ++dx)
      if (x + dx < 0 || x + dx >= picture.width || picture.at(x + dx, y) == clearColour)
        return false;
    return true;
  };
  int32_t step = 0;
  for (int32_t y = 0; y < picture.height; ++y)
    for (int32_t x = 0; x + 1 < picture.width; ++x)
      if (inside(x, y))
        step = std::max(step, std::abs(picture.at(x, y) - picture.at(x + 1, y)));
  return step;
}

TEST(Shading, GouraudSmoothsTheFacetsThatFlatShadingShows) {
  EXPECT_LE(largestStep(Canvas::Shading::gouraud), 3);
  EXPECT_GE(largestStep(Canvas::Shading::flat), 5);
}

} // namespace
