/*
 * Keeps each objective's status, type, position and timer in a vector that reset() sizes; every
 * access by index checks it first, so a bad one returns a fixed value or does nothing. A timer is
 * stored as its end on the scenario clock, so nothing counts down and the caller passes the
 * current time to both timer calls.
 */
#include "ai/BattleObjectives.h"

namespace {

int64_t scenarioMilliseconds(float seconds) {
  return static_cast<int64_t>(static_cast<double>(seconds) * 1000.0);
}

} // namespace

int32_t BattleObjectives::setTimer(int32_t index, int32_t milliseconds, float now) {
  if (!valid(index))
    return badObjectiveIndex;
  objectives[static_cast<size_t>(index)].timerEnd = scenarioMilliseconds(now) + milliseconds;
  return 0;
}

float BattleObjectives::timerLeft(int32_t index, float now) const {
  if (!valid(index))
    return 0.0f;
  // Example: 3000 ms set at 12.5 s end at 15500; asked at 14.0 s, 1500 ms remain and about 1.5 is
  // returned.
  const int64_t end = objectives[static_cast<size_t>(index)].timerEnd;
  const int64_t left = end - scenarioMilliseconds(now);
  return end < 0 || left <= 0 ? 0.0f : static_cast<float>(left) * 0.001f;
}

int32_t BattleObjectives::setStatus(int32_t index, int32_t value) {
  if (!valid(index))
    return badObjectiveIndex;
  objectives[static_cast<size_t>(index)].status = value;
  return 0;
}

int32_t BattleObjectives::status(int32_t index) const {
  return valid(index) ? objectives[static_cast<size_t>(index)].status : noObjectiveValue;
}

int32_t BattleObjectives::setType(int32_t index, int32_t value) {
  if (!valid(index))
    return badObjectiveIndex;
  objectives[static_cast<size_t>(index)].type = value;
  return 0;
}

int32_t BattleObjectives::type(int32_t index) const {
  return valid(index) ? objectives[static_cast<size_t>(index)].type : noObjectiveValue;
}

void BattleObjectives::setPosition(int32_t index, const vector_3d& where) {
  if (valid(index))
    objectives[static_cast<size_t>(index)].position = where;
}

vector_3d BattleObjectives::position(int32_t index) const {
  return valid(index) ? objectives[static_cast<size_t>(index)].position
                      : vector_3d(0.0f, 0.0f, 0.0f);
}
