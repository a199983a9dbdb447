// Sending one order over the parser's subjects: to the server as one message in a network
// client, else to each unit and lance here, jumps spread over landing points, and a sorted
// order starting the unit nearest the goal first.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>

#include "core/Failure.h"
#include "mission/InterfaceObject.h"
#include "mission/MissionHooks.h"
#include "mission/Parser.h"
#include "world/GameObject.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/SidesUnits.h"

namespace {

constexpr int32_t orderSentSound = 15;
constexpr int32_t orderDoneSound = 17;

// The distance of a unit that is gone (or whose distance is no number): sorts last.
constexpr float farthest = 3.4e38f;

// One landing point per jumper: 12 units and 4 lances of 12.
constexpr int32_t maxJumpers = maxSelectedUnits + maxSelectedLances * maxGroupMovers;

bool isJumpAttack(const TacticalOrder& order) {
  return order.code == attackObjectOrder && order.attackParams.method == 1;
}

void setFirstWayPoint(TacticalOrder& order, const vector_3d& point) {
  order.setWayPoint(0, point);
  if (order.wayPath.numPoints < 1)
    order.wayPath.numPoints = 1;
}

// A jump attack becomes a jump to the target, and a jump to an object a jump to the point it
// stands on (the object stays the order's target).
void convertJump(TacticalOrder& order, GameObject* target) {
  if (isJumpAttack(order)) {
    order.code = jumpToObjectOrder;
    order.waitOnArrival = 0;
    order.wayPath.pointFlags[0] &= ~wayPointRun;
    if (target != nullptr)
      setFirstWayPoint(order, target->getPosition());
  }
  if (order.code == jumpToObjectOrder && target != nullptr) {
    order.code = jumpToPointOrder;
    setFirstWayPoint(order, target->getPosition());
  }
}

struct MoverDistance {
  Mover* mover;
  float distance;
};

} // namespace

int32_t Parser::SendTacOrder(TacticalOrder order, int32_t sortFlag) {
  if (numUnits == 0 && numLances == 0)
    return 0;
  GameObject* target = order.getTarget();
  // A jump to an object needs the object to land by: without it nothing is sent.
  if ((order.code == jumpToObjectOrder || isJumpAttack(order)) && target == nullptr) {
    std::fprintf(stderr, "Parser: a jump to an object without a target is not sent\n");
    return 0;
  }
  interfaceSound(orderSentSound);
  if (movePath != nullptr) {
    if (order.initWayPath(movePath) != 0)
      std::fprintf(stderr, "Parser: the move path is too long; the order goes without it\n");
    ClearMovePath();
  }

  if (interfaceMultiplayerClient()) {
    // The server spreads the order; the answer reaches the pilots from there.
    if (missionHooks.sendPlayerOrder != nullptr)
      missionHooks.sendPlayerOrder(0, order, sortFlag, numUnits, unitIds, numLances, lanceList);
  } else {
    Mover* movers[maxSelectedUnits] = {};
    for (int32_t i = 0; i < numUnits; ++i)
      movers[i] = sides::asMover(sides::moverFromPartId(unitIds[i]));
    DeliverTacOrder(order, sortFlag, numUnits, movers, numLances, lanceList);
  }

  interfaceSound(orderDoneSound);
  if (theInterface != nullptr && theInterface->oneShot != 0) {
    theInterface->mode = modeNone;
    theInterface->oneShot = 0;
  }
  return -1;
}

void DeliverTacOrder(TacticalOrder order, int32_t sortFlag, int32_t numUnits, Mover** movers,
                     int32_t numLances, MoverGroup* const* lances) {
  numUnits = std::clamp(numUnits, 0, maxSelectedUnits);
  numLances = std::clamp(numLances, 0, maxSelectedLances);
  GameObject* target = order.getTarget();
  const vector_3d firstWayPoint = order.getWayPoint(0);
  // The sort leaves each unit's place in its delay index, which a move to a point reads.
  if (sortFlag != 0)
    SortMoverList(numUnits, movers, firstWayPoint);

  convertJump(order, target);
  const bool jump = order.code == jumpToPointOrder;
  vector_3d goals[maxJumpers];
  if (jump) {
    // Each jumper's landing point is its one way point.
    if (order.wayPath.numPoints < 1)
      order.wayPath.numPoints = 1;
    int32_t jumpers = numUnits;
    for (int32_t i = 0; i < numLances; ++i)
      if (lances[i] != nullptr)
        jumpers += lances[i]->count;
    CalcJumpGoals(order.getWayPoint(0), jumpers, goals, order.getJumpTarget());
  }

  for (int32_t i = 0; i < numUnits; ++i) {
    Mover* unit = movers[i];
    if (unit == nullptr || static_cast<GameObject*>(unit) == target)
      continue;
    if (jump)
      order.setWayPoint(0, goals[i]);
    unit->handleTacticalOrder(order, 1);
  }
  order.setWayPoint(0, firstWayPoint);

  // The lances' landing points follow the units'.
  int32_t nextGoal = numUnits;
  for (int32_t i = 0; i < numLances; ++i) {
    MoverGroup* lance = lances[i];
    if (lance == nullptr)
      continue;
    if (lance->count == 1) {
      Mover* member = lance->movers[0];
      if (member != nullptr && static_cast<GameObject*>(member) != target) {
        TacticalOrder own = order;
        if (jump)
          own.setWayPoint(0, goals[nextGoal]);
        member->handleTacticalOrder(own, 1);
      }
    } else if (lance->count > 1) {
      lance->handleTacticalOrder(order, 1, jump ? &goals[nextGoal] : nullptr);
    }
    nextGoal += lance->count;
  }
}

void SortMoverList(int32_t count, Mover** movers, const vector_3d& point) {
  if (count <= 0 || movers == nullptr)
    return;
  std::unique_ptr<MoverDistance[]> list(new (std::nothrow) MoverDistance[count]);
  Assert(list != nullptr, 0, " Parser.SendTacOrder: NULL distanceList ");
  if (list == nullptr)
    return;
  for (int32_t i = 0; i < count; ++i) {
    Mover* mover = movers[i];
    float distance = farthest;
    if (mover != nullptr) {
      distance = (mover->getPosition() - point).magnitude();
      if (!(distance <= farthest))
        distance = farthest;
    }
    list[i] = MoverDistance{mover, distance};
  }
  // Stable: units at the same distance keep the order in which they were listed.
  std::stable_sort(list.get(), list.get() + count,
                   [](const MoverDistance& a, const MoverDistance& b) {
                     return CompareDistance(a.distance, b.distance) < 0;
                   });
  for (int32_t place = 0; place < count; ++place)
    if (list[place].mover != nullptr)
      list[place].mover->selectionNumber = place;
}

int32_t CompareDistance(float a, float b) {
  if (a < b)
    return -1;
  if (a > b)
    return 1;
  return 0;
}
