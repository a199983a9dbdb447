#include "world/MoverGroup.h"

void MoverGroup::init() {}
int32_t MoverGroup::add(Mover*) { return 1; }
int32_t MoverGroup::remove(Mover*) { return 0; }
int32_t MoverGroup::isMember(Mover*) { return 0; }
void MoverGroup::disband() {}
int32_t MoverGroup::setPoint(Mover*) { return 0; }
int32_t MoverGroup::getMovers(Mover**) { return 0; }
Mover* MoverGroup::selectPoint(int32_t) { return nullptr; }
VornRider* MoverGroup::getPointPilot() { return nullptr; }
void MoverGroup::statusCount(int32_t*) {}
void MoverGroup::addToGUI(int32_t) {}
int32_t MoverGroup::calcJumpGoals(vector_3d, vector_3d*, GameObject*) { return 0; }
int32_t MoverGroup::orderMoveToPoint(int32_t, int32_t, vector_3d, uint32_t) { return 0; }
int32_t MoverGroup::orderMoveToObject(int32_t, int32_t, GameObject*, uint32_t) { return 0; }
int32_t MoverGroup::orderTraversePath(int32_t, _WayPath*, uint32_t) { return 0; }
int32_t MoverGroup::orderPatrolPath(int32_t, _WayPath*) { return 0; }
int32_t MoverGroup::orderPowerDown(int32_t) { return 0; }
int32_t MoverGroup::orderPowerUp(int32_t) { return 0; }
int32_t MoverGroup::orderAttackObject(int32_t, GameObject*, int32_t, int32_t, int32_t, int32_t,
                                      uint32_t) {
  return 0;
}
int32_t MoverGroup::orderWithdraw(int32_t, vector_3d) { return 0; }
int32_t MoverGroup::orderEject(int32_t) { return 0; }
void MoverGroup::triggerAlarm(int32_t, uint32_t) {}
void MoverGroup::handleMateDestroyed(uint32_t) {}
void MoverGroup::handleMateFiredWeapon(uint32_t) {}
void MoverGroup::handleMateCrippled(uint32_t) {}
int32_t CalcJumpGoals(vector_3d, int32_t, vector_3d*, GameObject*) { return 0; }
