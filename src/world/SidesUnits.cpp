#include "world/SidesUnits.h"

namespace sides {

Mover* asMover(GameObject*) { return nullptr; }
GameObject* moverFromPartId(int32_t) { return nullptr; }
VornRider* pilotOf(Mover*) { return nullptr; }
int32_t speedStateOf(Mover*) { return 0; }
int32_t hasIntactSensor(Mover*) { return 1; }
float probeFactor(Mover*) { return -1.0f; }
GameObject* challengerOf(Mover*) { return nullptr; }
void setGroupOf(Mover*, MoverGroup*) {}
void setLocalMoverIdOf(Mover*, int32_t) {}
int32_t sensorSkillOf(VornRider*) { return 100; }
float woundsOf(VornRider*) { return 0.0f; }
int32_t pilotStatusOf(VornRider*) { return 0; }
GameObject* lastTargetOf(VornRider*) { return nullptr; }
void radioMessage(VornRider*, int32_t) {}
void triggerAlarm(VornRider*, int32_t, uint32_t) {}

} // namespace sides
