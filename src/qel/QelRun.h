#pragma once
// The run half of the standard routines. The interpreter evaluates a call's arguments in order
// and hands them to the key's run function, which does the work and sets the result. The
// generic routines (keys 2 to 15) belong to the interpreter; the game routines to their
// families (QelRoutineFamilies.h), which reach the game through the interfaces it installs.

#include <cstdint>

#include "qel/QelEngine.h"

inline constexpr int32_t qelMaxRoutineArguments = 8;

// One call's evaluated arguments. A scalar passed by value is in `value` (an integer for an
// integer-or-real position already converted to real, see `isReal`); an array or a variable the
// routine writes is reached through `data`, with `length` its element count (1 for a scalar
// variable).
struct QelRunArgs {
  int32_t count;
  StackItem value[qelMaxRoutineArguments];
  bool isReal[qelMaxRoutineArguments];
  uint8_t* data[qelMaxRoutineArguments];
  int32_t length[qelMaxRoutineArguments];

  int32_t integer(int32_t i) const { return value[i].integer; }
  float real(int32_t i) const { return value[i].real; }
  // Element `index` of the array argument `i`; "Value out of range" when the script's array is
  // too short for what the routine writes.
  void setInteger(int32_t i, int32_t index, int32_t v) const;
  void setReal(int32_t i, int32_t index, float v) const;
  int32_t getInteger(int32_t i, int32_t index) const;
  float getReal(int32_t i, int32_t index) const;
};

// Sets `result` (left untouched for a procedure).
using QelRunFunction = void (*)(const QelRunArgs& args, StackItem& result);

// Replaces the run function of a game routine (keys 16 to 200); null restores the family's.
// Reserved keys have none and keep none. Returns the previous function.
QelRunFunction setQelRunFunction(int32_t key, QelRunFunction function);
// The run function of a key; null when the key has none (reserved, unnamed or generic).
QelRunFunction qelRunFunction(int32_t key);

// Told of every game routine that ran, after it ran, with its arguments and its result (left
// as it was for a procedure); null tells no one. Returns the previous observer.
using QelRoutineObserver = void (*)(int32_t key, const QelRunArgs& args, const StackItem& result);
QelRoutineObserver setQelRoutineObserver(QelRoutineObserver observer);

// Reports "Undefined Qel RoutineKey" for the running module and line (a reserved routine or a
// function declared forward and never defined).
[[noreturn]] void qelUndefinedRoutineKey();
// Reports run-time error `number` and leaves the execution.
[[noreturn]] void qelRunError(int32_t number);
