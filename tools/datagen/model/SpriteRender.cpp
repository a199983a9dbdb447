/*
 * Turns posed models and plain meshes into palette pictures of a fixed canvas size. The public
 * functions prepare a mesh and its materials, then share renderMesh, which projects the corners,
 * draws the covered box on a smaller Canvas and copies the result into the full frame. Shadows
 * take the same path after their triangles are flattened onto the ground.
 */
#include "SpriteRender.h"

#include <algorithm>
#include <cmath>

#include "PaletteRules.h"

namespace {

// An empty mesh, or one whose box misses the frame, gives a fully clear picture that still has the
// frame's size and hot spot.
Picture renderMesh(const Mesh& mesh, const std::vector<Material>& materials, double facing,
                   const SpriteFrame& frame, bool outline) {
  const Projection view{frame.scale, facing};
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const Triangle& t : mesh)
    for (const Vec3& v : {t.a, t.b, t.c}) {
      const ScreenPoint p = view.project(v);
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  Picture out;
  out.width = frame.width;
  out.height = frame.height;
  out.hotX = frame.hotX;
  out.hotY = frame.hotY;
  out.pixels.assign(static_cast<size_t>(frame.width * frame.height), clearColour);
  out.team.assign(out.pixels.size(), false);
  if (mesh.empty())
    return out;
  // The tight box, two pixels wider each side for the outline, clipped to the canvas.
  const int32_t left = std::max(0, frame.hotX + static_cast<int32_t>(std::floor(x0)) - 2);
  const int32_t top = std::max(0, frame.hotY + static_cast<int32_t>(std::floor(y0)) - 2);
  const int32_t right =
      std::min(frame.width - 1, frame.hotX + static_cast<int32_t>(std::ceil(x1)) + 2);
  const int32_t bottom =
      std::min(frame.height - 1, frame.hotY + static_cast<int32_t>(std::ceil(y1)) + 2);
  if (left > right || top > bottom)
    return out;
  // The hot spot is moved by the box's corner so that the ground point keeps its place. With hotX
  // 50 and a leftmost point at -10.3, left is 50 - 11 - 2 = 37, the small canvas has its hot spot
  // at 13, and column 13 is copied back to column 50.
  Canvas canvas(right - left + 1, bottom - top + 1, frame.hotX - left, frame.hotY - top);
  canvas.mesh(mesh, materials, view);
  const Picture part = canvas.resolve(materials, outline);
  for (int32_t y = 0; y < part.height; ++y)
    for (int32_t x = 0; x < part.width; ++x) {
      const size_t from = static_cast<size_t>(y * part.width + x);
      const size_t to = static_cast<size_t>((y + top) * frame.width + x + left);
      out.pixels[to] = part.pixels[from];
      out.team[to] = part.team[from];
    }
  // Keep a clear border: the outline and a blended marker need the room.
  for (int32_t y = 0; y < frame.height; ++y)
    for (int32_t x = 0; x < frame.width; ++x)
      if (x == 0 || y == 0 || x == frame.width - 1 || y == frame.height - 1)
        out.pixels[static_cast<size_t>(y * frame.width + x)] = clearColour;
  return out;
}

} // namespace

Picture renderSprite(const Model& model, const Pose& pose, uint32_t groups, double facing,
                     const SpriteFrame& frame) {
  return renderMesh(model.posed(pose, groups), model.materials, facing, frame, true);
}

Picture renderShadow(const Model& model, const Pose& pose, double facing,
                     const SpriteFrame& frame) {
  // The sun's direction in model space depends on the heading; flatten along it onto z = 0.
  const Projection view{frame.scale, facing};
  // The sun is fixed in the world while the mesh stays in model space, so the sun is turned by the
  // negative heading instead of turning each vertex.
  const double h = -view.heading() * degrees;
  const Vec3 sunWorld = normalised({-0.5, -1.0, 1.2});
  const Vec3 sun{sunWorld.x * std::cos(h) - sunWorld.y * std::sin(h),
                 sunWorld.x * std::sin(h) + sunWorld.y * std::cos(h), sunWorld.z};
  Mesh flat = model.posed(pose, ~0u);
  // Slides a point along the sun's ray until z is 0. At heading 0 a corner 12 high moves by 12 /
  // 1.2 = 10 times (0.5, 1.0), which is 5 in x and 10 in y. The length of the sun vector cancels
  // out.
  auto down = [&](Vec3 v) { return v - sun * (v.z / sun.z) + Vec3{0, 0, 0}; };
  for (Triangle& t : flat) {
    t.a = down(t.a);
    t.b = down(t.b);
    t.c = down(t.c);
    // The list passed below holds a single material, so each triangle must point at index 0.
    t.material = 0;
  }
  return renderMesh(flat, {Material{0, 0, materialShadow}}, facing, frame, false);
}

Picture renderMeshPicture(const Mesh& mesh, const std::vector<Material>& materials, double facing,
                          const SpriteFrame& frame, bool outline) {
  return renderMesh(mesh, materials, facing, frame, outline);
}
