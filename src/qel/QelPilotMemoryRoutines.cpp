// The game routines that read and write the pilot's own record: its memory cells, the
// triggers of the alarm being handled, its attackers, attack radius and order times.

#include <cstring>
#include <vector>

#include "qel/QelContext.h"
#include "qel/QelFacets.h"
#include "qel/QelIds.h"
#include "qel/QelPilotFamily.h"

using namespace qelids;

namespace {

constexpr float unknownAttackerSeconds = 1000000.0f;

// A cell outside the pilot's memory, like a missing pilot, reads 0 and keeps nothing: the
// cells belong to the scripts alone, so a wrong index harms only the script that made it.
bool isCell(int32_t cell) {
  return CurWarrior != nullptr && cell >= 0 && cell < qelPilotMemoryCells;
}

uint32_t readCell(int32_t cell) {
  return isCell(cell) ? qelPilots().memoryCell(CurWarrior, cell) : 0u;
}

void writeCell(int32_t cell, uint32_t word) {
  if (isCell(cell))
    qelPilots().setMemoryCell(CurWarrior, cell, word);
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
  if (CurWarrior == nullptr)
    return;
  std::vector<int32_t> parts;
  qelPilots().alarmTriggers(CurWarrior, CurAlarm, parts);
  result.integer = writeQelList(args, 0, parts);
}

void getTimeWithoutOrders(const QelRunArgs&, StackItem& result) {
  result.real = 0.0f;
  if (CurWarrior == nullptr)
    return;
  // The newest order the pilot was given: the one it carries out, else the one before.
  QelPilots& pilots = qelPilots();
  float time = 0.0f;
  if (pilots.tacOrder(CurWarrior, false, time, nullptr) == 0 &&
      pilots.tacOrder(CurWarrior, true, time, nullptr) == 0)
    return;
  if (time >= 0.0f)
    result.real = pilots.scenarioTime() - time;
}

void setAttackRadius(const QelRunArgs& args, StackItem& result) {
  result.real = 0.0f;
  if (CurWarrior == nullptr)
    return;
  result.real = qelPilots().attackRadius(CurWarrior);
  qelPilots().setAttackRadius(CurWarrior, args.real(0));
}

void getAttackers(const QelRunArgs& args, StackItem& result) {
  result.integer = 0;
  if (CurWarrior == nullptr)
    return;
  std::vector<int32_t> parts;
  qelPilots().attackers(CurWarrior, args.real(1), parts);
  result.integer = writeQelList(args, 0, parts);
}

void getAttackerInfo(const QelRunArgs& args, StackItem& result) {
  result.real = unknownAttackerSeconds;
  const int32_t part = args.integer(0);
  float time = 0.0f;
  if (CurWarrior == nullptr || isListId(part) ||
      !qelPilots().lastAttackTime(CurWarrior, part, time))
    return;
  result.real = qelPilots().scenarioTime() - time;
}

} // namespace

QelRunFunction qelPilotMemoryRoutine(int32_t key) {
  switch (key) {
  case 48:
    return getIntegerMemory;
  case 49:
    return getRealMemory;
  case 50:
    return getAlarmTriggers;
  case 53:
    return getAttackers;
  case 54:
    return getAttackerInfo;
  case 56:
    return getTimeWithoutOrders;
  case 63:
    return setIntegerMemory;
  case 64:
    return setRealMemory;
  case 102:
    return setAttackRadius;
  default:
    return nullptr;
  }
}
