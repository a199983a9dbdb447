#include "mission/ScenarioQelMission.h"

#include "ai/VornRider.h"
#include "mission/Scenario.h"
#include "world/Team.h"
#include "world/WorldState.h"

int32_t ScenarioQelMission::pilotCount() { return static_cast<int32_t>(scenario_.numWarriors); }

VornRider* ScenarioQelMission::pilot(int32_t index) {
  // Slot 0 is unused: pilots are numbered from 1 as the scripts number them.
  if (index < 1 || index > pilotCount() || static_cast<size_t>(index) >= scenario_.warriors.size())
    return nullptr;
  return scenario_.warriors[static_cast<size_t>(index)];
}

int32_t ScenarioQelMission::createdFlag(int32_t partId) {
  for (const CreatedPartEntry& entry : createdPartRoster)
    if (entry.partId == partId)
      return entry.created;
  return -1;
}

void ScenarioQelMission::createPart(int32_t partId) { scenario_.createScenarioObject(partId); }

float ScenarioQelMission::maxWeaponRange() { return scenario_.maxWeaponRange; }

float ScenarioQelMission::actualTime() { return ::actualTime; }

int32_t ScenarioQelMission::timeLimit() { return scenario_.timeLimit; }

int32_t ScenarioQelMission::homeTeam() {
  if (::homeTeam != nullptr && ::homeTeam == keshTeam)
    return 1;
  return ::homeTeam != nullptr && ::homeTeam == alliedTeam ? 2 : 0;
}

int32_t ScenarioQelMission::setObjectiveTimer(int32_t index, int32_t milliseconds) {
  return scenario_.objectives.setObjectiveTimer(index, static_cast<float>(milliseconds));
}

float ScenarioQelMission::checkObjectiveTimer(int32_t index) {
  return scenario_.objectives.checkObjectiveTimer(index);
}

int32_t ScenarioQelMission::setObjectiveStatus(int32_t index, int32_t status) {
  return scenario_.objectives.setObjectiveStatus(index, status);
}

int32_t ScenarioQelMission::checkObjectiveStatus(int32_t index) {
  return scenario_.objectives.checkObjectiveStatus(index);
}

int32_t ScenarioQelMission::setObjectiveType(int32_t index, int32_t type) {
  return scenario_.objectives.setObjectiveType(index, type);
}

int32_t ScenarioQelMission::checkObjectiveType(int32_t index) {
  return scenario_.objectives.checkObjectiveType(index);
}

void ScenarioQelMission::setObjectivePos(int32_t index, const vector_3d& position) {
  scenario_.objectives.setObjectivePos(index, position.x, position.y, position.z);
}
