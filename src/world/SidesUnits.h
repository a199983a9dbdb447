#pragma once
// What the sides read of and ask from a unit and its pilot, in one place.

#include <cstdint>

#include "core/Vector3d.h"

class GameObject;
class Mover;
class MoverGroup;
class Pilot;
struct _WayPath;

namespace sides {

// The object as a mover (classes 2, 3, 4 and 8), else null.
Mover* asMover(GameObject* object);
GameObject* objectOf(Mover* mover);
GameObject* moverFromPartId(int32_t partId);
Pilot* pilotOf(Mover* mover);
int32_t speedStateOf(Mover* mover);
// Whether the unit carries a sensor component that is not out of action.
int32_t hasIntactSensor(Mover* mover);
// The probe component's first special value when the unit carries an intact probe, else -1.
float probeFactor(Mover* mover);
GameObject* challengerOf(Mover* mover);
void setGroupOf(Mover* mover, MoverGroup* group);
MoverGroup* groupOf(Mover* mover);
void setLocalMoverIdOf(Mover* mover, int32_t value);
void disableMover(Mover* mover, int32_t reason);
// The developer key's hundred hits on a unit.
void hundredHits(Mover* mover);

int32_t sensorSkillOf(Pilot* pilot);
float woundsOf(Pilot* pilot);
int32_t pilotStatusOf(Pilot* pilot);
GameObject* lastTargetOf(Pilot* pilot);
void radioMessage(Pilot* pilot, int32_t message);
void triggerAlarm(Pilot* pilot, int32_t alarm, uint32_t value);

// The interface's marks: a unit's icon as its group's point, a unit's icon in its group.
void markPoint(Mover* mover, int32_t on);
// The tactical map panel's redraw, when the panel exists.
void redrawTacticalMap();
void addToInterface(Mover* mover, int32_t groupId, int32_t flag);

// The pilot's order calls of a group order: each is a unit order (the group's), made with
// the group's setOrder flag and origin.
int32_t pilotOrderMoveToPoint(Pilot* pilot, int32_t setOrder, int32_t origin, vector_3d point,
                              uint32_t params);
int32_t pilotOrderMoveToObject(Pilot* pilot, int32_t setOrder, int32_t origin, GameObject* target,
                               uint32_t params);
int32_t pilotOrderTraversePath(Pilot* pilot, int32_t origin, _WayPath* path, uint32_t params);
int32_t pilotOrderPatrolPath(Pilot* pilot, int32_t origin, _WayPath* path);
// up 1: power up, 0: power down.
int32_t pilotOrderPower(Pilot* pilot, int32_t up, int32_t origin);
int32_t pilotOrderAttackObject(Pilot* pilot, int32_t origin, GameObject* target, int32_t kind,
                               int32_t method, int32_t range, int32_t aim, uint32_t params);
int32_t pilotOrderWithdraw(Pilot* pilot, int32_t origin, vector_3d point);
int32_t pilotOrderEject(Pilot* pilot, int32_t origin);

} // namespace sides
