#include "ai/QelGameRoutines.h"

void installPilotQelRoutines() {
  installQelObjectRoutines();
  installQelPilotCommandRoutines();
  installQelOrderRoutines();
}
