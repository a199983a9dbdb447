#include <algorithm>
#include <cstdint>
#include <initializer_list>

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

int32_t LogVehicle::calcVehicleCost() {
  // Damage does not lower a vehicle's value.
  int64_t sum = baseCost;
  for (const _LogInventoryItem* item = components != nullptr ? components->firstItem : nullptr;
       item != nullptr; item = item->next) {
    const MasterComponent* row = masterComponent(item->masterId);
    if (row != nullptr)
      sum += static_cast<int64_t>(row->cost) * item->count;
    sum = std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX);
  }
  value = static_cast<int32_t>(sum);
  return value;
}

int32_t LogVehicle::loadDescription(int32_t index) {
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
  if (index < 0 || index >= count)
    return -1;
  LogVehicle* previous = nullptr;
  LogVehicle* vehicle = head;
  for (int32_t i = 0; vehicle != nullptr && i < index; ++i) {
    previous = vehicle;
    vehicle = vehicle->next;
  }
  if (vehicle == nullptr)
    return -1;
  if (previous == nullptr)
    head = vehicle->next;
  else
    previous->next = vehicle->next;
  vehicle->next = nullptr;
  --count;
  if (out != nullptr)
    *out = vehicle;
  return 0;
}

int32_t LogVehicleList::removeVehicle(int32_t index) {
  if (index < 0 || index >= count)
    return -1;
  LogVehicle* previous = nullptr;
  LogVehicle* vehicle = head;
  for (int32_t i = 0; vehicle != nullptr && i < index; ++i) {
    previous = vehicle;
    vehicle = vehicle->next;
  }
  return vehicle != nullptr ? deleteVehicle(vehicle, previous) : -1;
}

int32_t LogVehicleList::removeVehicle(LogVehicle* vehicle) {
  LogVehicle* previous = nullptr;
  for (LogVehicle* at = head; at != nullptr; previous = at, at = at->next)
    if (at == vehicle)
      return deleteVehicle(at, previous);
  return -1;
}

int32_t LogVehicleList::deleteVehicle(LogVehicle* vehicle, LogVehicle* previous) {
  // Only a vehicle linked right after `previous` (or at the head) is unlinked.
  if (vehicle == nullptr || (previous == nullptr ? head != vehicle : previous->next != vehicle))
    return -1;
  if (previous == nullptr)
    head = vehicle->next;
  else
    previous->next = vehicle->next;
  --count;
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
  int32_t index = 0;
  for (const LogVehicle* at = head; at != nullptr; at = at->next, ++index)
    if (at == vehicle)
      return index;
  return -1;
}

int32_t LogVehicleList::getVehicleInfo(int32_t index, LogVehicle** out) const {
  LogVehicle* vehicle = index >= 0 ? head : nullptr;
  for (int32_t i = 0; vehicle != nullptr && i < index; ++i)
    vehicle = vehicle->next;
  if (out != nullptr)
    *out = vehicle;
  return vehicle != nullptr ? 0 : -1;
}

void LogVehicleList::destroy() {
  while (head != nullptr)
    deleteVehicle(head, nullptr);
  count = 0;
}
