// The game routines that call the pilot's own operations beyond the battlefield's view of it:
// setting a unit's current target and reading the pilot's current and last orders.

#include <vector>

#include "ai/QelGameRoutines.h"
#include "ai/QelScriptIds.h"
#include "ai/VornRider.h"
#include "qel/QelContext.h"
#include "qel/QelRun.h"
#include "world/Mover.h"

using namespace qelids;

namespace {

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
}
