// Ground vehicle movement: the frame's move decision, pivots, the path, the turret, crash
// avoidance and the move record.

#include "units/GroundVehicle.h"

void GroundVehicle::updateMovement() {}
void GroundVehicle::netUpdateMovement() {}
int32_t GroundVehicle::pivotTo() { return 0; }
void GroundVehicle::calcThrottleLimits(int32_t&, int32_t&) {}
void GroundVehicle::updateMoveStateGoal() {}
int32_t GroundVehicle::updateMovePath(int32_t&, int32_t&, float&, int32_t&, int32_t&, int32_t&) {
  return 0;
}
int32_t GroundVehicle::netUpdateMovePath(int32_t&, int32_t&, float&, int32_t&, int32_t&,
                                         int32_t&) {
  return 0;
}
void GroundVehicle::setNextMovePath(int32_t&) {}
void GroundVehicle::setControlSettings(int32_t&, int32_t&, float&, int32_t&, int32_t&) {}
void GroundVehicle::updateTurret(float) {}
int32_t GroundVehicle::crashAvoidanceSystem() { return 0; }
int32_t GroundVehicle::handleStaticCollision() { return 0; }
float GroundVehicle::relFacingTo(vector_3d point, int32_t flag) {
  return Mover::relFacingTo(point, flag);
}
int32_t GroundVehicle::getSpeedState() { return 0; }
int32_t GroundVehicle::buildMoveChunk() { return 0; }
int32_t GroundVehicle::handleMoveChunk(uint32_t) { return 0; }
