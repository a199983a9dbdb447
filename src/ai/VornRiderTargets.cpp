// The pilot's target, its attack orders and its table of attackers.

#include "ai/VornRider.h"
#include "world/GameObject.h"
#include "world/WorldState.h"

void VornRider::setLastTarget(GameObject* target) { setLastTarget(target, 0); }

// Moves this unit's mark from the old target to the new one, then records the new one. Setting the
// same target again takes one attacker off and puts one back, so the calls stay in balance. The
// old target must be handled before the pointer and its watch are overwritten below.
void VornRider::setLastTarget(GameObject* target, int32_t mayBeDisabled) {
  // Only the machine that drives the unit counts its attackers.
  if (underHomeCommand() != 0) {
    // A previous target that left the battlefield has nobody to tell.
    GameObject* previous = lastTargetWatch.get() != nullptr ? lastTarget : nullptr;
    if (previous != nullptr && previous->getObjectType() != nullptr)
      previous->decrementAttackers();
    if (target != nullptr)
      target->incrementAttackers();
  }
  lastTarget = target;
  // The pointer alone cannot show that its object has gone; getLastTarget asks this watch before
  // it touches the object.
  lastTargetWatch.setWatcher(target);
  // Remembers whether the target was on our side when chosen. getLastTarget uses it to tell a
  // friend picked on purpose from an enemy that changed sides later.
  targetIsFriendly = target != nullptr && target->getAlignment() == alignment ? 1 : 0;
  lastTargetTime = scenarioTime;
  targetMayBeDisabled = mayBeDisabled;
}

void VornRider::setCurrentTarget(GameObject* target) { setLastTarget(target, 0); }

// A query that also cleans up: an unfit target is dropped, together with a current combat order.
GameObject* VornRider::getLastTarget() {
  if (lastTarget == nullptr)
    return nullptr;
  const bool gone = lastTargetWatch.get() == nullptr;
  // The watch is tested first so that the short circuit keeps a vanished object from being
  // dereferenced.
  if (gone || lastTarget->isDestroyed() != 0 ||
      (lastTarget->isDisabled() != 0 && targetMayBeDisabled == 0) ||
      (lastTarget->getAlignment() == alignment && targetIsFriendly == 0)) {
    if (gone)
      lastTarget = nullptr;
    // A target that is merely destroyed, disabled or changed sides still has its watch here, so
    // its attacker count is lowered.
    setLastTarget(nullptr, 0);
    // Must follow setLastTarget, which has just stamped the current time.
    lastTargetTime = -1.0f;
    targetMayBeDisabled = 0;
    targetIsFriendly = 0;
    if (curTacOrder.isCombatOrder() != 0)
      clearCurTacOrder(1);
    return nullptr;
  }
  return lastTarget;
}

float VornRider::getLastTargetTime() { return lastTargetTime; }

GameObject* VornRider::getCurrentTarget() { return getAttackTarget(); }

int32_t VornRider::getAimedShotLocation() { return attackOrders.aimLocation; }

// An order without attack parameters keeps their start value (-1, the default range).
int32_t VornRider::getAttackRangeCode() { return curTacOrder.attackParams.range; }

float VornRider::getAttackDistance() { return fireRange; }

void VornRider::resetAttackOrders() {
  attackOrders = _AttackOrders();
  attackOrders.time = scenarioTime;
  attackTargetWatch.free();
}

int32_t VornRider::setAttackTarget(GameObject* target) {
  attackOrders.target = target;
  attackTargetWatch.setWatcher(target);
  attackOrders.attackTime = scenarioTime;
  return 0;
}

void VornRider::setAttackTargetPoint(vector_3d point) { attackOrders.point = point; }

// Unlike resetAttackOrders, this leaves the point and the order time as they were.
void VornRider::clearAttackOrders() {
  attackOrders.type = 0;
  attackOrders.target = nullptr;
  attackTargetWatch.free();
  attackOrders.aimLocation = -1;
  attackOrders.pursue = 0;
  attackOrders.attackTime = -1.0f;
}

// Checks only that the object still exists; a destroyed or disabled target is still returned.
GameObject* VornRider::getAttackTarget() {
  if (attackOrders.target != nullptr && attackTargetWatch.get() == nullptr)
    attackOrders.target = nullptr;
  return attackOrders.target;
}

// On 0 the position is left untouched and the attack orders have been cleared.
int32_t VornRider::getAttackTargetPosition(vector_3d& position) {
  GameObject* target = getAttackTarget();
  if (target == nullptr) {
    clearAttackOrders();
    return 0;
  }
  position = target->getPosition();
  return 1;
}

void VornRider::updateAttackerStatus(int32_t partId, float time) {
  _PilotAttacker* entry = getAttackerInfo(partId);
  if (entry == nullptr) {
    // A full table keeps the attackers it knows.
    if (numAttackers >= maxPilotAttackers)
      return;
    entry = &attackers[numAttackers++];
    entry->partId = partId;
  }
  entry->time = time;
}

_PilotAttacker* VornRider::getAttackerInfo(int32_t partId) {
  for (int32_t i = 0; i < numAttackers; ++i)
    if (attackers[i].partId == partId)
      return &attackers[i];
  return nullptr;
}

// The caller's array needs room for numAttackers ids. The limit is inclusive: at time 100 with 10
// seconds, an entry stamped 90 counts and one stamped 89 does not.
int32_t VornRider::getAttackers(int32_t* ids, float seconds) {
  const float since = scenarioTime - seconds;
  int32_t count = 0;
  for (int32_t i = 0; i < numAttackers; ++i)
    if (attackers[i].time >= since)
      ids[count++] = attackers[i].partId;
  return count;
}
