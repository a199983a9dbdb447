#include "world/SmokeManager.h"

int32_t loadSmokeGameSystem(VarEzaFile*) { return 0; }
int32_t startSmokeManager(VarEzaFile*) { return 0; }
void endSmokeManager() {}
