// What a walking machine does when it runs into something, how it is destroyed or leaves the
// battlefield, and the static map objects it offers to the collision system each frame.

#include <cmath>

#include "render/VornActor.h"
#include "units/BattleVorn.h"
#include "units/BattleVornType.h"
#include "units/UnitStaticCollision.h"
#include "units/VornRules.h"
#include "world/Explosion.h"
#include "world/MoverGroup.h"
#include "world/Pilot.h"
#include "world/SensorSystem.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

float elmDamageOnImpact = 0.0f;

namespace {

// Seconds a handled collision keeps the same pair from colliding again, and how recent a jump
// landing still counts as a jump.
constexpr float collisionFreeSeconds = 2.0f;
constexpr float landingCountsAsJump = 0.5f;
// The impact effect of a machine landing on another (no damage of its own).
constexpr int32_t jumpImpactExplosion = 656;
// Sounds of a collision and of a machine stepping into infantry.
constexpr int32_t collisionSound = 4;
constexpr int32_t infantrySound = 30;
// Cause of a collision's shots.
constexpr int32_t collisionCause = -1;
// Alarms of the pilot: its unit destroyed, its unit withdrawn.
constexpr int32_t destroyedAlarm = 7;
constexpr int32_t withdrawAlarm = 8;
// Hit kinds of collision shots.
constexpr int32_t ramHit = 1;
constexpr int32_t fromAboveHit = 2;
constexpr int32_t fromBelowHit = 3;

GameObject* ramTarget(const TacticalOrder& order) {
  return order.code == attackObjectOrder && order.attackParams.method == 2 ? order.target : nullptr;
}
GameObject* jumpTarget(const TacticalOrder& order) {
  return order.code == jumpToPointOrder ? order.target : nullptr;
}

// The side a unit fights for: its pilot's, or its own alignment without a pilot.
int32_t sideOf(GameObject* unit) {
  Pilot* pilot = unit->getPilot();
  return pilot != nullptr ? pilot->getSide() : unit->getAlignment();
}

// Whether either pilot's current order rams the other unit.
bool eitherRams(GameObject* collider, GameObject* collidee) {
  Pilot* mine = collider->getPilot();
  Pilot* theirs = collidee->getPilot();
  return (mine != nullptr && ramTarget(mine->curTacOrder) == collidee) ||
         (theirs != nullptr && ramTarget(theirs->curTacOrder) == collider);
}

// The collision-free window with this object: false while it is open, else it opens now.
bool openWindow(GameObject* unit, GameObject* other) {
  if (unit->getCollisionFreeFrom() == other && scenarioTime < unit->getCollisionFreeTime())
    return false;
  unit->setCollisionFreeFrom(other);
  unit->setCollisionFreeTime(scenarioTime + collisionFreeSeconds);
  return true;
}

// Whether a machine is in the air or has just landed; `consume` uses up a recent landing.
bool jumpingOrJustLanded(BattleVorn* unit, bool consume) {
  vector_3d goal;
  if (unit->isJumping(&goal) != 0)
    return true;
  if (scenarioTime - unit->lastJumpLanding < landingCountsAsJump) {
    if (consume)
      unit->lastJumpLanding = -1.0f;
    return true;
  }
  return false;
}

void hit(GameObject* target, GameObject* attacker, float damage, int32_t hitKind, float angle) {
  _WeaponShotInfo shot;
  const float held = damage < 0.0f ? 0.0f : damage > 255.0f ? 255.0f : damage;
  shot.init(attacker, collisionCause, held, target->calcHitLocation(attacker, -1, hitKind, 0),
            angle);
  target->handleWeaponHit(&shot, multiplayerGame() ? 1 : 0);
}

// Turns the machine about the vertical by a degrees.
void turnBy(Mover* unit, float degrees) {
  const float a = degrees * 0.0174532925f;
  const float c = std::cos(a), s = std::sin(a);
  frame_of_ref f = unit->getFrame();
  const vector_3d first = f.i, second = f.j;
  f.i = first * c + second * s;
  f.j = second * c - first * s;
  unit->setFrame(f);
}

// A quarter turn: the first axis becomes the second, the second the negated first.
void quarterTurn(Mover* unit) {
  frame_of_ref f = unit->getFrame();
  const vector_3d first = f.i;
  f.i = f.j;
  f.j = first * -1.0f;
  unit->setFrame(f);
}

// Another walking machine or a ground vehicle: false when nothing happened or the two are on
// one side (no sound then).
bool collideWithUnit(BattleVorn* unit, GameObject* other, bool jumping) {
  auto* otherVorn = dynamic_cast<BattleVorn*>(other);
  Pilot* mine = unit->getPilot();
  Pilot* theirs = other->getPilot();
  const bool sameSide = sideOf(unit) == sideOf(other);
  // A pilotless machine (a captured one) counts nothing.
  if (otherVorn != nullptr && !sameSide && mine != nullptr && theirs != nullptr) {
    if (theirs->curTacOrder.code == attackObjectOrder)
      theirs->countCollision(0);
    else if (theirs->curTacOrder.code == jumpToPointOrder && jumpTarget(mine->curTacOrder) == unit)
      mine->countCollision(1);
  }
  const bool colliderJumped = jumping || jumpingOrJustLanded(unit, true);
  const bool collideeJumped = otherVorn != nullptr && jumpingOrJustLanded(otherVorn, false);
  const bool jumpCollision = colliderJumped || collideeJumped;
  if (!sameSide && !jumpCollision && !eitherRams(unit, other))
    return false;
  if (!openWindow(unit, other))
    return false;
  quarterTurn(unit);
  const float damage = 0.5f + other->getTonnage() * (sameSide ? 0.01f : 0.1f);
  if (!jumpCollision) {
    hit(unit, other, damage, ramHit, unit->relFacingTo(other->getPosition(), -1));
  } else if (colliderJumped) {
    hit(unit, other, damage, fromBelowHit, unit->relFacingTo(other->getPosition(), -1));
    hit(other, unit, damage, fromAboveHit, other->relFacingTo(unit->getPosition(), -1));
    CreateExplosion(jumpImpactExplosion, other->getPosition(), 0.0f, 0.0f);
  }
  unit->bounceToAdjCell();
  return !sameSide;
}

bool collideWithInfantry(BattleVorn* unit, GameObject* other) {
  if (sideOf(unit) == sideOf(other) || !eitherRams(unit, other) || other->isMarine() != 0)
    return false;
  if (!openWindow(unit, other))
    return false;
  hit(unit, other, elmDamageOnImpact, ramHit, unit->relFacingTo(other->getPosition(), -1));
  return true;
}

bool collideWithBuilding(BattleVorn* unit, GameObject* building) {
  if (!openWindow(unit, building))
    return false;
  if (unit->getVelocity().magnitude() <= vornCollisionThreshold)
    unit->bounceToAdjCell();
  _WeaponShotInfo shot;
  const float damage = 0.5f + building->getTonnage() * 0.1f;
  shot.init(building, collisionCause, damage > 255.0f ? 255.0f : damage,
            unit->calcHitLocation(building, -1, ramHit, 0),
            unit->relFacingTo(building->getPosition(), -1));
  const int32_t network = multiplayerGame() ? 1 : 0;
  _WeaponShotInfo same = shot;
  unit->handleWeaponHit(&shot, network);
  building->handleWeaponHit(&same, network);
  return true;
}

bool collideWithTree(BattleVorn* unit, GameObject* tree) {
  if (!openWindow(unit, tree))
    return false;
  // Light machines are pushed aside by trees, the lighter the more; a type without a tonnage
  // class is not turned.
  const float tonnageClass = unit->tonnageClass;
  if (tonnageClass > 0.0f && tonnageClass < tonnageCollisionThreshold)
    turnBy(unit, tonnageCollisionThreshold / tonnageClass * treeDeflection);
  return true;
}

bool collideWithTrainCar(BattleVorn* unit, GameObject* car) {
  if (!openWindow(unit, car))
    return false;
  quarterTurn(unit);
  unit->bounceToAdjCell();
  return true;
}

} // namespace

int32_t BattleVornType::handleCollision(GameObject* collider, GameObject* collidee) {
  auto* unit = dynamic_cast<BattleVorn*>(collider);
  if (multiplayerClient() || unit == nullptr || collidee == nullptr || collidee == collider)
    return 0;
  vector_3d goal;
  const bool jumping = unit->isJumping(&goal) != 0;
  bool sounds = false;
  int32_t sound = collisionSound;
  switch (collidee->objectClass) {
  case BattleVornClass:
  case GroundVehicleClass:
    sounds = collideWithUnit(unit, collidee, jumping);
    break;
  case ZozazudidClass:
    sounds = collideWithInfantry(unit, collidee);
    sound = infantrySound;
    break;
  case BuildingClass:
  case TreeBuildingClass:
    sounds = collideWithBuilding(unit, collidee);
    break;
  case TreeClass:
    sounds = collideWithTree(unit, collidee);
    break;
  case TrainCarClass:
    sounds = collideWithTrainCar(unit, collidee);
    break;
  default:
    break;
  }
  if (sounds)
    playDigitalSample(sound, 1, unit, 0, 0);
  return 0;
}

int32_t BattleVornType::handleDestruction(GameObject* object, GameObject* attacker) {
  auto* unit = dynamic_cast<BattleVorn*>(object);
  if (unit == nullptr)
    return ObjectType::handleDestruction(object, attacker);
  // A machine is destroyed once: later blows must not restart its death.
  if (unit->status == moverDestroyed)
    return 1;
  if (MoverGroup* group = unit->getGroup(); group != nullptr && group->getPoint() == unit)
    group->setPoint(nullptr);
  if (SensorSystem* sensor = unit->getSensor())
    sensor->disable();
  unit->deathTimer = 0.8f;
  Pilot* pilot = unit->getPilot();
  if (unit->isWithdrawing() != 0) {
    if (pilot != nullptr)
      pilot->handleAlarm(withdrawAlarm, 0);
    if (worldHooks.removeVorn != nullptr)
      worldHooks.removeVorn(unit->partId);
    return 1;
  }
  // A captured machine may have no pilot: it is destroyed all the same.
  if (pilot != nullptr)
    pilot->handleAlarm(destroyedAlarm,
                       static_cast<uint32_t>(attacker != nullptr ? attacker->partId : 0));
  unit->status = moverDestroyed;
  unit->deathAnimationOver = 0;
  unit->exploded = 0;
  for (int32_t location = 0; location < vornBodyLocations; ++location)
    unit->destroyBodyLocation(location);
  const bool home =
      homeTeam != nullptr &&
      (worldHooks.teamAlignment != nullptr ? worldHooks.teamAlignment(homeTeam) == unit->alignment
                                           : unit->getTeam() == homeTeam);
  (home ? friendlyDestroyed : enemyDestroyed) = 1;
  return 1;
}

int32_t BattleVorn::handleStaticCollision() {
  const bool justLanded = (jumpJets[0] != nullptr || jumpJets[1] != nullptr) &&
                          (actor() == nullptr || actor()->currentGesture != jumpGesture);
  if (!((collisionFlag != 0 && velocity.magnitude() > 0.0f) || justLanded))
    return 0;
  return collideWithBlockObjects(*this);
}
