#pragma once
// The script timers of a battle, which has no application object to keep them: a table of
// real-time timers by id, each running out once its length has passed on the program's
// millisecond clock. Nothing of the simulation reads them, so they never change a battle's
// course or hash; only the script that asks sees them.

#include <cstdint>
#include <vector>

class BattleQelTimers {
public:
  // The application's timer table holds as many.
  static constexpr int32_t capacity = 99;

  // Appends a timer; false when the table is full.
  bool add(int32_t id, int32_t milliseconds);
  // The first timer with the id.
  bool find(int32_t id, int64_t& start, int64_t& length) const;
  // Removes the first timer with the id.
  void remove(int32_t id);
  // Removes the timers that have run out, as the application delivers their message once.
  void expire();
  void clear() { timers.clear(); }
  int32_t count() const { return static_cast<int32_t>(timers.size()); }
  // The clock they run on.
  static int64_t now();

private:
  struct Timer {
    int32_t id;
    int64_t start;
    int64_t length;
  };
  std::vector<Timer> timers;
};
