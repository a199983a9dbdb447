#pragma once
// The rank of a pilot from its four skills (piloting, jumping, sensors, gunnery): the index of
// the first threshold the weighted average is below. Used by the roster and the pilot offer.

#include <cstdint>

// The new rank, or `current` when the average is not below any threshold or the weights sum
// to 0 (no average exists).
int32_t rankFromSkills(const int8_t skills[4], const float weights[4], const float thresholds[4],
                       int32_t current);
