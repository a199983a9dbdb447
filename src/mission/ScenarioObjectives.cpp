#include "mission/ScenarioObjectives.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "app/aSystem.h"
#include "gui/aTimerManager.h"
#include "mission/MissionCodes.h"
#include "mission/ScenarioFile.h"
#include "world/WorldState.h"

namespace {

// The objective timers belong to the application object, whose handler passes their message
// on to the command interface. Null while there is none (a headless battle, a test): the
// timers still run and can be asked about, their message simply reaches nobody.
aObject* timerOwner() { return application; }

std::string recordName(const std::string& text) {
  return text.substr(0, std::min(text.size(), objectiveNameSize - 1));
}

// A script may hand any number: a length that is not a number or not positive runs out at
// once, one beyond the timer's 32-bit interval waits as long as it can.
int32_t timerInterval(float milliseconds) {
  if (!(milliseconds > 0.0f))
    return 0;
  if (milliseconds >= static_cast<float>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(milliseconds);
}

// Points come from data files: sums and products are taken wide and kept within 32 bits.
int32_t clampPoints(int64_t points) {
  return static_cast<int32_t>(std::clamp<int64_t>(points, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

} // namespace

void ScenarioObjectives::reset(const ScenarioObjectiveBlock* entries, int32_t count) {
  records.fill(ObjectiveRecord{});
  numObjectives = entries != nullptr ? std::clamp(count, 0, objectiveRecords) : 0;
  for (int32_t i = 0; i < numObjectives; ++i) {
    const ScenarioObjectiveBlock& entry = entries[i];
    ObjectiveRecord& out = record(i);
    out.name = recordName(entry.name);
    out.type = static_cast<int32_t>(entry.type);
    out.timeLeft = entry.timeLeft;
    out.status = static_cast<int32_t>(entry.status);
    out.points = entry.points;
    out.radius = entry.radius;
  }
}

void ScenarioObjectives::startObjectiveTimers() {
  for (int32_t i = 0; i < numObjectives; ++i)
    if (record(i).timeLeft > 0.0f)
      setObjectiveTimer(i, record(i).timeLeft * 1000.0f);
}

int32_t ScenarioObjectives::setObjectiveTimer(int32_t i, float milliseconds) {
  if (!valid(i))
    return missionBadObjective;
  guiRemoveTimer(timerOwner(), objectiveTimerId(i));
  // A full timer table leaves the objective without a timer; the script learns of it only
  // through checkObjectiveTimer, as the scripts have always been told 0.
  guiAddTimer(timerOwner(), objectiveTimerId(i), timerInterval(milliseconds), objectiveTimerMessage,
              0, 1);
  return 0;
}

float ScenarioObjectives::checkObjectiveTimer(int32_t i) const {
  if (!valid(i) || guiTimerManager == nullptr)
    return 0.0f;
  const aTimer* timer = guiTimerManager->GetTimer(timerOwner(), objectiveTimerId(i));
  if (timer == nullptr)
    return 0.0f;
  const double end = static_cast<double>(timer->timerStart) + timer->timerInterval;
  return static_cast<float>((end - static_cast<double>(scenarioTime) * 1000.0) * 0.001);
}

int32_t ScenarioObjectives::setObjectiveStatus(int32_t i, int32_t status) {
  if (!valid(i))
    return missionBadObjective;
  record(i).status = status;
  return 0;
}

int32_t ScenarioObjectives::checkObjectiveStatus(int32_t i) const {
  return valid(i) ? record(i).status : noObjectiveAnswer;
}

int32_t ScenarioObjectives::setObjectiveType(int32_t i, int32_t type) {
  if (!valid(i))
    return missionBadObjective;
  record(i).type = type;
  return 0;
}

int32_t ScenarioObjectives::checkObjectiveType(int32_t i) const {
  return valid(i) ? record(i).type : noObjectiveAnswer;
}

void ScenarioObjectives::setObjectivePos(int32_t i, float x, float y, float z) {
  if (valid(i))
    record(i).position = vector_3d(x, y, z);
}

void ScenarioObjectives::removeTimers() {
  for (int32_t i = 0; i < numObjectives; ++i)
    guiRemoveTimer(timerOwner(), objectiveTimerId(i));
}

int32_t ScenarioObjectives::resourcePoints(uint32_t result, bool endFlag) const {
  if (result <= 3)
    return 0;
  int64_t points = 0;
  for (const ObjectiveRecord& r : records)
    if (endFlag || r.status == 1)
      points += r.points;
  return clampPoints(points);
}

void ScenarioObjectives::setupBonus(int32_t maxTonnage, int32_t deployedTonnage,
                                    int32_t tonnageDivisor, int32_t pointsPerTon) {
  // A drop over the maximum earns nothing: it must not take points off the mission's pay.
  const int64_t tonsLeft = int64_t{maxTonnage} - deployedTonnage;
  if (tonnageDivisor <= 0 || tonsLeft < 0)
    return;
  const auto free = std::find_if(records.begin(), records.end(), [](const ObjectiveRecord& r) {
    return r.status == freeObjective;
  });
  if (free == records.end())
    return;
  char pattern[256];
  cLoadString(bonusObjectiveString + languageOffset, pattern, sizeof pattern);
  free->name = recordName(formatTableText(pattern, {std::to_string(tonsLeft)}));
  free->status = 1;
  free->type = bonusObjectiveType;
  free->points = clampPoints(tonsLeft / tonnageDivisor * pointsPerTon);
}
