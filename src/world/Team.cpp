#include "world/Team.h"

#include <cstddef>

#include "world/SensorSystem.h"

Team* TeamTable[maxTeams] = {nullptr, nullptr, nullptr};
Team* aurelPactTeam = nullptr;
Team* keshTeam = nullptr;
Team* alliedTeam = nullptr;

Team::~Team() { Team::destroy(); }

int32_t Team::init(int32_t index, int32_t capacity) {
  teamIndex = index;
  sensorCapacity = capacity;
  sensors = new SensorSystem*[static_cast<size_t>(capacity > 0 ? capacity : 1)]();
  return 0;
}

void Team::init() {}
int32_t Team::getRoster(GameObject**) { return 0; }
void Team::incNumEnemyContacts() { ++enemyContactCount; }
void Team::decNumEnemyContacts() { --enemyContactCount; }
void Team::addSensor(SensorSystem*) {}
void Team::removeSensor(SensorSystem*) {}
void Team::updateSensors() {}
int32_t Team::getContacts(GameObject*, int32_t*, int32_t, int32_t, int32_t) { return 0; }
int32_t Team::getContactType(GameObject*) { return 0; }
void Team::scanBattlefield() {}
void Team::destroy() {
  delete[] sensors;
  sensors = nullptr;
}
void Team::buildRoster(const ScenarioPartRecord*, int32_t) {}
int32_t Team::getLOSContacts(GameObject**) { return 0; }
int32_t Team::getSensorContacts(GameObject**) { return 0; }
int32_t Team::isContact(GameObject*, int32_t) { return 0; }
void Team::addLOSContact(_PotentialContact*) {}
void Team::removeLOSContact(int32_t) {}
void Team::removeLOSContact(_PotentialContact*) {}
void Team::addSensorContact(_PotentialContact*) {}
void Team::removeSensorContact(int32_t) {}
void Team::removeSensorContact(_PotentialContact*) {}
int32_t Team::isTargeting(uint32_t, uint32_t) { return 0; }
_SystemTracker* Team::addJammer(GameObject*, int32_t) { return nullptr; }
_SystemTracker* Team::addECM(GameObject*, int32_t) { return nullptr; }
void Team::removeJammer(_SystemTracker*) {}
void Team::removeECM(_SystemTracker*) {}
float Team::getJammerEffect() { return 1.0f; }
float Team::getECMEffect(vector_3d) { return 1.0f; }
vector_3d Team::calcEscapeVector(Mover*, float) { return vector_3d(); }
void Team::statusCount(int32_t*) {}
int32_t Team::lineOfSight(vector_3d) { return 0; }
void Team::disableTargets() {}
void Team::destroyTargets() {}

int32_t teamIndexOf(const Team* team) {
  if (team == nullptr)
    return -1;
  if (team == aurelPactTeam)
    return 0;
  if (team == keshTeam)
    return 1;
  return team == alliedTeam ? 2 : -1;
}

void disableHomeTeamTargets() {}
void killHomeTeamTargets() {}
