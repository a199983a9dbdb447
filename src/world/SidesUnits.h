#pragma once
// What the sides read of and ask from a unit and its pilot, in one place.

#include <cstdint>

class GameObject;
class Mover;
class MoverGroup;
class VornRider;

namespace sides {

// The object as a mover (classes 2, 3, 4 and 8), else null.
Mover* asMover(GameObject* object);
GameObject* moverFromPartId(int32_t partId);
VornRider* pilotOf(Mover* mover);
int32_t speedStateOf(Mover* mover);
// Whether the unit carries a sensor component that is not out of action.
int32_t hasIntactSensor(Mover* mover);
// The probe component's first special value when the unit carries an intact probe, else -1.
float probeFactor(Mover* mover);
GameObject* challengerOf(Mover* mover);
void setGroupOf(Mover* mover, MoverGroup* group);
void setLocalMoverIdOf(Mover* mover, int32_t value);

int32_t sensorSkillOf(VornRider* pilot);
float woundsOf(VornRider* pilot);
int32_t pilotStatusOf(VornRider* pilot);
GameObject* lastTargetOf(VornRider* pilot);
void radioMessage(VornRider* pilot, int32_t message);
void triggerAlarm(VornRider* pilot, int32_t alarm, uint32_t value);

} // namespace sides
