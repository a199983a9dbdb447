#include "ai/QelGameRoutines.h"

void installPilotQelRoutines() {
  installQelObjectRoutines();
  installQelPilotRoutines();
  installQelPilotRecordRoutines();
  installQelPilotCommandRoutines();
  installQelContactRoutines();
}
