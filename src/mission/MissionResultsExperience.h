#pragma once
// What the results screen makes of a pilot's mission: experience turned into skill, the
// length of a skill bar, the order key of a pilot line. Plain arithmetic, apart from the
// window, so that each rule can be checked on its own.

#include <cstdint>

// Each skill rises at most this many points in one mission.
inline constexpr int32_t maxSkillRisesPerMission = 3;
// Longest skill bar, in pixels.
inline constexpr int32_t skillBarPixels = 55;

// Spends `points` on `skill`: while the points reach the skill they lose the skill's value,
// and the skill rises by one when it is below `maxSkill` and has not yet risen three times.
// Points are spent even when the skill cannot rise. A skill at or below 0, or not finite, and
// points that are not finite are left alone. The points are spent by division, not one
// subtraction at a time, so a tiny skill with huge points ends at once. Answers the rises.
int32_t spendSkillPoints(float& skill, float& points, float maxSkill);

// trunc(trunc(value - minSkill) x 55 / (maxSkill - minSkill)), kept to 0..55; 0 when the
// range is empty, reversed or not finite, or the value is not finite.
int32_t skillBarLength(float value, float minSkill, float maxSkill);

// A real cut to an integer, 0 for a value that is not finite, held inside 32 bits.
int32_t truncatedValue(float value);

// The single-player order key: (3 - rank) x 10000 plus ((10 x c) XOR (2 - i)) for the first
// three characters c of the name as signed bytes (0 past the name's end): higher ranks first.
int32_t pilotSortKey(int32_t rank, const char* name);
