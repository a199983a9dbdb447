#include "world/SensorSystem.h"

int32_t SensorSystem::numSensors = 0;
SortList* SensorSystem::sortList = nullptr;
SensorSystemManager* sensorSystemManager = nullptr;

void SensorSystem::init() { id = numSensors++; }
void SensorSystem::destroy() { --numSensors; }
void SensorSystem::setRange(float newRange) { range = currentRange = newRange; }
float SensorSystem::getSkilledRange() { return range; }
void SensorSystem::setTeam(Team* newTeam) { team = newTeam; }
int32_t SensorSystem::enabled() { return team != nullptr; }
void SensorSystem::disable() { team = nullptr; }
float SensorSystem::calcTeamEffect(Team*) { return 1.0f; }
void SensorSystem::calcTeamMultipliers() {}
void SensorSystem::addSensorContact(_PotentialContact*) {}
void SensorSystem::removeSensorContact(int32_t) {}
void SensorSystem::removeSensorContact(_PotentialContact*) {}
void SensorSystem::clearSensorContacts() {}
void SensorSystem::updateContacts() {}
void SensorSystem::updateScan(int32_t) {}
int32_t SensorSystem::scanBattlefield(int32_t) { return 0; }
int32_t SensorSystem::scanBattlefield() { return 0; }
int32_t SensorSystem::onSensors(GameObject*) { return 0; }

int32_t SensorSystemManager::init() { return 0; }
SensorSystem* SensorSystemManager::newSensor() { return nullptr; }
void SensorSystemManager::freeSensor(SensorSystem*) {}
void SensorSystemManager::destroy() {}
