#include "DiagramCut.h"

#include <algorithm>
#include <cmath>

#include "DataFolder.h"
#include "draw/ShapeScan.h"
#include "model/PaletteRules.h"
#include "model/Projection.h"
#include "model/UnitArt.h"

namespace {

Picture blank(int32_t width, int32_t height) {
  Picture p;
  p.width = width;
  p.height = height;
  p.pixels.assign(size_t(width) * size_t(height), clearColour);
  p.team.assign(p.pixels.size(), false);
  return p;
}

void put(Picture& p, int32_t x, int32_t y, uint8_t colour) {
  p.pixels[size_t(y) * size_t(p.width) + size_t(x)] = colour;
}

// The sprite renderer only knows the game's slanted projection. An orthographic view is drawn
// through it by moving every vertex to the point that the projection (heading 0) puts at the
// wanted screen position and depth.
struct OrthoPoint {
  double x, y, nearness;
};

Vec3 throughProjection(OrthoPoint p) {
  const double c = std::cos(cameraAngle * degrees), s = std::sin(cameraAngle * degrees);
  const double along = (p.nearness + 2 * s * p.y) / (1 + 2 * s * s);
  return {(p.x / c + along) / 2, (p.x / c - along) / 2, along * s - p.y};
}

// Facing 45 turns the projection's heading to 0, so model space is world space.
constexpr double orthoFacing = 45.0;

template <typename View> Mesh orthographic(const Mesh& mesh, View view) {
  Mesh out = mesh;
  for (Triangle& t : out) {
    for (Vec3* v : {&t.a, &t.b, &t.c})
      *v = throughProjection(view(*v));
    // Corner normals would no longer fit the moved surface: light it by its faces.
    t.smooth = false;
  }
  return out;
}

OrthoPoint fromAbove(Vec3 v) { return {-v.y, -v.x, v.z}; }
OrthoPoint fromFront(Vec3 v) { return {v.y, -v.z, v.x}; }

// The frame that centres the view's extent in the picture, two pixels clear for the outline.
template <typename View>
SpriteFrame fittedFrame(const Mesh& mesh, View view, int32_t width, int32_t height) {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const Triangle& t : mesh)
    for (const Vec3& v : {t.a, t.b, t.c}) {
      const OrthoPoint p = view(v);
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  const double scale =
      std::min((width - 4) / std::max(x1 - x0, 1.0), (height - 4) / std::max(y1 - y0, 1.0));
  return {width, height, int32_t(std::lround(width / 2.0 - scale * (x0 + x1) / 2)),
          int32_t(std::lround(height / 2.0 - scale * (y0 + y1) / 2)), scale};
}

struct Extent {
  int32_t left, top, right, bottom;
};

Extent extentOf(const Picture& p) {
  Extent e{p.width, p.height, -1, -1};
  for (int32_t y = 0; y < p.height; ++y)
    for (int32_t x = 0; x < p.width; ++x)
      if (p.at(x, y) != clearColour) {
        e.left = std::min(e.left, x);
        e.top = std::min(e.top, y);
        e.right = std::max(e.right, x);
        e.bottom = std::max(e.bottom, y);
      }
  return e;
}

struct VehicleLook {
  int32_t typeId;
  UnitLook look;
};

// The looks the sample vehicles' sprites show.
constexpr VehicleLook vehicleLooks[] = {
    {110, UnitLook::tank}, {111, UnitLook::hoverScout}, {112, UnitLook::cargoTruck},
    {113, UnitLook::tank}, {114, UnitLook::fuelTruck},  {115, UnitLook::cargoTruck},
};

UnitLook lookOf(int32_t typeId) {
  for (const VehicleLook& v : vehicleLooks)
    if (v.typeId == typeId)
      return v.look;
  return UnitLook::tank;
}

} // namespace

LocationCuts walkerCut(const WalkerType& type, const SpriteFrame& frame, bool fromBehind) {
  const Model model = walkerModel(type);
  const Pose pose = walkerPose(type, model, slotGesture(0), 0);
  const double facing = fromBehind ? 180.0 : 0.0;
  const Picture legs = renderSprite(model, pose, walkerLegs, facing, frame);
  const Picture torso = renderSprite(model, pose, walkerTorso, facing, frame);
  const Picture leftArm = renderSprite(model, pose, walkerLeftArm, facing, frame);
  const Picture rightArm = renderSprite(model, pose, walkerRightArm, facing, frame);
  // The torso's top rows are the head, its middle the centre torso and its sides the side
  // torsos; the legs split at the hot spot.
  const Extent t = extentOf(torso);
  const int32_t headRows = std::max(2, (t.bottom - t.top + 1) / 4);
  const int32_t third = std::max(1, (t.right - t.left + 1) / 3);
  const int32_t pictureLeftTorso = fromBehind ? 2 : 3;
  const int32_t pictureLeftLeg = fromBehind ? 6 : 7;
  LocationCuts parts(8, blank(frame.width, frame.height));
  for (int32_t y = 0; y < frame.height; ++y)
    for (int32_t x = 0; x < frame.width; ++x) {
      if (uint8_t c = torso.at(x, y); c != clearColour) {
        int32_t location = 1;
        if (y < t.top + headRows && x >= t.left + third && x <= t.right - third)
          location = 0;
        else if (x < t.left + third)
          location = pictureLeftTorso;
        else if (x > t.right - third)
          location = 5 - pictureLeftTorso;
        put(parts[size_t(location)], x, y, c);
      }
      if (uint8_t c = rightArm.at(x, y); c != clearColour)
        put(parts[5], x, y, c);
      if (uint8_t c = leftArm.at(x, y); c != clearColour)
        put(parts[4], x, y, c);
      if (uint8_t c = legs.at(x, y); c != clearColour)
        put(parts[size_t(x < frame.hotX ? pictureLeftLeg : 13 - pictureLeftLeg)], x, y, c);
    }
  return parts;
}

SpriteFrame fittedWalkerFrame(const WalkerType& type, int32_t width, int32_t height) {
  const Model model = walkerModel(type);
  const Mesh mesh = model.posed(walkerPose(type, model, slotGesture(0), 0), ~0u);
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const double facing : {0.0, 180.0}) {
    const Projection view{1.0, facing};
    for (const Triangle& tri : mesh)
      for (const Vec3& v : {tri.a, tri.b, tri.c}) {
        const ScreenPoint p = view.project(v);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
      }
  }
  const double scale =
      std::min((width - 4) / std::max(x1 - x0, 1.0), (height - 4) / std::max(y1 - y0, 1.0));
  return {width, height, int32_t(std::lround(width / 2.0 - scale * (x0 + x1) / 2)),
          int32_t(std::lround(height / 2.0 - scale * (y0 + y1) / 2)), scale};
}

LocationCuts vehicleCut(int32_t typeId, int32_t width, int32_t height) {
  const Model model = unitModel(lookOf(typeId), 0, 0, 1);
  const Pose pose;
  const SpriteFrame frame = fittedFrame(model.posed(pose, ~0u), fromAbove, width, height);
  auto view = [&](uint32_t group) {
    return renderMeshPicture(orthographic(model.posed(pose, group), fromAbove), model.materials,
                             orthoFacing, frame, true);
  };
  const Picture body = view(unitBody);
  const Picture turret = view(unitTurret);
  const bool hasTurret = extentOf(turret).right >= 0;
  // The hull's pixels go to the side of its box they lie nearest (measured in parts of the
  // box, so a long hull still has a front and a rear); the turret covers what it covers.
  const Extent e = extentOf(body);
  const double w = std::max(1, e.right - e.left), h = std::max(1, e.bottom - e.top);
  LocationCuts parts(5, blank(width, height));
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      if (uint8_t c = turret.at(x, y); c != clearColour) {
        put(parts[4], x, y, c);
        continue;
      }
      const uint8_t c = body.at(x, y);
      if (c == clearColour)
        continue;
      const double u = (x - e.left) / w, v = (y - e.top) / h;
      const double edges[4] = {v, u, 1 - u, 1 - v}; // front, left, right, rear
      const size_t nearest = size_t(std::min_element(edges, edges + 4) - edges);
      const bool middle = !hasTurret && edges[nearest] > 0.3;
      put(parts[middle ? 4 : nearest], x, y, c);
    }
  return parts;
}

Picture squadCut(int32_t soldiers, int32_t width, int32_t height) {
  const Model trooper = unitModel(UnitLook::trooper, 0, 0, 1);
  Mesh squad;
  const Mesh one = trooper.posed(Pose{}, ~0u);
  // Side by side, a hand apart (a trooper stands 12 units across, arms and gun included).
  for (int32_t i = 0; i < soldiers; ++i)
    append(squad, placed(one, jointTransform({0, (i - (soldiers - 1) / 2.0) * 14.0, 0}, 0, 0, 0)));
  const SpriteFrame frame = fittedFrame(squad, fromFront, width, height);
  return renderMeshPicture(orthographic(squad, fromFront), trooper.materials, orthoFacing, frame,
                           true);
}

std::vector<uint8_t> diagramShape(const Picture& picture) {
  std::vector<uint8_t> pixels = picture.pixels;
  _window window{pixels.data(), picture.width - 1, picture.height - 1};
  _pane pane{&window, 0, 0, picture.width - 1, picture.height - 1};
  const int32_t size = VFX_shape_scan(&pane, clearColour, 0, 0, nullptr, 0);
  std::vector<uint8_t> out(size_t(size > 0 ? size : 0));
  if (size <= 0 || VFX_shape_scan(&pane, clearColour, 0, 0, out.data(), out.size()) != size)
    generatorFailed("cannot scan a damage diagram", size);
  return out;
}
