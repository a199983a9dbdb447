// The vehicles on offer, read from vehicle profiles and kept in ascending order of tonnage.
#include <cstring>
#include <string>

#include "app/SystemConfig.h"
#include "campaign/LogVehicle.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsScreenHooks.h"
#include "campaign/PurchaseOfferFiles.h"
#include "campaign/PurchaseOffers.h"
#include "core/VarEzaFile.h"
#include "world/MasterComponent.h"

namespace {

// Turns vehicle profiles into offers held in one linked list. addVehicle allocates a vehicle with
// its data and component list, lets readVehicle fill them block by block, has calcVehicleCost
// price the result and then links it by tonnage; modVehicle later changes the stock of an offer
// found by profile name. Until the link is made, deleteVehicle undoes the whole attempt, so a
// failed or skipped profile leaves the list unchanged. A negative stock count means unlimited.
constexpr int32_t vehicleNameLimit = 127;

int32_t bad(const char* text, const char* name) {
  return logisticsFail(logisticsBadFile, text, name);
}

// Accepts null because addVehicle also deletes a vehicle whose data was not made.
void deleteData(PurVehicleData* data) {
  if (data == nullptr)
    return;
  data->release();
  delete data;
}

void deleteVehicle(PurVehicle* vehicle) {
  deleteData(vehicle->data);
  if (vehicle->row != nullptr) {
    vehicle->row->destroy();
    delete vehicle->row;
  }
  delete vehicle;
}

// The profile's blocks into `data`; 0, 1 when it has no "General" block (nothing offered), or
// the coded failure.
int32_t readVehicle(VarEzaFile& file, PurVehicleData& data, const char* name) {
  if (file.seekBlock("General") != 0)
    return 1;
  if (file.seekBlock("Header") != 0)
    return bad("Could not find Header block in vehicle file ", name);
  char fileType[vehicleNameLimit] = {};
  if (file.readIdString("FileType", fileType, sizeof fileType) != 0 ||
      std::strcmp(fileType, "GroundVehicleProfile") != 0)
    return bad("File is not a vehicle file ", name);
  // Sought a second time because the Header block has become the current one since the first test.
  if (file.seekBlock("General") != 0)
    return bad("Could not find General block in vehicle file ", name);
  if (file.readIdLong("NameIndex", data.nameIndex) != 0)
    return bad("Could not read NameIndex in vehicle file ", name);
  // The vehicle's pictures go by name index.
  if (data.nameIndex < 0 || data.nameIndex >= vehicleNameIndexCount)
    return bad("Bad NameIndex in vehicle file ", name);
  if (file.readIdFloat("CurTonnage", data.curTonnage) != 0)
    return bad("Could not read CurTonnage in vehicle file ", name);
  // Shared by two optional keys. It is copied only after a successful read, so a missing DescIndex
  // cannot pick up the ResourcePoints value.
  int32_t value = 0;
  if (file.readIdLong("ResourcePoints", value) == 0)
    data.baseCost = value;
  if (file.readIdLong("DescIndex", value) == 0)
    data.descIndex = value;
  int32_t result = data.loadDescription(data.descIndex);
  if (result != 0)
    return result;
  // One byte more than the limit, for the terminator, and zeroed, so the copy below starts from a
  // valid string.
  char display[vehicleNameLimit + 1] = {};
  loadDescriptionName(data.descIndex, display, sizeof display);
  data.displayName = logCopyText(display, vehicleNameLimit);
  if (data.displayName == nullptr)
    return logisticsFail(logisticsNoMemory, "Not enough memory for LogVehicle");
  if (file.seekBlock("Engine") != 0)
    return bad("Could not find Engine block in vehicle file ", name);
  if (file.readIdUChar("MaxMoveSpeed", data.maxMoveSpeed) != 0)
    return bad("Could not read MaxMoveSpeed in vehicle file ", name);
  if (file.seekBlock("Armor") != 0)
    return bad("Could not find Armor block in vehicle file ", name);
  if (file.readIdFloat("Tonnage", data.armorTonnage) != 0)
    return bad("Could not read Tonnage in vehicle file ", name);
  OfferItemCounts counts;
  // Takes the running sum that readOfferItems wants; it is dropped because calcVehicleCost works
  // out the price from the component list.
  int64_t unused = 0;
  if ((result = readOfferItems(file, data.components, counts, unused, "vehicle")) != 0)
    return result;
  data.numOther = counts.numOther;
  data.numWeapons = counts.numWeapons;
  data.numAmmo = counts.numAmmo;
  return 0;
}

} // namespace

int32_t PurVehicleData::loadDescription(int32_t index) {
  return loadDescriptionText(index, description);
}

void PurVehicleData::release() {
  logFree(displayName);
  displayName = nullptr;
  logFree(description);
  description = nullptr;
  delete components;
  components = nullptr;
}

// Starts again from baseCost, so repeated calls do not pile up. A base of 1000 with two items
// costing 300 gives 1600. Items without a master record add nothing, and the 64-bit sum is clamped
// once at the end.
int32_t PurVehicle::calcVehicleCost() {
  if (data == nullptr)
    return 0;
  int64_t cost = data->baseCost;
  if (data->components != nullptr) {
    for (const _LogInventoryItem* item = data->components->firstItem; item != nullptr;
         item = item->next) {
      const MasterComponent* master = masterComponent(item->masterId);
      if (master != nullptr)
        cost += static_cast<int64_t>(item->count) * master->cost;
    }
  }
  data->cost = clampMoney(cost);
  return data->cost;
}

// A result of 0 does not prove that a vehicle was added: a profile without a "General" block also
// ends in 0, and then count is unchanged.
int32_t PurVehicleList::addVehicle(const char* name, int32_t available) {
  // A longer name would be cut to another file's name.
  if (!isPlainBaseName(name) || std::strlen(name) >= sizeof PurVehicleData::profileName)
    return bad(" could not open scenario file ", name);
  VarEzaFile file;
  if (openProfileInOrder(file, name, profilePath, nullptr) != 0)
    return logisticsFail(logisticsNoFile, " could not open scenario file ", name);

  auto* vehicle = new PurVehicle;
  if (vehicle == nullptr)
    return logisticsFail(logisticsNoMemory, "Not enough memory for LogVehicle");
  vehicle->data = new PurVehicleData;
  if (vehicle->data == nullptr) {
    deleteVehicle(vehicle);
    return logisticsFail(logisticsNoMemory, "Not enough memory for LogVehicle");
  }
  vehicle->data->components = new InventoryList;
  if (vehicle->data->components == nullptr) {
    deleteVehicle(vehicle);
    return logisticsFail(logisticsNoMemory, "invalid vehicle file: no inventory");
  }
  const int32_t result = readVehicle(file, *vehicle->data, name);
  if (result != 0) {
    deleteVehicle(vehicle);
    // Code 1 is private to readVehicle and must not reach the caller as a failure.
    return result == 1 ? 0 : result;
  }
  vehicle->data->available = available;
  std::strncpy(vehicle->data->profileName, name, sizeof vehicle->data->profileName - 1);
  vehicle->calcVehicleCost();

  PurVehicle** link = &head;
  // The strict comparison puts a vehicle before others of equal tonnage: adding a 40 to 20, 40, 60
  // places it ahead of the old 40. Reading an offer backwards relies on this to keep file order
  // among equals.
  while (*link != nullptr && (*link)->data->curTonnage < vehicle->data->curTonnage)
    link = &(*link)->next;
  vehicle->next = *link;
  *link = vehicle;
  ++count;
  if (logisticsScreenHooks.makeVehicleOfferRow != nullptr)
    logisticsScreenHooks.makeVehicleOfferRow(vehicle);
  return 0;
}

// Matches the whole stored profile name, prefix included, and changes the first match. Returns -1
// when nothing matches.
int32_t PurVehicleList::modVehicle(const char* name, int32_t delta) {
  if (name == nullptr)
    return -1;
  for (PurVehicle* vehicle = head; vehicle != nullptr; vehicle = vehicle->next) {
    if (std::strcmp(vehicle->data->profileName, name) == 0) {
      // An unlimited offer stays unlimited.
      if (vehicle->data->available < 0)
        return 0;
      // Stopping at 0 also keeps a limited offer from turning unlimited: 3 in stock with a change
      // of -5 gives -2, stored as 0.
      const int64_t sum = static_cast<int64_t>(vehicle->data->available) + delta;
      vehicle->data->available = sum < 0 ? 0 : clampMoney(sum);
      return 0;
    }
  }
  return -1;
}

int32_t PurVehicleList::getVehicleInfo(int32_t index, PurVehicle** out) const {
  *out = nullptr;
  if (index < 0 || index >= count)
    return -1;
  PurVehicle* vehicle = head;
  for (int32_t i = 0; i < index && vehicle != nullptr; ++i)
    vehicle = vehicle->next;
  *out = vehicle;
  return vehicle != nullptr ? 0 : -1;
}

void PurVehicleList::destroy() {
  while (head != nullptr) {
    PurVehicle* vehicle = head;
    head = vehicle->next;
    deleteVehicle(vehicle);
  }
  count = 0;
}
