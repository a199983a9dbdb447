#pragma once
// The objectives of a battle's scenario, numbered from 0: each open, primary, without a timer
// until the scenario script says otherwise. Their timers run on scenario time, so a battle
// replays the same. A bad index is refused with the values the scripts know.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Vector3d.h"

inline constexpr int32_t badObjectiveIndex = static_cast<int32_t>(0xFAAF000Cu);
inline constexpr int32_t noObjectiveValue = 9999;

class BattleObjectives {
public:
  void reset(int32_t count) { objectives.assign(static_cast<size_t>(count), Objective{}); }
  int32_t count() const { return static_cast<int32_t>(objectives.size()); }

  // `now` is the scenario time in seconds.
  int32_t setTimer(int32_t index, int32_t milliseconds, float now);
  // Seconds left; 0 without a timer, once it has run out or for a bad index.
  float timerLeft(int32_t index, float now) const;
  int32_t setStatus(int32_t index, int32_t status);
  int32_t status(int32_t index) const;
  int32_t setType(int32_t index, int32_t type);
  int32_t type(int32_t index) const;
  void setPosition(int32_t index, const vector_3d& position);
  // The origin for a bad index.
  vector_3d position(int32_t index) const;

private:
  struct Objective {
    int32_t status = 0;
    // 0 primary, 1 secondary, 3 bonus.
    int32_t type = 0;
    // Scenario time in milliseconds when the timer ends; -1 none.
    int64_t timerEnd = -1;
    vector_3d position{0.0f, 0.0f, 0.0f};
  };
  bool valid(int32_t index) const { return index >= 0 && index < count(); }
  std::vector<Objective> objectives;
};
