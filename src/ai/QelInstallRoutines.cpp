#include "ai/QelGameRoutines.h"

void installPilotQelRoutines() {
  installQelObjectRoutines();
  installQelPilotRoutines();
  installQelPilotRecordRoutines();
  installQelContactRoutines();
  installQelOrderRoutines();
}
