// The game routines of the mission: time, time limits, script timers, objectives and the global
// values; the sound and message routines live beside them.

#include <algorithm>

#include "qel/QelClampToInteger.h"
#include "qel/QelFacets.h"
#include "qel/QelMissionRoutineParts.h"
#include "qel/QelMissionState.h"
#include "qel/QelRoutineFamilies.h"

namespace {

// Script timers are the application timers 7 to 14; the lower ids belong to the program.
bool scriptTimerId(int32_t id) { return id >= 7 && id <= 14; }

// The product is taken in double, so 2.5 seconds reach clampToInteger as exactly 2500.0, and a
// large float is not rounded a second time on the way.
int32_t milliseconds(float seconds) {
  return clampToInteger(static_cast<double>(seconds) * 1000.0);
}

void getTime(const QelRunArgs&, StackItem& result) { result.real = qelMission().actualTime(); }

// A negative limit reads -1, which a script can tell from a limit that has run out, as that stops
// at 0. With a limit of 300, time 120.5 gives 179.5 and time 310 gives 0.
void getTimeLeft(const QelRunArgs&, StackItem& result) {
  QelMission& mission = qelMission();
  const int32_t limit = mission.timeLimit();
  result.real =
      limit < 0 ? -1.0f : std::max(0.0f, static_cast<float>(limit) - mission.actualTime());
}

// Success answers the id itself, which cannot be mistaken for failure because the lowest accepted
// id is 7. Id 9 with 2.5 seconds asks for addTimer(9, 2500); id 3 answers 0 without reaching the
// mission at all.
void setTimer(const QelRunArgs& args, StackItem& result) {
  const int32_t id = args.integer(0);
  // No timer started (another id, or nobody keeps timers): 0.
  result.integer =
      scriptTimerId(id) && qelMission().addTimer(id, milliseconds(args.real(1))) ? id : 0;
}

void checkTimer(const QelRunArgs& args, StackItem& result) {
  QelMission& mission = qelMission();
  int64_t start = 0, length = 0;
  // Set before the lookup, so an id without a timer reads the same 0 as a timer that has run out.
  result.real = 0.0f;
  if (!mission.findTimer(args.integer(0), start, length))
    return;
  // A timer that has run out reads 0 until it is removed.
  const int64_t left = start + length - mission.tickCount();
  // Ticks are milliseconds here, the unit setTimer passes on. Start 10000 and length 2500 at tick
  // 11000 leave 1500, which the script reads as 1.5 seconds.
  if (left > 0)
    result.real = static_cast<float>(left) * 0.001f;
}

// Applies the same id range as setTimer, so a script cannot remove one of the program's own
// timers.
void endTimer(const QelRunArgs& args, StackItem&) {
  if (scriptTimerId(args.integer(0)))
    qelMission().removeTimer(args.integer(0));
}

// The script gives seconds and the mission takes milliseconds. The answer is the mission's own,
// passed on unchanged.
void setObjectiveTimer(const QelRunArgs& args, StackItem& result) {
  result.integer = qelMission().setObjectiveTimer(args.integer(0), milliseconds(args.real(1)));
}

void checkObjectiveTimer(const QelRunArgs& args, StackItem& result) {
  result.real = qelMission().checkObjectiveTimer(args.integer(0));
}

void setObjectiveStatus(const QelRunArgs& args, StackItem& result) {
  result.integer = qelMission().setObjectiveStatus(args.integer(0), args.integer(1));
}

void checkObjectiveStatus(const QelRunArgs& args, StackItem& result) {
  result.integer = qelMission().checkObjectiveStatus(args.integer(0));
}

void setObjectiveType(const QelRunArgs& args, StackItem& result) {
  result.integer = qelMission().setObjectiveType(args.integer(0), args.integer(1));
}

void checkObjectiveType(const QelRunArgs& args, StackItem& result) {
  result.integer = qelMission().checkObjectiveType(args.integer(0));
}

void setObjectivePos(const QelRunArgs& args, StackItem&) {
  qelMission().setObjectivePos(args.integer(0),
                               vector_3d(args.real(1), args.real(2), args.real(3)));
}

// No index check is needed here or in the setter: the store itself reads 0 for an index outside
// its range and ignores a write to one.
void getGlobalValue(const QelRunArgs& args, StackItem& result) {
  result.real = globalMissionValue(args.integer(0));
}

void setGlobalValue(const QelRunArgs& args, StackItem&) {
  setGlobalMissionValue(args.integer(0), args.real(1));
}

} // namespace

// Null means that no mission routine has the key, and the caller must look elsewhere. The three
// key sets do not overlap, so the order of asking does not change the result; a key added to one
// of them must stay absent from the others.
QelRunFunction qelMissionRoutine(int32_t key) {
  switch (key) {
  case 20:
    return getTime;
  case 21:
    return getTimeLeft;
  case 117:
    return setTimer;
  case 118:
    return checkTimer;
  case 119:
    return endTimer;
  case 120:
    return setObjectiveTimer;
  case 121:
    return checkObjectiveTimer;
  case 122:
    return setObjectiveStatus;
  case 123:
    return checkObjectiveStatus;
  case 124:
    return setObjectiveType;
  case 125:
    return checkObjectiveType;
  case 155:
    return getGlobalValue;
  case 156:
    return setGlobalValue;
  case 157:
    return setObjectivePos;
  default:
    break;
  }
  if (QelRunFunction sound = qelMissionSoundRoutine(key))
    return sound;
  return qelMissionMessageRoutine(key);
}
