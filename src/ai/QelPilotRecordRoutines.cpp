// The game routines that read and write the pilot's own record: its memory cells, the
// triggers of the alarm being handled, its attackers, attack radius and order times.

#include <algorithm>
#include <cstring>

#include "ai/QelGameRoutines.h"
#include "ai/QelScriptIds.h"
#include "ai/VornRider.h"
#include "qel/QelContext.h"
#include "qel/QelError.h"
#include "qel/QelRun.h"
#include "world/WorldState.h"

using namespace qelids;

namespace {

constexpr float unknownAttackerSeconds = 1000000.0f;

// A memory cell outside the pilot's table is a script fault, reported like an array index
// out of range. Without a current pilot reads give 0 and stores are dropped.
uint32_t readCell(int32_t cell) {
  uint32_t word = 0;
  if (CurWarrior != nullptr && !CurWarrior->getMemoryCell(cell, word))
    qelRunError(reValueOutOfRange);
  return word;
}

void writeCell(int32_t cell, uint32_t word) {
  if (CurWarrior != nullptr && !CurWarrior->setMemoryCell(cell, word))
    qelRunError(reValueOutOfRange);
}

void getIntegerMemory(const QelRunArgs& args, StackItem& result) {
  const uint32_t word = readCell(args.integer(0));
  std::memcpy(&result.integer, &word, 4);
}

void getRealMemory(const QelRunArgs& args, StackItem& result) {
  const uint32_t word = readCell(args.integer(0));
  std::memcpy(&result.real, &word, 4);
}

void setIntegerMemory(const QelRunArgs& args, StackItem&) {
  uint32_t word;
  const int32_t value = args.integer(1);
  std::memcpy(&word, &value, 4);
  writeCell(args.integer(0), word);
}

void setRealMemory(const QelRunArgs& args, StackItem&) {
  uint32_t word;
  const float value = args.real(1);
  std::memcpy(&word, &value, 4);
  writeCell(args.integer(0), word);
}

void getAlarmTriggers(const QelRunArgs& args, StackItem& result) {
  result.integer = 0;
  if (CurWarrior == nullptr || CurAlarm < 0 || CurAlarm >= numPilotAlarms)
    return;
  uint32_t triggers[maxAlarmTriggers] = {};
  const int32_t count =
      std::clamp(CurWarrior->getAlarmTriggers(CurAlarm, triggers), 0, maxAlarmTriggers);
  for (int32_t i = 0; i < count; ++i)
    args.setInteger(0, i, static_cast<int32_t>(triggers[i]));
  result.integer = count;
}

void getTimeWithoutOrders(const QelRunArgs&, StackItem& result) {
  result.real = 0.0f;
  if (CurWarrior == nullptr)
    return;
  // The newest order the pilot was given: the one it carries out, else the one before.
  const TacticalOrder& newest =
      CurWarrior->curTacOrder.code != noOrder ? CurWarrior->curTacOrder : CurWarrior->lastTacOrder;
  if (newest.code != noOrder && newest.time >= 0.0f)
    result.real = scenarioTime - newest.time;
}

void setAttackRadius(const QelRunArgs& args, StackItem& result) {
  result.real = 0.0f;
  if (CurWarrior == nullptr)
    return;
  result.real = CurWarrior->attackRadius;
  CurWarrior->attackRadius = args.real(0);
}

void getAttackers(const QelRunArgs& args, StackItem& result) {
  result.integer = 0;
  if (CurWarrior == nullptr)
    return;
  int32_t ids[maxPilotAttackers] = {};
  const int32_t count =
      std::clamp(CurWarrior->getAttackers(ids, args.real(1)), 0, maxPilotAttackers);
  for (int32_t i = 0; i < count; ++i)
    args.setInteger(0, i, ids[i]);
  result.integer = count;
}

void getAttackerInfo(const QelRunArgs& args, StackItem& result) {
  result.real = unknownAttackerSeconds;
  const int32_t part = args.integer(0);
  if (CurWarrior == nullptr || isListId(part))
    return;
  if (const _PilotAttacker* attacker = CurWarrior->getAttackerInfo(part))
    result.real = scenarioTime - attacker->time;
}

} // namespace

void installQelPilotRecordRoutines() {
  setQelRunFunction(48, getIntegerMemory);
  setQelRunFunction(49, getRealMemory);
  setQelRunFunction(50, getAlarmTriggers);
  setQelRunFunction(53, getAttackers);
  setQelRunFunction(54, getAttackerInfo);
  setQelRunFunction(56, getTimeWithoutOrders);
  setQelRunFunction(63, setIntegerMemory);
  setQelRunFunction(64, setRealMemory);
  setQelRunFunction(102, setAttackRadius);
}
