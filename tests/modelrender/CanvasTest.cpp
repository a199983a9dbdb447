// The model renderer: where the projection and facing put a point, depth order, dithering to
// the Bayer ratio, the one-pixel outline, the shared-edge rule and the palette rules.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/Canvas.h"
#include "model/PaletteRules.h"

namespace {

// Draws small models or bare triangles on a 96 x 96 canvas with the hot spot in its middle, then
// reads the resolved picture pixel by pixel. Whole models go through render, which poses, projects
// and resolves them; the depth, shared-edge and dither tests call Canvas directly to control each
// triangle's light and drawing order. Expected colours are computed from a material's ramp: its
// first entry plus a step.
constexpr int32_t side = 96, hot = 48;

// The ramps lie back to back, grey on entries 10 to 41 and red on 42 to 73, so a pixel's value
// tells which material it shows.
std::vector<Material> greyAndRed() {
  return {Material{10, 32, 0}, Material{42, 32, materialEmissive}};
}

// A body (grey) and a 4 m nose cube (emissive red) centred 20 m ahead at 10 m height.
Model noseModel(bool withBody) {
  Model model;
  model.materials = greyAndRed();
  model.joints.push_back({"root", -1, {}});
  if (withBody)
    model.parts.push_back({0, box({6, 6, 6}, 0), 1});
  // The cube is raised by 8, not 10, because a box stands on its base: 4 m high, it spans 8 to 12
  // and has its centre at 10.
  model.parts.push_back({0, placed(box({4, 4, 4}, 1), jointTransform({20, 0, 8}, 0, 0, 0)), 1});
  return model;
}

// Each call uses a new canvas, so no depth or cover carries over and two results can be compared
// directly. The pose is the default one, which leaves facing and scale as the only things that
// move the model.
Picture render(const Model& model, double facing, double scale, bool outline = false) {
  Canvas canvas(side, side, hot, hot);
  const Projection view{scale, facing};
  canvas.mesh(model.posed(Pose{}, ~0u), model.materials, view);
  return canvas.resolve(model.materials, outline);
}

// The body is left out so that only the nose can colour the tested pixel.
TEST(ModelRenderer, NosePointLandsWhereTheGameProjectsHeadingFMinus45) {
  // Heading h = f - 45; nose at (20 cos h, 20 sin h, 10); x = (X + Y) cos 30, y = (X - Y) sin 30 -
  // Z.
  struct Case {
    double facing, x, y;
  };
  // Facing 90 as an example: h = 45, so X = Y = 14.142, x = 28.284 x 0.866 = 24.495 and y = 0 - 10
  // = -10.
  const Case cases[] = {
      {0, 0.0, 4.142},       // faces the viewer: straight down the screen
      {90, 24.495, -10.0},   // screen right
      {180, 0.0, -24.142},   // away
      {-90, -24.495, -10.0}, // screen left, the mirror of 90
      {45, 17.321, 0.0},     {135, 17.321, -20.0}, {-135, -17.321, -20.0},
  };
  for (const double scale : {1.0, 0.5})
    for (const Case& c : cases) {
      const Picture picture = render(noseModel(false), c.facing, scale);
      // Rounds down, not toward zero, to find the pixel that holds the point: -24.495 gives -25
      // and column 23, where cutting off the fraction would give column 24.
      const int32_t x = hot + static_cast<int32_t>(std::floor(c.x * scale));
      const int32_t y = hot + static_cast<int32_t>(std::floor(c.y * scale));
      EXPECT_EQ(picture.at(x, y), 42 + 31) << "facing " << c.facing << " scale " << scale;
    }
}

TEST(ModelRenderer, PicturesFAndMinusFAreMirrorImages) {
  const Model model = noseModel(true);
  for (const double facing : {30.0, 90.0, 160.0}) {
    const Picture right = render(model, facing, 1.0), left = render(model, -facing, 1.0);
    int32_t differing = 0, drawn = 0;
    for (int32_t y = 0; y < side; ++y)
      for (int32_t x = 0; x < side; ++x) {
        const bool a = right.at(x, y) != clearColour;
        // The mirror line runs between columns 47 and 48, so 48 pairs with 47 and 0 with 95.
        // Because the hot spot is half the side, the mirrored column stays inside the picture and
        // needs no range check.
        const bool b = left.at(2 * hot - 1 - x, y) != clearColour;
        drawn += a;
        // Counts a pixel drawn in just one of the two pictures, whichever it is; colours are not
        // compared.
        differing += a != b;
      }
    // Only ties on shared edges may fall differently in the mirror.
    EXPECT_GT(drawn, 50);
    // Allows 2 percent: 1000 drawn pixels may have 20 that differ. The check before it keeps two
    // blank pictures from passing with 0 against 0.
    EXPECT_LE(differing, drawn / 50) << "facing " << facing;
  }
}

TEST(ModelRenderer, TheNearerFaceWinsInEitherOrder) {
  // The third coordinate grows toward the viewer: this triangle at 5 must hide the identical one
  // at 1.
  const ScreenPoint a{-10, -10, 5}, b{10, -10, 5}, c{0, 10, 5};
  const ScreenPoint d{-10, -10, 1}, e{10, -10, 1}, f{0, 10, 1};
  for (const bool nearFirst : {true, false}) {
    Canvas canvas(side, side, hot, hot);
    if (nearFirst) {
      canvas.triangle(a, b, c, 1, 1.0f);
      canvas.triangle(d, e, f, 0, 1.0f);
    } else {
      canvas.triangle(d, e, f, 0, 1.0f);
      canvas.triangle(a, b, c, 1, 1.0f);
    }
    const Picture picture = canvas.resolve(greyAndRed(), false);
    // Five pixels above the hot spot lies well inside both triangles, which reach 7.5 pixels to
    // either side there. The nearer one shows red at full light, 73; the grey one would give a
    // value of at most 41.
    EXPECT_EQ(picture.at(hot, hot - 5), 42 + 31) << (nearFirst ? "near first" : "near last");
  }
}

TEST(ModelRenderer, TrianglesSharingAnEdgeShareNoSample) {
  // A quad split along a slanted diagonal, two materials at one depth: if any sample were
  // covered twice, the drawing order would change which material it shows.
  const ScreenPoint p[4] = {{-20.3, -15.7, 0}, {18.1, -17.2, 0}, {21.9, 19.4, 0}, {-16.6, 13.3, 0}};
  std::vector<int32_t> counts[2];
  // Both halves have the same depth, so a sample claimed by both would take its colour from the
  // drawing order, and the two runs would differ.
  for (int order = 0; order < 2; ++order) {
    Canvas canvas(side, side, hot, hot);
    if (order == 0) {
      canvas.triangle(p[0], p[1], p[2], 0, 0.5f);
      canvas.triangle(p[2], p[3], p[0], 1, 0.5f);
    } else {
      canvas.triangle(p[2], p[3], p[0], 1, 0.5f);
      canvas.triangle(p[0], p[1], p[2], 0, 0.5f);
    }
    const Picture picture = canvas.resolve(greyAndRed(), false);
    for (int32_t y = 0; y < side; ++y)
      for (int32_t x = 0; x < side; ++x) {
        counts[order].push_back(canvas.coverage(x, y));
        counts[order].push_back(picture.at(x, y));
      }
  }
  EXPECT_EQ(counts[0], counts[1]);
  // Inside the quad every sample is covered.
  Canvas canvas(side, side, hot, hot);
  // The diagonal crosses this 20 x 20 window, and the quad's outer edges stay clear of it. A gap
  // along the shared edge would therefore show as fewer than the full 16 samples in some pixel.
  canvas.triangle(p[0], p[1], p[2], 0, 0.5f);
  canvas.triangle(p[2], p[3], p[0], 1, 0.5f);
  for (int32_t y = hot - 10; y < hot + 10; ++y)
    for (int32_t x = hot - 10; x < hot + 10; ++x)
      ASSERT_EQ(canvas.coverage(x, y), 16) << x << "," << y;
}

TEST(ModelRenderer, AnEvenShadeDithersToTheBayerRatio) {
  // Light t on a ramp of 32 entries: t x 31 = 10 + k/16 puts k of every 16 pixels on entry 11.
  for (int32_t k = 0; k < 16; ++k) {
    // With k = 4 the light is 10.25 / 31, so the ramp position is 10.25 and a quarter of the
    // pixels move up from entry 10 to entry 11.
    const float t = static_cast<float>((10.0 + k / 16.0) / 31.0);
    Canvas canvas(side, side, hot, hot);
    canvas.triangle({-40, -40, 0}, {40, -40, 0}, {-40, 40, 0}, 0, t);
    canvas.triangle({40, -40, 0}, {40, 40, 0}, {-40, 40, 0}, 0, t);
    const Picture picture = canvas.resolve(greyAndRed(), false);
    int32_t upper = 0, other = 0;
    // The window is 16 x 16, which is 256 pixels or 16 groups of 16, hence 16 x k on the upper
    // entry: 64 for k = 4 and none for k = 0.
    for (int32_t y = hot - 8; y < hot + 8; ++y)
      for (int32_t x = hot - 8; x < hot + 8; ++x) {
        const uint8_t p = picture.at(x, y);
        upper += p == 10 + 11;
        other += p != 10 + 10 && p != 10 + 11;
      }
    EXPECT_EQ(upper, 16 * k) << "k " << k;
    EXPECT_EQ(other, 0) << "k " << k;
  }
}

TEST(ModelRenderer, TheOutlineIsOnePixelRoundTheSilhouette) {
  Model model;
  model.materials = greyAndRed();
  model.joints.push_back({"root", -1, {}});
  model.parts.push_back({0, sphere(15, 8, 12, 0), 1});
  for (const double facing : {0.0, 70.0}) {
    const Picture plain = render(model, facing, 1.0, false);
    const Picture lined = render(model, facing, 1.0, true);
    // Tests the plain picture, not the lined one, so outline pixels never count as silhouette. The
    // range check comes first because the neighbours of border pixels lie outside the picture.
    auto drawn = [&](int32_t x, int32_t y) {
      return x >= 0 && y >= 0 && x < side && y < side && plain.at(x, y) != clearColour;
    };
    int32_t outline = 0;
    for (int32_t y = 0; y < side; ++y)
      for (int32_t x = 0; x < side; ++x) {
        // Only the four direct neighbours count; a pixel that meets the silhouette just at a
        // corner has to stay clear.
        const bool touches =
            drawn(x - 1, y) || drawn(x + 1, y) || drawn(x, y - 1) || drawn(x, y + 1);
        if (drawn(x, y))
          EXPECT_EQ(lined.at(x, y), plain.at(x, y));
        else if (touches) {
          EXPECT_EQ(lined.at(x, y), outlineColour) << x << "," << y;
          ++outline;
        } else
          EXPECT_EQ(lined.at(x, y), clearColour) << x << "," << y;
      }
    EXPECT_GT(outline, 60);
  }
}

TEST(ModelRenderer, PaintedPicturesKeepThePaletteRules) {
  Model model;
  // Mixes the ways a material gets its colour: fixed ramps on 10 to 41 and 202 to 215, a team
  // material and a free RGB colour. The second ramp ends right before 216, the first entry
  // forbidden outside water.
  model.materials = {Material{10, 32, 0}, Material{0, 0, materialTeam},
                     Material{0, 0, materialFree, 255, 140, 20}, Material{202, 14, 0}};
  model.joints.push_back({"root", -1, {}});
  model.parts.push_back({0, box({16, 12, 10}, 1), 1});
  model.parts.push_back({0, placed(box({6, 20, 6}, 0), jointTransform({0, 0, 10}, 0, 0, 0)), 1});
  model.parts.push_back({0, placed(sphere(4, 4, 6, 2), jointTransform({10, 0, 4}, 0, 0, 0)), 1});
  model.parts.push_back({0, placed(cone(3, 0, 8, 6, 3), jointTransform({0, 0, 16}, 0, 0, 0)), 1});
  for (int32_t facing = -180; facing < 180; facing += 15) {
    const Picture picture = render(model, facing, 1.0, true);
    EXPECT_EQ(paletteViolation(picture.pixels, picture.team, true, false), "") << facing;
    // Some team pixels must show at each of the 24 facings; without them the palette check would
    // have no team colour to judge.
    int32_t team = 0;
    for (bool t : picture.team)
      team += t;
    EXPECT_GT(team, 0);
  }
}

TEST(PaletteRules, ForbiddenEntries) {
  struct Case {
    int32_t index;
    bool water, forbidden;
  };
  // Neighbouring entries pin the borders, such as 9 and 10 or 223 and 224. Entry 216 is listed
  // twice because the water flag alone decides whether it is allowed.
  const Case cases[] = {{0, false, true},    {1, false, true},    {9, false, true},
                        {10, false, false},  {137, false, false}, {215, false, false},
                        {216, false, true},  {223, false, true},  {216, true, false},
                        {224, false, false}, {230, false, true},  {233, false, true},
                        {245, false, false}, {246, false, true},  {255, false, true}};
  for (const Case& c : cases)
    EXPECT_EQ(forbiddenOpaque(static_cast<uint8_t>(c.index), c.water), c.forbidden) << c.index;
  // Steps of 17 run from 0 to 255 exactly, giving 16 colours whose parts all stay within a byte.
  for (int32_t r = 0; r < 256; r += 17)
    EXPECT_FALSE(forbiddenOpaque(nearestAllowed(r, 255 - r, r / 2), false));
  // A free colour must not land in the team ramp, even a pure green.
  EXPECT_FALSE(inTeamRamp(nearestAllowed(0, 255, 0)));
}

} // namespace
