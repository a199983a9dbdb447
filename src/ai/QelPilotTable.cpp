// The mission's pilot table as the script routines number it.

#include "qel/QelPilotTable.h"
#include "ai/QelGameRoutines.h"
#include "ai/VornRider.h"

VornRider* qelPilot(int32_t index) { return qelTablePilot(index); }

int32_t scriptPilotId(const Pilot* pilot) {
  return qelPilotNumber(dynamic_cast<const VornRider*>(pilot));
}
