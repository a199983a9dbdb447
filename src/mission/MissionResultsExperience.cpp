/*
 * Does the arithmetic behind a pilot's line on the results screen, with no state of its own. The
 * screen records the truncated old skills, spends each skill's points after a won mission, and
 * builds the order key once the rank has been recalculated. Values that are not finite are caught
 * before any conversion to an integer.
 */
#include "mission/MissionResultsExperience.h"

#include <cmath>
#include <limits>

int32_t truncatedValue(float value) {
  if (!std::isfinite(value))
    return 0;
  const double cut = std::trunc(static_cast<double>(value));
  // The limits are compared as doubles, which hold them exactly; converting an out-of-range value
  // would be undefined.
  if (cut >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (cut <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(cut);
}

int32_t spendSkillPoints(float& skill, float& points, float maxSkill) {
  if (!std::isfinite(skill) || skill <= 0.0f || !std::isfinite(points))
    return 0;
  // Skill 40 with 130 points, far below the maximum: 90 points and 41, 49 and 42, then 7 and 43,
  // so three rises.
  int32_t rises = 0;
  // The rising part is at most three turns of the loop.
  while (points >= skill && rises < maxSkillRisesPerMission && skill < maxSkill) {
    points -= skill;
    skill += 1.0f;
    ++rises;
  }
  // From here the skill stays: the rest of the loop only takes whole multiples of it away,
  // which is the remainder of one division.
  if (points >= skill)
    points = static_cast<float>(std::fmod(static_cast<double>(points), static_cast<double>(skill)));
  return rises;
}

int32_t skillBarLength(float value, float minSkill, float maxSkill) {
  const double range = static_cast<double>(maxSkill) - static_cast<double>(minSkill);
  if (!std::isfinite(range) || range <= 0.0 || !std::isfinite(value))
    return 0;
  const double above = std::trunc(static_cast<double>(value) - static_cast<double>(minSkill));
  // Value 52.7 in a range of 20 to 100: 32 whole points above the minimum, 32 * 55 / 80 = 22
  // pixels.
  const double length = std::trunc(above * skillBarPixels / range);
  if (length <= 0.0)
    return 0;
  return length >= skillBarPixels ? skillBarPixels : static_cast<int32_t>(length);
}

// Rank 2 and "Al" give 10000 + 648 + 1081 + 0 = 11729. The name's part spans less than 10000, so
// it never outweighs a rank.
int32_t pilotSortKey(int32_t rank, const char* name) {
  int32_t key = (3 - rank) * 10000;
  bool ended = name == nullptr;
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t c = ended ? 0 : static_cast<int32_t>(static_cast<int8_t>(name[i]));
    // Stops reading at the terminator, so names shorter than three characters are not overrun.
    if (!ended && name[i] == '\0')
      ended = true;
    key += (10 * c) ^ (2 - i);
  }
  return key;
}
