// The order routines: each turns its arguments into one order of the current pilot or, in
// unit-order mode, of the pilot's whole lance. Every script order has the origin the engine
// keeps for script orders (TacOrderOrigin, general). Without a lance to order the result is
// -1, without a pilot -2.

#include "ai/QelGameRoutines.h"
#include "ai/QelScriptIds.h"
#include "ai/VornRider.h"
#include "qel/QelContext.h"
#include "qel/QelRun.h"
#include "world/MoverGroup.h"

using namespace qelids;

namespace {

// The current pilot through the battlefield's view of it.
Pilot* currentPilot() { return CurWarrior; }

constexpr int32_t noGroup = -1;
constexpr int32_t noPilot = -2;
// The attack order's flag for an aimed shot.
constexpr uint32_t aimedShotFlag = 16;

void orderMoveTo(const QelRunArgs& args, StackItem& result) {
  const vector_3d goal(args.getReal(0, 0), args.getReal(0, 1), args.getReal(0, 2));
  const int32_t run = args.integer(1);
  if (IsUnitOrder != 0)
    result.integer =
        CurGroup != nullptr ? CurGroup->orderMoveToPoint(1, TacOrderOrigin, goal, run) : noGroup;
  else
    result.integer = currentPilot() != nullptr
                         ? currentPilot()->orderMoveToPoint(0, 1, TacOrderOrigin, goal, -1, run)
                         : noPilot;
}

int32_t moveToObject(GameObject* target, int32_t run) {
  if (IsUnitOrder != 0)
    return CurGroup != nullptr ? CurGroup->orderMoveToObject(1, TacOrderOrigin, target, 1)
                               : noGroup;
  return currentPilot() != nullptr
             ? currentPilot()->orderMoveToObject(0, 1, TacOrderOrigin, target, -1, run)
             : noPilot;
}

void orderMoveToObject(const QelRunArgs& args, StackItem& result) {
  const int32_t id = args.integer(0);
  GameObject* target = isListId(id) ? nullptr : single(id);
  // No object to go to: no order.
  result.integer = target != nullptr ? moveToObject(target, args.integer(1)) : 1;
}

void orderMoveToContact(const QelRunArgs& args, StackItem& result) {
  result.integer = CurContact != nullptr ? moveToObject(CurContact, args.integer(0)) : -1;
}

template <bool Up> void orderPower(const QelRunArgs&, StackItem& result) {
  if (IsUnitOrder != 0) {
    if (CurGroup == nullptr)
      result.integer = noGroup;
    else
      result.integer =
          Up ? CurGroup->orderPowerUp(TacOrderOrigin) : CurGroup->orderPowerDown(TacOrderOrigin);
    return;
  }
  if (currentPilot() == nullptr)
    result.integer = noPilot;
  else
    result.integer = Up ? currentPilot()->orderPowerUp(0, TacOrderOrigin)
                        : currentPilot()->orderPowerDown(0, TacOrderOrigin);
}

int32_t attackByPilot(GameObject* target, const QelRunArgs& args, int32_t first) {
  const uint32_t flags = args.integer(first + 3) != 0 ? aimedShotFlag : 0;
  return currentPilot() != nullptr
             ? currentPilot()->orderAttackObject(0, TacOrderOrigin, target, args.integer(first),
                                                 args.integer(first + 1), args.integer(first + 2),
                                                 -1, flags)
             : noPilot;
}

void orderAttackObject(const QelRunArgs& args, StackItem& result) {
  const int32_t id = args.integer(0);
  if (isListId(id)) {
    result.integer = 1;
    return;
  }
  // 0 or an unknown id gives an attack order without a target object.
  GameObject* target = byPart(id);
  if (IsUnitOrder == 0) {
    result.integer = attackByPilot(target, args, 1);
    return;
  }
  const uint32_t flags = args.integer(4) != 0 ? aimedShotFlag : 0;
  result.integer = CurGroup != nullptr
                       ? CurGroup->orderAttackObject(TacOrderOrigin, target, args.integer(1),
                                                     args.integer(2), args.integer(3), -1, flags)
                       : noGroup;
}

void orderAttackContact(const QelRunArgs& args, StackItem& result) {
  result.integer = CurContact != nullptr ? attackByPilot(CurContact, args, 0) : -2;
}

void orderWithdraw(const QelRunArgs&, StackItem& result) {
  const vector_3d nowhere(0.0f, 0.0f, 0.0f);
  if (IsUnitOrder != 0) {
    if (CurGroup == nullptr) {
      result.integer = noGroup;
      return;
    }
    CurGroup->orderWithdraw(TacOrderOrigin, nowhere);
  } else {
    if (currentPilot() == nullptr) {
      result.integer = noPilot;
      return;
    }
    currentPilot()->orderWithdraw(0, TacOrderOrigin, nowhere);
  }
  result.integer = 0;
}

} // namespace

void installQelOrderRoutines() {
  setQelRunFunction(84, orderMoveTo);
  setQelRunFunction(85, orderMoveToObject);
  setQelRunFunction(86, orderMoveToContact);
  setQelRunFunction(89, orderPower<true>);
  setQelRunFunction(90, orderPower<false>);
  setQelRunFunction(91, orderAttackObject);
  setQelRunFunction(92, orderAttackContact);
  setQelRunFunction(97, orderWithdraw);
}
