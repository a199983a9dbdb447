#include "CraterArt.h"

#include <cmath>
#include <utility>

#include "Canvas.h"
#include "PaletteRules.h"
#include "ShapeCut.h"

namespace {

enum MarkMaterial : int32_t { soil, rim, scorch };

const std::vector<Material>& markMaterials() {
  static const std::vector<Material> materials = {
      {brownRampUse.start, 14, 0}, {brownRampUse.start + 6, 16, 0}, {0, 0, materialShadow}};
  return materials;
}

// A surface of revolution about z from a profile of (radius, height) points, stretched along x
// by `stretch`; open where the profile does not reach the axis.
Mesh lathe(const std::vector<std::pair<double, double>>& profile, double stretch, int32_t sides,
           int32_t material) {
  Mesh mesh;
  auto at = [&](size_t i, int32_t side) {
    const double a = 360.0 * side / sides * degrees;
    return Vec3{profile[i].first * std::cos(a) * stretch, profile[i].first * std::sin(a),
                profile[i].second};
  };
  for (size_t i = 0; i + 1 < profile.size(); ++i)
    for (int32_t s = 0; s < sides; ++s) {
      mesh.push_back({at(i, s), at(i, s + 1), at(i + 1, s + 1), material});
      mesh.push_back({at(i, s), at(i + 1, s + 1), at(i + 1, s), material});
    }
  return mesh;
}

// A pit: a bowl sunk into the ground, its mouth stretched along x by `stretch`.
Mesh pit(double radius, double depth, double stretch, int32_t sides, int32_t material) {
  return lathe({{radius, 0}, {radius * 0.6, -depth * 0.8}, {0, -depth}}, stretch, sides, material);
}

// Kind k's mark in model space, its forward along x.
Mesh markModel(int32_t kind) {
  Mesh mesh;
  if (kind < 6) {
    // A machine's two feet pressed into the ground side by side, heel and toe.
    const double length = 6 + 2 * kind, width = length * 0.3;
    for (const double side : {-width, width}) {
      append(mesh, placed(pit(length * 0.3, 1.5, 1.6, 8, soil),
                          jointTransform({length * 0.15, side, 0}, 0, 0, 0)));
      append(mesh, placed(pit(length * 0.22, 1.0, 1.3, 8, soil),
                          jointTransform({-length * 0.3, side, 0}, 0, 0, 0)));
    }
  } else if (kind == 6) {
    // An uneven crater: a bowl and its thrown-up rim.
    append(mesh, pit(11, 5, 1.0, 11, soil));
    append(mesh, lathe({{16, 0}, {12.5, 1.8}, {11, 0}}, 1.0, 11, rim));
    append(mesh, placed(sphere(2.5, 2, 5, rim), jointTransform({13, 4, 0}, 0, 0, 0)));
    append(mesh, placed(sphere(2.0, 2, 5, rim), jointTransform({-6, -12, 0}, 0, 0, 0)));
  } else {
    // A scorch: a flat star of soot.
    for (int32_t i = 0; i < 6; ++i)
      append(mesh, placed(pit(5, 0, 3.0, 6, scorch), jointTransform({}, i * 30.0, 0, 0)));
    append(mesh, pit(9, 0, 1.0, 12, scorch));
  }
  return mesh;
}

} // namespace

bool craterBlended(int32_t kind) { return kind == 7; }

std::vector<uint8_t> craterMark(int32_t kind, int32_t rotation, double scale) {
  const int32_t side = static_cast<int32_t>(std::ceil(44 * scale)) + 6;
  Canvas canvas(side, side, side / 2, side / 2);
  canvas.mesh(markModel(kind), markMaterials(),
              Projection{scale, 360.0 * rotation / craterRotations});
  return cutShape(canvas.resolve(markMaterials(), false), craterBlended(kind));
}
