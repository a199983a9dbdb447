#include "ai/BattlefieldEnd.h"

#include "ai/BattleCollisions.h"
#include "ai/BattleTerrain.h"
#include "ai/Pathfinding.h"
#include "world/ObjectQueue.h"
#include "world/ScenarioMap.h"
#include "world/Sides.h"
#include "world/SmokeManager.h"
#include "world/WorldRenderHooks.h"

void endBattlefieldSystems() {
  endBattleCollisions();
  endSides();
  endPathfinding();
  endScenarioMaps();
  endBattleLand();
  removeObjectBlockHooks();
  endObjectTypes();
  // The emitters and the smoke types' shapes live on the smoke manager's heaps.
  endSmokeManager();
}
