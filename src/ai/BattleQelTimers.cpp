/*
 * Keeps script timers in the order they were added and measures them against the millisecond
 * clock. A timer that has run out can still be found until expire, remove or clear takes it away.
 */
#include "ai/BattleQelTimers.h"

#include <algorithm>

#include "platform/Clock.h"

int64_t BattleQelTimers::now() { return clockMilliseconds(); }

bool BattleQelTimers::add(int32_t id, int32_t milliseconds) {
  if (count() >= capacity)
    return false;
  // Ids are not checked for duplicates: a second timer under the same id stays hidden behind the
  // first until that one goes.
  timers.push_back(Timer{id, now(), milliseconds});
  return true;
}

bool BattleQelTimers::find(int32_t id, int64_t& start, int64_t& length) const {
  const auto found =
      std::find_if(timers.begin(), timers.end(), [id](const Timer& t) { return t.id == id; });
  if (found == timers.end())
    return false;
  start = found->start;
  length = found->length;
  return true;
}

void BattleQelTimers::remove(int32_t id) {
  const auto found =
      std::find_if(timers.begin(), timers.end(), [id](const Timer& t) { return t.id == id; });
  if (found != timers.end())
    timers.erase(found);
}

void BattleQelTimers::expire() {
  const int64_t at = now();
  // The test is strict: a timer started at 1000 with length 500 is kept at 1500 and goes at 1501.
  timers.erase(std::remove_if(timers.begin(), timers.end(),
                              [at](const Timer& t) { return at > t.start + t.length; }),
               timers.end());
}
