/*
 * Prices a vehicle, frees what it holds and takes vehicles out of their list. Removal by index or
 * by pointer finds the record and its predecessor, then goes through deleteVehicle, which unlinks,
 * tells the logistics controller, releases and deletes in that order. extractVehicle only unlinks,
 * so the record stays alive for the caller. Each removal lowers `count` along with the links,
 * because index checks rely on it.
 */
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "campaign/LogListLinks.h"
#include "campaign/LogVehicle.h"
#include "campaign/LogVornText.h"
#include "campaign/Logistics.h"
#include "world/MasterComponent.h"

namespace {

void destroyWidget(LogWidget*& widget) {
  if (widget != nullptr) {
    widget->destroy();
    delete widget;
    widget = nullptr;
  }
}

} // namespace

// Base cost plus cost times count for each component: base 100 with two pieces costing 50 gives
// 200. The result is also stored in `value`.
int32_t LogVehicle::calcVehicleCost() {
  // Damage does not lower a vehicle's value.
  int64_t sum = baseCost;
  for (const _LogInventoryItem* item = components != nullptr ? components->firstItem : nullptr;
       item != nullptr; item = item->next) {
    const MasterComponent* row = masterComponent(item->masterId);
    // An id without a table row adds nothing to the price.
    if (row != nullptr)
      sum += static_cast<int64_t>(row->cost) * item->count;
    // Clamping after each item keeps the running sum small and makes the final narrowing exact.
    sum = std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX);
  }
  value = static_cast<int32_t>(sum);
  return value;
}

int32_t LogVehicle::loadDescription(int32_t index) {
  // A text already loaded is kept; loading over it would lose the only pointer to it.
  if (index < 0 || description != nullptr)
    return 0;
  return loadLogDescription(index, &description);
}

void LogVehicle::release() {
  for (char** text : {&weightClass, &armorClass, &displayName, &iconName, &description}) {
    logFree(*text);
    *text = nullptr;
  }
  delete components;
  components = nullptr;
  destroyWidget(briefingBox);
  destroyWidget(repairBlock);
  destroyWidget(inventoryRow);
  destroyWidget(furtherWidget);
}

int32_t LogVehicleList::extractVehicle(int32_t index, LogVehicle** out) {
  if (out != nullptr)
    *out = nullptr;
  LogVehicle* previous = nullptr;
  // An index at or past `count` is refused here, a negative one by logRecordAt.
  LogVehicle* vehicle = index < count ? logRecordAt(head, index, &previous) : nullptr;
  if (vehicle == nullptr)
    return -1;
  logUnlink(head, vehicle, previous);
  --count;
  if (out != nullptr)
    *out = vehicle;
  return 0;
}

int32_t LogVehicleList::removeVehicle(int32_t index) {
  LogVehicle* previous = nullptr;
  LogVehicle* vehicle = index < count ? logRecordAt(head, index, &previous) : nullptr;
  return vehicle != nullptr ? deleteVehicle(vehicle, previous) : -1;
}

int32_t LogVehicleList::removeVehicle(LogVehicle* vehicle) {
  // Compares addresses only, so a pointer that is not in the list is never dereferenced and gives
  // -1.
  const int32_t index = logRecordIndex(head, vehicle);
  return index >= 0 ? removeVehicle(index) : -1;
}

int32_t LogVehicleList::deleteVehicle(LogVehicle* vehicle, LogVehicle* previous) {
  // Only a vehicle linked right after `previous` (or at the head) is unlinked.
  if (vehicle == nullptr || (previous == nullptr ? head != vehicle : previous->next != vehicle))
    return -1;
  logUnlink(head, vehicle, previous);
  --count;
  // Runs while the record still exists, before its memory goes.
  if (globalLogPtr != nullptr)
    globalLogPtr->forgetDeployed(vehicle);
  vehicle->release();
  delete vehicle;
  // The slots follow the units left behind; none keeps the one that went.
  if (globalLogPtr != nullptr)
    globalLogPtr->refreshDropSlots();
  return 0;
}

int32_t LogVehicleList::getVehicleIndex(const LogVehicle* vehicle) const {
  return logRecordIndex(head, vehicle);
}

int32_t LogVehicleList::getVehicleInfo(int32_t index, LogVehicle** out) const {
  LogVehicle* vehicle = logRecordAt(head, index);
  if (out != nullptr)
    *out = vehicle;
  return vehicle != nullptr ? 0 : -1;
}

void LogVehicleList::destroy() {
  // The head with a null predecessor meets deleteVehicle's link check, so each pass shortens the
  // list.
  while (head != nullptr)
    deleteVehicle(head, nullptr);
  count = 0;
}
