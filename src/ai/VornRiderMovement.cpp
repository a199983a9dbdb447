// The pilot's movement operations: each hands the pilot's record to its movement plan.

#include "ai/PilotMovePlan.h"
#include "ai/VornRider.h"
#include "world/MovePath.h"
#include "world/Mover.h"

namespace {

// Forwards the pilot's movement operations to a PilotMovePlan that is built anew for each call and
// dropped when the call ends, so lasting state has to live in the pilot. The plan gets the address
// of nextMovementUpdate and can therefore move the pilot's own timer. The weapon count is capped
// at maxPilotWeapons and is 0 without a vehicle. A few getters skip the plan and read the move
// orders or the current order directly.
PilotMovePlan planOf(VornRider& pilot) {
  PilotMovePlan plan(pilot);
  plan.team = pilot.team;
  plan.nextMovementUpdate = &pilot.nextMovementUpdate;
  plan.weaponsStatusResult = pilot.weaponsStatusResult;
  plan.weaponStatus = pilot.weaponStatus;
  const int32_t weapons = pilot.vehicle != nullptr ? pilot.vehicle->numWeapons : 0;
  plan.numWeaponStatus = weapons < maxPilotWeapons ? weapons : maxPilotWeapons;
  return plan;
}

} // namespace

void VornRider::clearMoveOrders() { planOf(*this).clearMoveOrders(); }

int32_t VornRider::setMoveGoal(int32_t kind, vector_3d* location, GameObject* object) {
  return planOf(*this).setMoveGoal(kind, location, object);
}

void VornRider::pausePath() { planOf(*this).pausePath(); }

void VornRider::resumePath() { planOf(*this).resumePath(); }

// The argument is ignored; the plan rethinks the path the same way for any value.
void VornRider::rethinkPath(uint32_t) { planOf(*this).rethinkPath(); }

float VornRider::getMoveDistanceLeft() { return planOf(*this).getMoveDistanceLeft(); }

MovePath* VornRider::getMovePath() { return planOf(*this).getMovePath(); }

void VornRider::setMoveWayPath(_WayPath* wayPath, int32_t patrol) {
  planOf(*this).setMoveWayPath(wayPath, patrol);
}

int32_t VornRider::setMoveGlobalPath(const _GlobalPathStep* steps, int32_t count) {
  return planOf(*this).setMoveGlobalPath(steps, count);
}

void VornRider::requestMovePath(int32_t pathNumber, uint32_t flags) {
  planOf(*this).requestMovePath(pathNumber, flags);
}

int32_t VornRider::calcMovePath(int32_t pathNumber, uint32_t flags) {
  return planOf(*this).calcMovePath(pathNumber, flags);
}

int32_t VornRider::getNextWayPoint(vector_3d& point, int32_t advance) {
  return planOf(*this).getNextWayPoint(point, advance);
}

int32_t VornRider::getMoveGoal(vector_3d& goal) {
  // Both tests must pass before a goal is reported: a negative kind means no goal is set, and an x
  // below noGoalLimit marks an unset location. On 0 the caller's goal is left untouched.
  if (moveOrders.goalKind < 0 || moveOrders.goalLocation.x < noGoalLimit)
    return 0;
  goal = moveOrders.goalLocation;
  return 1;
}

float VornRider::getYieldTime() { return moveOrders.crashPause; }

int32_t VornRider::getMoveRun() { return moveOrders.run; }

// Gives the first way point whatever the order's code is, so the point has meaning only for orders
// that fill it.
vector_3d VornRider::getCurOrderPoint() { return curTacOrder.wayPath.points[0]; }

int32_t VornRider::movementDecisionTree() { return planOf(*this).movementDecisionTree(); }

vector_3d VornRider::calcWithdrawGoal(vector_3d& goal, float maxDistance) {
  return planOf(*this).calcWithdrawGoal(goal, maxDistance);
}

int32_t VornRider::movingOverBlownBridge() { return planOf(*this).movingOverBlownBridge(); }
