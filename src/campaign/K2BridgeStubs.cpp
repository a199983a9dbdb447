// Placeholder: the bridge helper replaces this file.
#include "campaign/Logistics.h"
#include "campaign/MissionLogisticsBridge.h"

// These bodies ignore their arguments, do no work and return -1, so a caller that takes 0 for
// success sees a failure.
int32_t Logistics::prepareScenario(const char*, const char*) { return -1; }
int32_t MissionLogisticsBridge::missionResultsStartingOvtWriter(const char*) { return -1; }
int32_t LogVornList::saveVornText(const char*, int32_t) { return -1; }
int32_t LogVehicleList::saveVehicleText(const char*, int32_t) { return -1; }
int32_t LogWarriorList::saveWarriorText(const char*, int32_t) { return -1; }
// Has no result, so callers cannot tell that nothing was removed.
void destroyAllOVTFiles(const char*) {}
