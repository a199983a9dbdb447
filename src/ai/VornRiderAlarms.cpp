// Alarms: events queued on a pilot with a value and handled in its next decision step, or
// handled at once; each first makes the pilot's built-in reaction, then runs the brain's
// handler (only where hits are decided: single play or the multiplayer server).

#include <cstring>

#include "ai/PilotBrainRun.h"
#include "ai/PilotHooks.h"
#include "ai/VornRider.h"
#include "core/Failure.h"
#include "qel/QelContext.h"
#include "qel/QelEngine.h"
#include "world/ChunkTargets.h"
#include "world/GameObject.h"
#include "world/MovePath.h"
#include "world/Mover.h"
#include "world/MoverRules.h"
#include "world/PathSearch.h"
#include "world/WorldState.h"

namespace {

// These numbers are indexes as well as names: alarms, alarmHandlers and the table of handler
// function names share them, and the bare case numbers in checkAlarms follow the same numbering.
// Renumbering one means changing the others.
enum PilotAlarm : int32_t {
  targetOfWeaponFireAlarm = 0,
  hitByWeaponFireAlarm = 1,
  incapacitationAlarm = 6,
  destructionAlarm = 7,
  withdrawAlarm = 8,
  moraleBreakAlarm = 9,
  killedTargetAlarm = 12,
  playerOrderAlarm = 14,
  noMovePathAlarm = 15,
};

bool validAlarm(int32_t alarm) { return alarm >= 0 && alarm < numPilotAlarms; }

// Brains' handlers run only where hits are decided.
bool handlersRunHere() { return !multiplayerGame() || multiplayerServer(); }

// The radio messages of a kill: a walking machine, a vehicle or turret, anything else.
constexpr int32_t killedVornMessage = 19;
constexpr int32_t killedVehicleMessage = 18;
constexpr int32_t killedOtherMessage = 17;
constexpr int32_t underFireMessage = 23;
constexpr int32_t noPathMessage = 26;

constexpr int32_t moraleBreakPriority = 10;

} // namespace

// A full queue drops the newest value and keeps the earlier ones. Equal values are not merged, so
// two triggers with the same value take two places.
void VornRider::triggerAlarm(int32_t alarm, uint32_t value) {
  if (!validAlarm(alarm))
    return;
  _PilotAlarm& record = alarms[alarm];
  if (record.numTriggers >= maxAlarmTriggers)
    return;
  record.triggers[record.numTriggers++] = value;
}

// With a null buffer this only returns the count. Otherwise the buffer must have room for
// maxAlarmTriggers values, since no size is passed in.
int32_t VornRider::getAlarmTriggers(int32_t alarm, uint32_t* values) {
  if (!validAlarm(alarm))
    return 0;
  const _PilotAlarm& record = alarms[alarm];
  if (values != nullptr)
    std::memcpy(values, record.triggers, record.numTriggers * sizeof(uint32_t));
  return record.numTriggers;
}

void VornRider::clearAlarm(int32_t alarm) {
  if (validAlarm(alarm))
    alarms[alarm].numTriggers = 0;
}

// Alarms are handled in ascending number, not in the order they were raised. One raised during the
// pass is still handled in it if its number is higher than the current one; a lower number waits
// for the next call.
int32_t VornRider::checkAlarms() {
  // Taken once before the loop: when a pilot script is already running, the built-in reactions
  // still happen but no brain handler is started inside it.
  const bool withBrain = brain != nullptr && !pilotScriptRunning();
  for (int32_t alarm = 0; alarm < numPilotAlarms; ++alarm) {
    if (alarms[alarm].numTriggers == 0)
      continue;
    switch (alarm) {
    case 0:
      handleTargetOfWeaponFire();
      break;
    case 1:
      handleHitByWeaponFire();
      break;
    case 2:
      handleDamageTakenRate();
      break;
    case 3:
      handleUnitMateDeath();
      break;
    case 4:
      handleFriendlyVehicleCrippled();
      break;
    case 5:
      handleFriendlyVehicleDestruction();
      break;
    case 6:
      // The queued value is not passed on. Cause 0 takes the branch that tries to eject.
      handleOwnVehicleIncapacitation(0);
      break;
    case 7:
      handleOwnVehicleDestruction(0);
      break;
    case 8:
      handleOwnVehicleWithdrawn();
      break;
    case 9:
      handleMoraleBreak();
      break;
    case 10:
      handleCollision();
      break;
    case 12:
      handleKilledTarget();
      break;
    case 13:
      handleUnitMateFiredWeapon();
      break;
    case 14:
      handlePlayerOrder();
      break;
    case 15:
      handleNoMovePath();
      break;
    case 16:
      handleGateClosing();
      break;
    default:
      break;
    }
    // The built-in may have removed the brain (a pilot moved to another unit).
    if (withBrain && brain != nullptr && alarmHandlers[alarm] != nullptr && handlersRunHere()) {
      // The scope points the script globals at this pilot and alarm and marks a script as running;
      // leaving the block resets them, except for CurAlarm.
      PilotScriptScope scope(this, alarm);
      brain->execute(nullptr, alarmHandlers[alarm], nullptr);
    }
    // Cleared only after the handler, which can therefore still read the values through
    // getAlarmTriggers. A value queued for this same alarm while it is being handled goes with
    // them.
    alarms[alarm].numTriggers = 0;
  }
  return 0;
}

// The immediate route does not queue the value: only the built-in reaction receives it, and
// getAlarmTriggers will not show it to the brain's handler. Nothing happens unless the pilot has a
// vehicle that is awake.
void VornRider::handleAlarm(int32_t alarm, uint32_t value) {
  if (!validAlarm(alarm))
    return;
  if (vehicle == nullptr) {
    Assert(0, 0, " bad vehicle for pilot ");
    return;
  }
  if (!vehicle->getAwake())
    return;
  switch (alarm) {
  case incapacitationAlarm:
    handleOwnVehicleIncapacitation(value);
    break;
  case destructionAlarm:
    handleOwnVehicleDestruction(value);
    break;
  case withdrawAlarm:
    handleOwnVehicleWithdrawn();
    break;
  default:
    break;
  }
  // An alarm can be raised from within a running script. The built-in reaction above has then been
  // made, but the handler is skipped, so scripts do not nest.
  if (brain != nullptr && alarmHandlers[alarm] != nullptr && handlersRunHere() &&
      !pilotScriptRunning()) {
    PilotScriptScope scope(this, alarm);
    brain->execute(nullptr, alarmHandlers[alarm], nullptr);
  }
}

int32_t VornRider::handleTargetOfWeaponFire() {
  if (vehicle != nullptr && pilotHooks.objectAttacked != nullptr)
    pilotHooks.objectAttacked(vehicle->partId);
  return 0;
}

// Only the first value counts: a queue of 0 then 5 stays silent, while 5 then 0 sends the message.
int32_t VornRider::handleHitByWeaponFire() {
  const _PilotAlarm& record = alarms[hitByWeaponFireAlarm];
  if (record.numTriggers > 0 && record.triggers[0] != 0)
    radioMessage(underFireMessage, 1);
  return 0;
}

// These alarms have no built-in reaction, so what the pilot does about them is left to the brain's
// handler.
int32_t VornRider::handleDamageTakenRate() { return 0; }
int32_t VornRider::handleUnitMateDeath() { return 0; }
int32_t VornRider::handleFriendlyVehicleCrippled() { return 0; }
int32_t VornRider::handleFriendlyVehicleDestruction() { return 0; }
int32_t VornRider::handleCollision() { return 0; }
int32_t VornRider::handleCollisionAlert() { return 0; }
int32_t VornRider::handleUnitMateFiredWeapon() { return 0; }
int32_t VornRider::handleGateClosing() { return 0; }

int32_t VornRider::handleOwnVehicleIncapacitation(uint32_t cause) {
  if (vehicle == nullptr) {
    Assert(0, 0, " pilot has no vehicle ");
    return 0;
  }
  // Causes 0 (a body location destroyed), 1 and 66 (both legs gone): the pilot tries to get
  // out; 2 (wounds) and 3 (already ejected) leave it where it is.
  if (cause == 0 || cause == 1 || cause == 66)
    vehicle->handleEjection();
  clearCurTacOrder(0);
  curOrderSource = 0;

  // Resetting moveOrders would overwrite the two path pointers, so they are saved and put back.
  // The path objects stay with the pilot, and zero steps leave no old route to follow.
  MovePath* paths[2] = {moveOrders.paths[0], moveOrders.paths[1]};
  moveOrders = _MoveOrders();
  for (int32_t i = 0; i < 2; ++i) {
    moveOrders.paths[i] = paths[i];
    if (paths[i] != nullptr)
      paths[i]->numSteps = 0;
  }
  if (PathManager != nullptr)
    PathManager->remove(this);

  attackOrders = _AttackOrders();
  setLastTarget(nullptr);
  return 0;
}

int32_t VornRider::handleOwnVehicleDestruction(uint32_t) {
  if (vehicle == nullptr)
    Assert(0, 0, "handleOwnVehicleDestruction:pilot has no vehicle ");
  return 0;
}

int32_t VornRider::handleOwnVehicleWithdrawn() {
  if (vehicle == nullptr) {
    Assert(0, 0, "handleOwnVehicleWithdrawn:pilot has no vehicle ");
    return 0;
  }
  status = 2;
  return 0;
}

// The withdrawal is not written into curTacOrder here; it goes to setAlarmTacOrder with its
// priority, marked as coming from an alarm and not from the unit.
int32_t VornRider::handleMoraleBreak() {
  TacticalOrder order;
  order.origin = alarmOrigin;
  order.code = withdrawOrder;
  order.unitOrder = 0;
  order.time = scenarioTime;
  setAlarmTacOrder(order, moraleBreakPriority);
  return 0;
}

int32_t VornRider::handleKilledTarget() {
  const _PilotAlarm& record = alarms[killedTargetAlarm];
  if (record.numTriggers == 0)
    return 0;
  // The trigger value is the victim's part id. If the part can no longer be found, there is no
  // count, message or skill gain.
  GameObject* victim = chunkTargets::findPart(static_cast<int32_t>(record.triggers[0]));
  if (victim == nullptr)
    return 0;
  // Kind is the row in the kills table, and -1 means the victim is not counted. Such a kill still
  // sends a radio message but adds no points.
  int32_t kind = -1;
  float points = 0.0f;
  int32_t message = killedOtherMessage;
  switch (victim->getObjectClass()) {
  case BattleVornClass: {
    const int32_t weight = victim->getVornClass();
    // Only weight classes 1-4 name a kill kind (element 0 is unused).
    if (weight >= 1 && weight <= 4) {
      kind = weight;
      points = KillSkill[weight];
    }
    message = killedVornMessage;
    break;
  }
  case GroundVehicleClass:
  case TurretClass:
    kind = 5;
    points = KillSkill[4];
    message = killedVehicleMessage;
    break;
  case ZozazudidClass:
    kind = 6;
    points = KillSkill[5];
    break;
  default:
    break;
  }
  if (kind >= 0)
    ++kills[kind][1];
  radioMessage(message, 0);
  // Alignments that differ by less than 2 earn a tenth of the points: with 1 and 2 the difference
  // is 1, so 10 points become 1. The kill count above is not reduced.
  const int32_t apart = victim->getAlignment() - alignment;
  if (apart > -2 && apart < 2)
    points *= 0.1f;
  skillPoints[gunnerySkill] += points;
  if (kind >= 0 && multiplayerServer() && pilotHooks.addPilotKillStat != nullptr)
    pilotHooks.addPilotKillStat(vehicle, kind);
  return 0;
}

// A powered-down vehicle is started so that it can carry out the order, unless the order is itself
// to power down.
int32_t VornRider::handlePlayerOrder() {
  if (vehicle != nullptr && vehicle->getStatus() == pilotPoweredDownStatus &&
      curTacOrder.code != powerDownOrder)
    orderPowerUp(0, alarmOrigin);
  return 0;
}

int32_t VornRider::handleNoMovePath() {
  // Only the get-fixed order is given up for want of a path; with another order the pilot keeps it
  // and stays silent.
  if (curTacOrder.code == getFixedOrder) {
    clearCurTacOrder(1);
    radioMessage(noPathMessage, 0);
  }
  return 0;
}
