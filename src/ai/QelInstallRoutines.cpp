#include "ai/QelGameRoutines.h"

void installPilotQelRoutines() {
  installQelPilotRoutines();
  installQelPilotRecordRoutines();
  installQelPilotCommandRoutines();
  installQelContactRoutines();
}
