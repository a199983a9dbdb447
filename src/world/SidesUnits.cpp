#include "world/SidesUnits.h"

#include "world/GameObject.h"
#include "world/ObjectQueue.h"

namespace sides {

Mover* asMover(GameObject*) { return nullptr; }
GameObject* objectOf(Mover*) { return nullptr; }
GameObject* moverFromPartId(int32_t partId) {
  if (partId < 512 || partId >= 512 + moverRosterSize)
    return nullptr;
  return static_cast<GameObject*>(MoverRoster[partId - 512]);
}
VornRider* pilotOf(Mover*) { return nullptr; }
int32_t speedStateOf(Mover*) { return 0; }
int32_t hasIntactSensor(Mover*) { return 1; }
float probeFactor(Mover*) { return -1.0f; }
GameObject* challengerOf(Mover*) { return nullptr; }
void setGroupOf(Mover*, MoverGroup*) {}
MoverGroup* groupOf(Mover*) { return nullptr; }
void setLocalMoverIdOf(Mover*, int32_t) {}
void disableMover(Mover*, int32_t) {}
void hundredHits(Mover*) {}
int32_t sensorSkillOf(VornRider*) { return 100; }
float woundsOf(VornRider*) { return 0.0f; }
int32_t pilotStatusOf(VornRider*) { return 0; }
GameObject* lastTargetOf(VornRider*) { return nullptr; }
void radioMessage(VornRider*, int32_t) {}
void triggerAlarm(VornRider*, int32_t, uint32_t) {}

void markPoint(Mover*, int32_t) {}
void redrawTacticalMap() {}
void addToInterface(Mover*, int32_t, int32_t) {}
int32_t pilotOrderMoveToPoint(VornRider*, int32_t, int32_t, vector_3d, uint32_t) { return 0; }
int32_t pilotOrderMoveToObject(VornRider*, int32_t, int32_t, GameObject*, uint32_t) { return 0; }
int32_t pilotOrderTraversePath(VornRider*, int32_t, _WayPath*, uint32_t) { return 0; }
int32_t pilotOrderPatrolPath(VornRider*, int32_t, _WayPath*) { return 0; }
int32_t pilotOrderPower(VornRider*, int32_t, int32_t) { return 0; }
int32_t pilotOrderAttackObject(VornRider*, int32_t, GameObject*, int32_t, int32_t, int32_t, int32_t,
                               uint32_t) {
  return 0;
}
int32_t pilotOrderWithdraw(VornRider*, int32_t, vector_3d) { return 0; }
int32_t pilotOrderEject(VornRider*, int32_t) { return 0; }

} // namespace sides
