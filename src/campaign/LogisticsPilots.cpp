// Pilots in Ready Area walking machines: each unit names its pilot by index into the assigned
// pilots.

#include "campaign/Logistics.h"
#include "campaign/LogisticsScreenHooks.h"

namespace {

LogVorn* readyAt(LogVornList* list, int32_t index) {
  if (list == nullptr || index < 0)
    return nullptr;
  LogVorn* unit = list->head;
  for (int32_t i = 0; unit != nullptr && i < index; ++i)
    unit = unit->next;
  return unit;
}

int32_t pilotCount(const LogWarriorList* list) {
  int32_t count = 0;
  for (const LogWarrior* p = list != nullptr ? list->head : nullptr; p != nullptr; p = p->next)
    ++count;
  return count;
}

} // namespace

void Logistics::setPilot(int32_t unitIndex, int32_t pilotIndex) {
  LogVorn* unit = readyAt(readyVorns, unitIndex);
  if (unit == nullptr)
    return;
  // An index past the assigned pilots would name no record.
  if (pilotIndex >= pilotCount(assignedWarriors))
    return;
  unit->pilotIndex = pilotIndex < 0 ? -1 : pilotIndex;
  unit->pilotFromRoster = 1;
  unit->calcPilotModifier();
  if (logisticsScreenHooks.pilotChanged != nullptr)
    logisticsScreenHooks.pilotChanged(unit);
}

void Logistics::shiftPilots(int32_t fromIndex, int32_t delta) {
  for (LogVorn* unit = readyVorns != nullptr ? readyVorns->head : nullptr; unit != nullptr;
       unit = unit->next)
    if (unit->pilotIndex >= 0 && unit->pilotIndex >= fromIndex) {
      unit->pilotIndex += delta;
      if (unit->pilotIndex < 0)
        unit->pilotIndex = -1;
    }
}
