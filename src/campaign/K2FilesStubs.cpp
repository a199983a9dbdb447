// Placeholder: the campaign files helper replaces this file.
#include "campaign/Logistics.h"
#include "campaign/MissionLogisticsBridge.h"

// Nothing is loaded or saved by these four: each returns -1 at once, leaving its arguments and the
// object untouched.
int32_t Logistics::loadCampaign(const char*, const char*, int32_t, int32_t) { return -1; }
int32_t Logistics::saveCampaign(const char*) { return -1; }
int32_t MissionLogisticsBridge::logisticsSaveGame(const char*) { return -1; }
int32_t MissionLogisticsBridge::logisticsStartingOvtWriter(const char*) { return -1; }
