#pragma once
// A battle of the sample data folder started for a test: the skirmish (four machines a side and
// a fifth Aurel Pact machine held back) unless another battle file is named.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "../support/SampleData.h"
#include "ai/Battle.h"

// The start's result (0 when the battle runs); a failure is reported with the failing step.
// With `scriptDebugger` the scripts run under the script debugger, which prints through it.
inline int32_t startSampleBattle(Battle& battle, uint32_t seed = 1,
                                 const std::string& file = "skirmish",
                                 QelPrintCallback scriptDebugger = nullptr) {
  BattleOptions options;
  options.scriptDebugger = scriptDebugger;
  options.folder = testsupport::sampleDataFolder().string();
  options.file = file;
  options.seed = seed;
  std::string failure;
  const int32_t result = battle.start(options, failure);
  EXPECT_EQ(result, 0) << failure;
  return result;
}
