/*
 * Keeps a fixed-size roster of movers, with the live entries packed at the front, and passes
 * group-wide orders and alarms on to them. Membership is recorded on both sides: the list here and
 * a link set on the mover through sides::setGroupOf, so changes to one normally need the other.
 * One member may be the point, which is marked separately. Most orders go through eachPilot to the
 * members' pilots, while handleTacticalOrder hands a prepared order to the movers themselves. The
 * group does not own its movers and never deletes them.
 */
#include "world/MoverGroup.h"

#include "core/Failure.h"
#include "world/GameObject.h"
#include "world/Mover.h"
#include "world/SidesUnits.h"
#include "world/TacticalOrder.h"

// Resets the fields only. Movers still listed would keep their link to this group, so a group in
// use is emptied with disband.
void MoverGroup::init() {
  id = -1;
  count = 0;
  for (Mover*& member : movers)
    member = nullptr;
  point = nullptr;
  disbandOnNoPoint = 0;
}

// The mover must be non-null and not yet listed, as neither is tested here. Returns 0 when the
// group is full.
int32_t MoverGroup::add(Mover* mover) {
  if (count >= maxGroupMovers) {
    Fatal(static_cast<uint32_t>(count), " MoverGroup.add: Group too big ");
    return 0;
  }
  movers[count++] = mover;
  sides::setGroupOf(mover, this);
  return 1;
}

int32_t MoverGroup::remove(Mover* mover) {
  // Removing the point breaks up the whole group. Without the null test, remove(nullptr) would do
  // the same whenever no point is set.
  if (mover != nullptr && mover == point) {
    disband();
    return 1;
  }
  for (int32_t i = 0; i < count; ++i) {
    if (movers[i] != mover)
      continue;
    sides::setGroupOf(mover, nullptr);
    // The last member fills the gap, so order is not kept: taking B from A, B, C, D leaves A, D,
    // C.
    movers[i] = movers[--count];
    movers[count] = nullptr;
    return 1;
  }
  return 0;
}

// Clears the links so that no remaining member points at a dead group.
MoverGroup::~MoverGroup() {
  for (int32_t i = 0; i < count; ++i)
    sides::setGroupOf(movers[i], nullptr);
}

// Unlike remove, this makes no call on the mover, so its own link and point mark stay as they
// were, and losing the point does not disband the group.
void MoverGroup::forget(Mover* mover) {
  if (mover == nullptr)
    return;
  if (point == mover)
    point = nullptr;
  for (int32_t i = 0; i < count; ++i)
    if (movers[i] == mover) {
      movers[i] = movers[--count];
      movers[count] = nullptr;
      return;
    }
}

int32_t MoverGroup::isMember(Mover* mover) {
  for (int32_t i = 0; i < count; ++i)
    if (movers[i] == mover)
      return 1;
  return 0;
}

void MoverGroup::disband() {
  for (int32_t i = 0; i < count; ++i) {
    sides::setGroupOf(movers[i], nullptr);
    movers[i] = nullptr;
  }
  if (point != nullptr)
    sides::markPoint(point, 0);
  point = nullptr;
  count = 0;
}

// Null clears the point and a non-member is ignored. The result is 0 in each case, so it does not
// tell whether the point changed.
int32_t MoverGroup::setPoint(Mover* mover) {
  if (mover == nullptr) {
    if (point != nullptr)
      sides::markPoint(point, 0);
    point = nullptr;
    return 0;
  }
  if (isMember(mover) == 0)
    return 0;
  // Unmarking comes before marking, so choosing the current point again still leaves it marked.
  if (point != nullptr)
    sides::markPoint(point, 0);
  point = mover;
  sides::markPoint(point, 1);
  return 0;
}

int32_t MoverGroup::getMovers(Mover** out) {
  for (int32_t i = 0; i < count; ++i)
    out[i] = movers[i];
  return count;
}

Mover* MoverGroup::selectPoint(int32_t skipCurrent) {
  for (int32_t i = 0; i < count; ++i) {
    Mover* candidate = movers[i];
    if (skipCurrent != 0 && candidate == point)
      continue;
    Pilot* pilot = sides::pilotOf(candidate);
    if (pilot != nullptr && sides::woundsOf(pilot) < 6.0f) {
      setPoint(candidate);
      return candidate;
    }
  }
  setPoint(nullptr);
  return nullptr;
}

Pilot* MoverGroup::getPointPilot() { return point != nullptr ? sides::pilotOf(point) : nullptr; }

// Adds to the caller's counters without clearing them; the array needs at least nine entries. The
// first matching test wins, so each member is counted at most once, and a status outside 0 to 5 is
// not counted.
void MoverGroup::statusCount(int32_t* counters) {
  for (int32_t i = 0; i < count; ++i) {
    GameObject* object = sides::objectOf(movers[i]);
    if (object == nullptr || object->getExists() == 0)
      ++counters[8];
    else if (object->getAwake() == 0)
      ++counters[7];
    else if (Pilot* pilot = sides::pilotOf(movers[i]);
             pilot != nullptr && sides::pilotStatusOf(pilot) == 2)
      ++counters[6];
    else if (object->status >= 0 && object->status <= 5)
      ++counters[object->status];
  }
}

void MoverGroup::addToGUI(int32_t flag) {
  for (int32_t i = 0; i < count; ++i)
    sides::addToInterface(movers[i], id, flag);
}

int32_t MoverGroup::calcJumpGoals(vector_3d goal, vector_3d* out, GameObject* leaveOut) {
  return CalcJumpGoals(goal, count, out, leaveOut);
}

namespace {

// Runs one pilot order call over the members: the result of the last pilot that took it.
template <typename Call>
int32_t eachPilot(Mover* const* movers, int32_t count, const char* nullText, Call call) {
  // Stays 0 when the group is empty or no member has a pilot.
  int32_t result = 0;
  for (int32_t i = 0; i < count; ++i) {
    Assert(movers[i] != nullptr, static_cast<uint32_t>(-1), nullText);
    if (movers[i] == nullptr)
      continue;
    if (Pilot* pilot = sides::pilotOf(movers[i]))
      result = call(pilot);
  }
  return result;
}

} // namespace

int32_t MoverGroup::orderMoveToPoint(int32_t setOrder, int32_t origin, vector_3d where,
                                     uint32_t params) {
  return eachPilot(movers, count, " MoverGroup.orderMoveToPoint: NULL mover ", [&](Pilot* pilot) {
    return sides::pilotOrderMoveToPoint(pilot, setOrder, origin, where, params);
  });
}

int32_t MoverGroup::orderMoveToObject(int32_t setOrder, int32_t origin, GameObject* target,
                                      uint32_t params) {
  return eachPilot(movers, count, " MoverGroup.orderMoveToObject: NULL mover ", [&](Pilot* pilot) {
    return sides::pilotOrderMoveToObject(pilot, setOrder, origin, target, params);
  });
}

int32_t MoverGroup::orderTraversePath(int32_t origin, _WayPath* path, uint32_t params) {
  return eachPilot(movers, count, " MoverGroup.orderTraversePath: NULL mover ", [&](Pilot* pilot) {
    return sides::pilotOrderTraversePath(pilot, origin, path, params);
  });
}

int32_t MoverGroup::orderPatrolPath(int32_t origin, _WayPath* path) {
  return eachPilot(movers, count, " MoverGroup.orderPatrolPath: NULL mover ",
                   [&](Pilot* pilot) { return sides::pilotOrderPatrolPath(pilot, origin, path); });
}

int32_t MoverGroup::orderPowerDown(int32_t origin) {
  return eachPilot(movers, count, " MoverGroup.orderPowerDown: NULL mover ",
                   [&](Pilot* pilot) { return sides::pilotOrderPower(pilot, 0, origin); });
}

int32_t MoverGroup::orderPowerUp(int32_t origin) {
  return eachPilot(movers, count, " MoverGroup.orderPowerUp: NULL mover ",
                   [&](Pilot* pilot) { return sides::pilotOrderPower(pilot, 1, origin); });
}

int32_t MoverGroup::orderAttackObject(int32_t origin, GameObject* target, int32_t kind,
                                      int32_t method, int32_t range, int32_t aim, uint32_t params) {
  return eachPilot(movers, count, " MoverGroup.orderAttackObject: NULL mover ", [&](Pilot* pilot) {
    return sides::pilotOrderAttackObject(pilot, origin, target, kind, method, range, aim, params);
  });
}

int32_t MoverGroup::orderWithdraw(int32_t origin, vector_3d where) {
  return eachPilot(movers, count, " MoverGroup.orderWithdraw: NULL mover ",
                   [&](Pilot* pilot) { return sides::pilotOrderWithdraw(pilot, origin, where); });
}

int32_t MoverGroup::orderEject(int32_t origin) {
  return eachPilot(movers, count, nullptr,
                   [&](Pilot* pilot) { return sides::pilotOrderEject(pilot, origin); });
}

// When goals is given for a jump order it must hold an entry for each member slot. Returns the
// last ordered member's result.
int32_t MoverGroup::handleTacticalOrder(const TacticalOrder& given, int32_t priority,
                                        const vector_3d* goals) {
  TacticalOrder order = given;
  GameObject* target = order.getTarget();
  const bool landings = goals != nullptr && order.code == jumpToPointOrder;
  // The landing point is written to slot 0, so the path must count at least one point.
  if (landings && order.wayPath.numPoints < 1)
    order.wayPath.numPoints = 1;
  int32_t result = 0;
  for (int32_t i = 0; i < count; ++i) {
    Mover* member = movers[i];
    Assert(member != nullptr, static_cast<uint32_t>(-1),
           " MoverGroup.handleTacticalOrder: NULL mover ");
    // A member is not ordered against itself. Its goal goes unused: if slot 1 is the target, slot
    // 2 still takes goals[2].
    if (member == nullptr || static_cast<GameObject*>(member) == target)
      continue;
    if (landings)
      order.setWayPoint(0, goals[i]);
    result = member->handleTacticalOrder(order, priority);
  }
  return result;
}

void MoverGroup::triggerAlarm(int32_t alarm, uint32_t value) {
  for (int32_t i = 0; i < count; ++i)
    if (Pilot* pilot = sides::pilotOf(movers[i]))
      sides::triggerAlarm(pilot, alarm, value);
}

// The part id is not compared with the members, so a mate still listed gets the alarm about itself
// too.
void MoverGroup::handleMateDestroyed(uint32_t partId) { triggerAlarm(3, partId); }

void MoverGroup::handleMateFiredWeapon(uint32_t partId) { triggerAlarm(13, partId); }

void MoverGroup::handleMateCrippled(uint32_t partId) { triggerAlarm(4, partId); }
