/*
 * Gives the sides' code plain functions for what it needs of movers, pilots and the interface, so
 * that callers can do with forward declarations. Calls are passed on with small changes: fixed
 * arguments filled in, pointers tested, answers turned into simple values. Null is accepted just
 * where a function tests for it; the order calls and the speed, probe and sensor queries need a
 * real pilot or mover. Interface calls go through worldHooks and do nothing while their hook is
 * unset.
 */
#include "world/SidesUnits.h"

#include "core/Random.h"
#include "world/MasterComponent.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/ObjectQueue.h"
#include "world/Pilot.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace sides {

namespace {

// The kinds keep their cockpit, sensors, engine and life support in the first four special
// item slots, in that order.
inline constexpr int32_t specialSensorItem = 1;

// The index is held against noItem and the inventory's size before it is used. Any damage at all
// makes the item count as not intact.
bool itemIntact(Mover* mover, uint8_t index) {
  return index != noItem && index < mover->getNumInventory() && mover->inventory != nullptr &&
         mover->inventory[index].damage == 0;
}

} // namespace

// The cast is unchecked and rests on objectClass alone, so a class listed here must derive from
// Mover, and a new kind of mover counts as none until it is added.
Mover* asMover(GameObject* object) {
  if (object == nullptr)
    return nullptr;
  switch (object->objectClass) {
  case BattleVornClass:
  case GroundVehicleClass:
  case ZozazudidClass:
  case MoverClass:
    return static_cast<Mover*>(object);
  default:
    return nullptr;
  }
}

GameObject* objectOf(Mover* mover) { return mover; }

// Roster entries start at part id 512: 515 gives entry 3, while ids below 512 or past the roster
// give null.
GameObject* moverFromPartId(int32_t partId) {
  if (partId < 512 || partId >= 512 + moverRosterSize)
    return nullptr;
  return static_cast<GameObject*>(MoverRoster[partId - 512]);
}

Pilot* pilotOf(Mover* mover) { return mover != nullptr ? mover->getPilot() : nullptr; }

int32_t speedStateOf(Mover* mover) { return mover->getSpeedState(); }

int32_t hasIntactSensor(Mover* mover) {
  return itemIntact(mover, mover->specialItems[specialSensorItem]) ? 1 : 0;
}

// -1 covers a probe that is not fitted, is damaged or has no component row; the sensors take a
// negative factor as no probe reach.
float probeFactor(Mover* mover) {
  const uint8_t index = mover->specialItems[specialProbeItem];
  if (!itemIntact(mover, index))
    return -1.0f;
  const MasterComponent* row = masterComponent(mover->inventory[index].masterID);
  return row != nullptr ? row->special1 : -1.0f;
}

GameObject* challengerOf(Mover* mover) { return mover->getChallenger(); }

void setGroupOf(Mover* mover, MoverGroup* group) {
  if (mover != nullptr)
    mover->setGroup(group);
}

MoverGroup* groupOf(Mover* mover) { return mover != nullptr ? mover->getGroup() : nullptr; }

void setLocalMoverIdOf(Mover* mover, int32_t value) {
  if (mover != nullptr)
    mover->setLocalMoverIndex(value);
}

void disableMover(Mover* mover, int32_t reason) { mover->disable(static_cast<uint32_t>(reason)); }

// The location is worked out again for each shot, so the hits may spread over the unit instead of
// all landing in one place.
void hundredHits(Mover* mover) {
  for (int32_t hit = 0; hit < 100; ++hit) {
    _WeaponShotInfo shot;
    shot.init(nullptr, -3, 5.0f, -1, 0.0f);
    shot.hitLocation = mover->calcHitLocation(nullptr, -1, RollDice(30) != 0 ? 2 : 4, 0);
    mover->handleWeaponHit(&shot, multiplayerGame() ? 1 : 0);
  }
}

int32_t sensorSkillOf(Pilot* pilot) { return static_cast<int32_t>(pilot->getSensorSkill()); }

float woundsOf(Pilot* pilot) { return pilot->getWounds(); }

int32_t pilotStatusOf(Pilot* pilot) { return pilot->getStatus(); }

GameObject* lastTargetOf(Pilot* pilot) {
  return pilot != nullptr ? pilot->getLastTarget() : nullptr;
}

void radioMessage(Pilot* pilot, int32_t message) { pilot->radioMessage(message, 1); }

void triggerAlarm(Pilot* pilot, int32_t alarm, uint32_t value) {
  pilot->triggerAlarm(alarm, value);
}

// The interface is given the part id, not the mover itself.
void markPoint(Mover* mover, int32_t on) {
  if (worldHooks.setPoint != nullptr && mover != nullptr)
    worldHooks.setPoint(mover->partId, on);
}

void redrawTacticalMap() {
  if (worldHooks.drawTacticalMap != nullptr)
    worldHooks.drawTacticalMap();
}

void addToInterface(Mover* mover, int32_t groupId, int32_t flag) {
  if (worldHooks.addVorn != nullptr && mover != nullptr)
    worldHooks.addVorn(mover->partId, groupId, mover->getAwake(), flag);
}

// The pilot's own result is handed back unchanged, as in the other order calls.
int32_t pilotOrderMoveToPoint(Pilot* pilot, int32_t setOrder, int32_t origin, vector_3d point,
                              uint32_t params) {
  return pilot->orderMoveToPoint(1, setOrder, origin, point, -1, params);
}

int32_t pilotOrderMoveToObject(Pilot* pilot, int32_t setOrder, int32_t origin, GameObject* target,
                               uint32_t params) {
  return pilot->orderMoveToObject(1, setOrder, origin, target, -1, params);
}

// There is no setOrder parameter: a fixed 1 stands where the move orders pass theirs, and the
// patrol order does the same.
int32_t pilotOrderTraversePath(Pilot* pilot, int32_t origin, _WayPath* path, uint32_t params) {
  return pilot->orderTraversePath(1, 1, origin, path, params);
}

int32_t pilotOrderPatrolPath(Pilot* pilot, int32_t origin, _WayPath* path) {
  return pilot->orderPatrolPath(1, 1, origin, path);
}

// Any nonzero value powers up, not just 1.
int32_t pilotOrderPower(Pilot* pilot, int32_t up, int32_t origin) {
  return up != 0 ? pilot->orderPowerUp(1, origin) : pilot->orderPowerDown(1, origin);
}

int32_t pilotOrderAttackObject(Pilot* pilot, int32_t origin, GameObject* target, int32_t kind,
                               int32_t method, int32_t range, int32_t aim, uint32_t params) {
  return pilot->orderAttackObject(1, origin, target, kind, method, range, aim, params);
}

int32_t pilotOrderWithdraw(Pilot* pilot, int32_t origin, vector_3d point) {
  return pilot->orderWithdraw(1, origin, point);
}

int32_t pilotOrderEject(Pilot* pilot, int32_t origin) { return pilot->orderEject(1, 1, origin); }

} // namespace sides
