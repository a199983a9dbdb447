// The game routines about the pilot a brain runs for: who it is, its targets, move goal and
// radio, and the unit's challenger, visual range and lance mates.

#include <initializer_list>
#include <vector>

#include "core/Failure.h"
#include "qel/QelContext.h"
#include "qel/QelFacets.h"
#include "qel/QelIds.h"
#include "qel/QelPilotFamily.h"
#include "qel/QelPilotTable.h"
#include "qel/QelRoutineFamilies.h"

using namespace qelids;

namespace {

// The radio's messages a script may play.
constexpr int32_t firstSpeech = 0;
// Both ends are inclusive: playSpeech passes on message 39 and drops message 40.
constexpr int32_t lastSpeech = 39;

int32_t partIdOf(GameObject* object) { return object != nullptr ? qelObjects().partId(object) : 0; }

void getId(const QelRunArgs&, StackItem& result) { result.integer = partIdOf(CurObject); }

void getWarriorStatus(const QelRunArgs& args, StackItem& result) {
  VornRider* pilot = qelTablePilot(args.integer(0));
  // -1 reports that the index names no pilot, apart from the status values of pilotStatus.
  result.integer = pilot != nullptr ? qelObjects().pilotStatus(pilot) : -1;
}

void selectWarrior(const QelRunArgs& args, StackItem& result) {
  // The old pilot's number must be read before CurWarrior changes; a script can keep it to select
  // that pilot again. The change outlasts this call and affects the later routines that work on
  // CurWarrior.
  result.integer = qelPilotNumber(CurWarrior);
  CurWarrior = qelTablePilot(args.integer(0));
}

void hasMoveGoal(const QelRunArgs&, StackItem& result) {
  QelPilots& pilots = qelPilots();
  VornRider* pilot = CurWarrior;
  // Three conditions must hold: a current pilot, a goal set by script, and a goal kind other than
  // -1.
  result.integer =
      pilot != nullptr && pilots.scriptMoveGoal(pilot) && pilots.moveGoalKind(pilot) != -1 ? 1 : 0;
}

void hasMovePath(const QelRunArgs&, StackItem& result) {
  QelPilots& pilots = qelPilots();
  VornRider* pilot = CurWarrior;
  // A path counts only while no script goal is in force, so for the same pilot state this and
  // hasMoveGoal cannot both give 1.
  result.integer =
      pilot != nullptr && pilots.hasMovePath(pilot) && !pilots.scriptMoveGoal(pilot) ? 1 : 0;
}

void setMoveGoal(const QelRunArgs& args, StackItem&) {
  VornRider* pilot = CurWarrior;
  if (pilot == nullptr)
    return;
  vector_3d location(args.getReal(1, 0), args.getReal(1, 1), args.getReal(1, 2));
  qelPilots().setMoveGoal(pilot, args.integer(0), location);
  // The coordinates are copied back after the call, so the script's array ends up with whatever
  // location then holds.
  args.setReal(1, 0, location.x);
  args.setReal(1, 1, location.y);
  args.setReal(1, 2, location.z);
}

// Index -1 means the current pilot, which may be null; callers have to test the result.
VornRider* pilotArgument(int32_t index) { return index == -1 ? CurWarrior : qelTablePilot(index); }

void setRadio(const QelRunArgs& args, StackItem&) {
  VornRider* pilot = pilotArgument(args.integer(0));
  if (pilot != nullptr && qelPilots().hasRadio(pilot))
    qelPilots().setRadioOn(pilot, args.integer(1) != 0);
}

void playSpeech(const QelRunArgs& args, StackItem& result) {
  result.integer = 0;
  const int32_t message = args.integer(1);
  if (message < firstSpeech || message > lastSpeech)
    return;
  if (VornRider* pilot = pilotArgument(args.integer(0)))
    qelPilots().radioMessage(pilot, message);
}

void getTarget(const QelRunArgs& args, StackItem& result) {
  result.integer = 0;
  const int32_t id = args.integer(0);
  if (isListId(id))
    return;
  QelPilots& pilots = qelPilots();
  // For a unit order the target comes from the point pilot of CurGroup, and the id matters only in
  // that a list id has already given 0.
  if (IsUnitOrder != 0) {
    // A lance without a point pilot has no target.
    if (CurGroup != nullptr)
      result.integer = partIdOf(pilots.pointLastTarget(CurGroup));
    return;
  }
  GameObject* unit = asMover(single(id));
  if (unit == nullptr)
    return;
  // A mover without a pilot is reported through Assert and keeps the result 0, so unitLastTarget
  // is asked only about units with a pilot.
  if (!pilots.unitHasPilot(unit)) {
    Assert(0, 0, " execQzGetTarget:No pilot in mover! ");
    return;
  }
  result.integer = partIdOf(pilots.unitLastTarget(unit));
}

void setTarget(const QelRunArgs& args, StackItem&) {
  // A target that names nothing clears the units' targets.
  GameObject* target = single(args.integer(1));
  std::vector<GameObject*> units;
  // unitList fills the vector when the id names a list; otherwise the id is tried as one object.
  // Objects that are no movers are skipped in the loop below.
  if (!unitList(args.integer(0), units))
    if (GameObject* object = single(args.integer(0)))
      units.push_back(object);
  for (GameObject* unit : units)
    if (asMover(unit) != nullptr)
      qelPilots().setUnitTarget(unit, target);
}

// The list test comes first, so single is never asked about a list id. Null covers a list as well
// as an object that is no mover.
GameObject* singleMover(int32_t id) { return isListId(id) ? nullptr : asMover(single(id)); }

void getChallenger(const QelRunArgs& args, StackItem& result) {
  GameObject* unit = singleMover(args.integer(0));
  result.integer = unit != nullptr ? partIdOf(qelPilots().challenger(unit)) : 0;
}

void setChallenger(const QelRunArgs& args, StackItem& result) {
  // The challenger is checked before the unit: -1 means it was given as a list, -2 that the unit
  // is no mover, and 0 that the challenger was set.
  const int32_t challengerId = args.integer(1);
  if (isListId(challengerId)) {
    result.integer = -1;
    return;
  }
  GameObject* unit = asMover(single(args.integer(0)));
  if (unit == nullptr) {
    result.integer = -2;
    return;
  }
  qelPilots().setChallenger(unit, single(challengerId));
  result.integer = 0;
}

void getVisualRange(const QelRunArgs& args, StackItem& result) {
  GameObject* unit = singleMover(args.integer(0));
  // A negative range tells "no such unit" apart from a real range of 0.
  result.real = unit != nullptr ? qelPilots().visualRange(unit) : -1.0f;
}

void getUnitMates(const QelRunArgs& args, StackItem& result) {
  QelObjects& objects = qelObjects();
  std::vector<GameObject*> units;
  // A list id gives its own units, while a single mover gives the units of its group. A unit
  // without a group leaves the vector empty and the result 0.
  if (!unitList(args.integer(0), units)) {
    GameObject* unit = asMover(single(args.integer(0)));
    if (MoverGroup* group = unit != nullptr ? objects.groupOf(unit) : nullptr)
      objects.groupUnits(group, units);
  }
  std::vector<int32_t> parts;
  for (GameObject* unit : units)
    parts.push_back(objects.partId(unit));
  // The result is the number written, not the number found: 12 units with an array of 8 give 8.
  result.integer = writeQelList(args, 1, parts);
}

// The script's view of the pilot's current or last order: its code, the time it was made
// (into the real variable) and its data, as much as the script's array holds.
template <bool Last> void getTacOrder(const QelRunArgs& args, StackItem& result) {
  result.integer = 0;
  GameObject* unit = singleMover(args.integer(0));
  VornRider* pilot = unit != nullptr ? qelObjects().pilotOf(unit) : nullptr;
  if (pilot == nullptr)
    return;
  float time = 0.0f;
  // The words start at 0, so those tacOrder leaves alone reach the script as 0 and not as stray
  // memory.
  int32_t data[qelOrderDataWords] = {};
  result.integer = qelPilots().tacOrder(pilot, Last, time, data);
  // Time and data are written even when the order code is 0. Only a missing pilot, handled above,
  // leaves the script's variables as they were.
  args.setReal(1, 0, time);
  writeQelList(args, 2, data, qelOrderDataWords);
}

} // namespace

QelRunFunction qelPilotSelfRoutine(int32_t key) {
  // Gaps in these keys can belong to another family: 53, 54 and 56 are answered by
  // qelPilotMemoryRoutine. Null therefore means "not here", not "no such routine".
  switch (key) {
  case 19:
    return getId;
  case 22:
    return getWarriorStatus;
  case 24:
    return selectWarrior;
  case 40:
    return getTarget;
  case 41:
    return setTarget;
  case 51:
    return getChallenger;
  case 55:
    return setChallenger;
  case 57:
    return setRadio;
  case 62:
    return setMoveGoal;
  case 72:
    return hasMoveGoal;
  case 73:
    return hasMovePath;
  case 77:
    return getVisualRange;
  case 78:
    return getUnitMates;
  case 79:
    return getTacOrder<false>;
  case 80:
    return getTacOrder<true>;
  case 130:
    return playSpeech;
  default:
    return nullptr;
  }
}

QelRunFunction qelPilotRoutine(int32_t key) {
  // The first family with an answer wins, so a key added to two of them would run the earlier
  // one's function. Null comes back when none knows the key.
  for (QelRunFunction (*part)(int32_t) :
       {qelPilotSelfRoutine, qelPilotMemoryRoutine, qelContactRoutine, qelWeaponRoutine})
    if (QelRunFunction function = part(key))
      return function;
  return nullptr;
}
