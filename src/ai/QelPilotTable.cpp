// The mission's pilot table as the script routines number it.

#include "ai/QelGameRoutines.h"
#include "ai/VornRider.h"
#include "qel/QelFacets.h"

VornRider* qelPilot(int32_t index) { return qelMission().pilot(index); }

int32_t scriptPilotId(const Pilot* pilot) {
  if (pilot == nullptr)
    return 0;
  QelMission& mission = qelMission();
  for (int32_t i = 1; i <= mission.pilotCount(); ++i)
    if (static_cast<const Pilot*>(mission.pilot(i)) == pilot)
      return i;
  return 0;
}
