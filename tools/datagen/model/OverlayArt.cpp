// Terrain overlays and mine markers: small models standing on the quad, rendered by the model
// renderer onto a canvas whose hot spot is the quad's north-west (top) corner, then stored as
// one-shape fast-shape tables.

#include <algorithm>
#include <cmath>

#include "GroundArt.h"
#include "PaletteRules.h"
#include "ShapeCut.h"
#include "TerrainArt.h"

namespace {

enum OverlayMaterial : int32_t { leaves, stone, petalRed, petalYellow, bark, warning, casing };

const std::vector<Material>& overlayMaterials() {
  static const std::vector<Material> materials = {
      {teamRampStart + 3, 22, 0},      {greyRampUse.start + 2, 24, 0},
      {redRampUse.start + 4, 24, 0},   {yellowRampUse.start + 6, 22, 0},
      {brownRampUse.start + 2, 22, 0}, {redRampUse.start + 10, 22, materialEmissive},
      {greyRampUse.start + 2, 14, 0}};
  return materials;
}

double scaleOf(const TileGeometry& g) { return g.dy / 64.0; }

// A canvas holding the quad with room above it, hot spot on the north-west corner.
Canvas quadCanvas(const TileGeometry& g) {
  const int32_t above = 2 * g.e + g.dy / 2 + 4;
  return Canvas(2 * g.dx + 5, above + 2 * g.dy + 2 * g.e + 6, g.dx + 2, above);
}

std::vector<uint8_t> finish(const Canvas& canvas) {
  return fastShapeTable(cropped(canvas.resolve(overlayMaterials(), true)));
}

Mesh squashed(Mesh mesh, double zScale) {
  for (Triangle& t : mesh) {
    t.a.z *= zScale;
    t.b.z *= zScale;
    t.c.z *= zScale;
  }
  return mesh;
}

Mesh overlayModel(int32_t which) {
  Mesh mesh;
  switch (which) {
  case 0: // bush: three crowns
    append(mesh, placed(sphere(9, 4, 8, leaves), jointTransform({0, 0, 7}, 0, 0, 0)));
    append(mesh, placed(sphere(7, 3, 7, leaves), jointTransform({-5, 7, 5}, 20, 0, 0)));
    append(mesh, placed(sphere(6, 3, 7, leaves), jointTransform({6, -6, 4}, 40, 0, 0)));
    break;
  case 1: // boulder: a squat, skewed rock
    append(mesh, placed(squashed(sphere(11, 3, 7, stone), 0.6), jointTransform({}, 15, 8, 0)));
    append(mesh, placed(squashed(sphere(5, 3, 5, stone), 0.7), jointTransform({9, 6, 0}, 0, 0, 0)));
    break;
  case 2: { // flowers: heads on short stalks
    const double spots[7][2] = {{0, 0}, {8, 3}, {-6, 7}, {4, -9}, {-9, -4}, {11, -5}, {-2, 12}};
    for (int32_t i = 0; i < 7; ++i) {
      const Vec3 at{spots[i][0], spots[i][1], 0};
      append(mesh, placed(cone(1.2, 0, 4, 4, leaves), jointTransform(at, 0, 0, 0)));
      append(mesh, placed(sphere(1.8, 2, 5, i % 2 ? petalYellow : petalRed),
                          jointTransform(at + Vec3{0, 0, 4}, 0, 0, 0)));
    }
    break;
  }
  default: // stump: a cut trunk with a root
    append(mesh, cone(6, 5, 7, 9, bark));
    append(mesh, placed(cone(2.5, 1, 6, 5, bark), jointTransform({5, 0, 0.5}, 30, 70, 0)));
    break;
  }
  return mesh;
}

struct Corner {
  double x, y;
};

// The quad's corners on screen from its north-west corner (as the tiles cut them).
void quadCorners(int32_t code, const TileGeometry& g, Corner out[4]) {
  const SlopeCorners c = slopeCorners(code);
  out[0] = {0, 0};
  out[1] = {static_cast<double>(g.dx), static_cast<double>(g.dy - (c.ne - c.nw) * g.e)};
  out[2] = {0, static_cast<double>(2 * g.dy - (c.se - c.nw) * g.e)};
  out[3] = {static_cast<double>(-g.dx), static_cast<double>(g.dy - (c.sw - c.nw) * g.e)};
}

// The light of the quad's mean plane under the renderer's sun.
float quadLight(int32_t code) {
  const SlopeCorners s = slopeCorners(code);
  constexpr double m = 128.0, level = 8.0;
  const Vec3 nw{0, 0, s.nw * level}, ne{m, 0, s.ne * level}, se{m, -m, s.se * level},
      sw{0, -m, s.sw * level};
  return lambert(cross(se - nw, ne - sw), Projection{});
}

// A band round the quad's middle, between `outer` and `inner` of the way to its corners,
// lying on the quad (drawn behind anything standing on it).
void ring(Canvas& canvas, const Corner c[4], double outer, double inner, int32_t material,
          float light) {
  double mx = 0, my = 0;
  for (int32_t i = 0; i < 4; ++i) {
    mx += c[i].x / 4;
    my += c[i].y / 4;
  }
  auto toward = [&](const Corner& p, double t) {
    return ScreenPoint{mx + (p.x - mx) * t, my + (p.y - my) * t, -1e9};
  };
  for (int32_t i = 0; i < 4; ++i) {
    const Corner& a = c[i];
    const Corner& b = c[(i + 1) % 4];
    canvas.triangle(toward(a, outer), toward(b, outer), toward(b, inner), material, light);
    canvas.triangle(toward(a, outer), toward(b, inner), toward(a, inner), material, light);
  }
}

// The middle of the quad on screen and its height above the north-west corner (metres).
void quadMiddle(int32_t code, const TileGeometry& g, double& sy, double& height) {
  const SlopeCorners s = slopeCorners(code);
  const double rise = (s.nw + s.ne + s.se + s.sw) / 4.0 - s.nw;
  sy = g.dy - rise * g.e;
  height = rise * 8.0;
}

} // namespace

std::vector<uint8_t> overlayShape(int32_t which, const TileGeometry& g) {
  const double scale = scaleOf(g);
  Canvas canvas = quadCanvas(g);
  const Vec3 middle = groundPoint(0, g.dy, 0, scale);
  canvas.mesh(placed(overlayModel(which), jointTransform(middle, 0, 0, 0)), overlayMaterials(),
              Projection{scale, 45.0});
  return finish(canvas);
}

std::vector<uint8_t> mineMarker(int32_t code, const TileGeometry& g) {
  const double scale = scaleOf(g);
  Canvas canvas = quadCanvas(g);
  Corner c[4];
  quadCorners(code, g, c);
  double sy = 0, height = 0;
  quadMiddle(code, g, sy, height);
  const Vec3 middle = groundPoint(0, sy, height, scale);
  Mesh mesh;
  if (code == slopeShapes - 1) {
    // No slope has every corner raised: this number is the marker of a mine gone off, a
    // blackened pit with its casing scattered round it.
    append(mesh, placed(cone(13, 0, -5, 10, casing), jointTransform(middle, 0, 0, 0)));
    for (int32_t i = 0; i < 5; ++i) {
      const double a = (i * 72 + 20) * degrees, r = 15 + 3 * (i % 2);
      append(mesh, placed(box({4, 2.5, 1.5}, i % 2 ? casing : stone),
                          jointTransform(middle + Vec3{r * std::cos(a), r * std::sin(a), 0},
                                         i * 50.0, 0, 0)));
    }
  } else {
    // A warning band following the quad's slope round a half-buried mine with its lamp lit.
    ring(canvas, c, 0.62, 0.5, warning, quadLight(code));
    append(mesh, placed(cone(6, 4.5, 2.5, 10, casing), jointTransform(middle, 0, 0, 0)));
    append(mesh,
           placed(sphere(1.6, 2, 6, warning), jointTransform(middle + Vec3{0, 0, 2.5}, 0, 0, 0)));
  }
  canvas.mesh(mesh, overlayMaterials(), Projection{scale, 45.0});
  return finish(canvas);
}
