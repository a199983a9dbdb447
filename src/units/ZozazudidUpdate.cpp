// The infantry squad's frame: the control and dynamics, the step along its facing (or the
// jump), the ground under it, what it reveals, the death sequence of a destroyed squad, and
// leaving the battlefield once a marine or a withdrawing squad is off screen.

#include <cmath>

#include "app/MainLoop.h"
#include "render/Camera.h"
#include "render/CameraList.h"
#include "render/CraterManager.h"
#include "render/Terrain.h"
#include "units/ZozazudidMoveParts.h"
#include "units/ZozazudidType.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

using namespace squadMove;

namespace {

// Seconds of the death sequence: the explosion once the timer passes this, gone at 0.
constexpr float deathExplosionTime = 0.4f;
// What a squad's death and leaving start the death timer at.
constexpr float deathSeconds = 0.8f;
// Crater kind a destroyed squad leaves.
constexpr int32_t squadCrater = 7;
// The pilot's alarm of its unit destroyed.
constexpr int32_t destroyedAlarm = 7;

// The squad's ground velocity for a speed along its facing (metres per second).
vector_3d alongFacing(const Zozazudid& unit, float speed) {
  const float c = 0.70710678f;
  return (unit.frame.j * c - unit.frame.i * c) * (-speed);
}

void markBlock(Zozazudid& unit) {
  int32_t block = -1, vertex = -1;
  unit.getBlockAndVertexNumber(block, vertex);
  if (block >= 0)
    addMoverToList(block);
}

// The death sequence: the explosion and crater as the timer passes 0.4 s, then nothing once
// it is below 0 (the squad no longer counts in its terrain block).
void runDeath(Zozazudid& unit) {
  unit.deathTimer -= frameLength;
  if (unit.deathTimer < deathExplosionTime && unit.exploded == 0 && !withdrawingSquad(unit)) {
    if (unit.type != nullptr)
      unit.type->createExplosion(unit.position, 0.0f, 0.0f);
    if (craterManager != nullptr)
      craterManager->addCrater(squadCrater, unit.position, 0);
    unit.exploded = 1;
    return;
  }
  if (unit.deathTimer < 0.0f)
    return;
  markBlock(unit);
}

} // namespace

int32_t Zozazudid::onScreen() {
  Camera* camera = cameraList != nullptr ? cameraList->findCameraFromIDNumber(1) : nullptr;
  if (camera == nullptr || camera->active == 0)
    return 0;
  screenPosition = camera->worldToScreen(position);
  int32_t visible = 0;
  if (appearance != nullptr)
    visible = appearance->recalcBounds(camera);
  else
    visible = screenPosition.x >= 0.0f && screenPosition.x <= camera->windowWidth &&
                      screenPosition.y >= 0.0f && screenPosition.y <= camera->windowHeight
                  ? 1
                  : 0;
  if (visible == 0)
    return 0;
  lastVisibleFrame = turn;
  return 1;
}

void Zozazudid::leaveBattlefield() {
  deathTimer = deathSeconds;
  if (pilot != nullptr)
    pilot->handleAlarm(destroyedAlarm, 0);
  status = moverDestroyed;
  exploded = 0;
  if (worldHooks.removeVorn != nullptr)
    worldHooks.removeVorn(partId);
  gone = 1;
}

int32_t Zozazudid::update() {
  // A squad in a carrier rides along: the carrier moves it.
  if (inTransport() != 0)
    return 1;
  if (isDestroyed() != 0) {
    if (gone == 0)
      runDeath(*this);
    return 1;
  }
  if (deselectTime != 0.0f && scenarioTime >= deselectTime) {
    deselectTime = 0.0f;
    selected = 0;
  }
  if (getAwake() != 0 && isDisabled() == 0 && revealDistance >= Terrain::metersPerVertex) {
    if (land != nullptr)
      land->markRadiusSeen(position, 0, 360.0f, getProbeEffect() + MaxVisualRadius,
                           alignment == -1 ? 2 : 1);
    revealDistance = 0.0f;
  }
  if (control != nullptr) {
    if (const int32_t result = control->update(); result != 1)
      return result;
  }
  if (dynamics != nullptr) {
    if (const int32_t result = dynamics->update(); result != 1)
      return result;
  }
  ZozazudidActor* body = sprite(*this);
  ZozazudidControlData* data = zozazudidControlData();
  if (data != nullptr && data->jumpRequest != 0) {
    if (body != nullptr)
      body->setJumpParameters(data->jumpSpeed);
    data->throttle = standThrottle;
  }

  // In the air the squad flies at its jump's speed and leaves the collision grid. It takes
  // off in the frame its sprite starts the jump, so that it flies for the whole jump.
  const bool inAir =
      body != nullptr && (body->currentGesture == infantryJumpGesture || body->jumpPending() != 0);
  const float speed = inAir                 ? body->getVelocityMagnitude()
                      : dynamics != nullptr ? dynamics->getVelocity()
                                            : 0.0f;
  collisionFlag = inAir ? 0 : 1;
  velocity = alongFacing(*this, speed);
  vector_3d step = velocity * (frameLength * worldUnitsPerMeter);
  if (inAir && jumping != 0) {
    // The jump's frames end on a frame of the battle, not on the landing point: the squad
    // never flies past it.
    const float left = flatDistance(position, jumpGoal);
    const float length = std::sqrt(step.x * step.x + step.y * step.y);
    if (length > left && length > 0.0f)
      step = step * (left / length);
  }
  revealDistance += step.magnitude();
  vector_3d moved = position + step;
  setPosition(moved);
  if (GameMap != nullptr)
    position.z = GameMap->getTerrainElevation(position);

  const int32_t seen = onScreen();
  if (seen == 0) {
    if (withdrawingSquad(*this)) {
      if (type != nullptr)
        type->handleDestruction(this, nullptr);
      gone = 1;
    } else if (jumpCapable == 0) {
      leaveBattlefield();
    }
  }
  if (body != nullptr) {
    body->visible = seen;
    body->update();
  }
  markBlock(*this);
  return 1;
}
