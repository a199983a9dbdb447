// Placeholder until the pilots and the purchase offers land.
#include "campaign/LogWarrior.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/PurchaseOffers.h"

// The pilot skill values are the mission layers' own (src/world/MoverRules, src/ai/PilotTables).

void LogWarrior::calcRank() {}
// The index is ignored and 0 comes back, so a caller that tests for nonzero carries on with its
// description fields as they were.
int32_t LogWarrior::loadDescription(int32_t) { return 0; }
void LogWarrior::release() {}
// The out pointer is not written here, so a caller must look at the returned code before it uses
// that pointer.
int32_t LogWarriorList::addWarrior(const char*, int32_t, LogWarrior**) { return logisticsNoFile; }
int32_t LogWarriorList::addWarrior(PacketFile*, int32_t, int32_t, LogWarrior**) {
  return logisticsNoFile;
}
// This overload answers logisticsBadFile where the name and PacketFile overloads answer
// logisticsNoFile, so the code tells which kind of source was asked for.
int32_t LogWarriorList::addWarrior(VarEzaFile*, int32_t, const char*, LogWarrior**) {
  return logisticsBadFile;
}
int32_t LogWarriorList::addWarrior(LogWarrior*, int32_t) { return 0; }
int32_t LogWarriorList::replaceWarrior(PacketFile*, int32_t) { return 5; }
// Unlike getWarriorInfo, this leaves the out pointer as it was; only the -1 tells the caller that
// nothing was extracted.
int32_t LogWarriorList::extractWarrior(int32_t, LogWarrior**) { return -1; }
int32_t LogWarriorList::removeWarriorAtIndex(int32_t) { return -1; }
int32_t LogWarriorList::removeWarrior(int32_t) { return -1; }
int32_t LogWarriorList::deleteWarrior(LogWarrior*, LogWarrior*) { return -1; }
void LogWarriorList::heal(float) {}
// Clears the out pointer and also returns -1. saveWarriorText tests both, so it returns -1 itself
// before it reaches the profile writer.
int32_t LogWarriorList::getWarriorInfo(int32_t, LogWarrior** out) const {
  *out = nullptr;
  return -1;
}
// A -1 passed on as an index is turned away by the index < 0 test in saveWarriorText.
int32_t LogWarriorList::getWarriorIndex(const LogWarrior*) const { return -1; }
int32_t LogWarriorList::getID(int32_t) const { return -1; }
// The text buffer is not touched, not even terminated, so its content means nothing after a -1.
int32_t LogWarriorList::getWarriorProfile(int32_t, char*, int32_t) const { return -1; }
int32_t LogWarriorList::getWarriorBrain(int32_t, char*, int32_t) const { return -1; }
int32_t LogWarriorList::exists(const char*) const { return 0; }
void LogWarriorList::setDeployed(int32_t, int32_t) {}
void LogWarriorList::destroy() {}

// Hands back the stored rating without computing anew, so a change to other fields does not show
// in the result.
int32_t PurVornData::calcBR() { return battleRating; }
int32_t PurVornData::loadDescription(int32_t) { return 0; }
void PurVornData::release() {}
int32_t PurVornList::addVorn(const char*, int32_t, const char*, int32_t, const char*, int32_t) {
  return logisticsNoFile;
}
int32_t PurVornList::addVorn(PurVorn*, const char*, int32_t) { return logisticsNoFile; }
int32_t PurVornList::modVorn(const char*, int32_t, int32_t, int32_t) { return -1; }
// Same contract as getWarriorInfo: a null pointer together with -1.
int32_t PurVornList::getVornInfo(int32_t, PurVorn** out) const {
  *out = nullptr;
  return -1;
}
void PurVornList::destroy() {}
int32_t PurVehicleData::loadDescription(int32_t) { return 0; }
void PurVehicleData::release() {}
int32_t PurVehicle::calcVehicleCost() { return 0; }
int32_t PurVehicleList::addVehicle(const char*, int32_t) { return logisticsNoFile; }
int32_t PurVehicleList::modVehicle(const char*, int32_t) { return -1; }
int32_t PurVehicleList::getVehicleInfo(int32_t, PurVehicle** out) const {
  *out = nullptr;
  return -1;
}
void PurVehicleList::destroy() {}
void PurPilotData::calcRank() {}
int32_t PurPilotData::loadDescription(int32_t) { return 0; }
void PurPilotData::release() {}
int32_t PurPilotList::addPilot(const char*, int32_t) { return logisticsNoFile; }
// Failure is a null pointer here, not a negative code as in removePilot.
PurPilotData* PurPilotList::setPilotStatus(int32_t, int32_t) { return nullptr; }
int32_t PurPilotList::getPilotInfo(int32_t, PurPilotData** out) const {
  *out = nullptr;
  return -1;
}
int32_t PurPilotList::getVisiblePilotCount() const { return 0; }
int32_t PurPilotList::removePilot(int32_t) { return -1; }
void PurPilotList::destroy() {}

// The char** argument is left unwritten, so the caller's pointer keeps its earlier value.
int32_t Logistics::setUpCampaignPurchasing(const char*, PacketFile*, char**) {
  return logisticsNoFile;
}
int32_t Logistics::setUpPurchasing(PacketFile*) { return logisticsNoFile; }
int32_t Logistics::setUpPurchasing(VarEzaFile*) { return logisticsBadFile; }
int32_t Logistics::setUpOldPurchasing(const char*) { return logisticsNoFile; }
int32_t Logistics::setUpMPPurchasing(const char*) { return logisticsNoFile; }
