/*
 * Manages a structure's pooled sensor through a reference to the owner's pointer, so freeing it
 * also clears that pointer. Every change of team goes through giveStructureSensorTo, which may
 * free the sensor, so callers must test the pointer again afterwards.
 */
#include "world/StructureSensor.h"

#include <cstdio>

#include "world/GameObject.h"
#include "world/SensorSystem.h"
#include "world/Team.h"

void takeStructureSensor(SensorSystem*& sensor, GameObject* owner, Team* sensorTeam, float range,
                         int32_t setTeam, const char* kind) {
  // Written as a negation so that a NaN range is refused too.
  if (!(range > -1.0f))
    return;
  if (sensor == nullptr) {
    sensor = sensorSystemManager != nullptr ? sensorSystemManager->newSensor() : nullptr;
    if (sensor == nullptr) {
      std::fprintf(stderr, " No RAM for Sensor System (%s %u): it has none\n", kind,
                   static_cast<unsigned>(owner->id));
      return;
    }
  }
  // A sensor the structure already has also gets its owner and range set again; its team changes
  // only with setTeam.
  sensor->setOwner(owner);
  if (setTeam != 0)
    giveStructureSensorTo(sensor, sensorTeam);
  // The hand-over above may have freed the sensor for lack of a team.
  if (sensor != nullptr)
    sensor->setRange(range);
}

void freeStructureSensor(SensorSystem*& sensor) {
  if (sensor == nullptr)
    return;
  if (sensorSystemManager != nullptr)
    sensorSystemManager->freeSensor(sensor);
  // Cleared even when there is no manager to take the sensor back.
  sensor = nullptr;
}

void giveStructureSensorTo(SensorSystem*& sensor, Team* sensorTeam) {
  if (sensor == nullptr)
    return;
  if (sensorTeam == nullptr) {
    freeStructureSensor(sensor);
    return;
  }
  sensor->setTeam(sensorTeam);
}

void alignStructureSensor(SensorSystem*& sensor, int32_t alignment) {
  if (sensor == nullptr)
    return;
  if (alignment == -1)
    giveStructureSensorTo(sensor, keshTeam);
  else if (alignment == 1)
    giveStructureSensorTo(sensor, aurelPactTeam);
  else if (alignment == 0)
    giveStructureSensorTo(sensor, alliedTeam);
}
