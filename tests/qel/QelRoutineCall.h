#pragma once
// Calls a game routine's run function directly with scalar arguments, as the interpreter hands
// them over, without compiling a script.

#include <gtest/gtest.h>

#include <initializer_list>

#include "qel/QelRun.h"

inline StackItem integerItem(int32_t value) {
  StackItem item{};
  item.integer = value;
  return item;
}

inline StackItem realItem(float value) {
  StackItem item{};
  item.real = value;
  return item;
}

// The routine's result; -12345 when it sets none. A missing function fails the test.
inline StackItem callRoutine(QelRunFunction function, std::initializer_list<StackItem> arguments) {
  QelRunArgs args{};
  for (StackItem argument : arguments)
    args.value[args.count++] = argument;
  StackItem result = integerItem(-12345);
  EXPECT_NE(function, nullptr);
  if (function != nullptr)
    function(args, result);
  return result;
}
