// The pilot's order slots, the hand-over of a pending order to the current slot, and the
// order operations that scripts, groups and TacticalOrder::execute call.

#include <cstdio>

#include "ai/OrderSlots.h"
#include "ai/VornRider.h"
#include "world/MovePath.h"
#include "world/Mover.h"
#include "world/MoverRules.h"
#include "world/PathSearch.h"
#include "world/ScenarioMap.h"
#include "world/TreeBuilding.h"
#include "world/WorldState.h"

namespace {

// Flags words of the order operations.
constexpr uint32_t runFlag = 0x01;
constexpr uint32_t waitOnArrivalFlag = 0x02;
constexpr uint32_t faceTargetFlag = 0x04;
constexpr uint32_t layMinesFlag = 0x08;
constexpr uint32_t pursueFlag = 0x10;
constexpr uint32_t attackDisabledFlag = 0x20;
constexpr uint32_t escapePathFlag = 0x40;

// Path request flags.
constexpr uint32_t requestToObject = 0x100;
constexpr uint32_t requestArriveFacing = 0x001;
constexpr uint32_t requestAsLeader = 0x1000;
constexpr uint32_t requestEscape = 0x2000;

// The alarm that tells the brain its move has ended, and the value of an ended order.
constexpr int32_t noMovePathAlarm = 15;
// The value -14 is carried in an unsigned word, where it becomes 4294967282; a reader has to cast
// it back to see the negative number.
constexpr uint32_t orderEndedValue = static_cast<uint32_t>(-14);

constexpr int32_t repairBayClass = 27;

// An origin outside the player-to-alarm range is recorded as alarmOrigin. The operations still
// compare the raw argument with generalOrigin, so such an order does not enter the general slot.
OrderOriginType originOf(int32_t origin) {
  return origin >= playerOrigin && origin <= alarmOrigin ? static_cast<OrderOriginType>(origin)
                                                         : alarmOrigin;
}

// A pilot without a unit (a script's spare pilot) refuses its orders.
bool noUnit(const VornRider& pilot, const char* operation) {
  if (pilot.vehicle != nullptr)
    return false;
  std::fprintf(stderr, " %s:Warrior has no Vehicle : order refused\n", operation);
  return true;
}

// The move orders start afresh, keeping the paths, the move state and its goal (and the run
// flag when asked).
void resetMoveOrders(VornRider& pilot, bool keepRun) {
  // Everything not copied below falls back to the _MoveOrders defaults. A new field that has to
  // survive a change of order must be copied here too.
  _MoveOrders fresh;
  fresh.time = scenarioTime;
  // The two path pointers are carried over because the assignment at the end would otherwise
  // overwrite the pilot's only hold on them here.
  fresh.paths[0] = pilot.moveOrders.paths[0];
  fresh.paths[1] = pilot.moveOrders.paths[1];
  fresh.moveState = pilot.moveOrders.moveState;
  fresh.moveStateGoal = pilot.moveOrders.moveStateGoal;
  if (keepRun)
    fresh.run = pilot.moveOrders.run;
  pilot.moveOrders = fresh;
}

// Setting numSteps to 0 ends a path but keeps the object for reuse. Index 0 is the path being
// walked and index 1 the one still to come, so pendingOnly starts at 1 and lets the pilot walk on.
void stopPaths(VornRider& pilot, bool pendingOnly) {
  for (int32_t i = pendingOnly ? 1 : 0; i < 2; ++i)
    if (MovePath* path = pilot.moveOrders.paths[i])
      path->numSteps = 0;
}

// Takes back a search still queued for the order being replaced. It has to run before the next
// order is started, because it would remove that order's own request as well.
void withdrawPathRequest(VornRider& pilot) {
  if (PathManager != nullptr)
    PathManager->remove(&pilot);
}

// The path request flags shared by the move operations: as the group's leader for a new
// player order to one unit or to the point unit of a group.
uint32_t leaderFlag(VornRider& pilot, int32_t unitOrder, int32_t setOrder, int32_t origin) {
  // Uses pilot.vehicle without a test further down, so callers must have passed noUnit first. An
  // order to a single unit gets the leader flag at once; a group order gives it only to the unit
  // that getPoint names.
  if (setOrder == 0 || origin != playerOrigin)
    return 0;
  if (unitOrder == 0 || pilot.vehicle->getPoint() == pilot.vehicle)
    return requestAsLeader;
  return 0;
}

// Overwrites the whole flags word of the first way point, so any other flag kept there has to be
// set after this call.
void setRun(TacticalOrder& order, uint32_t flags) {
  order.wayPath.pointFlags[0] = (flags & runFlag) != 0 ? wayPointRun : 0;
}

// Starts an order and says its radio message when it came from the player slot.
void startOrder(VornRider& pilot, TacticalOrder& order) {
  // execute may fill in the message; -1 means there is nothing to say. The source is read from the
  // pilot, so curOrderSource must already belong to this order when startOrder is called.
  int32_t message = -1;
  order.execute(&pilot, message);
  if (pilot.curOrderSource == playerSource && message != -1)
    pilot.radioMessage(message, 1);
}

// Whether the landing point of a jump is in reach and passable.
bool canLandAt(VornRider& pilot, const vector_3d& point) {
  Mover* unit = pilot.vehicle;
  // The range test holds for every unit, with a distance equal to the range still allowed. The
  // cell test below applies only to BattleVornClass units and only while a map exists. The vehicle
  // must not be null.
  if (unit->distanceFrom(point) > unit->getJumpRange(nullptr, nullptr))
    return false;
  if (unit->objectClass == BattleVornClass && GameMap != nullptr &&
      GameMap->cellPassable(point) == 0)
    return false;
  return true;
}

} // namespace

// ---- Slots.

void VornRider::setGeneralTacOrder(const TacticalOrder& order) {
  // Only stores a copy and raises the flag; nothing is carried out until takePendingOrder runs. A
  // second general order before that replaces the first.
  generalTacOrder = order;
  generalOrderPending = 1;
}

void VornRider::setPlayerTacOrder(const TacticalOrder& order) {
  // The contents stay in the slot after the order is taken, which lets clearCurTacOrder go back to
  // a player order that was interrupted.
  playerTacOrder = order;
  playerOrderPending = 1;
}

void VornRider::setAlarmTacOrder(const TacticalOrder& order, int32_t priority) {
  // A lower priority is dropped and an equal one replaces the stored alarm: with 100 stored, 99 is
  // ignored and 100 is taken. The stored priority stays until takePendingOrder or clearCurTacOrder
  // resets it to 0.
  if (priority < alarmOrderPriority)
    return;
  alarmTacOrder = order;
  alarmOrderPending = 1;
  alarmOrderPriority = priority;
}

void VornRider::setCurTacOrder(const TacticalOrder& order) {
  // Counts the new combat order in but does not count the old one out, so the caller must do that
  // first, as takePendingOrder and clearCurTacOrder do. lastTacOrder keeps its copy after the
  // current order has been emptied.
  curTacOrder = order;
  lastTacOrder = order;
  if (order.isCombatOrder())
    ++numWarriorsInCombat;
}

void VornRider::clearGroupOrder() { generalTacOrder.init(); }

int32_t VornRider::takePendingOrder() {
  // The choice depends only on the current source and the three pending flags; the steps below
  // carry it out. The answer is 1 when an order was started and 0 when none was taken.
  const PendingOrderChoice choice = choosePendingOrder(
      curOrderSource, generalOrderPending != 0, playerOrderPending != 0, alarmOrderPending != 0);
  if (choice.take == noSource) {
    // Requests that lose out are dropped as well, so they are not considered again next time.
    // Their slots keep their contents.
    generalOrderPending = playerOrderPending = alarmOrderPending = 0;
    return 0;
  }
  // Runs while curOrderSource still names the old order. It also counts a combat order out and
  // empties curTacOrder, so the combat test further down does not subtract it a second time.
  if (choice.clearCurrent)
    clearCurTacOrder(0);
  if (choice.clearGeneralSlot)
    generalTacOrder.init();
  // With the priority back at 0, a later alarm no longer has to outrank the one dropped here.
  if (choice.dropAlarm) {
    alarmOrderPriority = 0;
    alarmTacOrder.init();
  }
  curOrderSource = choice.source;
  // A local copy is started, so anything that the order operations write to the slots during
  // execute cannot change the order at hand.
  TacticalOrder order = choice.take == alarmSource    ? alarmTacOrder
                        : choice.take == playerSource ? playerTacOrder
                                                      : generalTacOrder;

  // The order leaves the pilot's state as it finds it: a move order keeps the path being
  // walked until its own path arrives.
  stopPaths(*this, order.isMoveOrder() != 0);
  resetMoveOrders(*this, true);
  // Must come before startOrder, whose order may queue a path request of its own under the same
  // pilot.
  withdrawPathRequest(*this);
  resetAttackOrders();
  // The order being replaced no longer counts as an attack.
  if (curTacOrder.isCombatOrder() && numWarriorsInCombat > 0)
    --numWarriorsInCombat;
  // While the order executes, curTacOrder still holds the previous one; code reached from execute
  // must not expect to find the new order there.
  startOrder(*this, order);
  setCurTacOrder(order);
  idleSince = -1.0f;
  // Cleared last because executing an order can call operations that store a general order and
  // raise its flag again. Cleared any earlier, the same order could be taken once more on the next
  // call.
  generalOrderPending = playerOrderPending = alarmOrderPending = 0;
  return 1;
}

void VornRider::clearCurTacOrder(int32_t resume) {
  // The code has to be tested before init wipes it. The test for a positive count keeps the number
  // of fighting pilots from dropping below zero.
  if (curTacOrder.isCombatOrder() && numWarriorsInCombat > 0)
    --numWarriorsInCombat;
  curTacOrder.init();
  clearMoveOrders();
  triggerAlarm(noMovePathAlarm, orderEndedValue);
  clearAttackOrders();
  // The end time goes to lastTacOrder because the current order has just been emptied.
  lastTacOrder.endTime = scenarioTime;

  // Starts as an empty order, which is what gets executed below when there is nothing to return
  // to.
  TacticalOrder next;
  next.init();
  bool resumed = false;
  if (resume != 0) {
    // With resume set, the pilot may return to the player or general order that the ended one
    // interrupted. With 0 this block is skipped and curOrderSource stays as it is, which suits
    // takePendingOrder, since it sets the source itself.
    const ResumeChoice choice =
        chooseResume(curOrderSource, generalOrderPending != 0, playerOrderPending != 0,
                     alarmOrderPending != 0, playerTacOrder.code != noOrder);
    // The ended slot is found through curOrderSource, so this has to happen before the source is
    // changed below. It also comes before the slot to resume is read.
    if (choice.clearEndedSlot) {
      TacticalOrder& ended = curOrderSource == alarmSource    ? alarmTacOrder
                             : curOrderSource == playerSource ? playerTacOrder
                                                              : generalTacOrder;
      ended.init();
    }
    if (choice.resetAlarmPriority)
      alarmOrderPriority = 0;
    if (choice.resume != noSource) {
      next = choice.resume == playerSource ? playerTacOrder : generalTacOrder;
      // The chosen slot may turn out to be empty. The empty order is then started but not made
      // current, so neither curTacOrder nor lastTacOrder is overwritten.
      resumed = next.code != noOrder;
    }
    curOrderSource = choice.source;
  }

  // Both paths stop here, the one being walked included, and the run flag is not kept.
  // takePendingOrder is gentler and spares the current path for a move order.
  stopPaths(*this, false);
  resetMoveOrders(*this, false);
  withdrawPathRequest(*this);
  resetAttackOrders();
  startOrder(*this, next);
  // The interrupted order is current again (its status is asked from the next frame on).
  if (resumed)
    setCurTacOrder(next);
}

// ---- Order operations.

int32_t VornRider::orderWait(int32_t unitOrder, int32_t origin, float seconds,
                             int32_t clearTarget) {
  if (noUnit(*this, "orderWait"))
    return 1;
  TacticalOrder order;
  order.init(originOf(origin), waitOrder, unitOrder);
  // delayTime is a point on the scenario clock and not a duration: a wait of 5 seconds given at
  // time 100 is stored as 105.
  order.delayTime = scenarioTime + seconds;
  clearMoveOrders();
  clearAttackOrders();
  if (clearTarget != 0)
    setLastTarget(nullptr);
  // The wait goes into the general slot for every origin; the origin itself is kept only inside
  // the order.
  setGeneralTacOrder(order);
  return order.status(this);
}

int32_t VornRider::orderStop(int32_t unitOrder, int32_t) {
  if (noUnit(*this, "orderStop"))
    return 1;
  // This order is never stored in a slot and serves only to produce the returned status. The stop
  // itself comes from clearing the move orders, the attack orders and the last target. The origin
  // argument is ignored.
  TacticalOrder order;
  order.init(playerOrigin, stopOrder, unitOrder);
  clearMoveOrders();
  clearAttackOrders();
  setLastTarget(nullptr);
  return order.status(this);
}

int32_t VornRider::orderMoveToPoint(int32_t unitOrder, int32_t setOrder, int32_t origin,
                                    vector_3d point, int32_t pathNumber, uint32_t flags) {
  if (noUnit(*this, "orderMoveToPoint"))
    return 1;
  TacticalOrder order;
  order.init(originOf(origin), moveToPointOrder, unitOrder);
  order.wayPath.points[0] = point;
  order.wayPath.numPoints = 1;
  setRun(order, flags);
  order.waitOnArrival = (flags & waitOnArrivalFlag) != 0 ? 1 : 0;
  order.layMines = (flags & layMinesFlag) != 0 ? 1 : 0;
  order.escapePath = (flags & escapePathFlag) != 0 ? 1 : 0;
  order.pathNumber = pathNumber;
  // A non-zero status ends the operation before the goal, path or attack state has been touched,
  // so the orders in progress go on unchanged.
  if (order.status(this) != 0)
    return 1;
  // Kind -1 without a place or object drops the old goal first, then kind 0 sets the new point.
  // The way path is cleared next, so that way points of an earlier traverse or patrol are not
  // followed.
  setMoveGoal(-1, nullptr, nullptr);
  setMoveGoal(0, &point, nullptr);
  setMoveWayPath(nullptr, 0);
  moveOrders.time = scenarioTime;
  moveOrders.run = (flags & runFlag) != 0 ? 1 : 0;
  // The attack operations call this with setOrder 0 to close in on a target. The attack orders
  // then survive and the move is not stored as an order of its own.
  if (setOrder != 0)
    clearAttackOrders();
  // The request word is built from bits: 0x101 for a plain move, 0x2101 with an escape path, and
  // 0x3101 when the pilot also asks as leader.
  uint32_t request = 0x101 | (order.escapePath != 0 ? requestEscape : 0);
  request |= leaderFlag(*this, unitOrder, setOrder, origin);
  requestMovePath(pathNumber, request);
  // Only a general order is stored from here; for other origins the operation changes the move
  // state and leaves the slots alone.
  if (origin == generalOrigin && setOrder != 0)
    setGeneralTacOrder(order);
  return 0;
}

int32_t VornRider::orderMoveToObject(int32_t unitOrder, int32_t setOrder, int32_t origin,
                                     GameObject* target, int32_t pathNumber, uint32_t flags) {
  if (noUnit(*this, "orderMoveToObject") || target == nullptr)
    return 1;
  TacticalOrder order;
  order.init(originOf(origin), moveToObjectOrder, unitOrder);
  order.setTarget(target);
  setRun(order, flags);
  order.faceTarget = (flags & faceTargetFlag) != 0 ? 1 : 0;
  order.layMines = (flags & layMinesFlag) != 0 ? 1 : 0;
  order.pathNumber = pathNumber;
  if (order.status(this) != 0)
    return 1;
  // The goal kind is the target's partId, and the position is the one it has now. The target
  // itself is passed along with it.
  vector_3d position = target->getPosition();
  setMoveGoal(target->partId, &position, target);
  moveOrders.run = (flags & runFlag) != 0 ? 1 : 0;
  if (setOrder != 0)
    clearAttackOrders();
  // Without faceTarget the word is 0x100 and with it 0x101, before the leader bit is added.
  uint32_t request = requestToObject | (order.faceTarget != 0 ? requestArriveFacing : 0);
  request |= leaderFlag(*this, unitOrder, setOrder, origin);
  requestMovePath(pathNumber, request);
  moveOrders.lastKnownGoalPosition = target->getPosition();
  if (origin == generalOrigin && setOrder != 0)
    setGeneralTacOrder(order);
  return 0;
}

int32_t VornRider::orderJumpToPoint(int32_t unitOrder, int32_t setOrder, int32_t origin,
                                    vector_3d point, int32_t pathNumber) {
  // Each way out of this function answers 1, so the result does not tell whether the jump was
  // accepted. The range and landing tests come before anything is changed.
  if (noUnit(*this, "orderJumpToPoint") || !canLandAt(*this, point))
    return 1;
  TacticalOrder order;
  order.init(originOf(origin), jumpToPointOrder, unitOrder);
  order.wayPath.points[0] = point;
  order.wayPath.numPoints = 1;
  order.pathNumber = pathNumber;
  // The jump is not started here. Existing orders are cleared and a general order is stored for
  // takePendingOrder; with setOrder 0 nothing changes at all.
  if (setOrder != 0 && order.status(this) == 0) {
    clearMoveOrders();
    clearAttackOrders();
    if (origin == generalOrigin)
      setGeneralTacOrder(order);
  }
  return 1;
}

int32_t VornRider::orderJumpToObject(int32_t unitOrder, int32_t setOrder, int32_t origin,
                                     GameObject* target, int32_t pathNumber) {
  if (noUnit(*this, "orderJumpToObject") || target == nullptr)
    return 1;
  // Jumping onto a unit of the pilot's own side is refused. Objects that are not units pass this
  // test whatever their alignment.
  if (isUnitClass(target->objectClass) && target->getAlignment() == vehicle->getAlignment())
    return 1;
  // The landing point is fixed now and the order's code is jumpToPointOrder, so the point in the
  // order does not follow a target that moves on.
  const vector_3d point = target->getPosition();
  if (!canLandAt(*this, point))
    return 1;
  TacticalOrder order;
  order.init(originOf(origin), jumpToPointOrder, unitOrder);
  order.wayPath.points[0] = point;
  order.wayPath.numPoints = 1;
  order.setTarget(target);
  order.pathNumber = pathNumber;
  if (setOrder != 0 && order.status(this) == 0) {
    clearMoveOrders();
    clearAttackOrders();
    if (origin == generalOrigin)
      setGeneralTacOrder(order);
  }
  return 1;
}

namespace {

int32_t followPath(VornRider& pilot, TacticalOrderCode code, int32_t unitOrder, int32_t setOrder,
                   int32_t origin, _WayPath* path, uint32_t flags) {
  // A path needs at least one way point, since the first one becomes the goal, and no more than
  // maxWayPoints. Anything else is refused before the path is copied into the order.
  if (noUnit(pilot, code == patrolPathOrder ? "orderPatrolPath" : "orderTraversePath") ||
      path == nullptr || path->numPoints < 1 || path->numPoints > maxWayPoints)
    return 1;
  TacticalOrder order;
  order.init(originOf(origin), code, unitOrder);
  order.wayPath = *path;
  order.layMines = (flags & layMinesFlag) != 0 ? 1 : 0;
  if (order.status(&pilot) != 0)
    return 1;
  // Only the first way point is set as the goal; the whole path is handed over in the next call,
  // with 1 for a patrol and 0 for a single traverse.
  pilot.setMoveGoal(0, &order.wayPath.points[0], nullptr);
  pilot.setMoveWayPath(&order.wayPath, code == patrolPathOrder ? 1 : 0);
  if (setOrder != 0)
    pilot.clearAttackOrders();
  pilot.requestMovePath(-1, 0x101);
  if (origin == generalOrigin && setOrder != 0)
    pilot.setGeneralTacOrder(order);
  return 0;
}

} // namespace

int32_t VornRider::orderTraversePath(int32_t unitOrder, int32_t setOrder, int32_t origin,
                                     _WayPath* path, uint32_t flags) {
  return followPath(*this, traversePathOrder, unitOrder, setOrder, origin, path, flags);
}

int32_t VornRider::orderPatrolPath(int32_t unitOrder, int32_t setOrder, int32_t origin,
                                   _WayPath* path) {
  // The flags are fixed at 0, so a patrol order never has layMines set.
  return followPath(*this, patrolPathOrder, unitOrder, setOrder, origin, path, 0);
}

int32_t VornRider::orderPowerUp(int32_t unitOrder, int32_t origin) {
  // Only a unit that is fully powered down can be started; one that is still powering down is
  // refused.
  if (noUnit(*this, "orderPowerUp") || vehicle->status != moverPoweredDown)
    return 1;
  TacticalOrder order;
  order.init(originOf(origin), powerUpOrder, unitOrder);
  if (order.status(this) != 0)
    return 1;
  clearMoveOrders();
  clearAttackOrders();
  if (vehicle->canPowerUp() != 0)
    vehicle->startUp();
  // A general order waits in its slot, while an alarm is stored at priority 255 and so replaces a
  // waiting alarm of 255 or less. A player order is stored in neither.
  if (origin == generalOrigin)
    setGeneralTacOrder(order);
  else if (origin == alarmOrigin)
    setAlarmTacOrder(order, 255);
  return order.status(this);
}

int32_t VornRider::orderPowerDown(int32_t unitOrder, int32_t origin) {
  // Refuses a unit that is already down or on its way down, so shutDown is not called twice for
  // one shutdown.
  if (noUnit(*this, "orderPowerDown") || vehicle->status == moverPoweredDown ||
      vehicle->status == moverPoweringDown)
    return 1;
  TacticalOrder order;
  order.init(originOf(origin), powerDownOrder, unitOrder);
  if (order.status(this) != 0)
    return 1;
  clearMoveOrders();
  clearAttackOrders();
  vehicle->shutDown();
  if (origin == generalOrigin)
    setGeneralTacOrder(order);
  return order.status(this);
}

int32_t VornRider::orderAttackObject(int32_t unitOrder, int32_t origin, GameObject* target,
                                     int32_t type, int32_t method, int32_t range, int32_t aim,
                                     uint32_t flags) {
  if (noUnit(*this, "orderAttackObject"))
    return 1;
  // A unit without weapons may still attack by method 2, but not by any other. A refusal here also
  // drops the attack orders, unlike one caused by the status test below.
  if (target == nullptr || (vehicle->numWeapons == 0 && method != 2)) {
    clearAttackOrders();
    return 1;
  }
  TacticalOrder order;
  order.init(originOf(origin), attackObjectOrder, unitOrder);
  order.setTarget(target);
  // Method 2 replaces whatever range the caller gave with -3, and both the order and the fire
  // range use that value.
  if (method == 2)
    range = -3;
  order.attackParams.type = type;
  order.attackParams.method = method;
  order.attackParams.range = range;
  order.attackParams.aimLocation = aim;
  order.attackParams.pursue = (flags & pursueFlag) != 0 ? 1 : 0;
  order.attackParams.attackDisabled = (flags & attackDisabledFlag) != 0 ? 1 : 0;
  if (order.status(this) != 0)
    return 1;
  orderUseFireRange(range);
  // The pursuit is a move with setOrder 0, so it neither clears the attack orders nor takes the
  // general slot. The caller's run and mine flags pass through, and facing the target is added.
  // Without pursuit, the earlier move orders are cleared.
  if ((flags & pursueFlag) != 0)
    orderMoveToObject(unitOrder, 0, origin, target, -1, flags | faceTargetFlag);
  else
    clearMoveOrders();
  attackOrders.type = type;
  setAttackTarget(target);
  attackOrders.aimLocation = aim;
  attackOrders.pursue = order.attackParams.pursue;
  setLastTarget(target, order.attackParams.attackDisabled);
  if (origin == generalOrigin)
    setGeneralTacOrder(order);
  return 0;
}

int32_t VornRider::orderAttackPoint(int32_t unitOrder, int32_t origin, vector_3d point,
                                    int32_t type, int32_t method, int32_t range, uint32_t flags) {
  if (noUnit(*this, "orderAttackPoint"))
    return 1;
  TacticalOrder order;
  order.init(originOf(origin), attackPointOrder, unitOrder);
  order.attackParams.type = type;
  order.attackParams.method = method;
  order.attackParams.range = range;
  order.attackParams.pursue = (flags & pursueFlag) != 0 ? 1 : 0;
  order.attackParams.targetPoint = point;
  if (order.status(this) != 0)
    return 1;
  orderUseFireRange(range);
  if ((flags & pursueFlag) != 0)
    orderMoveToPoint(unitOrder, 0, origin, point, -1, flags);
  else
    clearMoveOrders();
  attackOrders.type = type;
  // The object target is dropped before the point is set, so the attack is aimed at the ground
  // position alone. For the same reason no aim location or last target is kept.
  setAttackTarget(nullptr);
  setAttackTargetPoint(point);
  attackOrders.aimLocation = -1;
  attackOrders.pursue = order.attackParams.pursue;
  setLastTarget(nullptr);
  if (origin == generalOrigin)
    setGeneralTacOrder(order);
  return 0;
}

int32_t VornRider::orderWithdraw(int32_t unitOrder, int32_t origin, vector_3d location) {
  if (noUnit(*this, "orderWithdraw"))
    return 1;
  // calcWithdrawGoal works on this copy, which it takes by reference, so the order stored below
  // still holds the location the caller asked for.
  vector_3d goal = location;
  calcWithdrawGoal(goal, 1000.0f);
  // With setOrder 1 a general move may store itself in the general slot. The withdraw order is
  // built and stored afterwards, so it replaces that move.
  const int32_t result = orderMoveToPoint(unitOrder, 1, origin, goal, -1, runFlag);
  vehicle->withdrawing = 1;
  TacticalOrder order;
  order.init(originOf(origin), withdrawOrder, unitOrder);
  order.wayPath.points[0] = location;
  order.wayPath.numPoints = 1;
  if (origin == generalOrigin)
    setGeneralTacOrder(order);
  curTacOrder.code = withdrawOrder;
  return result;
}

int32_t VornRider::orderEject(int32_t unitOrder, int32_t, int32_t origin) {
  if (noUnit(*this, "orderEject"))
    return 1;
  // The ejection happens at once. The order stored below only records it for a general origin, and
  // the answer is 1 in either case.
  vehicle->handleEjection();
  if (origin == generalOrigin) {
    TacticalOrder order;
    order.init(generalOrigin, ejectOrder, unitOrder);
    setGeneralTacOrder(order);
  }
  return 1;
}

namespace {

// The order of the multi-step operations (refit, repair bay, load, capture): the pilot goes
// to its target and the order's status does the rest.
int32_t keepTargetOrder(VornRider& pilot, TacticalOrderCode code, int32_t origin,
                        GameObject* target, uint32_t flags) {
  TacticalOrder order;
  order.init(originOf(origin), code, 0);
  order.setTarget(target);
  order.faceTarget = 1;
  setRun(order, flags);
  order.pathNumber = -1;
  // No goal is set and no path requested here. A general order waits for takePendingOrder, and for
  // other origins the answer is 0 with the slots unchanged.
  if (origin == generalOrigin)
    pilot.setGeneralTacOrder(order);
  return 0;
}

// The kind of repair bay an object is (walking machines 1, ground vehicles 0), -1 for none.
int32_t repairBayKind(GameObject* target) {
  // The class is tested before the cast, and a failed cast gives null, so a missing target and an
  // unsuitable object both end up as -1.
  auto* bay = target != nullptr && target->objectClass == TreeBuildingClass
                  ? dynamic_cast<TreeBuilding*>(target)
                  : nullptr;
  return bay != nullptr ? bay->bayKind() : -1;
}

// Carriers and their passengers come with the ground vehicles and infantry: until those
// exist no object serves as one, and this answers "none".
bool carriesInfantry(GameObject*) { return false; }

} // namespace

int32_t VornRider::orderRefit(int32_t origin, GameObject* target, uint32_t flags) {
  if (noUnit(*this, "orderRefit") || target == nullptr || target->objectClass != BattleVornClass)
    return 1;
  return keepTargetOrder(*this, refitOrder, origin, target, flags);
}

int32_t VornRider::orderGetFixed(int32_t origin, GameObject* target, uint32_t flags) {
  if (noUnit(*this, "orderGetFixed") || target == nullptr)
    return 1;
  // The target qualifies by its class or by having refit points left, so a repair bay passes this
  // test even with none.
  if (target->objectClass != repairBayClass && target->getRefitPoints() <= 0.0f)
    return 1;
  const int32_t kind = repairBayKind(target);
  // A BattleVornClass unit needs a bay of kind 1 and a GroundVehicleClass unit one of kind 0. Kind
  // -1 fails for both, while units of other classes are not held to a kind.
  if ((vehicle->objectClass == BattleVornClass && kind != 1) ||
      (vehicle->objectClass == GroundVehicleClass && kind != 0))
    return 1;
  return keepTargetOrder(*this, getFixedOrder, origin, target, flags);
}

int32_t VornRider::orderLoadIntoCarrier(int32_t origin, GameObject* carrier, uint32_t flags) {
  if (noUnit(*this, "orderLoadIntoCarrier") || vehicle->objectClass != ZozazudidClass ||
      carrier == nullptr || carrier->objectClass != GroundVehicleClass || !carriesInfantry(carrier))
    return 1;
  return keepTargetOrder(*this, loadIntoCarrierOrder, origin, carrier, flags);
}

int32_t VornRider::orderDeployZozazudids(int32_t origin, uint32_t flags) {
  if (noUnit(*this, "orderDeployZozazudids") || vehicle->objectClass != GroundVehicleClass ||
      !carriesInfantry(vehicle))
    return 1;
  TacticalOrder order;
  order.init(originOf(origin), deployZozazudidsOrder, 0);
  setRun(order, flags);
  if (origin == generalOrigin)
    setGeneralTacOrder(order);
  return 0;
}

int32_t VornRider::orderCapture(int32_t origin, GameObject* target, uint32_t flags) {
  // The target must be capturable, must not already belong to the pilot's side, and must have no
  // blocker against that side.
  if (noUnit(*this, "orderCapture") || target == nullptr || target->isCaptureable() == 0 ||
      target->getAlignment() == alignment || target->getCaptureBlocker(alignment) != nullptr)
    return 1;
  return keepTargetOrder(*this, captureOrder, origin, target, flags);
}

// ---- Small operations.

int32_t VornRider::orderUseFireRange(int32_t range) {
  // The unit turns the range code into the distance kept in fireRange. Without a unit the old
  // distance stays, and the answer is 1 all the same.
  if (vehicle != nullptr)
    fireRange = vehicle->getFireRange(range);
  return 1;
}

int32_t VornRider::orderUseFireOdds(int32_t index) {
  // The count is taken from the table itself, so entries can be added without touching the check.
  // A bad index answers 0 and leaves fireOdds as it was.
  constexpr int32_t entries =
      static_cast<int32_t>(sizeof(FireOddsTable) / sizeof(FireOddsTable[0]));
  if (index < 0 || index >= entries)
    return 0;
  fireOdds = FireOddsTable[index];
  return 1;
}

void VornRider::setMoveSpeedType(int32_t type) { moveOrders.speedType = type; }

void VornRider::setMoveSpeedVelocity(float speed) {
  moveOrders.speed = speed;
  if (vehicle == nullptr)
    return;
  // calcSpriteSpeed writes its results into these wider locals, because the fields hold only a
  // byte. They are clamped before being stored: 300 becomes 255, where a bare cast would give 44,
  // and -5 becomes 0.
  int32_t state = moveOrders.speedState;
  int32_t throttle = moveOrders.throttle;
  vehicle->calcSpriteSpeed(speed, 0, state, throttle);
  moveOrders.speedState = static_cast<uint8_t>(state < 0 ? 0 : state > 255 ? 255 : state);
  moveOrders.throttle = static_cast<uint8_t>(throttle < 0 ? 0 : throttle > 255 ? 255 : throttle);
}

int32_t VornRider::orderUseSpeed(float speed) {
  setMoveSpeedVelocity(speed);
  return 1;
}

void VornRider::debugOrders(void (*print)(const char* line)) {
  auto emit = [this, print](const char* text) {
    if (print != nullptr)
      print(text);
    else
      debugPrint(text, 0);
  };
  // Indexed by order code, from None at 0 to Withdraw at 19, so the texts must stay in step with
  // the codes. An empty text marks a code that has its own case below or is printed as unknown.
  static const char* const names[] = {
      "None",        "Wait",   "",       "",      "",          "",         "Traverse Path",
      "Patrol Path", "Escort", "Follow", "Guard", "Stop",      "Power Up", "Power Down",
      "Formation",   "Eject",  "",       "",      "Hold Fire", "Withdraw"};
  char line[160];
  const vector_3d& point = curTacOrder.wayPath.points[0];
  // A target that can no longer be found is printed as object 0.
  const int32_t targetPart = curTacOrder.getTarget() != nullptr ? curTacOrder.targetPartId : 0;
  switch (curTacOrder.code) {
  case moveToPointOrder:
  case jumpToPointOrder:
    std::snprintf(line, sizeof(line), "CURRENT ORDERS: %s to (%.2f, %.2f, %.2f)",
                  curTacOrder.code == moveToPointOrder ? "Move" : "Jump",
                  static_cast<double>(point.x), static_cast<double>(point.y),
                  static_cast<double>(point.z));
    break;
  case moveToObjectOrder:
    std::snprintf(line, sizeof(line), "CURRENT ORDERS: Move To Object %d", targetPart);
    break;
  case jumpToObjectOrder:
    std::snprintf(line, sizeof(line), "CURRENT ORDERS: Jump To Object %d", targetPart);
    break;
  case attackObjectOrder:
    std::snprintf(line, sizeof(line), "CURRENT ORDERS: Attack Object %d", targetPart);
    break;
  default:
    if (curTacOrder.code >= 0 && curTacOrder.code <= withdrawOrder &&
        names[curTacOrder.code][0] != '\0')
      std::snprintf(line, sizeof(line), "CURRENT ORDERS: %s", names[curTacOrder.code]);
    else
      std::snprintf(line, sizeof(line), "CURRENT ORDERS: Unknown Tac Order Type");
    break;
  }
  emit(line);
  // This is the pilot's last target, which is kept apart from the order's target and can differ
  // from the one printed above.
  GameObject* target = getLastTarget();
  std::snprintf(line, sizeof(line), "     CURRENT TARGET: Object %d",
                target != nullptr ? target->partId : 0);
  emit(line);
}
