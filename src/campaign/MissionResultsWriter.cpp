#include "campaign/MissionLogisticsBridge.h"
int32_t MissionLogisticsBridge::missionResultsStartingOvtWriter(const char*) { return -1; }
