#pragma once
// How the mission tests start a scenario on their copy of the sample data: a fixed frame length
// and random seed, so that every run plays the same frames.

#include <string>

#include "mission/Scenario.h"

inline ScenarioOptions sampleScenarioOptions(const std::string& folder) {
  ScenarioOptions options;
  options.folder = folder;
  options.fixedFrameLength = 1.0f / 15.0f;
  options.seed = 5;
  return options;
}
