#pragma once
// The unit's calls into the sides, the sensors and the maps, gathered in one place so that
// the unit's own code reads the same whichever way those layers are reached.

#include <cstdint>

#include "core/Vector3d.h"

class GameObject;
class Mover;
class MoverGroup;
class SensorSystem;
class Team;
struct _SystemTracker;

namespace moverSides {

// A group's id and point unit.
int32_t groupId(MoverGroup* group);
Mover* groupPoint(MoverGroup* group);

// The side code (alignment) of a team: +1 or -1.
int32_t sideCode(Team* team);
_SystemTracker* addECM(Team* team, GameObject* carrier, int32_t masterId);
_SystemTracker* addJammer(Team* team, GameObject* carrier, int32_t masterId);
void removeECM(Team* team, _SystemTracker* record);
void removeJammer(Team* team, _SystemTracker* record);
// The team's line of sight to a point: 1 seen.
int32_t teamLineOfSight(Team* team, const vector_3d& point);

// Points the sensor at a team, with its contact update period.
void sensorSetTeam(SensorSystem* sensor, Team* team, float contactPeriod);
// Applies the sensor's current range again (it depends on the pilot's skill).
void sensorReapplyRange(SensorSystem* sensor);
// Switches the sensor off: no contacts, no team.
void sensorDisable(SensorSystem* sensor);
// Gives the sensor back to the sensor manager (off first).
void sensorFree(SensorSystem* sensor);

// The object map's record of the unit follows its new position.
void objectMapUpdate(Mover* unit);
// The game map's answers between two points in world units.
int32_t mapLineOfFire(const vector_3d& from, const vector_3d& to);
void mapLineOfSensor(const vector_3d& from, const vector_3d& to, int32_t& blockKind,
                     int32_t& blocker);
// The object-map tile (terrain vertex) of a point; false off the map.
bool mapTileOf(const vector_3d& point, int32_t& row, int32_t& column);
// The map cell of a point (row, column); false off the map.
bool mapCellOf(const vector_3d& point, int32_t& row, int32_t& column);
// Whether an absolute cell lies on the map.
bool mapCellOnMap(int32_t row, int32_t column);
// The centre of a cell with the terrain height there.
vector_3d mapCellCentre(int32_t row, int32_t column);
// The walk of the relative position from the object towards (flag 2) or back from a target
// point.
vector_3d relativeWalk(GameObject* object, const vector_3d& target, uint32_t flags);

} // namespace moverSides
