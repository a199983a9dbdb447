#pragma once
// Low-poly meshes made of primitives. A triangle carries the index of its material in the
// model's material list; winding does not matter (the renderer turns every normal toward the
// viewer, which is right for closed solids).

#include <cstdint>
#include <vector>

#include "Geometry.h"

struct Triangle {
  Vec3 a, b, c;
  int32_t material = 0;
  // A rounded surface carries the true surface normal at each corner, so that Gouraud shading
  // lights it as the curve it stands for; a flat one is lit by its face.
  bool smooth = false;
  Vec3 na{}, nb{}, nc{};
};

using Mesh = std::vector<Triangle>;

// A box of the given size whose bottom centre lies at the origin.
Mesh box(Vec3 size, int32_t material);
// A prism along x: the polygon (y, z points, in order) extruded from x = -length/2 to +length/2.
Mesh extrusion(const std::vector<Vec3>& outline, double length, int32_t material);
// A cone (or frustum when top > 0) standing on the origin along z, with the given sides; its
// mantle is smooth, its ends flat.
Mesh cone(double bottom, double top, double height, int32_t sides, int32_t material);
// A smooth sphere round the origin from latitude bands and longitude segments.
Mesh sphere(double radius, int32_t bands, int32_t segments, int32_t material);
// A triangular prism along x with its ridge up (a roof or wedge), bottom centre at the origin.
Mesh prism(Vec3 size, int32_t material);

// Moves (and turns) every triangle of the mesh, corner normals too.
Mesh placed(const Mesh& mesh, const Transform& where);
void append(Mesh& into, const Mesh& more);
