/*
 * Answers script calls straight from the scenario, its objectives and the game's globals, keeping
 * no copies, so a script sees a change at its next call. Objective indices and values go to the
 * objectives object unchecked here, and its return codes come back unaltered. The three timer
 * calls share one owner, application, and one narrowing of the id, so a timer added here can be
 * found and removed by the same id. Waking a unit needs the interface; a strike can do without it.
 */
#include "mission/ScenarioQelMission.h"

#include "ai/VornRider.h"
#include "app/aSystem.h"
#include "gui/GuiClock.h"
#include "gui/aTimerManager.h"
#include "mission/InterfaceObject.h"
#include "mission/Scenario.h"
#include "mission/SupportStrike.h"
#include "world/Team.h"
#include "world/WorldState.h"

int32_t ScenarioQelMission::pilotCount() { return static_cast<int32_t>(scenario_.numWarriors); }

// Both the count and the table's size bound the index: with 3 pilots, index 3 needs a table of at
// least 4 slots. Callers must expect null.
VornRider* ScenarioQelMission::pilot(int32_t index) {
  // Slot 0 is unused: pilots are numbered from 1 as the scripts number them.
  if (index < 1 || index > pilotCount() || static_cast<size_t>(index) >= scenario_.warriors.size())
    return nullptr;
  return scenario_.warriors[static_cast<size_t>(index)];
}

// The first entry with the id wins; -1 keeps an unlisted part distinct from one whose created
// value is 0.
int32_t ScenarioQelMission::createdFlag(int32_t partId) {
  for (const CreatedPartEntry& entry : createdPartRoster)
    if (entry.partId == partId)
      return entry.created;
  return -1;
}

void ScenarioQelMission::createPart(int32_t partId) { scenario_.createScenarioObject(partId); }

void ScenarioQelMission::activateVorn(int32_t partId) {
  if (theInterface != nullptr)
    theInterface->ActivateVorn(partId);
}

float ScenarioQelMission::maxWeaponRange() { return scenario_.maxWeaponRange; }

float ScenarioQelMission::actualTime() { return ::actualTime; }

int32_t ScenarioQelMission::timeLimit() { return scenario_.timeLimit; }

int32_t ScenarioQelMission::homeTeam() {
  // The null test comes first because two null teams would compare equal and give 1.
  if (::homeTeam != nullptr && ::homeTeam == keshTeam)
    return 1;
  return ::homeTeam != nullptr && ::homeTeam == alliedTeam ? 2 : 0;
}

// The script timers are the application object's, on real time, each delivering the plain
// timer event.
bool ScenarioQelMission::addTimer(int32_t id, int32_t milliseconds) {
  // guiAddTimer reports success as 0. Ids must fit 16 bits, since the cast drops the higher ones.
  return guiAddTimer(application, static_cast<int16_t>(id), milliseconds, 0, 0, 0) == 0;
}

// On false, start and length keep the caller's values.
bool ScenarioQelMission::findTimer(int32_t id, int64_t& start, int64_t& length) {
  const aTimer* timer = guiTimerManager != nullptr
                            ? guiTimerManager->GetTimer(application, static_cast<int16_t>(id))
                            : nullptr;
  if (timer == nullptr)
    return false;
  start = timer->timerStart;
  length = timer->timerInterval;
  return true;
}

void ScenarioQelMission::removeTimer(int32_t id) {
  guiRemoveTimer(application, static_cast<int16_t>(id));
}

int64_t ScenarioQelMission::tickCount() { return guiMilliseconds(); }

int32_t ScenarioQelMission::setObjectiveTimer(int32_t index, int32_t milliseconds) {
  // A float holds whole milliseconds exactly up to 16,777,216, over four and a half hours.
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

void ScenarioQelMission::callStrike(int32_t type, const vector_3d* point, GameObject* target,
                                    bool flag, float delay) {
  const int32_t enemySide = flag ? 1 : 0;
  // The result of callSupportStrike is dropped, so the script is not told of a refused strike.
  if (theInterface != nullptr)
    theInterface->CallStrike(type, point, target, 0, enemySide, delay);
  else
    callSupportStrike(type, point, target, 0, enemySide, delay);
}
