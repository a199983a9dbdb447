// The fire type class and the game-system "Fire" values.

#include "world/Fire.h"

int32_t maxFiresBurning = 0;
int32_t somethingOnFire = 0;

int32_t loadFireGameSystem(VarEzaFile*) { return 0; }
void endFires() {}
ObjectType* makeFireType() { return nullptr; }
