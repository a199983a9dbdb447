#pragma once
// The battle's collision system: made from the battle file's "CollisionSystem" block, its pass
// run last in every frame, and ended with the battle.

#include <cstdint>

class VarEzaFile;

int32_t startBattleCollisions(VarEzaFile* scenarioFile);
void checkBattleCollisions();
void endBattleCollisions();
