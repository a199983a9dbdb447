/*
 * Turns meshes into palette pictures in two stages that share three per-sample arrays: nearness,
 * material and light. mesh projects each triangle and picks its light, and triangle writes the
 * samples it wins on depth. resolve then votes one material per pixel and looks up its colour,
 * leaving the canvas unchanged. Nothing resets the arrays, so a fresh picture needs a new Canvas.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

#include "PaletteRules.h"

namespace {

constexpr int64_t subSteps = 16; // fixed-point steps per sample
constexpr int32_t samplesPerPixel = samplesPerSide * samplesPerSide;

struct Fixed {
  int64_t x, y;
};

// Whether p lies on the inner side of the edge from a to b, for corners in positive-area order
// (clockwise on screen, y down). A point exactly on the edge counts when the edge runs up, or is
// level and runs right: those are the left and top edges. A neighbouring triangle walks the shared
// edge the other way, so just one of the two accepts the point.
bool edgeIncludes(Fixed a, Fixed b, Fixed p) {
  const int64_t cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  if (cross != 0)
    return cross > 0;
  const int64_t ex = b.x - a.x, ey = b.y - a.y;
  return ey < 0 || (ey == 0 && ex > 0);
}

// Twice the signed area of the triangle a, b, p. The factor two cancels where triangle divides one
// such value by another.
int64_t edge(Fixed a, Fixed b, Fixed p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

} // namespace

int32_t bayerThreshold(int32_t x, int32_t y) {
  static constexpr int32_t matrix[4][4] = {
      {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // Masking with 3 wraps negative coordinates too: -1 gives 3, so the pattern runs on unbroken
  // left of and above the origin.
  return matrix[y & 3][x & 3];
}

uint8_t rampEntry(int32_t start, int32_t length, double t, int32_t x, int32_t y) {
  // With start 10, length 32 and t 0.5, v is 15.5 and the fraction scales to 8; thresholds 0 to 7
  // pass, so half the pixels get entry 26 and the rest 25.
  const double v = std::clamp(t, 0.0, 1.0) * (length - 1);
  int32_t base = static_cast<int32_t>(std::floor(v));
  const double fraction = v - base;
  // Half a step of margin keeps a fraction of k/16 on exactly k pixels despite rounding.
  if (fraction * 16 > bayerThreshold(x, y) + 0.5)
    ++base;
  return static_cast<uint8_t>(start + std::min(base, length - 1));
}

// Material -1 marks an empty sample, and the hugely negative nearness lets the first triangle on a
// sample win.
Canvas::Canvas(int32_t w, int32_t h, int32_t hx, int32_t hy)
    : width(w), height(h), hotX(hx), hotY(hy),
      nearness(static_cast<size_t>(w * h * samplesPerPixel), -1e300),
      material(static_cast<size_t>(w * h * samplesPerPixel), -1),
      light(static_cast<size_t>(w * h * samplesPerPixel), 0.0f) {}

void Canvas::triangle(const ScreenPoint& pa, const ScreenPoint& pb, const ScreenPoint& pc,
                      int32_t materialIndex, float level) {
  triangle(pa, pb, pc, materialIndex, level, level, level);
}

void Canvas::triangle(const ScreenPoint& pa, const ScreenPoint& pb, const ScreenPoint& pc,
                      int32_t materialIndex, float levelA, float levelB, float levelC) {
  // One pixel is 4 samples or 64 fixed steps. Adding the hot spot first moves the origin to the
  // canvas corner.
  auto fixed = [&](const ScreenPoint& p) {
    return Fixed{std::llround((p.x + hotX) * samplesPerSide * subSteps),
                 std::llround((p.y + hotY) * samplesPerSide * subSteps)};
  };
  Fixed a = fixed(pa), b = fixed(pb), c = fixed(pc);
  double na = pa.nearness, nb = pb.nearness, nc = pc.nearness;
  float la = levelA, lb = levelB, lc = levelC;
  int64_t area = edge(a, b, c);
  // Collinear or collapsed corners cover no sample, and area is a divisor below.
  if (area == 0)
    return;
  // The edge tests expect a positive area. Swapping two corners reverses the winding, and their
  // depth and light must move with them.
  if (area < 0) {
    std::swap(b, c);
    std::swap(nb, nc);
    std::swap(lb, lc);
    area = -area;
  }
  const int32_t columns = width * samplesPerSide, rows = height * samplesPerSide;
  // Sample s has its centre at 16s + 8, so the box starts near (v - 8) / 16. For v = 41 this gives
  // 2, whose centre 40 lies just outside; the edge tests reject such extras, so the box may be too
  // large but not too small.
  auto firstSample = [](int64_t v) {
    return static_cast<int32_t>(std::max<int64_t>(0, (v - subSteps / 2) / subSteps));
  };
  const int32_t x0 = firstSample(std::min({a.x, b.x, c.x}));
  const int32_t y0 = firstSample(std::min({a.y, b.y, c.y}));
  const int32_t x1 = static_cast<int32_t>(
      std::min<int64_t>(columns - 1, std::max({a.x, b.x, c.x}) / subSteps + 1));
  const int32_t y1 =
      static_cast<int32_t>(std::min<int64_t>(rows - 1, std::max({a.y, b.y, c.y}) / subSteps + 1));
  for (int32_t sy = y0; sy <= y1; ++sy)
    for (int32_t sx = x0; sx <= x1; ++sx) {
      const Fixed p{sx * subSteps + subSteps / 2, sy * subSteps + subSteps / 2};
      if (!edgeIncludes(b, c, p) || !edgeIncludes(c, a, p) || !edgeIncludes(a, b, p))
        continue;
      // Barycentric weights: wa is 1 at a and 0 on the edge b-c, and c takes what is left to make
      // 1.
      const double wa = static_cast<double>(edge(b, c, p)) / static_cast<double>(area);
      const double wb = static_cast<double>(edge(c, a, p)) / static_cast<double>(area);
      const double depth = na * wa + nb * wb + nc * (1.0 - wa - wb);
      // Samples are stored pixel by pixel so that a pixel's 16 samples lie together.
      const int32_t px = sx / samplesPerSide, py = sy / samplesPerSide;
      const size_t at =
          (static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) *
              samplesPerPixel +
          static_cast<size_t>((sy % samplesPerSide) * samplesPerSide + sx % samplesPerSide);
      // At exactly equal depth the earlier triangle stays, so drawing order decides there.
      if (depth > nearness[at]) {
        nearness[at] = depth;
        // The index has to fit in 16 bits and not be negative, since a negative value reads as an
        // empty sample.
        material[at] = static_cast<int16_t>(materialIndex);
        light[at] = static_cast<float>(la * wa + lb * wb + lc * (1.0 - wa - wb));
      }
    }
}

// Gives 0.3 for a normal turned away from the sun, or a zero one, and up to 1.0 for one facing it;
// straight up gives about 0.3 + 0.7 x 0.73 = 0.81.
float sunLight(Vec3 normal) {
  const Vec3 sun = normalised({-0.5, -1.0, 1.2});
  return static_cast<float>(0.3 + 0.7 * std::max(0.0, dot(normalised(normal), sun)));
}

float lambert(Vec3 normal, const Projection& view) {
  return sunLight(dot(normal, view.towardViewer()) < 0 ? normal * -1.0 : normal);
}

void Canvas::mesh(const Mesh& triangles, const std::vector<Material>& materials,
                  const Projection& view, Shading shading) {
  for (const Triangle& t : triangles) {
    // Light is worked out in world space, so a model's shading changes as it turns under the fixed
    // sun.
    const Vec3 a = view.toWorld(t.a), b = view.toWorld(t.b), c = view.toWorld(t.c);
    const ScreenPoint pa = view.projectWorld(a), pb = view.projectWorld(b),
                      pc = view.projectWorld(c);
    // An index outside the list, negative ones included after the cast, counts as lit instead of
    // reading past the end.
    const bool unlit = static_cast<size_t>(t.material) < materials.size() &&
                       (materials[static_cast<size_t>(t.material)].flags & materialEmissive);
    if (unlit) {
      triangle(pa, pb, pc, t.material, 1.0f);
    } else if (t.smooth && shading == Shading::gouraud) {
      // Corner normals take the side of the face the viewer sees (as the face's own normal
      // does in lambert), and are not flipped on their own: near the silhouette a corner
      // normal may point a little away from the viewer and must stay dark.
      Vec3 face = cross(b - a, c - a);
      if (dot(face, view.towardViewer()) < 0)
        face = face * -1.0;
      auto corner = [&](Vec3 n) {
        const Vec3 world = view.toWorld(n);
        return sunLight(dot(world, face) < 0 ? world * -1.0 : world);
      };
      triangle(pa, pb, pc, t.material, corner(t.na), corner(t.nb), corner(t.nc));
    } else {
      triangle(pa, pb, pc, t.material, lambert(cross(b - a, c - a), view));
    }
  }
}

// x and y must lie inside the canvas, as they are not checked here.
int32_t Canvas::coverage(int32_t x, int32_t y) const {
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                    samplesPerPixel;
  int32_t count = 0;
  for (int32_t i = 0; i < samplesPerPixel; ++i)
    count += material[at + static_cast<size_t>(i)] >= 0;
  return count;
}

Picture Canvas::resolve(const std::vector<Material>& materials, bool outline) const {
  Picture out;
  out.width = width;
  out.height = height;
  out.hotX = hotX;
  out.hotY = hotY;
  out.pixels.assign(static_cast<size_t>(width * height), clearColour);
  out.team.assign(static_cast<size_t>(width * height), false);
  std::vector<bool> solid(static_cast<size_t>(width * height), false);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      const size_t pixel = static_cast<size_t>(y * width + x);
      const size_t at = pixel * samplesPerPixel;
      int32_t covered = 0, best = -1, bestCount = 0;
      for (int32_t i = 0; i < samplesPerPixel; ++i) {
        const int16_t m = material[at + static_cast<size_t>(i)];
        if (m < 0)
          continue;
        ++covered;
        int32_t count = 0;
        for (int32_t j = 0; j < samplesPerPixel; ++j)
          count += material[at + static_cast<size_t>(j)] == m;
        // Ties go to the lower material index, so the vote does not depend on which sample comes
        // first.
        if (count > bestCount || (count == bestCount && m < best)) {
          best = m;
          bestCount = count;
        }
      }
      // Eight covered samples draw the pixel, seven leave it clear. A winning index beyond the
      // list leaves it clear too.
      if (covered * 2 < samplesPerPixel || best < 0 ||
          static_cast<size_t>(best) >= materials.size())
        continue;
      // With 5 samples of material 2 and 4 of material 0, material 2 wins and its 5 light values
      // alone set the shade. bestCount is at least 1 here because best is not negative.
      double sum = 0;
      for (int32_t i = 0; i < samplesPerPixel; ++i)
        if (material[at + static_cast<size_t>(i)] == best)
          sum += light[at + static_cast<size_t>(i)];
      const double t = sum / bestCount;
      const Material& m = materials[static_cast<size_t>(best)];
      // Dithering is counted from the hot spot, so pictures of different canvas sizes keep the
      // pattern in step when their hot spots coincide.
      const int32_t dx = x - hotX, dy = y - hotY;
      uint8_t colour;
      // The order ranks the flags: shadow beats glow, then free colour, then team. The team mask
      // below follows its flag even when an earlier branch chose the colour.
      if (m.flags & materialShadow)
        colour = shadowRow;
      else if (m.flags & materialGlow)
        colour = fireGlowRow;
      else if (m.flags & materialFree)
        colour = nearestAllowed(static_cast<int32_t>(m.red * t), static_cast<int32_t>(m.green * t),
                                static_cast<int32_t>(m.blue * t));
      else if (m.flags & materialTeam)
        colour = rampEntry(teamRampStart, teamRampLength, t, dx, dy);
      else
        colour = rampEntry(m.rampStart, m.rampLength, t, dx, dy);
      out.pixels[pixel] = colour;
      out.team[pixel] = (m.flags & materialTeam) != 0;
      // Shadow and glow pixels are drawn but cause no outline round them.
      solid[pixel] = !(m.flags & (materialShadow | materialGlow));
    }
  if (outline) {
    std::vector<uint8_t> lined = out.pixels;
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) {
        if (out.pixels[static_cast<size_t>(y * width + x)] != clearColour)
          continue;
        // Neighbours beyond the canvas count as not solid. Diagonals are not asked, so a clear
        // pixel that touches the shape at a corner alone stays clear.
        auto isSolid = [&](int32_t nx, int32_t ny) {
          return nx >= 0 && ny >= 0 && nx < width && ny < height &&
                 solid[static_cast<size_t>(ny * width + nx)];
        };
        if (isSolid(x - 1, y) || isSolid(x + 1, y) || isSolid(x, y - 1) || isSolid(x, y + 1))
          lined[static_cast<size_t>(y * width + x)] = outlineColour;
      }
    out.pixels = std::move(lined);
  }
  return out;
}
