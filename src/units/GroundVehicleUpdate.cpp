// The ground vehicle's frame: the death sequence of a destroyed vehicle, the reveal of the
// ground around it, the control and the dynamics, the sprite, the step over the ground with the
// hill and the network correction, path locks, mines and the block that holds it.

#include <cmath>

#include "app/MainLoop.h"
#include "render/GVAppearance.h"
#include "render/PUAppearance.h"
#include "render/Terrain.h"
#include "units/BattleVorn.h"
#include "units/BattleVornFireRules.h"
#include "units/GroundVehicle.h"
#include "units/GroundVehicleDynamics.h"
#include "units/GroundVehicleRules.h"
#include "units/UnitMoveRecord.h"
#include "world/Control.h"
#include "world/ObjectQueue.h"
#include "world/ObjectType.h"
#include "world/Pilot.h"
#include "world/ScenarioMap.h"
#include "world/Smoke.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

// The smoke that trails a dead or disabled vehicle, and the death timer at which it ends.
constexpr int32_t vehicleSmokeType = 450;
constexpr int32_t smokeTypeClass = 7;
constexpr float smokeEndTime = -30.0f;

// The two teams that may see a unit of the team: those that do not own it (the contact
// manager's own rule, so the vehicle's refresh matches the frame's status pass).
void otherTeams(const Team* owner, Team*& first, Team*& second) {
  first = aurelPactTeam;
  second = keshTeam;
  if (owner != nullptr && owner == keshTeam)
    second = alliedTeam;
  else if (owner != nullptr && owner == aurelPactTeam) {
    first = keshTeam;
    second = alliedTeam;
  }
}

bool pilotGone(Mover& unit) {
  return unit.isWithdrawing() != 0 && unit.pilot != nullptr &&
         unit.pilot->getStatus() == pilotEjected;
}

} // namespace

int32_t GroundVehicle::update() {
  // A withdrawal that is over: the vehicle waits to be taken off the battlefield.
  if (pilotGone(*this)) {
    collisionFlag = 0;
    return 1;
  }

  if (land != nullptr)
    terrainNormal = land->getTerrainNormal(position);
  updatePathLock(0);
  if (contact != nullptr) {
    Team *first = nullptr, *second = nullptr;
    otherTeams(team, first, second);
    updateContactStatus(first);
    if (second != nullptr)
      updateContactStatus(second);
  }
  if (deselectTime > 0.0f && scenarioTime >= deselectTime) {
    // The delay is over: the flag clears itself (setSelected would only delay it again).
    deselectTime = 0.0f;
    selected = 0;
  }

  if (isDestroyed() != 0) {
    if (deathTimer < 0.0f) {
      // The wreck smokes where it stopped.
      if (appearance != nullptr) {
        appearance->visible = onScreen();
        appearance->update();
      }
      trailSmoke();
      return 1;
    }
    // The frame it dies in the vehicle still coasts; the next one it blows up.
    deathTimer -= frameLength;
    if (deathTimer < 0.0f) {
      explode();
      return 1;
    }
  } else {
    if (getAwake() != 0 && isDisabled() == 0 && land != nullptr &&
        revealDistance >= Terrain::metersPerVertex) {
      land->markRadiusSeen(position, 0, 360.0f, getVisualRange(), alignment == -1 ? 2 : 1);
      revealDistance = 0.0f;
    }
    if (isDisabled() != 0 && deathTimer != 0.0f)
      trailSmoke();
  }

  if (control != nullptr) {
    if (const int32_t result = control->update(); result != 1)
      return result;
  }
  if (dynamics != nullptr) {
    if (const int32_t result = dynamics->update(); result != 1)
      return result;
  }
  float speed = 0.0f;
  if (isDisabled() != 0 || crashAvoidanceSystem() == 0)
    speed = dynamics != nullptr ? dynamics->getVelocity() : 0.0f;

  const int32_t seen = onScreen();
  showSprite(speed, seen);
  if (isWithdrawing() != 0 && seen == 0 && !pilotGone(*this) && type != nullptr)
    type->handleDestruction(this, nullptr);

  // Hills: the slope along the heading axis takes speed off (or gives it).
  const float heading = frame.j.magnitude();
  const float normal = terrainNormal.magnitude();
  if (heading > 0.0f && normal > 0.0f) {
    const float cosine = (frame.j | terrainNormal) / (heading * normal);
    if (std::isfinite(cosine) && cosine != 0.0f)
      speed -= speed * cosine * gvHillSpeedFactor;
  }

  const float c45 = 0.70710678f;
  velocity = (frame.j * c45 - frame.i * c45) * (-speed);
  vector_3d step = velocity * (frameLength * worldUnitsPerMeter);
  applyMoveRecord(step);

  revealDistance += step.magnitude();
  vector_3d moved = position + step;
  setPosition(moved);
  if (isDisabled() == 0)
    updatePathLock(1);

  sweepTimer += frameLength;
  mineCheck();
  layMines();

  if (GameMap != nullptr)
    position.z = GameMap->getTerrainElevation(position);
  int32_t block = -1, vertex = -1;
  getBlockAndVertexNumber(block, vertex);
  if (block >= 0)
    addMoverToList(block);
  return 1;
}

void GroundVehicle::showSprite(float speed, int32_t seen) {
  if (auto* sprite = dynamic_cast<GVAppearance*>(appearance)) {
    sprite->setTypeId(speed != 0.0f ? 1 : refitting != 0 ? 3 : 0);
    sprite->update();
    sprite->visible = seen;
  } else if (auto* popUp = dynamic_cast<PUAppearance*>(appearance)) {
    const bool aiming = pilot != nullptr && (pilot->getLastTarget() != nullptr ||
                                             pilot->curTacOrder.code == attackPointOrder);
    popUp->setCombatMode(aiming ? 1 : 0);
    popUp->update();
    popUp->visible = seen;
    weaponsReady = popUp->currentState == popUpUp ? 1 : 0;
  }
}

void GroundVehicle::applyMoveRecord(vector_3d& step) {
  if (newMoveChunk == 0)
    return;
  newMoveChunk = 0;
  vector_3d jumpGoal;
  if (isJumping(&jumpGoal) == 0)
    unitMove::followMoveRecord(*this, step, "vehicle");
}

void GroundVehicle::explode() {
  if (auto* sprite = dynamic_cast<GVAppearance*>(appearance)) {
    sprite->setTypeId(2);
    sprite->update();
  } else if (auto* popUp = dynamic_cast<PUAppearance*>(appearance)) {
    popUp->setDestroyed();
    popUp->update();
  }
  if (GroundVehicleType* own = vehicleType())
    own->createExplosion(position, own->explosionDamage, own->explosionRadius);
  exploded = 1;
  makeSmoke();
  collisionFlag = 0;
  if (!multiplayerGame() && getAwake() != 0)
    createVehiclePilot();
}

void GroundVehicle::makeSmoke() {
  if (smoke.get() != nullptr)
    return;
  if (objectTypeClass(smokeTypeClass) == nullptr)
    return;
  if (GameObject* made = createGameObject(vehicleSmokeType)) {
    if (auto* emitter = dynamic_cast<Smoke*>(made))
      emitter->setOwnerPosition(position);
    smoke.setWatcher(made);
  }
}

void GroundVehicle::trailSmoke() {
  if (auto* trail = dynamic_cast<Smoke*>(smoke.get())) {
    trail->setOwnerPosition(position);
    trail->setOwnerVelocity(velocity);
    trail->update();
  }
  deathTimer -= frameLength;
  if (deathTimer <= smokeEndTime)
    dropSmoke();
}

void GroundVehicle::dropSmoke() {
  BaseObject* trail = smoke.get();
  smoke.free();
  delete trail;
}
