#include "world/ObjectAppearances.h"

// Objects get their sprites with the appearance types; until then nothing is shown.
bool appearanceShown(GameObject*) { return false; }

bool appearanceHit(GameObject*, Camera*, float, float) { return false; }
