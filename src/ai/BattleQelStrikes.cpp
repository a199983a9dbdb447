// The battle's support strikes called by scripts. Scripts speak for the human commander (the
// home commander, commander 0 when there is none): its strike of the given type lands at the
// point, or at the target object's place on the ground, and spends one of its strikes.

#include <cmath>
#include <cstdint>

#include "ai/BattleQelMission.h"
#include "render/Terrain.h"
#include "world/Artillery.h"
#include "world/Commander.h"
#include "world/GameObject.h"
#include "world/ScenarioMap.h"

namespace {

// The strike's countdown in whole seconds; -1 (or anything below the shortest countdown) lets
// the strike type keep its own.
int32_t countdownSeconds(float delay) {
  if (!(delay >= 0.0f))
    return -1;
  if (delay >= 2147483520.0f)
    return INT32_MAX;
  return static_cast<int32_t>(delay);
}

float groundAt(const vector_3d& at) {
  if (land != nullptr)
    return land->getTerrainElevation(at);
  return GameMap != nullptr ? GameMap->getTerrainElevation(at) : 0.0f;
}

} // namespace

void BattleQelMission::callStrike(int32_t type, const vector_3d* point, GameObject* target,
                                  bool flag, float delay) {
  Commander* caller = HomeCommander != nullptr ? HomeCommander : CommanderTable[0];
  if (caller == nullptr)
    return;
  vector_3d at;
  if (target != nullptr) {
    at = target->getPosition();
    at.z = groundAt(at);
  } else if (point != nullptr) {
    at = *point;
  } else {
    return;
  }
  CallArtillery(caller->getId(), type, at, countdownSeconds(delay), flag ? 1 : 0);
}
