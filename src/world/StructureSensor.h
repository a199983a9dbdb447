#pragma once
// The sensor a structure (building, tree building) may carry for one side: taken from the
// sensor pool, owned by the structure, handed to the side the structure is aligned with and
// given back to the pool when that side is not in the scenario.

#include <cstdint>

class GameObject;
class SensorSystem;
class Team;

// Takes a sensor of `range` for `owner` into `sensor` (none for -1 or less; kept when it has
// one); with setTeam it works for `sensorTeam` at once. `kind` names the structure in the
// log line when the pool is empty.
void takeStructureSensor(SensorSystem*& sensor, GameObject* owner, Team* sensorTeam, float range,
                         int32_t setTeam, const char* kind);
// Gives the sensor back to the pool, if it has one.
void freeStructureSensor(SensorSystem*& sensor);
// Hands the sensor to `sensorTeam`; a side the scenario does not have (null) frees it.
void giveStructureSensorTo(SensorSystem*& sensor, Team* sensorTeam);
// Hands the sensor to the team of an alignment (-1, 1 or 0); other alignments change nothing.
void alignStructureSensor(SensorSystem*& sensor, int32_t alignment);
