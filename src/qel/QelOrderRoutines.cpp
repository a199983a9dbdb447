// The order routines: each turns its arguments into one order of the current pilot or, in
// unit-order mode, of the pilot's whole lance. Every order takes the origin the engine keeps for
// script orders (TacOrderOrigin, general). Without a lance to order the result is -1, without a
// pilot -2.

#include <cmath>

#include "core/Failure.h"
#include "qel/QelClampToInteger.h"
#include "qel/QelContext.h"
#include "qel/QelFacets.h"
#include "qel/QelGetFixed.h"
#include "qel/QelIds.h"
#include "qel/QelObjectClasses.h"
#include "qel/QelRoutineFamilies.h"

using namespace qelids;

namespace {

constexpr int32_t noGroup = -1;
constexpr int32_t noPilot = -2;
// What the pilot's order operations take for "no path" and "no aimed location".
constexpr int32_t noPath = -1;
constexpr int32_t noAim = -1;
// The attack order's flag for an aimed shot.
constexpr uint32_t aimedShotFlag = 16;

bool unitOrder() { return IsUnitOrder != 0; }

void setOrderMode(const QelRunArgs&, StackItem& result) {
  result.integer = unitOrder() ? 1 : 0;
  IsUnitOrder = 0;
}

void orderWait(const QelRunArgs& args, StackItem& result) {
  if (unitOrder())
    Fatal(0, " Team orderwait needs support ");
  if (CurWarrior == nullptr) {
    result.integer = noPilot;
    return;
  }
  // Whole seconds, halves to even (the default rounding mode).
  const int32_t seconds = clampToInteger(std::nearbyint(static_cast<double>(args.real(0))));
  result.integer = qelOrders().pilotWait(CurWarrior, 0, TacOrderOrigin, static_cast<float>(seconds),
                                         args.integer(1));
}

void orderMoveTo(const QelRunArgs& args, StackItem& result) {
  const vector_3d goal(args.getReal(0, 0), args.getReal(0, 1), args.getReal(0, 2));
  const auto run = static_cast<uint32_t>(args.integer(1));
  QelOrders& orders = qelOrders();
  if (unitOrder())
    result.integer = CurGroup != nullptr
                         ? orders.groupMoveToPoint(CurGroup, 1, TacOrderOrigin, goal, run)
                         : noGroup;
  else
    result.integer =
        CurWarrior != nullptr
            ? orders.pilotMoveToPoint(CurWarrior, 0, 1, TacOrderOrigin, goal, noPath, run)
            : noPilot;
}

// A lance always runs to an object.
int32_t moveToObject(GameObject* target, int32_t run) {
  QelOrders& orders = qelOrders();
  if (unitOrder())
    return CurGroup != nullptr ? orders.groupMoveToObject(CurGroup, 1, TacOrderOrigin, target, 1)
                               : noGroup;
  return CurWarrior != nullptr ? orders.pilotMoveToObject(CurWarrior, 0, 1, TacOrderOrigin, target,
                                                          noPath, static_cast<uint32_t>(run))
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
  QelOrders& orders = qelOrders();
  if (unitOrder()) {
    if (CurGroup == nullptr)
      result.integer = noGroup;
    else
      result.integer = Up ? orders.groupPowerUp(CurGroup, TacOrderOrigin)
                          : orders.groupPowerDown(CurGroup, TacOrderOrigin);
    return;
  }
  if (CurWarrior == nullptr)
    result.integer = noPilot;
  else
    result.integer = Up ? orders.pilotPowerUp(CurWarrior, 0, TacOrderOrigin)
                        : orders.pilotPowerDown(CurWarrior, 0, TacOrderOrigin);
}

// The attack's type, method, range and aim are the arguments from `first` on.
int32_t attackByPilot(GameObject* target, const QelRunArgs& args, int32_t first) {
  if (CurWarrior == nullptr)
    return noPilot;
  const uint32_t flags = args.integer(first + 3) != 0 ? aimedShotFlag : 0;
  return qelOrders().pilotAttackObject(CurWarrior, 0, TacOrderOrigin, target, args.integer(first),
                                       args.integer(first + 1), args.integer(first + 2), noAim,
                                       flags);
}

void orderAttackObject(const QelRunArgs& args, StackItem& result) {
  const int32_t id = args.integer(0);
  if (isListId(id)) {
    result.integer = 1;
    return;
  }
  // 0 or an unknown id gives an attack order without a target object.
  GameObject* target = byPart(id);
  if (!unitOrder()) {
    result.integer = attackByPilot(target, args, 1);
    return;
  }
  const uint32_t flags = args.integer(4) != 0 ? aimedShotFlag : 0;
  result.integer =
      CurGroup != nullptr
          ? qelOrders().groupAttackObject(CurGroup, TacOrderOrigin, target, args.integer(1),
                                          args.integer(2), args.integer(3), noAim, flags)
          : noGroup;
}

void orderAttackContact(const QelRunArgs& args, StackItem& result) {
  result.integer = CurContact != nullptr ? attackByPilot(CurContact, args, 0) : noPilot;
}

// The withdrawal's location is left to the pilots (the origin of the map).
void orderWithdraw(const QelRunArgs&, StackItem& result) {
  const vector_3d nowhere(0.0f, 0.0f, 0.0f);
  QelOrders& orders = qelOrders();
  if (unitOrder()) {
    if (CurGroup == nullptr) {
      result.integer = noGroup;
      return;
    }
    orders.groupWithdraw(CurGroup, TacOrderOrigin, nowhere);
  } else {
    if (CurWarrior == nullptr) {
      result.integer = noPilot;
      return;
    }
    orders.pilotWithdraw(CurWarrior, 0, TacOrderOrigin, nowhere);
  }
  result.integer = 0;
}

void orderTest(const QelRunArgs& args, StackItem& result) { result.integer = args.integer(0); }

// The pilot of the current object when it is a mover.
VornRider* currentMoverPilot() {
  GameObject* unit = asMover(CurObject);
  return unit != nullptr ? qelObjects().pilotOf(unit) : nullptr;
}

int32_t currentObjectClass() {
  return CurObject != nullptr ? qelObjects().objectClass(CurObject) : -1;
}

void orderRefit(const QelRunArgs& args, StackItem&) {
  VornRider* pilot = currentMoverPilot();
  GameObject* machine = byPart(args.integer(0));
  if (pilot != nullptr && machine != nullptr &&
      qelObjects().objectClass(machine) == qelclass::walkingMachine)
    qelOrders().pilotRefit(pilot, TacOrderOrigin, machine, static_cast<uint32_t>(args.integer(1)));
}

// The pilot checks the object: one that names nothing or cannot be captured is refused.
void orderCapture(const QelRunArgs& args, StackItem&) {
  if (VornRider* pilot = currentMoverPilot())
    qelOrders().pilotCapture(pilot, TacOrderOrigin, byPart(args.integer(0)),
                             static_cast<uint32_t>(args.integer(1)));
}

// Infantry boards a ground vehicle; the pilot checks that the vehicle carries infantry.
void orderLoadIntoCarrier(const QelRunArgs& args, StackItem&) {
  if (currentObjectClass() != qelclass::infantry)
    return;
  VornRider* pilot = currentMoverPilot();
  GameObject* carrier = byPart(args.integer(0));
  if (pilot != nullptr && carrier != nullptr &&
      qelObjects().objectClass(carrier) == qelclass::groundVehicle)
    qelOrders().pilotLoadIntoCarrier(pilot, TacOrderOrigin, carrier, 0);
}

// A ground vehicle puts its infantry down; the pilot checks that it carries any.
void orderDeployInfantry(const QelRunArgs& args, StackItem&) {
  if (currentObjectClass() != qelclass::groundVehicle)
    return;
  if (VornRider* pilot = currentMoverPilot())
    qelOrders().pilotDeployInfantry(pilot, TacOrderOrigin, static_cast<uint32_t>(args.integer(0)));
}

void getFixed(const QelRunArgs& args, StackItem& result) {
  result.integer =
      qelGetFixed(args.integer(0), args.integer(1), static_cast<uint32_t>(args.integer(2)));
}

// The routines written without an argument list, which do nothing.
void nothing(const QelRunArgs&, StackItem&) {}

} // namespace

QelRunFunction qelOrderRoutine(int32_t key) {
  switch (key) {
  case 81:
    return setOrderMode;
  case 83:
    return orderWait;
  case 84:
    return orderMoveTo;
  case 85:
    return orderMoveToObject;
  case 86:
    return orderMoveToContact;
  case 87:  // ordertraversepath
  case 88:  // orderpatrolpath
  case 94:  // attackclosesttarget
  case 95:  // attackperorders
  case 98:  // retreat
  case 100: // fireuponenemyfireonly
    return nothing;
  case 89:
    return orderPower<true>;
  case 90:
    return orderPower<false>;
  case 91:
    return orderAttackObject;
  case 92:
    return orderAttackContact;
  case 97:
    return orderWithdraw;
  case 103:
    return orderTest;
  case 171:
    return orderRefit;
  case 172:
    return orderCapture;
  case 180:
    return orderLoadIntoCarrier;
  case 181:
    return orderDeployInfantry;
  case 191:
    return getFixed;
  default:
    return nullptr;
  }
}
