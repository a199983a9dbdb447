// Where a unit is and where it faces: the position clamp, facings, ground angles, fire arc,
// relative positions and the lines of sight, fire and sensor.

#include <algorithm>
#include <cmath>

#include "render/Terrain.h"
#include "world/Mover.h"
#include "world/MoverRules.h"
#include "world/MoverSides.h"
#include "world/ObjectType.h"
#include "world/WorldState.h"

namespace {

inline constexpr float degreesPerRadian = 57.2957795132f;
// The playable diamond keeps this far (world units) inside the map's corners.
inline constexpr float diamondMargin = 1300.0f;

// The unit's second axis turned about its up axis by an angle in radians toward -i.
vector_3d turnedAxis(const frame_of_ref& frame, float radians) {
  return frame.j * std::cos(radians) - frame.i * std::sin(radians);
}

// The horizontal unit direction the unit faces.
vector_3d facingOf(const frame_of_ref& frame) {
  vector_3d facing = turnedAxis(frame, 0.78539816f) * -1.0f;
  facing.z = 0.0f;
  facing.normalize();
  return facing;
}

// How far inside the map's east and south edges a clamped point stays, so that its tile is
// the last one and not one past it.
float edgeMargin(float half) {
  return std::max(Terrain::metersPerVertex * (1.0f / 256.0f), half * 4.0e-6f);
}

} // namespace

void Mover::setPosition(const vector_3d& newPosition) {
  vector_3d point = newPosition;
  setPosition(point);
}

void Mover::setPosition(vector_3d& p) {
  // A non-finite point would poison every distance and map lookup that follows.
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
    return;
  const float half = Terrain::metersMapSide * 0.5f;
  const float diamond = static_cast<float>(Terrain::verticesBlockSide * Terrain::blocksMapSide) *
                            Terrain::metersPerVertex * 0.5f -
                        diamondMargin;
  bool leaves = false;
  if (half > 0.0f) {
    // x = +half and y = -half lie on the far edges of the last tiles: stay just inside.
    const float margin = edgeMargin(half);
    const float clampedX = std::clamp(p.x, -half, half - margin);
    const float clampedY = std::clamp(p.y, -half + margin, half);
    const bool clamped = clampedX != p.x || clampedY != p.y;
    p.x = clampedX;
    p.y = clampedY;
    leaves = clamped || p.y - p.x > diamond || p.y - p.x < -diamond || p.x + p.y > diamond ||
             p.x + p.y < -diamond;
  }
  if (leaves && isWithdrawing() && type != nullptr)
    type->handleDestruction(this, nullptr);
  position = p;
  if (objectMapRecord != nullptr)
    moverSides::objectMapUpdate(this);
}

float Mover::relFacingTo(vector_3d point, int32_t) {
  vector_3d d(point.x - position.x, point.y - position.y, 0.0f);
  d.normalize();
  const vector_3d facing = facingOf(frame);
  const float angle = static_cast<float>(frame_of_ref::my_acos(facing | d)) * degreesPerRadian;
  const vector_3d across = facing & d;
  return across.z >= 0.0f ? -angle : angle;
}

float Mover::relFacingDelta(vector_3d a, vector_3d b) {
  const float first = relFacingTo(a, -1);
  const float second = relFacingTo(b, -1);
  const float delta = std::fabs(first - second);
  if ((first >= 0.0f) == (second >= 0.0f))
    return delta;
  return std::min(delta, 180.0f);
}

float Mover::getTerrainAngle() {
  return static_cast<float>(frame_of_ref::my_acos(terrainNormal.z)) * degreesPerRadian;
}

float Mover::getVelocityTilt() {
  const vector_3d ahead = turnedAxis(frame, 0.78539816f);
  return static_cast<float>(frame_of_ref::my_acos(terrainNormal | ahead)) * degreesPerRadian;
}

float Mover::getFireArc() {
  switch (objectClass) {
  case BattleVornClass:
    return FireArc[0];
  case GroundVehicleClass:
    return FireArc[1];
  case ZozazudidClass:
    return FireArc[2];
  default:
    return 45.0f;
  }
}

vector_3d Mover::relativePosition(float angle, float distance, uint32_t flags) {
  const float reach = distance * worldUnitsPerMeter;
  vector_3d target;
  if ((flags & 1u) != 0) {
    target =
        vector_3d(position.x - reach * std::sin(angle), position.y - reach * std::cos(angle), 0.0f);
  } else {
    const float turn = (angle + 45.0f) * 0.0174532925199f;
    target = position - turnedAxis(frame, turn) * reach;
  }
  return moverSides::relativeWalk(this, target, flags);
}

int32_t Mover::lineOfSight(GameObject* target) {
  if (target == nullptr)
    return 0;
  return moverSides::teamLineOfSight(team, target->getPosition());
}

int32_t Mover::lineOfSight(vector_3d point) { return moverSides::teamLineOfSight(team, point); }

int32_t Mover::lineOfFire(GameObject* target) {
  if (target == nullptr)
    return 0;
  target->clearLineOfFire();
  const int32_t clear = moverSides::mapLineOfFire(position, target->getPosition());
  target->restoreLineOfFire();
  return clear;
}

int32_t Mover::lineOfFire(vector_3d point) { return moverSides::mapLineOfFire(position, point); }

int32_t Mover::lineOfSensor(GameObject* target, int32_t& blockKind, int32_t& blocker) {
  blockKind = 0;
  blocker = 0;
  if (target == nullptr)
    return 0;
  const vector_3d rise(0.0f, 0.0f, 10.0f * worldUnitsPerMeter);
  setUseMe(0);
  target->setUseMe(0);
  moverSides::mapLineOfSensor(position + rise, target->getPosition() + rise, blockKind, blocker);
  setUseMe(1);
  target->setUseMe(1);
  return 0;
}
