/*
 * Keeps one collision system per battle: starting first deletes a leftover one, the per-frame
 * check skips a null pointer, and ending clears it for the next start.
 */
#include "ai/BattleCollisions.h"

#include "world/CollisionSystem.h"

int32_t startBattleCollisions(VarEzaFile* scenarioFile) {
  endBattleCollisions();
  collisionSystem = new CollisionSystem;
  if (collisionSystem == nullptr)
    return -1;
  return collisionSystem->init(scenarioFile);
}

void checkBattleCollisions() {
  if (collisionSystem != nullptr)
    collisionSystem->checkObjects();
}

void endBattleCollisions() {
  if (collisionSystem == nullptr)
    return;
  delete collisionSystem;
  collisionSystem = nullptr;
}
