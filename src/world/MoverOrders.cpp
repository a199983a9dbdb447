// A unit's side of orders, interface events and the damage-rate alarm: what it can carry out
// is checked here, the rest is the pilot's.

#include <cmath>
#include <cstdio>

#include "core/Failure.h"
#include "world/Mover.h"
#include "world/MoverRules.h"
#include "world/ObjectEvent.h"
#include "world/Pilot.h"
#include "world/ScenarioMap.h"
#include "world/TacticalOrder.h"
#include "world/WorldState.h"

namespace {

// Radio replies of a refused order.
constexpr int32_t replyCannotJump = 27;
constexpr int32_t replyCannotMove = 31;
constexpr int32_t noReply = -1;
// The damage-rate alarm, and the rate (points a second) that raises it.
constexpr int32_t damageRateAlarm = 2;
constexpr int32_t damageRateLimit = 10;

// Both must hold: a disabled unit that can still move takes movement orders.
bool cannotMove(Mover* unit) { return unit->isDisabled() != 0 && unit->canMove() == 0; }

bool canJumpTo(Mover* unit, const TacticalOrder& order) {
  if (unit->objectClass != BattleVornClass)
    return false;
  // The friend test applies to targets that are units, and is passed over when this unit has no
  // team.
  if (order.target != nullptr && isUnitClass(order.target->objectClass) &&
      unit->getTeam() != nullptr && order.target->getTeam() == unit->getTeam())
    return false;
  // The goal is the first waypoint for a jump to an object too, so the order must already carry
  // the target's place there.
  const vector_3d goal = order.wayPath.points[0];
  if (unit->distanceFrom(goal) > unit->getJumpRange(nullptr, nullptr))
    return false;
  return GameMap == nullptr || GameMap->cellPassable(goal) != 0;
}

} // namespace

int32_t Mover::handleTacticalOrder(const TacticalOrder& given, int32_t priority) {
  // The work is done on a copy because delay, code and waypoint may change below, while a caller
  // may hand the same order to several units.
  TacticalOrder order = given;
  bool ok = true;
  int32_t reply = noReply;
  const auto movementCheck = [&] {
    if (cannotMove(this)) {
      ok = false;
      reply = replyCannotMove;
    }
  };
  switch (order.code) {
  // With DelayedOrderTime 0.5 at scenario time 100, selection number 2 starts at 101 and number 0
  // at 100. A unit with number -1 keeps the delay it was given.
  case moveToPointOrder:
    // Units of one multi-selection start one after the other.
    if (selectionNumber != -1)
      order.delayTime = static_cast<float>(selectionNumber) * DelayedOrderTime + scenarioTime;
    movementCheck();
    break;
  case moveToObjectOrder:
  case traversePathOrder:
  case patrolPathOrder:
    movementCheck();
    break;
  case jumpToPointOrder:
  case jumpToObjectOrder:
    if (!canJumpTo(this, order)) {
      ok = false;
      reply = replyCannotJump;
    }
    // Runs after the jump test and overwrites its reply: a unit that can neither jump nor move
    // answers with replyCannotMove.
    movementCheck();
    break;
  case attackObjectOrder:
    // Method 1 turns the attack into a jump. The target's position is read once, here, so the goal
    // does not follow a target that moves on. The point count is raised to at least 1 so that the
    // path includes this waypoint.
    if (order.attackParams.method == 1) {
      order.code = jumpToObjectOrder;
      order.waitOnArrival = 0;
      order.wayPath.pointFlags[0] &= ~wayPointRun;
      if (order.target != nullptr) {
        order.wayPath.points[0] = order.target->getPosition();
        if (order.wayPath.numPoints < 1)
          order.wayPath.numPoints = 1;
      }
    }
    break;
  case waitOrder:
  case escortOrder:
  case followOrder:
  case guardOrder:
  case stopOrder:
  case powerUpOrder:
  case powerDownOrder:
  case formationOrder:
  case ejectOrder:
  case attackPointOrder:
  case holdFireOrder:
  case withdrawOrder:
  case captureOrder:
  case refitOrder:
  case getFixedOrder:
  case loadIntoCarrierOrder:
  case deployZozazudidsOrder:
    break;
  default:
    // Orders come from scripts and peers too: a code the orders do not have is refused.
    std::fprintf(stderr, "Mover::handleTacticalOrder: unit %d refused order code %d\n",
                 static_cast<int>(partId), static_cast<int>(order.code));
    return 0;
  }
  // Without a pilot nobody can answer or carry out the order, so it is dropped before the reply.
  if (pilot == nullptr)
    return 0;
  // The reply goes out before the refusal returns, or a refused order would get no answer.
  if (reply != noReply)
    pilot->radioMessage(reply, 1);
  if (!ok)
    return 0;
  // The origin picks which of the pilot's orders is set; priority matters for alarm orders alone.
  switch (order.origin) {
  case playerOrigin:
    pilot->setPlayerTacOrder(order);
    break;
  case generalOrigin:
    pilot->setGeneralTacOrder(order);
    break;
  case alarmOrigin:
    pilot->setAlarmTacOrder(order, priority);
    break;
  default:
    std::fprintf(stderr, "Mover::handleTacticalOrder: unit %d refused order origin %d\n",
                 static_cast<int>(partId), static_cast<int>(order.origin));
    break;
  }
  // Accepted and refused orders both return 0, so a caller cannot tell them apart by the result.
  return 0;
}

int32_t Mover::handleEvent(ObjectEvent* event) {
  if (event == nullptr)
    return 0;
  const int32_t code = event->code;
  switch (event->kind) {
  case 0:
    // These codes are valid but have no effect here; leaving early keeps them from the fatal
    // branch below.
    if (code >= 0 && code <= 27)
      break;
    if (code == objectEventSelect) {
      setSelected(1);
      // The number from the event later staggers the start of move orders; deselecting sets it
      // back to -1, which ends the stagger.
      selectionNumber = event->data;
    } else if (code == objectEventDeselect) {
      setSelected(0);
      selectionNumber = -1;
    } else if (code == 30) {
      interfaceFlag = 1;
    } else if (code == 31) {
      interfaceFlag = 0;
    } else {
      Fatal(2, " Bad ObjectEvent GUI Code ");
    }
    break;
  case 1:
    if (code != 6 && code != 7)
      Fatal(0, " Bad ObjectEvent Message Code ");
    break;
  case 2:
    if (code < 0 || code > 8)
      Fatal(3, " Bad ObjectEvent Combat Code ");
    break;
  default: {
    char text[64];
    std::snprintf(text, sizeof text, "Mover::handleEvent->Bad ObjectEvent Type (%d)",
                  static_cast<int>(event->kind));
    Fatal(1, text);
    break;
  }
  }
  return 0;
}

void Mover::updateDamageTakenRate() {
  if (!(scenarioTime > nextDamageSampleTime))
    return;
  if (DamageRateFrequency > 0.0f) {
    // The rate is truncated before the strict comparison: 43 points over 4 seconds give 10 and no
    // alarm, 45 give 11 and raise it. The alarm carries the rate as its value, capped to fit 32
    // bits.
    const float rate = std::trunc(damageTaken / DamageRateFrequency);
    if (rate > static_cast<float>(damageRateLimit) && pilot != nullptr)
      pilot->triggerAlarm(damageRateAlarm,
                          rate < 4.0e9f ? static_cast<uint32_t>(rate) : 0xFFFFFFFFu);
    // Moves on by one period rather than to the present time, which keeps the sampling beat even.
    // After a long gap, successive calls each catch up one period.
    nextDamageSampleTime += DamageRateFrequency;
  } else {
    // Without a sampling period there is no rate: the damage is let go every frame.
    nextDamageSampleTime = scenarioTime;
  }
  // Cleared whether or not the alarm was raised, so each sample counts just the damage since the
  // one before.
  damageTaken = 0.0f;
}
