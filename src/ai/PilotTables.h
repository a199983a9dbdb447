#pragma once
// The pilots' fixed tables: the profile names of the skills, their weights in the rank, the
// brain period and the names of the brain's alarm handlers. The rules read from the
// game-system file (rank thresholds, skill points, fire odds) are in world/MoverRules.h.

#include <cstdint>

// Profile key names of the four skills, in skill order.
extern const char* const SkillsTable[4];
// Weights of the skills in the rank.
extern const float SkillWeightings[4];
// Seconds between two runs of a pilot's brain.
inline constexpr float BrainUpdateFrequency = 2.0f;
// The brain's handler function of each alarm 0-16.
extern const char* const pilotAlarmFunctionName[17];
