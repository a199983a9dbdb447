#pragma once
// The scenario's nine objective records: what the scenario file declares (at most nine),
// then free records (type and status -9999) for the bonus. The scripts, the tactical map and
// the results screen read and write them; a bad index (below 0 or not below the declared
// count) is refused with the values the scripts know. The timers are application timers
// (id 18929 + index) counted in scenario time.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Vector3d.h"

struct ScenarioObjectiveBlock;

inline constexpr int32_t objectiveRecords = 9;
inline constexpr int32_t freeObjective = -9999;
inline constexpr int32_t noObjectiveAnswer = 9999;
inline constexpr int32_t objectiveTimerBase = 18929;
// What an objective's timer sends the application when it runs out (once).
inline constexpr int32_t objectiveTimerMessage = 5125;
// Objective names are kept as the stored record holds them: at most 79 characters.
inline constexpr size_t objectiveNameSize = 80;
// The string-table text of the bonus record, filled with the tons left under the maximum.
inline constexpr int32_t bonusObjectiveString = 886;
inline constexpr int32_t bonusObjectiveType = 3;

// The application timer id of objective i.
inline int16_t objectiveTimerId(int32_t i) { return static_cast<int16_t>(objectiveTimerBase + i); }

struct ObjectiveRecord {
  std::string name;
  int32_t type = freeObjective;   // 0 primary, 1 secondary, 3 bonus
  float timeLeft = 0.0f;          // above 0: its timer starts on the first frame
  int32_t status = freeObjective; // 0 open, 1 done, 2 failed
  vector_3d position{-99.0f, -99.0f, -99.0f};
  int32_t points = 0;
  float radius = 0.0f;
};

class ScenarioObjectives {
public:
  // The declared objectives (at most nine); the rest of the records are free.
  void reset(const ScenarioObjectiveBlock* entries, int32_t count);
  int32_t count() const { return numObjectives; }
  ObjectiveRecord& record(int32_t i) { return records[static_cast<size_t>(i)]; }
  const ObjectiveRecord& record(int32_t i) const { return records[static_cast<size_t>(i)]; }

  void startObjectiveTimers();
  int32_t setObjectiveTimer(int32_t i, float milliseconds);
  float checkObjectiveTimer(int32_t i) const;
  int32_t setObjectiveStatus(int32_t i, int32_t status);
  int32_t checkObjectiveStatus(int32_t i) const;
  int32_t setObjectiveType(int32_t i, int32_t type);
  int32_t checkObjectiveType(int32_t i) const;
  void setObjectivePos(int32_t i, float x, float y, float z);
  // The timers of the declared objectives (the scenario's end).
  void removeTimers();

  // Resource points earned: 0 unless won (result above 3); else the points of the done
  // records, or of all nine when the mission's end flag is set.
  int32_t resourcePoints(uint32_t result, bool endFlag) const;
  // Fills the first free record as a done bonus for the tonnage left under the maximum; no
  // free record, a divisor of 0 or less, or a drop over the maximum: no bonus.
  void setupBonus(int32_t maxTonnage, int32_t deployedTonnage, int32_t tonnageDivisor,
                  int32_t pointsPerTon);

private:
  bool valid(int32_t i) const { return i >= 0 && i < numObjectives; }
  std::array<ObjectiveRecord, objectiveRecords> records{};
  int32_t numObjectives = 0;
};
