// The pilot's move goal, way points, long route and the switch between its two cell paths.

#include <algorithm>

#include "ai/PilotMovePlan.h"
#include "world/GameObject.h"
#include "world/MovePath.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/PathSearch.h"
#include "world/Pilot.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

int32_t LastMoveCalcErr = 0;

namespace {

// A goal below this height is placed on the ground.
constexpr float groundedGoalHeight = -10.0f;
// A path found during a crash pause starts paused, with the pause this long over.
constexpr float crashPauseOver = 1.5f;

// Changes the caller's vector: a height of -20 becomes the terrain's, while -5 is kept. Without a
// map the ground is 0.
void groundGoal(vector_3d& location) {
  if (location.z < groundedGoalHeight)
    location.z = GameMap != nullptr ? GameMap->getTerrainElevation(location) : 0.0f;
}

} // namespace

// Looks the goal up again by part id and stores the result, so the cached pointer becomes null
// once the object is gone. Without an object list the cached pointer is returned unchecked.
GameObject* PilotMovePlan::goalObject() {
  _MoveOrders& orders = pilot.moveOrders;
  if (orders.goalKind <= 0)
    return nullptr;
  // The goal object may have left the lists (destroyed, a drone recalled): only an object the
  // list still holds under the goal's part id is used.
  if (objectList == nullptr)
    return orders.goalObject;
  orders.goalObject = dynamic_cast<GameObject*>(objectList->findObjectFromPart(orders.goalKind));
  return orders.goalObject;
}

// The kind is negative for no goal, 0 for a bare location, and otherwise the goal object's part
// id. A location takes precedence over the object's position; with neither given, the old
// goalLocation stays.
int32_t PilotMovePlan::setMoveGoal(int32_t kind, vector_3d* location, GameObject* object) {
  _MoveOrders& orders = pilot.moveOrders;
  orders.goalKind = kind < 0 ? -1 : kind;
  if (kind < 0) {
    orders.goalLocation = vector_3d(noGoalValue, noGoalValue, noGoalValue);
    orders.goalObject = nullptr;
    return 0;
  }
  if (location != nullptr) {
    groundGoal(*location);
    orders.goalLocation = *location;
  } else if (object != nullptr) {
    orders.goalLocation = object->getPosition();
  }
  if (kind == 0) {
    orders.goalObject = nullptr;
    return 0;
  }
  orders.goalObject = object;
  // Called for its side effect: it fills goalObject from the part id.
  if (object == nullptr)
    goalObject();
  return 0;
}

void PilotMovePlan::setMoveWayPath(const _WayPath* wayPath, int32_t patrol) {
  _MoveOrders& orders = pilot.moveOrders;
  orders.numWayPoints = 0;
  if (wayPath != nullptr) {
    const int32_t count = std::clamp(wayPath->numPoints, 0, maxWayPoints);
    std::copy(wayPath->points, wayPath->points + count, orders.wayPoints);
    orders.numWayPoints = static_cast<int8_t>(count);
  }
  // The first point handed out is the second of the path; a one-way path of a single point
  // therefore counts as finished at once.
  orders.curWayPoint = 1;
  orders.patrolDirection = patrol != 0 ? 1 : 0;
}

int32_t PilotMovePlan::setMoveGlobalPath(const _GlobalPathStep* steps, int32_t count) {
  _MoveOrders& orders = pilot.moveOrders;
  // Too long a route is refused whole, and the previous one stays in force.
  if (count > maxGlobalPathSteps)
    return -1;
  if (steps == nullptr || count < 0)
    count = 0;
  std::copy(steps, steps + count, orders.globalPath);
  orders.numLegs = static_cast<int8_t>(count);
  orders.curLeg = 0;
  return 0;
}

// Returns 1 with the point filled in, or 0 with it untouched when the path is empty or finished.
// With advance 0 it only peeks, and the next call gives the same point.
int32_t PilotMovePlan::getNextWayPoint(vector_3d& point, int32_t advance) {
  _MoveOrders& orders = pilot.moveOrders;
  const int32_t count = orders.numWayPoints;
  int32_t current = orders.curWayPoint;
  if (count <= 0)
    return 0;
  if (orders.patrolDirection == 0 && current == count)
    return 0;
  // A patrol of one point has no next point; nothing outside the copied points is read.
  if (current < 0 || current >= count)
    return 0;
  point = orders.wayPoints[current];
  if (advance == 0)
    return 1;
  pilot.curTacOrder.wayPath.points[0] = point;
  // A one-way path counts up to numWayPoints and then ends. A patrol turns round at both ends
  // without repeating them: three points are handed out as 1, 2, 1, 0, 1, 2.
  if (orders.patrolDirection == 0) {
    ++current;
  } else if (orders.patrolDirection > 0) {
    if (current == count - 1) {
      orders.patrolDirection = -1;
      --current;
    } else {
      ++current;
    }
  } else if (current == 0) {
    orders.patrolDirection = 1;
    current = 1;
  } else {
    --current;
  }
  orders.curWayPoint = static_cast<int8_t>(current);
  pilot.curTacOrder.wayPath.curPoint = current;
  return 1;
}

void PilotMovePlan::clearMoveOrders() {
  _MoveOrders& orders = pilot.moveOrders;
  setMoveGoal(-1, nullptr, nullptr);
  setMoveWayPath(nullptr, 0);
  for (MovePath* path : orders.paths)
    if (path != nullptr)
      path->clear();
  orders.moveState = orders.moveStateGoal = moveForward;
  orders.directionLatch = 0;
  // -1 stands for no pause; getMovePath tests for values above it.
  orders.crashPause = orders.convoyPause = orders.stepTime = -1.0f;
  setMoveGlobalPath(nullptr, 0);
  // Withdraws a waiting request too, or a later update would still search a path for the orders
  // just cleared.
  if (PathManager != nullptr)
    PathManager->remove(&pilot);
}

void PilotMovePlan::pausePath() {
  // numStepsWhenNotPaused keeps the real length, from which resumePath restores the steps.
  if (MovePath* path = pilot.moveOrders.paths[0]; path != nullptr)
    path->numSteps = 0;
}

void PilotMovePlan::resumePath() {
  if (MovePath* path = pilot.moveOrders.paths[0]; path != nullptr)
    path->numSteps = path->numStepsWhenNotPaused;
}

void PilotMovePlan::requestMovePath(int32_t pathNumber, uint32_t flags) {
  // Replaces the pilot's earlier request. At this fixed priority the newest request goes ahead of
  // those of equal priority.
  if (PathManager != nullptr)
    PathManager->request(&pilot, pathNumber, flags, 255.0f);
}

// Slot 0 is the path being followed and slot 1 the next. While slot 0 has steps, paused or not, it
// is returned unchanged; once it is empty the two swap and the new path is matched to the goal and
// any pause. The result is null if either path is missing, and may be an empty path.
MovePath* PilotMovePlan::getMovePath() {
  _MoveOrders& orders = pilot.moveOrders;
  if (orders.paths[0] == nullptr || orders.paths[1] == nullptr)
    return nullptr;
  if (orders.paths[0]->numStepsWhenNotPaused != 0)
    return orders.paths[0];
  // Cleared before the swap, so that slot 1 is left empty for the next path.
  orders.paths[0]->clear();
  std::swap(orders.paths[0], orders.paths[1]);
  MovePath* path = orders.paths[0];
  if (path->numStepsWhenNotPaused == 0)
    return path;
  GameObject* object = nullptr;
  if (orders.goalKind > 0) {
    object = goalObject();
    // The goal object is gone, so the path to it is emptied, paused length included, and cannot be
    // resumed.
    if (object == nullptr) {
      path->numSteps = path->numStepsWhenNotPaused = 0;
      return path;
    }
    path->target = object->getPosition();
  } else if (orders.goalKind < 0) {
    path->numSteps = path->numStepsWhenNotPaused = 0;
    return path;
  }
  if (orders.crashPause > -1.0f) {
    path->numSteps = 0;
    // At scenario time 100 this stores 98.5, so the pause counts as already served.
    orders.crashPause = scenarioTime - crashPauseOver;
  } else if (orders.convoyPause > -1.0f) {
    path->numSteps = 0;
  } else {
    orders.crashPause = -1.0f;
  }
  // A copy, because setMoveGoal may put the point it is given on the ground; the path's own goal
  // stays as searched.
  vector_3d goal = path->goal;
  setMoveGoal(object != nullptr ? object->partId : 0, &goal, object);
  // With no long route numLegs is 0, so a path whose globalStep is -1 counts as the last leg as
  // well.
  if (path->globalStep == orders.numLegs - 1) {
    // Indexed by the unpaused length, which is known to be above zero here, since a pause may have
    // set numSteps to 0.
    orders.pathEnd = path->stepList[path->numStepsWhenNotPaused - 1].destination;
    pilot.curTacOrder.wayPath.points[0] = orders.pathEnd;
  }
  return path;
}

float PilotMovePlan::getMoveDistanceLeft() {
  _MoveOrders& orders = pilot.moveOrders;
  MovePath* path = orders.paths[0];
  Mover* unit = pilot.getVehicle();
  if (path == nullptr || path->numStepsWhenNotPaused == 0 || unit == nullptr)
    return 0.0f;
  float left = path->getDistanceLeft(unit->getPosition(), -1);
  // On a long route the current leg's costToGoal is added: 40 left on the cell path and a cost of
  // 300 give 340.
  if (orders.pathType == longPathType && path->globalStep >= 0 && path->globalStep < orders.numLegs)
    left += static_cast<float>(orders.globalPath[path->globalStep].costToGoal);
  return left;
}

void PilotMovePlan::rethinkPath() {
  _MoveOrders& orders = pilot.moveOrders;
  MovePath* path = orders.paths[0];
  // Worked out before clearMoveOrders below, which resets the number of legs.
  const bool lastLeg = path != nullptr && path->globalStep == orders.numLegs - 1;
  // No further leg can help here, so the move is given up and the pilot told by an alarm. An order
  // that is not a move order is kept.
  if (orders.pathType == localPathType || (orders.pathType == longPathType && lastLeg)) {
    clearMoveOrders();
    if (pilot.curTacOrder.isMoveOrder() != 0)
      pilot.clearCurTacOrder(1);
    // Raised last, so that move orders set in answer to the alarm are not wiped by the clearing
    // above.
    pilot.triggerAlarm(noMovePathAlarm, static_cast<uint32_t>(moveCalcDropped));
  } else if (orders.pathType == longPathType) {
    // Stops following the old cells while the new search waits in the queue; the long route itself
    // is kept.
    pausePath();
    requestMovePath(pilot.curTacOrder.pathNumber, moveReplan | 0x80u | moveKeepNearGoal);
  }
}
