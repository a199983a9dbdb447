// calcMovePath: the path manager serves a pilot's request. A goal near the unit is searched
// locally; a far one is routed over the long-range map's areas and doors and then searched one
// leg at a time, the next leg while the unit walks the current one; a unit cut off from every
// route orders itself an escape move. Each call runs at most one cell search.

#include <algorithm>
#include <cstdlib>

#include "ai/GlobalMap.h"
#include "ai/PilotMovePlan.h"
#include "render/Terrain.h"
#include "world/GameObject.h"
#include "world/MovePath.h"
#include "world/Mover.h"
#include "world/MoverRules.h"
#include "world/ObjectMap.h"
#include "world/PathSearch.h"
#include "world/Pilot.h"
#include "world/ScenarioMap.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

// The priority of the pilot's own path requests.
constexpr float ownRequestPriority = 255.0f;
// The area search's answer when its window cannot be set up.
constexpr int32_t legNotSetUp = -999;
// A path found during a crash pause starts paused, with the pause this long over.
constexpr float crashPauseOver = 1.5f;

struct MapPlace {
  int32_t tileRow = 0, tileCol = 0, cellRow = 0, cellCol = 0;
};

MapPlace placeOf(const vector_3d& position) {
  MapPlace place;
  GameMap->worldToMapPos(position, place.tileRow, place.tileCol, place.cellRow, place.cellCol);
  return place;
}

// The unit stands on a cell it may not enter (pushed there): plan from where it last stood well.
bool standsOnPassableCell(Mover* unit) {
  if (const _ObjectPosition* record = unit->getObjPosition(); record != nullptr) {
    const _MapTile tile = GameMap->getTile(record->tileRow, record->tileCol);
    return tile.getPassable(record->cellRow * mapCellDim + record->cellCol) != 0;
  }
  return GameMap->cellPassable(unit->getPosition()) != 0;
}

} // namespace

bool PilotMovePlan::longRangeEnabled() const {
  Team* side = team;
  if (side == nullptr && pilot.getVehicle() != nullptr)
    side = pilot.getVehicle()->getTeam();
  const int32_t index = teamIndexOf(side);
  return index >= 0 && index < maxTeams && LongRangeMovementEnabled[index] != 0;
}

bool PilotMovePlan::areaBlown(int32_t area) const {
  const GlobalMap* map = activeGlobalMap();
  const GlobalMapArea* record = map != nullptr ? map->getArea(area) : nullptr;
  return record != nullptr && record->closed != 0;
}

template <typename Search> int32_t PilotMovePlan::search(uint32_t& flags, Search run) {
  Mover* unit = pilot.getVehicle();
  Mover* ram = nullptr;
  const TacticalOrder& order = pilot.curTacOrder;
  MovingObject = unit;
  RamObject = nullptr;
  if (order.code == attackObjectOrder && order.attackParams.method == 2 &&
      order.target != nullptr) {
    RamObject = order.target;
    if (isUnitClass(order.target->getObjectClass()))
      ram = dynamic_cast<Mover*>(order.target);
  }
  unit->updatePathLock(0);
  if (ram != nullptr)
    ram->updatePathLock(0);
  flags |= pathMarkMovers;
  if (unit->getObjectClass() != ZozazudidClass)
    flags |= pathLockSurcharge;
  const int32_t n = run();
  unit->updatePathLock(1);
  if (ram != nullptr)
    ram->updatePathLock(1);
  MovingObject = nullptr;
  RamObject = nullptr;
  return std::min(n, maxMovePathSteps);
}

int32_t PilotMovePlan::groupTrail(int32_t n, int32_t pathNumber) {
  // The members of a group move stop short of the goal one behind the other. A trail step of
  // no units (a broken rule) leaves no trail rather than dividing by zero.
  if (n <= 0 || pathNumber <= 0 || GroupMoveTrailLen[1] <= 0)
    return n;
  return n - (pathNumber / GroupMoveTrailLen[1]) * GroupMoveTrailLen[0];
}

void PilotMovePlan::storePath(int32_t slot, int32_t n, bool leg) {
  _MoveOrders& orders = pilot.moveOrders;
  MovePath* path = orders.paths[slot];
  path->init(n);
  if (!leg) {
    orders.pathEnd = path->stepList[n - 1].destination;
    pilot.curTacOrder.wayPath.points[0] = orders.pathEnd;
  }
  if (leg && slot != 0)
    return;
  GameObject* object = goalObject();
  if (object != nullptr)
    path->target = object->getPosition();
  vector_3d goal = path->goal;
  setMoveGoal(object != nullptr ? object->partId : 0, &goal, object);
}

void PilotMovePlan::applyPauses(int32_t slot, bool crashPaused) {
  _MoveOrders& orders = pilot.moveOrders;
  if (slot != 0)
    return;
  if (crashPaused) {
    orders.crashPause = scenarioTime - crashPauseOver;
    orders.paths[0]->numSteps = 0;
  } else if (orders.convoyPause > -1.0f) {
    orders.paths[0]->numSteps = 0;
  } else {
    orders.crashPause = -1.0f;
  }
}

int32_t PilotMovePlan::escapeFallback(int32_t, const vector_3d& goal) {
  // Cut off from every route: the pilot orders itself out of its area toward the goal, and
  // plans again from where it gets to.
  TacticalOrder order;
  order.time = scenarioTime;
  order.origin = alarmOrigin;
  order.code = moveToPointOrder;
  order.unitOrder = 0;
  order.phase = 1;
  order.wayPath.numPoints = 1;
  order.wayPath.points[0] = goal;
  order.wayPath.pointFlags[0] = pilot.moveOrders.run != 0 ? wayPointRun : 0;
  order.escapePath = 1;
  order.waitOnArrival = 0;
  pilot.setAlarmTacOrder(order, 255);
  return moveCalcEscaping;
}

int32_t PilotMovePlan::calcLeg(int32_t slot, int32_t pathNumber, uint32_t flags, vector_3d start) {
  _MoveOrders& orders = pilot.moveOrders;
  Mover* unit = pilot.getVehicle();
  const int32_t leg = orders.curLeg, legs = orders.numLegs;
  if (leg >= legs)
    return moveCalcDone;
  if (leg < 0)
    return moveCalcNoLegPath;
  if (leg > 0 && GlobalMoveMap != nullptr) {
    const _GlobalPathStep& before = orders.globalPath[leg - 1];
    const int32_t cell[2] = {before.endCellRow, before.endCellCol};
    start = GlobalMoveMap->getDoorWorldPos(before.door, 0, cell);
  }
  MovePath* path = orders.paths[slot];
  path->clear();
  _GlobalPathStep& step = orders.globalPath[leg];
  int32_t endCell[2] = {-1, -1};
  int32_t n = 0;
  if (leg < legs - 1) {
    const GlobalMap* map = activeGlobalMap();
    const GlobalMapDoor* door = map != nullptr ? map->getDoor(step.door) : nullptr;
    if (door != nullptr && door->open == 0) {
      setMoveWayPath(nullptr, 0);
      setMoveGlobalPath(nullptr, 0);
      orders.stepTime = scenarioTime;
      if (PathManager != nullptr)
        PathManager->request(&pilot, pathNumber, moveReplan | moveKeepNearGoal, ownRequestPriority);
      return moveCalcDoorClosed;
    }
    vector_3d doorPosition;
    n = search(flags, [&] {
      return unit->calcMovePath(path, start, step.area, step.door, orders.pathEnd, &doorPosition,
                                endCell, flags);
    });
  } else {
    const vector_3d goal = orders.chosenGoal;
    n = search(flags, [&] { return unit->calcMovePath(path, 2, start, goal, endCell, flags); });
    if (n > 0) {
      n = groupTrail(n, pathNumber);
      if (n <= 0) {
        clearMoveOrders();
        return moveCalcAtGoal;
      }
    }
  }
  if (n <= 0) {
    // The leg is tried again by the next request.
    --orders.curLeg;
    return n == legNotSetUp ? moveCalcLegNotSetUp : moveCalcNoLegPath;
  }
  step.endCellRow = endCell[0];
  step.endCellCol = endCell[1];
  path->globalStep = leg;
  storePath(slot, n, true);
  if (leg == legs - 1 && slot == 0) {
    orders.pathEnd = path->stepList[n - 1].destination;
    pilot.curTacOrder.wayPath.points[0] = orders.pathEnd;
  }
  return moveCalcDone;
}

int32_t PilotMovePlan::calcMovePath(int32_t pathNumber, uint32_t flags) {
  const int32_t code = calcPath(pathNumber, flags);
  LastMoveCalcErr = code;
  if (code != moveCalcDone)
    pilot.triggerAlarm(noMovePathAlarm, static_cast<uint32_t>(code));
  return code;
}

int32_t PilotMovePlan::calcPath(int32_t pathNumber, uint32_t flags) {
  _MoveOrders& orders = pilot.moveOrders;
  Mover* unit = pilot.getVehicle();
  if (unit == nullptr || GameMap == nullptr || orders.paths[0] == nullptr ||
      orders.paths[1] == nullptr)
    return moveCalcNoGoal;

  // 1. Where the path starts.
  vector_3d start = unit->getPosition();
  if (vector_3d landing; unit->isJumping(&landing) != 0)
    start = landing;
  else if (!standsOnPassableCell(unit))
    start = unit->lastValidPosition;
  const MapPlace from = placeOf(start);
  const int32_t startArea =
      GlobalMoveMap != nullptr ? GlobalMoveMap->calcArea(from.tileRow, from.tileCol) : -1;

  // 2. A goal to go to.
  if (orders.goalKind < 0)
    return moveCalcNoGoal;
  if (orders.goalKind > 0 && goalObject() == nullptr)
    return moveCalcGoalGone;

  // 3-5. Which path the result goes into; a fresh plan or a re-plan.
  int32_t slot = orders.paths[0]->numStepsWhenNotPaused == 0 ? 0 : 1;
  if ((flags & (moveNewPath | moveReplan)) != 0)
    slot = 0;
  if ((flags & moveNewPath) != 0) {
    orders.requestedGoal = orders.goalLocation;
    orders.pathType = noPathType;
    orders.numLegs = 0;
    if (orders.moveStateGoal >= movePivotForward && orders.moveStateGoal <= movePivotToFace)
      orders.moveState = orders.moveStateGoal = moveForward;
  }
  if ((flags & moveReplan) != 0) {
    if (GameObject* object = goalObject(); object != nullptr) {
      vector_3d at = object->getPosition();
      setMoveGoal(object->partId, &at, object);
    } else {
      vector_3d requested = orders.requestedGoal;
      setMoveGoal(0, &requested, nullptr);
    }
    orders.paths[0]->clear();
    orders.paths[1]->clear();
    orders.pathType = noPathType;
    orders.numLegs = 0;
    orders.moveState = orders.moveStateGoal = moveForward;
  }
  if (orders.goalLocation.x < noGoalLimit)
    return moveCalcDone;
  const bool crashPaused = orders.crashPause > -1.0f;

  // 8. A plan under way: a local path needs nothing new; a long route its next leg.
  if (orders.pathType == localPathType) {
    applyPauses(slot, crashPaused);
    return moveCalcDone;
  }
  if (orders.pathType == longPathType) {
    ++orders.curLeg;
    const int32_t code = calcLeg(slot, pathNumber, flags, start);
    if (code == moveCalcDone && orders.curLeg < orders.numLegs)
      applyPauses(slot, crashPaused);
    return code;
  }

  // 9. A fresh plan: the unit's goal search refines the goal.
  vector_3d goal = orders.goalLocation;
  const bool escape = (flags & moveEscapePath) != 0;
  if (!escape) {
    const TacticalOrder& order = pilot.curTacOrder;
    if (unit->getLocalMoverIndex() >= 0 && order.code != noOrder && order.origin == playerOrigin)
      flags |= 0x800u;
    if (unit->calcMoveGoal(goalObject(), orders.goalLocation, 6, 6, 6, pathNumber, goal, flags) !=
        0)
      return moveCalcNoMoveGoal;
  }
  orders.chosenGoal = goal;

  // 10. Out of the unit's area toward any place from which the goal can be reached.
  if (escape) {
    slot = 0;
    orders.pathType = localPathType;
    vector_3d escapeGoal;
    MovePath* path = orders.paths[0];
    const int32_t n = search(
        flags, [&] { return unit->calcEscapePath(path, start, goal, nullptr, flags, escapeGoal); });
    if (n <= 0)
      return moveCalcNoLocalPath;
    storePath(slot, n, false);
    applyPauses(slot, crashPaused);
    return moveCalcDone;
  }

  // 11. Near goals are searched in the window around the unit; far ones over the areas.
  if (unit->distanceFrom(goal) < moveGoalNearDistance && (flags & moveKeepNearGoal) == 0) {
    setMoveGoal(-1, nullptr, nullptr);
    return moveCalcAtGoal;
  }
  const MapPlace to = placeOf(goal);
  bool near = std::abs(to.tileRow - from.tileRow) <= SimpleMovePathRange &&
              std::abs(to.tileCol - from.tileCol) <= SimpleMovePathRange;
  const bool longRange = longRangeEnabled();
  if (!near && !longRange) {
    // Positions are in world units, reaches in metres: a vertex is metersPerVertex world units.
    const float reach =
        Terrain::metersPerVertex * metersPerWorldUnit * static_cast<float>(SimpleMovePathRange);
    goal = unit->relativePosition(-unit->relFacingTo(goal, -1), reach, 2);
    orders.chosenGoal = goal;
    near = true;
  }
  if (near) {
    orders.pathType = localPathType;
    MovePath* path = orders.paths[slot];
    int32_t n =
        search(flags, [&] { return unit->calcMovePath(path, 1, start, goal, nullptr, flags); });
    if (n > 0) {
      n = groupTrail(n, pathNumber);
      if (n <= 0) {
        clearMoveOrders();
        return moveCalcAtGoal;
      }
      storePath(slot, n, false);
      applyPauses(slot, crashPaused);
      return moveCalcDone;
    }
    if (startArea == -1)
      return escapeFallback(slot, goal);
    if (!longRange)
      return moveCalcNoLocalPath;
  }

  // The long route: legs through the areas and doors.
  orders.pathEnd = goal;
  pilot.curTacOrder.wayPath.points[0] = goal;
  const int32_t goalArea =
      GlobalMoveMap != nullptr ? GlobalMoveMap->calcArea(to.tileRow, to.tileCol) : -1;
  _GlobalPathStep route[maxGlobalPathSteps];
  int32_t steps = -1;
  if (startArea >= 0 && !areaBlown(startArea))
    steps = GlobalMoveMap->calcPath(startArea, goalArea, route);
  if (steps < 0)
    return escapeFallback(slot, goal);
  // A route longer than the plan holds cannot be walked: the move fails like one without route.
  if (steps == 0 || setMoveGlobalPath(route, steps) != 0) {
    clearMoveOrders();
    if ((flags & moveLeadsGroup) != 0)
      pilot.radioMessage(cannotGetThereMessage, 1);
    return moveCalcNoRoute;
  }
  orders.pathType = longPathType;
  orders.curLeg = 0;
  const int32_t code = calcLeg(slot, pathNumber, flags, start);
  if (code == moveCalcDone)
    applyPauses(slot, crashPaused);
  return code;
}
