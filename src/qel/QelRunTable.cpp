// The run functions of the game routines (keys 16 to 200): each family's, which answer through
// the interfaces the game installs (the empty world's answers until it does). Tests may put a
// function of their own in a key's place.

#include <array>

#include "qel/QelRoutineFamilies.h"
#include "qel/QelRun.h"
#include "qel/QelSymbols.h"

namespace {

std::array<QelRunFunction, lastStandardRoutineKey + 1>& runTable() {
  static std::array<QelRunFunction, lastStandardRoutineKey + 1> table = [] {
    std::array<QelRunFunction, lastStandardRoutineKey + 1> t{};
    for (int32_t key = 16; key <= lastStandardRoutineKey; ++key)
      t[key] = qelFamilyRoutine(key);
    return t;
  }();
  return table;
}

} // namespace

QelRunFunction setQelRunFunction(int32_t key, QelRunFunction function) {
  if (key < 16 || key > lastStandardRoutineKey)
    return nullptr;
  QelRunFunction fallback = qelFamilyRoutine(key);
  if (!fallback)
    return nullptr; // a reserved key stays without a run entry
  QelRunFunction previous = runTable()[key];
  runTable()[key] = function ? function : fallback;
  return previous;
}

QelRunFunction qelRunFunction(int32_t key) {
  if (key < 16 || key > lastStandardRoutineKey)
    return nullptr;
  return runTable()[key];
}
