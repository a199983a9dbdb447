// A camera's movement each frame, and the clamp that keeps its view over the map.

#include <cmath>

#include "render/Camera.h"
#include "render/RenderHooks.h"
#include "render/Terrain.h"
#include "render/TerrainWindow.h"

namespace {

constexpr double degreesToRadians = 0.0174532925199;

vector_3d unit(vector_3d v) {
  v.normalize();
  return v;
}

} // namespace

// Changes x and y only; z is kept as given. The allowed area is a square turned 45 degrees in
// world axes, with corners at (l, 0), (0, l), (-l, 0) and (0, -l), which the isometric projection
// shows upright.
void Camera::setPosition(const vector_3d& p) {
  position = p;
  const double h = static_cast<double>(Terrain::blocksMapSide) * Terrain::verticesBlockSide *
                   Terrain::metersPerVertex * 0.5;
  const bool zoomedOut = zoom == cameraZoomedOut;
  const double limit = zoomedOut ? 1850.0 : 1675.0;
  const vector_3d edges[4] = {
      vector_3d(static_cast<float>(h), 0, 0), vector_3d(0, static_cast<float>(h), 0),
      vector_3d(static_cast<float>(-h), 0, 0), vector_3d(0, static_cast<float>(-h), 0)};
  // Start values for a position away from the midpoints of the map's edges. They equal limit -
  // 1300, so the margin does not jump where the distance test begins to apply.
  double t = zoomedOut ? 550.0 : 375.0;
  for (const vector_3d& edge : edges) {
    const double distance = (p - edge).magnitude();
    if (distance < limit) {
      t = distance - 1300.0;
      break;
    }
  }
  // The margin grows toward an edge midpoint. At full size it is 375 normally (1300 - 375 *
  // 2.4666667), about 807 at distance 1500, and 1300 from distance 1300 inward. Zoomed out it
  // starts at 550.
  const double margin = t <= 0.0 ? 1300.0 : 1300.0 - t * (zoomedOut ? 1.3636364 : 2.4666667);
  const double l = h - margin;
  if (l < 0.0) {
    // A map smaller than its margin has no square to stand in: hold the centre.
    position.x = 0.0f;
    position.y = 0.0f;
    return;
  }
  const double x = p.x, y = p.y;
  // s follows screen x and d screen y, so each flag means one side of the square is crossed. Two
  // flags together select a corner. A single one moves the point straight onto that side: with l =
  // 1000, (900, 400) has s = 1300 and becomes (750, 250), where d is still -500.
  const double s = x + y, d = y - x;
  const bool a = d > l, b = d<-l, c = s> l, e = s < -l;
  double nx = x, ny = y;
  if (a && e) {
    nx = -l;
    ny = 0;
  } else if (a && c) {
    nx = 0;
    ny = l;
  } else if (b && e) {
    nx = 0;
    ny = -l;
  } else if (b && c) {
    nx = l;
    ny = 0;
  } else if (a) {
    nx = (s - l) / 2;
    ny = nx + l;
  } else if (b) {
    nx = (s + l) / 2;
    ny = nx - l;
  } else if (c) {
    nx = (l - y + x) / 2;
    ny = l - nx;
  } else if (e) {
    nx = (x - y - l) / 2;
    ny = -nx - l;
  }
  // Comparisons with NaN are false, so such a position passes all the branches above and is caught
  // here.
  if (std::isnan(nx) || std::isnan(ny)) {
    nx = 0;
    ny = 0;
  }
  position.x = static_cast<float>(nx);
  position.y = static_cast<float>(ny);
}

// Picks one motion per frame, in this order: a new target, sitting on the target, scrolling up to
// the jump, scrolling after it, swooping. Without a target state the position stays unchanged.
void Camera::moveWithTarget() {
  CameraTargetState state;
  if (renderHooks.targetState == nullptr || !renderHooks.targetState(target, &state))
    return;
  const vector_3d t = state.position;
  const float frame = frameSeconds();
  const double theta = (state.torsoRotation + 45.0) * degreesToRadians;
  const vector_3d& a1 = state.frame.i;
  const vector_3d& a2 = state.frame.j;
  lookDirection =
      a2 * static_cast<float>(std::cos(theta)) - a1 * static_cast<float>(std::sin(theta));

  if (targetChanged != 0) {
    if (ScrollyCam != 0) {
      scrollStart = position;
      jumped = 0;
      scrolling = 1;
      // Cleared here so that update does not rebuild the terrain window for a scroll that has only
      // begun.
      targetChanged = 0;
      position += unit(t - position) * (CamSpeed * frame);
    } else {
      position = t;
      rebuildTerrainWindow();
    }
    return;
  }
  if (terrainUpdate != 0 || (swoop == 0 && !(ScrollyCam != 0 && scrolling != 0))) {
    position = t;
    return;
  }
  if (scrolling != 0 && jumped == 0) {
    const vector_3d travelledVector = scrollStart - position;
    const float travelled = travelledVector.magnitude();
    const vector_3d r = t - position;
    if (travelled > JumpThreshold) {
      // Skips the middle of a long way: the camera reappears as far before the target as it has
      // already travelled. From 0 toward 1000, with a threshold of 100 and the camera at 110, it
      // lands on 890.
      position = travelled < r.magnitude() ? t + travelledVector : t;
      jumped = 1;
    } else {
      // Speed rises evenly from CamSpeed at the start to CamSpeed + SpeedFactor at the threshold;
      // JumpThreshold must not be zero.
      const float speed = travelled / JumpThreshold * SpeedFactor + CamSpeed;
      const vector_3d step = unit(r) * (speed * frame);
      if (step.magnitude() > r.magnitude())
        position = t;
      else
        position += step;
    }
    return;
  }
  if (scrolling != 0) {
    if (DistanceThreshold > 0.0f) {
      scrolling = 0;
      position = t;
    } else {
      // Past a jump with no threshold: go on toward the target at the camera's speed.
      const vector_3d r = t - position;
      const vector_3d step = unit(r) * (CamSpeed * frame);
      position = step.magnitude() > r.magnitude() ? t : position + step;
    }
    return;
  }
  // Swooping.
  const bool still =
      state.velocity.x == 0.0f && state.velocity.y == 0.0f && state.velocity.z == 0.0f;
  if (still && swoopSettled != 0)
    return;
  // The goal lies CamDistance behind the target, against its look direction.
  const vector_3d goal = t - lookDirection * CamDistance;
  const vector_3d g = goal - position;
  // Speed is proportional to the remaining distance, so the camera slows as it arrives. With 200
  // to go, DistanceFactor 100, CamSpeed 50 and a 0.1 second frame, the step is 10.
  const vector_3d step = unit(g) * (CamSpeed * (g.magnitude() / DistanceFactor) * frame);
  position += step;
  if (step.magnitude() < 0.5f)
    swoopSettled = 1;
}

int32_t Camera::update() {
  if (cameraClass != 0 && cameraClass != 1)
    return -1;
  if (cameraClass == 1 && target != nullptr) {
    CameraTargetState state;
    if (renderHooks.targetState == nullptr || !renderHooks.targetState(target, &state) ||
        state.revealed == 0) {
      // A target that is gone or no longer revealed is dropped, and the call ends before the clamp
      // and the terrain projection.
      changeTarget(static_cast<BaseObject*>(nullptr), 0);
      return 0;
    }
    moveWithTarget();
  }
  lastTerrainAnchor100 = terrainAnchor100;
  lastTerrainAnchor50 = terrainAnchor50;
  // Clamps whatever the motion chose, ahead of the rebuild and the projection, so both work from
  // the final position.
  setPosition(position);
  if (targetChanged != 0 || terrainUpdate != 0)
    rebuildTerrainWindow();
  if (land != nullptr)
    land->projectTerrain(position, terrainAnchor100, terrainAnchor50);
  // Both flags are requests for one update and are spent here.
  targetChanged = 0;
  terrainUpdate = 0;
  return 0;
}
