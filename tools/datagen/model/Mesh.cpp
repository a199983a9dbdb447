/*
 * Builds primitives round or on the origin as lists of independent triangles, for placed to move
 * and append to gather into one mesh. box, extrusion and prism leave their triangles flat, while
 * the mantle of cone and the whole of sphere carry outward corner normals of unit length.
 */
#include "Mesh.h"

namespace {

// Splits along the diagonal a-c, so the corners must come in order round the edge; a crossed order
// would fold the quad over itself.
void quad(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, int32_t material) {
  mesh.push_back({a, b, c, material});
  mesh.push_back({a, c, d, material});
}

} // namespace

Mesh box(Vec3 s, int32_t material) {
  const double x = s.x / 2, y = s.y / 2, z = s.z;
  const Vec3 p[8] = {{-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0},
                     {-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}};
  Mesh mesh;
  quad(mesh, p[0], p[1], p[2], p[3], material);
  quad(mesh, p[4], p[5], p[6], p[7], material);
  quad(mesh, p[0], p[1], p[5], p[4], material);
  quad(mesh, p[1], p[2], p[6], p[5], material);
  quad(mesh, p[2], p[3], p[7], p[6], material);
  quad(mesh, p[3], p[0], p[4], p[7], material);
  return mesh;
}

Mesh extrusion(const std::vector<Vec3>& outline, double length, int32_t material) {
  Mesh mesh;
  const size_t n = outline.size();
  if (n < 3)
    return mesh;
  // The x of an outline point is ignored and replaced by that of the end being built.
  auto at = [&](size_t i, double x) { return Vec3{x, outline[i].y, outline[i].z}; };
  const double h = length / 2;
  // Both ends are fans from corner 0, which fill the outline correctly when it is convex. Five
  // corners give three triangles per end.
  for (size_t i = 1; i + 1 < n; ++i) {
    mesh.push_back({at(0, -h), at(i, -h), at(i + 1, -h), material});
    mesh.push_back({at(0, h), at(i, h), at(i + 1, h), material});
  }
  for (size_t i = 0; i < n; ++i) {
    // The last corner joins back to the first, which closes the side wall.
    const size_t j = (i + 1) % n;
    quad(mesh, at(i, -h), at(j, -h), at(j, h), at(i, h), material);
  }
  return mesh;
}

Mesh cone(double bottom, double top, double height, int32_t sides, int32_t material) {
  Mesh mesh;
  const Vec3 low{0, 0, 0}, high{0, 0, height};
  // The mantle's normal at angle a: outward, tilted up by how much the radius shrinks.
  const double rise = bottom - top;
  // With bottom 2, top 0 and height 2, rise is 2 and the normal leans up by 45 degrees; equal
  // radii give a level one.
  auto normal = [&](double a) {
    return normalised(Vec3{height * std::cos(a), height * std::sin(a), rise});
  };
  for (int32_t i = 0; i < sides; ++i) {
    const double a0 = 360.0 * i / sides * degrees, a1 = 360.0 * (i + 1) / sides * degrees;
    const Vec3 b0{bottom * std::cos(a0), bottom * std::sin(a0), 0};
    const Vec3 b1{bottom * std::cos(a1), bottom * std::sin(a1), 0};
    const Vec3 n0 = normal(a0), n1 = normal(a1);
    mesh.push_back({low, b0, b1, material});
    // A top of 0 or less ends in a point: one mantle triangle per side and no upper disc.
    if (top > 0) {
      const Vec3 t0{top * std::cos(a0), top * std::sin(a0), height};
      const Vec3 t1{top * std::cos(a1), top * std::sin(a1), height};
      mesh.push_back({b0, b1, t1, material, true, n0, n1, n1});
      mesh.push_back({b0, t1, t0, material, true, n0, n1, n0});
      mesh.push_back({high, t0, t1, material});
    } else {
      // The tip has no single normal, so each side uses the one halfway between its two edges.
      const Vec3 apex = normal((a0 + a1) / 2);
      mesh.push_back({b0, b1, high, material, true, n0, n1, apex});
    }
  }
  return mesh;
}

Mesh sphere(double radius, int32_t bands, int32_t segments, int32_t material) {
  Mesh mesh;
  auto point = [&](int32_t band, int32_t segment) {
    const double lat = (-90.0 + 180.0 * band / bands) * degrees;
    const double lon = 360.0 * segment / segments * degrees;
    return Vec3{radius * std::cos(lat) * std::cos(lon), radius * std::cos(lat) * std::sin(lon),
                radius * std::sin(lat)};
  };
  for (int32_t b = 0; b < bands; ++b)
    for (int32_t s = 0; s < segments; ++s) {
      // In the first and last band two of the four corners meet at the pole, so one of the two
      // triangles there has practically no area and adds nothing to the surface.
      const Vec3 p[4] = {point(b, s), point(b, s + 1), point(b + 1, s + 1), point(b + 1, s)};
      // On a sphere round the origin the normal is the direction of the point.
      mesh.push_back(
          {p[0], p[1], p[2], material, true, normalised(p[0]), normalised(p[1]), normalised(p[2])});
      mesh.push_back(
          {p[0], p[2], p[3], material, true, normalised(p[0]), normalised(p[2]), normalised(p[3])});
    }
  return mesh;
}

Mesh prism(Vec3 s, int32_t material) {
  return extrusion({{0, -s.y / 2, 0}, {0, s.y / 2, 0}, {0, 0, s.z}}, s.x, material);
}

Mesh placed(const Mesh& mesh, const Transform& where) {
  Mesh out;
  out.reserve(mesh.size());
  // Normals are directions, so they are turned but not moved; they keep their length as long as
  // the rows are a pure rotation.
  for (const Triangle& t : mesh)
    out.push_back({where.apply(t.a), where.apply(t.b), where.apply(t.c), t.material, t.smooth,
                   where.rotate(t.na), where.rotate(t.nb), where.rotate(t.nc)});
  return out;
}

// The two meshes must be different objects, since a vector may not insert a range of its own
// elements this way.
void append(Mesh& into, const Mesh& more) { into.insert(into.end(), more.begin(), more.end()); }
