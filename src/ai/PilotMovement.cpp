// The movement part of the pilot's frame: it gives up moves without progress, drops paths that
// run into closed gates, re-plans after a crash pause, asks for the next leg of a long route,
// and once a movement period sets the goal again to follow, close on or face the target. Also
// the withdraw goal and the blown-bridge test.

#include <cmath>

#include "ai/GlobalMap.h"
#include "ai/PilotMovePlan.h"
#include "core/Random.h"
#include "render/Terrain.h"
#include "world/GameObject.h"
#include "world/MovePath.h"
#include "world/Mover.h"
#include "world/MoverRules.h"
#include "world/PathSearch.h"
#include "world/Pilot.h"
#include "world/ScenarioMap.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

// Weapon statuses of the combat step the pursuit counts.
constexpr int32_t weaponNotReady = -1;
constexpr int32_t weaponOutOfArc = -4;
constexpr int32_t weaponHot = -6;
// The weapons status result of a unit that cannot fire at the target from where it stands.
constexpr int32_t weaponsCannotFire = -3;
// Re-plan after a crash pause this often in 100.
constexpr int32_t replanChance = 75;

bool hasStepsToWalk(const MovePath* path) {
  return path != nullptr && path->curStep < path->numStepsWhenNotPaused;
}

// The global-map area under a position; -1 for none.
int32_t areaAt(const vector_3d& position) {
  if (GameMap == nullptr || GlobalMoveMap == nullptr)
    return -1;
  int32_t row = 0, col = 0;
  GameMap->worldToMapTilePos(position, row, col);
  return GameMap->inBounds(row, col) ? GlobalMoveMap->calcArea(row, col) : -1;
}

const GlobalMapArea* areaRecord(int32_t area) {
  const GlobalMap* map = activeGlobalMap();
  return map != nullptr ? map->getArea(area) : nullptr;
}

bool isBridgeArea(const GlobalMapArea* record) {
  return record != nullptr && (record->bridgeKind == 1 || record->bridgeKind == 2);
}

float planarDistance(const vector_3d& a, const vector_3d& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

int32_t PilotMovePlan::movingOverBlownBridge() {
  _MoveOrders& orders = pilot.moveOrders;
  MovePath* path = orders.paths[0];
  Mover* unit = pilot.getVehicle();
  if (path == nullptr || unit == nullptr)
    return 0;
  const int32_t own = areaAt(unit->getPosition());
  if (isBridgeArea(areaRecord(own)) && areaBlown(own))
    return 1;
  if (const int32_t ahead = path->crossesBridge(-1, 3); ahead >= 0 && areaBlown(ahead))
    return 1;
  if (orders.pathType != longPathType)
    return 0;
  const int32_t first = path->globalStep >= 0 ? path->globalStep : orders.curLeg;
  for (int32_t leg = first < 0 ? 0 : first; leg < orders.numLegs; ++leg) {
    const GlobalMapArea* record = areaRecord(orders.globalPath[leg].area);
    if (!isBridgeArea(record))
      return 0;
    if (record->closed != 0)
      return 1;
  }
  return 0;
}

vector_3d PilotMovePlan::calcWithdrawGoal(vector_3d& goal, float maxDistance) {
  Mover* unit = pilot.getVehicle();
  if (unit == nullptr)
    return goal;
  const vector_3d from = unit->getPosition();
  goal = from;
  Team* side = team != nullptr ? team : unit->getTeam();
  Team* enemy = side == aurelPactTeam || side == alliedTeam ? keshTeam : aurelPactTeam;
  if (enemy == nullptr || GameMap == nullptr)
    return goal;
  const vector_3d away = enemy->calcEscapeVector(unit, maxDistance);
  // Steps of half a map cell (world units); the reach is in metres.
  const float stepLength = Terrain::metersPerVertexDivMAPCELL_DIM * 0.5f;
  const vector_3d step(away.x * stepLength, away.y * stepLength, 0.0f);
  if (std::hypot(step.x, step.y) <= 0.0f || !std::isfinite(step.x) || !std::isfinite(step.y))
    return goal;
  int32_t tileRow = 0, tileCol = 0;
  GameMap->worldToMapTilePos(from, tileRow, tileCol);
  vector_3d at = from;
  while (true) {
    at = at + step;
    if (planarDistance(at, from) * metersPerWorldUnit >= maxDistance)
      break;
    int32_t row = 0, col = 0;
    GameMap->worldToMapTilePos(at, row, col);
    if (row != tileRow || col != tileCol) {
      if (!GameMap->inBounds(row, col))
        break;
      const _MapTile tile = GameMap->getTile(row, col);
      bool passable = false;
      for (int32_t cell = 0; cell < mapCellDim * mapCellDim && !passable; ++cell)
        passable = tile.getPassable(cell) != 0;
      if (!passable)
        break;
      tileRow = row;
      tileCol = col;
    }
    goal = vector_3d(at.x, at.y, GameMap->getTerrainElevation(at));
  }
  return goal;
}

void PilotMovePlan::pursue(GameObject* target, const vector_3d& point, bool hasGoal,
                           uint32_t closeIn) {
  _MoveOrders& orders = pilot.moveOrders;
  Mover* unit = pilot.getVehicle();
  const int32_t pathNumber = pilot.curTacOrder.pathNumber;
  Mover* targetUnit = target != nullptr && isUnitClass(target->getObjectClass())
                          ? dynamic_cast<Mover*>(target)
                          : nullptr;
  uint32_t flags = 0;
  bool move = false;
  // The target's weapons were rated since the unit chose its range: choose again.
  if (targetUnit != nullptr && targetUnit->lastEffectivenessTime > unit->lastOptimalRangeTime &&
      unit->calcOptimalRange(nullptr) == 1) {
    move = true;
    flags = moveCloseIn;
  }
  if (!move && !hasGoal && targetUnit == nullptr && hasStepsToWalk(orders.paths[0]))
    return;
  if (!move) {
    // Distances in metres: the tolerance is two vertices, a vertex metersPerVertex world units.
    const float distance = unit->distanceFrom(point);
    const float range = unit->getFireRange(pilot.curTacOrder.attackParams.range);
    const float tolerance = 2.0f * Terrain::metersPerVertex * metersPerWorldUnit;
    if (std::fabs(distance - range) > tolerance || weaponsStatusResult == weaponsCannotFire) {
      move = true;
      flags = moveCloseIn;
    } else if (weaponsStatusResult == 0) {
      int32_t notReady = 0, outOfArc = 0, hot = 0;
      for (int32_t i = 0; weaponStatus != nullptr && i < numWeaponStatus; ++i) {
        notReady += weaponStatus[i] == weaponNotReady;
        outOfArc += weaponStatus[i] == weaponOutOfArc;
        hot += weaponStatus[i] == weaponHot;
      }
      bool face = false;
      switch (unit->getObjectClass()) {
      case BattleVornClass:
        if (notReady <= 0 && outOfArc <= 0 && hot <= 0) {
          move = true;
          flags = moveCloseIn;
        } else {
          face = true;
        }
        break;
      case GroundVehicleClass:
        if (notReady == 0 && outOfArc <= 0 && hot <= 0) {
          move = true;
          flags = closeIn;
        } else if (notReady == 0) {
          face = true;
        }
        break;
      case ZozazudidClass:
        face = notReady == 0;
        break;
      default:
        break;
      }
      if (face && !hasStepsToWalk(orders.paths[0]) && orders.directionLatch == 0)
        orders.moveStateGoal = movePivotToFace;
    }
  }
  if (!move)
    return;
  orders.moveStateGoal = moveForward;
  vector_3d goal = point;
  if (target != nullptr) {
    setMoveGoal(target->partId, &goal, target);
    orders.lastKnownGoalPosition = point;
    requestMovePath(pathNumber, flags | moveNewPath | moveKeepNearGoal);
  } else {
    setMoveGoal(0, &goal, nullptr);
    requestMovePath(pathNumber, moveNewPath | moveKeepNearGoal);
  }
}

int32_t PilotMovePlan::movementDecisionTree() {
  _MoveOrders& orders = pilot.moveOrders;
  const TacticalOrder& order = pilot.curTacOrder;
  Mover* unit = pilot.getVehicle();
  if (unit == nullptr)
    return 1;
  const float now = scenarioTime;
  const int32_t pathNumber = order.pathNumber;

  // 1. No step reached for too long: give the move up.
  if (orders.stepTime > -1.0f && now - orders.stepTime > MoveTimeOut) {
    clearMoveOrders();
    if (order.isMoveOrder() != 0 && now - order.time > MoveTimeOut) {
      pilot.radioMessage(cannotGetThereMessage, 1);
      pilot.clearCurTacOrder(1);
    }
    pilot.triggerAlarm(noMovePathAlarm, static_cast<uint32_t>(moveCalcNoProgress));
  }

  // 2. Infantry that cannot jump drops a path that runs into a closed gate (the goal stays).
  if (unit->getObjectClass() == ZozazudidClass && unit->canJump() == 0 &&
      hasStepsToWalk(orders.paths[0]) && orders.paths[0]->crossesClosedGate(-1, 2) > 0) {
    setMoveWayPath(nullptr, 0);
    for (MovePath* path : orders.paths)
      if (path != nullptr)
        path->clear();
    orders.moveState = orders.moveStateGoal = moveForward;
    orders.crashPause = orders.convoyPause = orders.stepTime = -1.0f;
    orders.directionLatch = 0;
    setMoveGlobalPath(nullptr, 0);
    if (PathManager != nullptr)
      PathManager->remove(&pilot);
  }

  // 3. A crash pause is over: wait a little longer and, mostly, plan around the blocker.
  if (orders.crashPause > -1.0f && orders.crashPause < now) {
    orders.crashPause = now + MoveYieldTime;
    const int32_t own = areaAt(unit->getPosition());
    bool replan = isBridgeArea(areaRecord(own)) && areaBlown(own);
    if (!replan)
      replan = RandomNumber(100) < replanChance;
    if (!replan && orders.paths[0] != nullptr && orders.paths[0]->crossesBridge(-1, 3) >= 0)
      replan = movingOverBlownBridge() != 0;
    if (replan)
      requestMovePath(pathNumber, moveReplan | moveKeepNearGoal);
  }

  // 4. The next leg of a long route is searched while the unit walks the current one.
  if (orders.pathType == longPathType && orders.curLeg < orders.numLegs - 1 &&
      orders.paths[1] != nullptr && orders.paths[1]->numStepsWhenNotPaused == 0 &&
      pilot.pathQueueRec == nullptr)
    requestMovePath(pathNumber, moveKeepNearGoal);

  // 5. The goal checks run once a movement period.
  if (nextMovementUpdate != nullptr) {
    if (*nextMovementUpdate > now)
      return 1;
    *nextMovementUpdate = now + MovementUpdateFrequency;
  }

  GameObject* lastTarget = pilot.getLastTarget();
  // 6. Nothing to do or stopped: face the last target.
  if (order.code == noOrder || order.code == stopOrder) {
    if (lastTarget != nullptr)
      orders.moveStateGoal = movePivotToFace;
    return 1;
  }

  // 7. With a move goal: keep its path alive, or follow a goal object that moves.
  if (orders.goalKind == 0) {
    vector_3d landing;
    if (orders.crashPause > -1.0f || orders.convoyPause > -1.0f || unit->isJumping(&landing) != 0 ||
        orders.directionLatch != 0 || hasStepsToWalk(orders.paths[0]) ||
        pilot.pathQueueRec != nullptr)
      return 1;
    requestMovePath(pathNumber, moveNewPath | moveKeepNearGoal);
    return 1;
  }
  if (orders.goalKind > 0) {
    GameObject* object = goalObject();
    if (object == nullptr)
      return 1;
    vector_3d at = object->getPosition();
    if (planarDistance(at, orders.lastKnownGoalPosition) * metersPerWorldUnit >
        goalObjectMovedDistance) {
      setMoveGoal(object->partId, &at, object);
      orders.lastKnownGoalPosition = at;
      requestMovePath(pathNumber, moveNewPath | moveKeepNearGoal);
      return 1;
    }
    if (lastTarget == object && pilot.attackOrders.pursue != 0)
      pursue(object, at, true, moveVehicleCloseIn);
    return 1;
  }

  // 8. Without a move goal.
  if (order.code == withdrawOrder) {
    vector_3d goal;
    calcWithdrawGoal(goal, withdrawDistance);
    setMoveGoal(0, &goal, nullptr);
    requestMovePath(pathNumber, moveNewPath | moveKeepNearGoal);
    return 1;
  }
  if (order.isCombatOrder() == 0) {
    if (lastTarget != nullptr)
      orders.moveStateGoal = movePivotToFace;
    return 1;
  }
  vector_3d point;
  if (lastTarget != nullptr)
    point = lastTarget->getPosition();
  else if (order.code == attackPointOrder)
    point = pilot.attackOrders.point;
  else
    return 1;
  if (order.attackParams.method == 2) {
    setMoveGoal(lastTarget != nullptr ? lastTarget->partId : 0, &point, lastTarget);
    requestMovePath(pathNumber, moveNewPath | moveKeepNearGoal);
    return 1;
  }
  if (pilot.attackOrders.pursue == 0) {
    orders.moveStateGoal = movePivotToFace;
    return 1;
  }
  pursue(lastTarget, point, false, moveCloseIn);
  return 1;
}
