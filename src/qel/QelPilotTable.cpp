/*
 * Turns pilot numbers into pilots and back; the way back is a linear search of the mission's
 * pilots, and no table is kept here.
 */
#include "qel/QelPilotTable.h"

#include "qel/QelFacets.h"

VornRider* qelTablePilot(int32_t index) {
  QelMission& mission = qelMission();
  return index >= 1 && index <= mission.pilotCount() ? mission.pilot(index) : nullptr;
}

int32_t qelPilotNumber(const VornRider* pilot) {
  if (pilot == nullptr)
    return 0;
  QelMission& mission = qelMission();
  for (int32_t i = 1; i <= mission.pilotCount(); ++i)
    if (mission.pilot(i) == pilot)
      return i;
  return 0;
}
