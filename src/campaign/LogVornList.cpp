/*
 * Moves units in and out of a singly linked list, keeping `count` in step with each unlink.
 * Lookups turn an index into a record and the one before it, which logUnlink needs to close the
 * gap. Extraction hands the record to the caller, while both removals and destroy end in
 * deleteVorn, which frees it and has the global logistics object drop its references.
 */
#include "campaign/LogListLinks.h"
#include "campaign/LogVorn.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsScreenHooks.h"

int32_t LogVornList::addVorn(LogVorn* unit, int32_t sorted) {
  if (unit == nullptr)
    return -1;
  // Here the order is by tonnage: the Ready Area and handed-over units are kept by weight.
  if (sorted != 0)
    logInsertSorted(*this, unit, [](const LogVorn* at, const LogVorn* u) {
      return at->curTonnage < u->curTonnage;
    });
  else
    logPushFront(*this, unit);
  return 0;
}

int32_t LogVornList::extractVorn(int32_t index, LogVorn** out) {
  if (out != nullptr)
    *out = nullptr;
  LogVorn* previous = nullptr;
  // `previous` stays null when the unit is the head, and logUnlink and deleteVorn take that null
  // to mean the head link.
  LogVorn* unit = index < count ? logRecordAt(head, index, &previous) : nullptr;
  if (unit == nullptr)
    return -1;
  logUnlink(head, unit, previous);
  --count;
  if (out != nullptr)
    *out = unit;
  return 0;
}

int32_t LogVornList::removeVorn(int32_t index) {
  LogVorn* previous = nullptr;
  LogVorn* unit = index < count ? logRecordAt(head, index, &previous) : nullptr;
  return unit != nullptr ? deleteVorn(unit, previous) : -1;
}

int32_t LogVornList::removeVorn(LogVorn* unit) {
  // A unit that is not in this list gives a negative index and is left alone, neither unlinked nor
  // freed.
  const int32_t index = logRecordIndex(head, unit);
  return index >= 0 ? removeVorn(index) : -1;
}

int32_t LogVornList::deleteVorn(LogVorn* unit, LogVorn* previous) {
  // Only a unit linked right after `previous` (or at the head) is unlinked.
  if (unit == nullptr || (previous == nullptr ? head != unit : previous->next != unit))
    return -1;
  if (unit->repairBlock != nullptr && logisticsScreenHooks.removeRepairBlock != nullptr)
    logisticsScreenHooks.removeRepairBlock(unit->repairBlock);
  logUnlink(head, unit, previous);
  --count;
  if (globalLogPtr != nullptr)
    globalLogPtr->forgetDeployed(unit);
  // Freeing comes after the hook, the unlink and forgetDeployed, because each of them still needs
  // the unit or a pointer it holds.
  unit->release();
  delete unit;
  // The slots follow the units left behind; none keeps the one that went.
  if (globalLogPtr != nullptr)
    globalLogPtr->refreshDropSlots();
  return 0;
}

int32_t LogVornList::getVornIndex(const LogVorn* unit) const { return logRecordIndex(head, unit); }

int32_t LogVornList::getVornInfo(int32_t index, LogVorn** out) const {
  LogVorn* unit = logRecordAt(head, index);
  if (out != nullptr)
    *out = unit;
  return unit != nullptr ? 0 : -1;
}

int32_t LogVornList::getVornPilotIndex(int32_t index) const {
  LogVorn* unit = nullptr;
  return getVornInfo(index, &unit) == 0 ? unit->pilotIndex : -1;
}

void LogVornList::destroy() {
  // A null `previous` matches the head, so each pass removes one unit and the loop ends.
  while (head != nullptr)
    deleteVorn(head, nullptr);
  count = 0;
}
