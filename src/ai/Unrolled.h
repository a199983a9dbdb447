#pragma once
// Runs a step once per index 0 .. Count - 1, in order, each copy with its index as a constant
// (step.template operator()<I>()). The cell search's inner steps are short and run millions of
// times a second: as separate copies their tests fold and their branches are predicted apart,
// and no optimiser setting is needed to unroll them.

#include <cstdint>
#include <utility>

template <int32_t Count, typename Step>
__attribute__((always_inline)) inline void forEachIndex(Step&& step) {
  [&]<int32_t... I>(std::integer_sequence<int32_t, I...>) __attribute__((always_inline)) {
    (step.template operator()<I>(), ...);
  }
  (std::make_integer_sequence<int32_t, Count>{});
}
