#pragma once
// The sample battle a benchmark plays on, from sample data written once per process under
// `name`. Needs IRONVALE_DATAGEN (see BenchSampleData.h).

#include <benchmark/benchmark.h>

#include <string>

#include "ai/Battle.h"
#include "support/BenchSampleData.h"

// Starts the battle `file` of the folder; false, with the benchmark skipped and the reason given,
// when the data could not be written or the battle could not start.
inline bool startBenchBattle(benchmark::State& state, Battle& battle, const std::string& folder,
                             const char* file = "battle") {
  if (folder.empty()) {
    state.SkipWithError("the sample data could not be written");
    return false;
  }
  BattleOptions options;
  options.folder = folder;
  options.file = file;
  std::string failure;
  if (battle.start(options, failure) != 0) {
    state.SkipWithError(failure.c_str());
    return false;
  }
  return true;
}
