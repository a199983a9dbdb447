#pragma once
// The pilot family's routines, split by subject; qelPilotRoutine asks each in turn. Also the
// small helpers they share.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "qel/QelRun.h"

// The pilot and its selection, targets, movement, radio and lance mates.
QelRunFunction qelPilotSelfRoutine(int32_t key);
// The pilot's memory cells, alarm triggers, attackers, attack radius and order times.
QelRunFunction qelPilotMemoryRoutine(int32_t key);
// What the current unit's side sees.
QelRunFunction qelContactRoutine(int32_t key);
// The current unit's weapons and ranges.
QelRunFunction qelWeaponRoutine(int32_t key);

// Writes a routine's list into the script's array argument `i`, no further than the array
// reaches; the number written.
inline int32_t writeQelList(const QelRunArgs& args, int32_t i, const int32_t* list, int32_t count) {
  const int32_t written = std::clamp(count, 0, std::max(args.length[i], 0));
  for (int32_t k = 0; k < written; ++k)
    args.setInteger(i, k, list[k]);
  return written;
}

inline int32_t writeQelList(const QelRunArgs& args, int32_t i, const std::vector<int32_t>& list) {
  return writeQelList(args, i, list.data(), static_cast<int32_t>(list.size()));
}
