#include "world/Mines.h"

float MineDamage = 0.0f;
float MineSplashDamage = 0.0f;
float MineSplashRange = 0.0f;
int32_t MineExplosion = -1;
int32_t MineLayThrottle = 50;
int32_t MineSweepThrottle = 50;
float MineWaitTime = 0.0f;

int32_t loadMineGameSystem(VarEzaFile*) { return 0; }
void resetMineRules() {}
int32_t setOffMineAt(const vector_3d&) { return 0; }
