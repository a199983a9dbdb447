// The game routines that call the pilot's own operations beyond the battlefield's view of it:
// the wait, refit, capture and carrier orders.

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

// Every pilot on the battlefield is a VornRider; the units know it as a Pilot.
VornRider* pilotOf(Mover* unit) {
  Pilot* pilot = unit != nullptr ? unit->getPilot() : nullptr;
  return static_cast<VornRider*>(pilot);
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

} // namespace

void installQelPilotCommandRoutines() {
  setQelRunFunction(83, orderWait);
  setQelRunFunction(171, orderRefit);
  setQelRunFunction(172, orderCapture);
  setQelRunFunction(180, orderLoadIntoCarrier);
  setQelRunFunction(181, orderDeployZozazudids);
}
