/*
 * Answers the scripts' questions by passing them on to the battle held by reference, whose warrior
 * table, held-back parts, timers and objectives are the only mission state involved. Two clocks
 * are in play: objective timers are set and read against the scenario time, while script timers
 * run on the millisecond clock of BattleQelTimers, so values of the two must not be mixed.
 */
#include "ai/BattleQelMission.h"

#include "ai/Battle.h"
#include "ai/VornRider.h"
#include "world/Team.h"
#include "world/WorldState.h"

int32_t BattleQelMission::pilotCount() {
  // The table's size includes the unused slot 0, so 5 entries mean 4 pilots. The empty test keeps
  // an empty table from giving -1.
  return battle_.warriors.empty() ? 0 : static_cast<int32_t>(battle_.warriors.size()) - 1;
}

VornRider* BattleQelMission::pilot(int32_t index) {
  // The battle's pilot slot 0 is unused: pilots are numbered from 1 as the scripts number them.
  if (index < 1 || index > pilotCount())
    return nullptr;
  // The cast gives null for an entry that is not a VornRider, so a caller must test the result
  // even when the index is in range.
  return dynamic_cast<VornRider*>(battle_.warriors[static_cast<size_t>(index)]);
}

int32_t BattleQelMission::createdFlag(int32_t partId) { return battle_.createdFlag(partId); }

void BattleQelMission::createPart(int32_t partId) { battle_.createScenarioObject(partId); }

float BattleQelMission::maxWeaponRange() { return battle_.maxWeaponRange; }

// Without multiplayer the clock of time limits is the scenario time.
float BattleQelMission::actualTime() { return scenarioTime; }

int32_t BattleQelMission::timeLimit() { return battle_.file.timeLimit; }

int32_t BattleQelMission::homeTeam() {
  // The null test matters: with both pointers unset, the comparison alone would hold and answer 1.
  if (::homeTeam != nullptr && ::homeTeam == keshTeam)
    return 1;
  return ::homeTeam != nullptr && ::homeTeam == alliedTeam ? 2 : 0;
}

bool BattleQelMission::addTimer(int32_t id, int32_t milliseconds) {
  return battle_.qelTimers.add(id, milliseconds);
}

bool BattleQelMission::findTimer(int32_t id, int64_t& start, int64_t& length) {
  return battle_.qelTimers.find(id, start, length);
}

void BattleQelMission::removeTimer(int32_t id) { battle_.qelTimers.remove(id); }

int64_t BattleQelMission::tickCount() { return BattleQelTimers::now(); }

int32_t BattleQelMission::setObjectiveTimer(int32_t index, int32_t milliseconds) {
  return battle_.objectives.setTimer(index, milliseconds, scenarioTime);
}

float BattleQelMission::checkObjectiveTimer(int32_t index) {
  return battle_.objectives.timerLeft(index, scenarioTime);
}

int32_t BattleQelMission::setObjectiveStatus(int32_t index, int32_t status) {
  return battle_.objectives.setStatus(index, status);
}

int32_t BattleQelMission::checkObjectiveStatus(int32_t index) {
  return battle_.objectives.status(index);
}

int32_t BattleQelMission::setObjectiveType(int32_t index, int32_t type) {
  return battle_.objectives.setType(index, type);
}

int32_t BattleQelMission::checkObjectiveType(int32_t index) {
  return battle_.objectives.type(index);
}

void BattleQelMission::setObjectivePos(int32_t index, const vector_3d& position) {
  battle_.objectives.setPosition(index, position);
}
