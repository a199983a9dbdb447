#include "ai/BattleCollisions.h"

int32_t startBattleCollisions(VarEzaFile*) { return 0; }
void checkBattleCollisions() {}
void endBattleCollisions() {}
