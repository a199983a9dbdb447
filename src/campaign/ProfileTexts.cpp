// The lists' profile texts: the index-th element through the bridge's writers, without the
// Required flag (the text describes the unit, not this mission's demands on it).

#include "campaign/LogVehicle.h"
#include "campaign/LogVorn.h"
#include "campaign/LogWarrior.h"
#include "campaign/MissionLogisticsBridge.h"

int32_t LogVornList::saveVornText(const char* name, int32_t index) {
  LogVorn* unit = nullptr;
  if (index < 0 || getVornInfo(index, &unit) != 0 || unit == nullptr)
    return -1;
  return MissionLogisticsBridge().logisticsVornProfileWriter(name, unit, false);
}

int32_t LogVehicleList::saveVehicleText(const char* name, int32_t index) {
  LogVehicle* vehicle = nullptr;
  if (index < 0 || getVehicleInfo(index, &vehicle) != 0 || vehicle == nullptr)
    return -1;
  return MissionLogisticsBridge().logisticsVehicleProfileWriter(name, vehicle, false);
}

int32_t LogWarriorList::saveWarriorText(const char* name, int32_t index) {
  LogWarrior* pilot = nullptr;
  if (index < 0 || getWarriorInfo(index, &pilot) != 0 || pilot == nullptr)
    return -1;
  return MissionLogisticsBridge().logisticsWarriorProfileWriter(name, pilot);
}
