// Placeholder until the walking machines, vehicles and inventories land.
#include "campaign/InventoryList.h"
#include "campaign/LogVehicle.h"
#include "campaign/LogVorn.h"
#include "campaign/LogisticsError.h"

// The inventory stubs store nothing and ignore their arguments. Callers get null here whatever
// they ask for, and must test for it before use.
_LogInventoryStat* InventoryList::createStat(int32_t, uint8_t, int32_t, uint8_t, int16_t, int16_t,
                                             uint8_t) {
  return nullptr;
}
// Refuses every item with -1, which fits the lookups below: the list always looks empty.
int32_t InventoryList::addItem(uint8_t, _LogInventoryStat*, int32_t) { return -1; }
int32_t InventoryList::removeItem(uint8_t, int32_t) { return -1; }
void InventoryList::addCountToItem(int32_t, uint8_t) {}
_LogInventoryItem* InventoryList::getItemInfo(int32_t) { return nullptr; }
int32_t InventoryList::getIndexFromMasterID(uint8_t) { return -1; }
// The result is unsigned, so "not found" is given as noMasterId and not as the -1 used by the
// reverse lookup.
uint8_t InventoryList::getMasterIDFromIndex(int32_t) { return noMasterId; }
const char* InventoryList::getItemName(int32_t) { return nullptr; }
int32_t InventoryList::getItemCount(uint8_t) { return 0; }
_LogInventoryItem* InventoryList::getItemStatIndex(int32_t) { return nullptr; }
uint8_t InventoryList::getFacing(int32_t) { return 255; }
int32_t InventoryList::hitItem(int32_t, uint8_t) { return -1; }
int32_t InventoryList::setStatLoc(int32_t, uint8_t) { return -1; }
// Reports 0 although the item passed in is left unfilled, so a caller cannot rely on its contents
// afterwards.
int32_t InventoryList::loadDescription(int32_t, _LogInventoryItem*) { return 0; }
void InventoryList::destroy() {}

// Returns the stored value; the argument has no effect yet.
int32_t LogVorn::calcVornCost(int32_t) { return value; }
int32_t LogVorn::calcBR() { return battleRating; }
int32_t LogVorn::calcPilotModifier() { return 0; }
float LogVorn::calcStatus() { return 0.0f; }
void LogVorn::placeItem(uint8_t, uint8_t, uint8_t) {}
int32_t LogVorn::getWeaponLarge(uint8_t) { return 0; }
int32_t LogVorn::getLargeWeaponCount(int32_t) { return 0; }
int32_t LogVorn::getSmallWeaponCount(int32_t) { return 0; }
int32_t LogVorn::loadDescription(int32_t) { return 0; }
void LogVorn::release() {}
// Fails without looking at the name. The output pointer is not written, so callers should set it
// beforehand and go by the result.
int32_t LogVornList::addVorn(const char*, int32_t, int32_t, int32_t, LogVorn**) {
  return logisticsNoFile;
}
int32_t LogVornList::addVorn(PacketFile*, int32_t, LogVorn**) { return logisticsNoFile; }
int32_t LogVornList::addVorn(VarEzaFile*, int32_t, int32_t, int32_t, LogVorn**) {
  return logisticsBadFile;
}
// Returns 0 but keeps no hold of the unit: asking for its index afterwards still gives -1.
int32_t LogVornList::addVorn(LogVorn*, int32_t) { return 0; }
int32_t LogVornList::replaceVorn(PacketFile*, int32_t) { return 5; }
int32_t LogVornList::extractVorn(int32_t, LogVorn**) { return -1; }
int32_t LogVornList::removeVorn(int32_t) { return -1; }
int32_t LogVornList::removeVorn(LogVorn*) { return -1; }
// Reports 0 and frees neither unit, so both pointers stay as valid as they were.
int32_t LogVornList::deleteVorn(LogVorn*, LogVorn*) { return 0; }
int32_t LogVornList::getVornIndex(const LogVorn*) const { return -1; }
// Clears the output even though it fails, unlike extractVorn. The pointer is written without a
// test and must not be null.
int32_t LogVornList::getVornInfo(int32_t, LogVorn** out) const {
  *out = nullptr;
  return -1;
}
int32_t LogVornList::getVornPilotIndex(int32_t) const { return -1; }
void LogVornList::destroy() {}

// The vehicle stubs mirror those above, with the same codes for failed loads and lookups.
int32_t LogVehicle::calcVehicleCost() { return value; }
int32_t LogVehicle::loadDescription(int32_t) { return 0; }
void LogVehicle::release() {}
int32_t LogVehicleList::addVehicle(const char*, int32_t, int32_t, LogVehicle**) {
  return logisticsNoFile;
}
int32_t LogVehicleList::addVehicle(PacketFile*, int32_t, LogVehicle**) { return logisticsNoFile; }
// Reading from an open file block gives the bad-file code, where the two overloads above give the
// no-file code.
int32_t LogVehicleList::addVehicle(VarEzaFile*, int32_t, int32_t, int32_t, LogVehicle**) {
  return logisticsBadFile;
}
int32_t LogVehicleList::removeVehicle(int32_t) { return -1; }
int32_t LogVehicleList::removeVehicle(LogVehicle*) { return -1; }
int32_t LogVehicleList::deleteVehicle(LogVehicle*, LogVehicle*) { return 0; }
int32_t LogVehicleList::extractVehicle(int32_t, LogVehicle**) { return -1; }
int32_t LogVehicleList::getVehicleIndex(const LogVehicle*) const { return -1; }
// Here too the output must point to a real variable, which is set to null.
int32_t LogVehicleList::getVehicleInfo(int32_t, LogVehicle** out) const {
  *out = nullptr;
  return -1;
}
void LogVehicleList::destroy() {}
