// The game routines about the pilot a brain runs for: who it is, its targets, move goal and
// radio, and the unit's challenger, visual range and lance mates.

#include <algorithm>
#include <cstring>
#include <vector>

#include "ai/QelGameRoutines.h"
#include "ai/QelScriptIds.h"
#include "ai/Radio.h"
#include "ai/VornRider.h"
#include "core/Failure.h"
#include "qel/QelContext.h"
#include "qel/QelError.h"
#include "qel/QelRun.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/WorldState.h"

using namespace qelids;

namespace {

// Without a current object the script gets 0, an id that byPart resolves to nothing.
void getId(const QelRunArgs&, StackItem& result) {
  result.integer = CurObject != nullptr ? CurObject->partId : 0;
}

// A status of -1 means the index has no pilot.
void getWarriorStatus(const QelRunArgs& args, StackItem& result) {
  Pilot* pilot = qelPilot(args.integer(0));
  result.integer = pilot != nullptr ? pilot->getStatus() : -1;
}

// The old pilot's number is taken before CurWarrior changes, so a script can hand it back later to
// restore the selection. An index for which qelPilot gives null leaves no current pilot.
void selectWarrior(const QelRunArgs& args, StackItem& result) {
  result.integer = scriptPilotId(CurWarrior);
  CurWarrior = qelPilot(args.integer(0));
}

// A goal counts when both hold: the flag that setMoveGoal raises is set, and goalKind is not -1.
// The pilot must not be null.
bool hasScriptMoveGoal(Pilot* pilot) {
  return pilot->moveOrders.scriptGoalFlag != 0 && pilot->moveOrders.goalKind != -1;
}

void hasMoveGoal(const QelRunArgs&, StackItem& result) {
  Pilot* pilot = CurWarrior;
  result.integer = pilot != nullptr && hasScriptMoveGoal(pilot) ? 1 : 0;
}

// A path counts while no script goal is flagged. After setMoveGoal has run for this pilot the
// answer is 0, even if a path exists.
void hasMovePath(const QelRunArgs&, StackItem& result) {
  Pilot* pilot = CurWarrior;
  result.integer =
      pilot != nullptr && pilot->getMovePath() != nullptr && pilot->moveOrders.scriptGoalFlag == 0
          ? 1
          : 0;
}

void setMoveGoal(const QelRunArgs& args, StackItem&) {
  Pilot* pilot = CurWarrior;
  if (pilot == nullptr)
    return;
  // The point is copied out of the script's array, passed by address and written back, so whatever
  // setMoveGoal leaves in it reaches the script.
  vector_3d location(args.getReal(1, 0), args.getReal(1, 1), args.getReal(1, 2));
  pilot->setMoveGoal(args.integer(0), &location, nullptr);
  args.setReal(1, 0, location.x);
  args.setReal(1, 1, location.y);
  args.setReal(1, 2, location.z);
  // hasMoveGoal needs this flag besides a goalKind other than -1, and hasMovePath answers 0 while
  // it is set.
  pilot->moveOrders.scriptGoalFlag = 1;
}

// Index -1 stands for the current pilot, other values go through the pilot table. Both can give
// null, so callers check.
VornRider* pilotArgument(int32_t index) {
  if (index == -1)
    return CurWarrior;
  return qelPilot(index);
}

// A voiceless pilot (no radio, as when no voices could be opened) is left alone.
void setRadio(const QelRunArgs& args, StackItem&) {
  VornRider* pilot = pilotArgument(args.integer(0));
  if (pilot == nullptr || pilot->radio == nullptr)
    return;
  if (args.integer(1) != 0)
    pilot->radio->turnOn();
  else
    pilot->radio->turnOff();
}

// The result is 0 whether or not a pilot was found, so a script cannot tell the two apart.
void playSpeech(const QelRunArgs& args, StackItem& result) {
  if (Pilot* pilot = pilotArgument(args.integer(0)))
    pilot->radioMessage(args.integer(1), 1);
  result.integer = 0;
}

// A lance or side id gives 0 at once. Under a unit order the id matters no further, because the
// target comes from the current group's point pilot; otherwise the id has to name a unit.
void getTarget(const QelRunArgs& args, StackItem& result) {
  result.integer = 0;
  const int32_t id = args.integer(0);
  if (isListId(id))
    return;
  GameObject* target = nullptr;
  if (IsUnitOrder != 0) {
    Pilot* point = CurGroup != nullptr ? CurGroup->getPointPilot() : nullptr;
    target = point != nullptr ? point->getLastTarget() : nullptr;
  } else {
    Mover* unit = asMover(single(id));
    if (unit == nullptr)
      return;
    Pilot* pilot = unit->getPilot();
    if (pilot == nullptr) {
      Assert(0, 0, " execQzGetTarget:No pilot in mover! ");
      return;
    }
    target = pilot->getLastTarget();
  }
  result.integer = target != nullptr ? target->partId : 0;
}

void getChallenger(const QelRunArgs& args, StackItem& result) {
  const int32_t id = args.integer(0);
  Mover* unit = isListId(id) ? nullptr : asMover(single(id));
  GameObject* challenger = unit != nullptr ? unit->getChallenger() : nullptr;
  result.integer = challenger != nullptr ? challenger->partId : 0;
}

// The challenger is checked first: id 500 is a side and gives -1, whatever the first argument
// holds. A first argument that is no unit gives -2. A challenger id that resolves to no object
// passes null on to the unit and still gives 0.
void setChallenger(const QelRunArgs& args, StackItem& result) {
  const int32_t challengerId = args.integer(1);
  if (isListId(challengerId)) {
    result.integer = -1;
    return;
  }
  Mover* unit = asMover(single(args.integer(0)));
  if (unit == nullptr) {
    result.integer = -2;
    return;
  }
  unit->setChallenger(single(challengerId));
  result.integer = 0;
}

// A negative range tells the script that the id names no single unit.
void getVisualRange(const QelRunArgs& args, StackItem& result) {
  const int32_t id = args.integer(0);
  Mover* unit = isListId(id) ? nullptr : asMover(single(id));
  result.real = unit != nullptr ? unit->getVisualRange() : -1.0f;
}

// unitList answers false outside 1 to 511, and then the id is taken as one unit whose group is
// listed. An id such as 400, which names no lance or side, stays with the empty list and gives 0.
void getUnitMates(const QelRunArgs& args, StackItem& result) {
  std::vector<GameObject*> units;
  if (!unitList(args.integer(0), units)) {
    Mover* unit = asMover(single(args.integer(0)));
    MoverGroup* group = unit != nullptr ? unit->getGroup() : nullptr;
    if (group != nullptr) {
      Mover* movers[maxGroupMovers] = {};
      const int32_t count = group->getMovers(movers);
      for (int32_t i = 0; i < count && i < maxGroupMovers; ++i)
        if (movers[i] != nullptr)
          units.push_back(movers[i]);
    }
  }
  int32_t written = 0;
  for (GameObject* unit : units)
    args.setInteger(1, written++, unit->partId);
  result.integer = written;
}

} // namespace

void installQelPilotRoutines() {
  setQelRunFunction(19, getId);
  setQelRunFunction(22, getWarriorStatus);
  setQelRunFunction(24, selectWarrior);
  setQelRunFunction(40, getTarget);
  setQelRunFunction(51, getChallenger);
  setQelRunFunction(55, setChallenger);
  setQelRunFunction(57, setRadio);
  setQelRunFunction(62, setMoveGoal);
  setQelRunFunction(72, hasMoveGoal);
  setQelRunFunction(73, hasMovePath);
  setQelRunFunction(77, getVisualRange);
  setQelRunFunction(78, getUnitMates);
  setQelRunFunction(130, playSpeech);
}
