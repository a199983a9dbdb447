// The game routines that call the pilot's own operations beyond the battlefield's view of it:
// setting a unit's current target, the wait, refit, capture and carrier orders, and reading
// the pilot's current and last orders.

#include <cmath>
#include <vector>

#include "ai/QelGameRoutines.h"
#include "ai/QelScriptIds.h"
#include "ai/VornRider.h"
#include "core/Failure.h"
#include "qel/QelContext.h"
#include "qel/QelRun.h"
#include "world/Mover.h"

using namespace qelids;

namespace {

constexpr int32_t noPilot = -2;
// Integers the script's order data receives at most.
constexpr int32_t orderDataWords = 14;

// Every pilot on the battlefield is a VornRider; the units know it as a Pilot.
VornRider* pilotOf(Mover* unit) {
  Pilot* pilot = unit != nullptr ? unit->getPilot() : nullptr;
  return static_cast<VornRider*>(pilot);
}

void setTarget(const QelRunArgs& args, StackItem&) {
  // A target that names nothing clears the units' targets.
  GameObject* target = single(args.integer(1));
  std::vector<GameObject*> units;
  if (!unitList(args.integer(0), units))
    if (GameObject* object = single(args.integer(0)))
      units.push_back(object);
  for (GameObject* unit : units)
    if (VornRider* pilot = pilotOf(asMover(unit)))
      pilot->setCurrentTarget(target);
}

void orderWait(const QelRunArgs& args, StackItem& result) {
  if (IsUnitOrder != 0)
    Fatal(0, " Team orderwait needs support ");
  if (CurWarrior == nullptr) {
    result.integer = noPilot;
    return;
  }
  // Whole seconds, halves to even.
  const float seconds = std::nearbyint(args.real(0));
  result.integer = CurWarrior->orderWait(0, TacOrderOrigin, seconds, args.integer(1));
}

void orderRefit(const QelRunArgs& args, StackItem&) {
  VornRider* pilot = pilotOf(asMover(CurObject));
  GameObject* machine = byPart(args.integer(0));
  if (pilot != nullptr && machine != nullptr && machine->objectClass == BattleVornClass)
    pilot->orderRefit(TacOrderOrigin, machine, static_cast<uint32_t>(args.integer(1)));
}

void orderCapture(const QelRunArgs& args, StackItem&) {
  VornRider* pilot = pilotOf(asMover(CurObject));
  if (pilot != nullptr)
    pilot->orderCapture(TacOrderOrigin, byPart(args.integer(0)),
                        static_cast<uint32_t>(args.integer(1)));
}

// Infantry boards a ground vehicle that carries infantry; the pilot checks the carrier again.
void orderLoadIntoCarrier(const QelRunArgs& args, StackItem&) {
  if (CurObject == nullptr || CurObject->objectClass != ZozazudidClass)
    return;
  VornRider* pilot = pilotOf(asMover(CurObject));
  GameObject* carrier = byPart(args.integer(0));
  if (pilot != nullptr && carrier != nullptr && carrier->objectClass == GroundVehicleClass)
    pilot->orderLoadIntoCarrier(TacOrderOrigin, carrier, 0);
}

// A ground vehicle puts its infantry down; the pilot checks that it carries any.
void orderDeployZozazudids(const QelRunArgs& args, StackItem&) {
  if (CurObject == nullptr || CurObject->objectClass != GroundVehicleClass)
    return;
  if (VornRider* pilot = pilotOf(asMover(CurObject)))
    pilot->orderDeployZozazudids(TacOrderOrigin, static_cast<uint32_t>(args.integer(0)));
}

// The script's view of the pilot's current or last order: its code, the time it was given
// (into the real variable) and up to 14 integers of its data.
template <bool Last> void getTacOrder(const QelRunArgs& args, StackItem& result) {
  result.integer = 0;
  const int32_t id = args.integer(0);
  VornRider* pilot = isListId(id) ? nullptr : pilotOf(asMover(single(id)));
  if (pilot == nullptr)
    return;
  const TacticalOrder& order = Last ? pilot->lastTacOrder : pilot->curTacOrder;
  float time = 0.0f;
  int32_t data[orderDataWords] = {};
  result.integer = order.getParamData(&time, data);
  args.setReal(1, 0, time);
  const int32_t words = args.length[2] < orderDataWords ? args.length[2] : orderDataWords;
  for (int32_t i = 0; i < words; ++i)
    args.setInteger(2, i, data[i]);
}

} // namespace

void installQelPilotCommandRoutines() {
  setQelRunFunction(41, setTarget);
  setQelRunFunction(79, getTacOrder<false>);
  setQelRunFunction(80, getTacOrder<true>);
  setQelRunFunction(83, orderWait);
  setQelRunFunction(171, orderRefit);
  setQelRunFunction(172, orderCapture);
  setQelRunFunction(180, orderLoadIntoCarrier);
  setQelRunFunction(181, orderDeployZozazudids);
}
