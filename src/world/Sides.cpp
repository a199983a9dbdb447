#include "world/Sides.h"

int32_t startSides(VarEzaFile*, const SidesSetup&) { return 0; }
void updateSides() {}
void endSides() {}
