// Placeholder until the logistics controller lands.
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "campaign/LogisticsScreenHooks.h"

Logistics* globalLogPtr = nullptr;
int32_t ResourcePoints = -9999;
int32_t maxDeployTonnage = 0;
int32_t curDeployTonnage = 0;
int32_t multiPlayerColors[6] = {};
int32_t numReadyRoomTimerTicks = 0;
LogisticsScreenHooks logisticsScreenHooks;

bool createLogisticsHeap(uint32_t) { return false; }
void destroyLogisticsHeap() {}
UserHeap* logisticsHeap() { return nullptr; }
// With every allocation null, logFree has nothing to give back and can be empty.
void* logMalloc(size_t) { return nullptr; }
void logFree(void*) {}
char* logCopyText(const char*, size_t) { return nullptr; }
// The text is dropped but the code is passed through, so callers that return this result directly
// still report their failure.
int32_t logisticsFail(int32_t code, const char*, const char*) { return code; }
int32_t logisticsErrorCode() { return 0; }
const char* logisticsErrorText() { return ""; }
void clearLogisticsError() {}

// Initialisation reports failure rather than success, so a caller that checks the result does not
// go on with an unbuilt controller.
int32_t Logistics::init() { return logisticsNoMemory; }
void Logistics::destroy() {}
// A multiplayer load that gets as far as this call fails here and swaps its old state back.
int32_t Logistics::getCurrentMission() { return logisticsNoFile; }
void Logistics::reorderVorns() {}
void Logistics::reorderVehicles() {}
void Logistics::reorderWarriors() {}
void Logistics::setPilot(int32_t, int32_t) {}
void Logistics::shiftPilots(int32_t, int32_t) {}
int32_t Logistics::requiredAssigned() { return 1; }
int32_t Logistics::reIndexInventory() { return 0; }
void Logistics::refreshDropSlots() {}
void Logistics::SetupSlotsForMultiplayer(int32_t, int32_t) {}
void installCampaignHooks() {}
void removeCampaignHooks() {}
