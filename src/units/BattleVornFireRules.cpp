/*
 * Works out the numbers behind a weapon's shot and a unit's effectiveness, and hands formatted log
 * lines to a replaceable sink. The arithmetic functions keep no state of their own; ranks, weight
 * classes and wounds are brought into range before they index a table. scatterOffset also draws
 * from the game's random generator, so the number and order of its calls affect later draws. The
 * log sink is the one piece of state here that changes, and it is never null.
 */
#include "units/BattleVornFireRules.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "core/Random.h"

namespace {

// Rows by pilot rank (green .. elite), columns by weight class (none, light .. assault).
constexpr float rankVersusChassisCombatModifier[4][5] = {
    {0.0f, 0.0f, -5.0f, -15.0f, -25.0f},
    {0.0f, 5.0f, 0.0f, -5.0f, -15.0f},
    {0.0f, 10.0f, 5.0f, 0.0f, -5.0f},
    {0.0f, 15.0f, 10.0f, 5.0f, 0.0f},
};

constexpr float woundFactors[7] = {1.0f, 0.95f, 0.85f, 0.75f, 0.5f, 0.3f, 0.0f};

void writeToStandardError(const char* line) { std::fprintf(stderr, "%s\n", line); }

FireLogSink logSink = writeToStandardError;

} // namespace

float rankVersusChassisModifier(int32_t rank, int32_t weightClass) {
  return rankVersusChassisCombatModifier[std::clamp(rank, 0, 3)][std::clamp(weightClass, 0, 4)];
}

float pilotWoundFactor(float wounds) {
  // Written as a negated comparison so that a wound count that is not a number also lands here and
  // never reaches the cast to an index.
  if (!(wounds > 0.0f))
    return woundFactors[0];
  if (wounds >= 6.0f)
    return woundFactors[6];
  return woundFactors[static_cast<int32_t>(std::floor(wounds))];
}

int32_t missilesOnHit(int32_t count, bool streak) {
  if (count <= 0)
    return 0;
  // A launcher of 5 sends 3 on a hit, or all 5 when it is a streak launcher.
  return streak ? count : std::clamp((count + 1) / 2, 1, count);
}

int32_t missilesOnMiss(int32_t count) {
  if (count <= 0)
    return 0;
  return std::clamp(static_cast<int32_t>(static_cast<float>(count) * 0.5f + 0.5f), 1, count);
}

int32_t clampRecordMissiles(int32_t count) { return std::clamp(count, 0, 15); }

float roundDownToQuarter(float damage) {
  if (!std::isfinite(damage) || damage <= 0.0f)
    return 0.0f;
  // 2.9 becomes 11.6 quarters, cut to 11, which gives 2.75.
  return std::floor(damage * 4.0f) / 4.0f;
}

int32_t scatterOffset(bool missileWeapon, int32_t spread) {
  if (missileWeapon)
    return SignedRandomNumber(spread);
  return RandomNumber(2 * spread);
}

int32_t firepowerMissiles(bool missileWeapon, int32_t missileKind, int32_t missileCount,
                          int32_t clusterSrm, int32_t clusterLrm) {
  if (!missileWeapon)
    return 1;
  int32_t cluster = 0;
  if (missileKind == missileKindShortRange)
    cluster = clusterSrm;
  else if (missileKind == missileKindLongRange)
    cluster = clusterLrm;
  if (cluster <= 0)
    return 1;
  const int32_t half = std::max(missileCount, 0) / 2;
  // With 15 missiles and clusters of 5, half is 7, which fills two clusters and counts as 10.
  return cluster * ((half + cluster - 1) / cluster);
}

float weaponFirepower(float damage, int32_t missiles, float recycleTime) {
  if (!(recycleTime > 0.0f))
    return 0.0f;
  return damage * static_cast<float>(missiles) * 10.0f / recycleTime;
}

float armorRatio(float current, float maximum) {
  if (!(maximum > 0.0f))
    return 1.0f;
  return std::clamp(current / maximum, 0.0f, 1.0f);
}

float centreTorsoFactor(float frontCurrent, float frontMax, float rearCurrent, float rearMax) {
  // The side with fewer points left decides, not the one with the lower ratio; a tie goes to the
  // front.
  const float r = rearCurrent < frontCurrent ? armorRatio(rearCurrent, rearMax)
                                             : armorRatio(frontCurrent, frontMax);
  return (r + 1.0f) / 2.0f;
}

float armFactor(float armsCurrent, float armsMax) {
  const float a = armorRatio(armsCurrent, armsMax);
  // The ratio counts twice: full arms give 1, half 0.8 x 0.875 = 0.7, none 0.6 x 0.75 = 0.45.
  return (0.6f + 0.4f * a) * (0.75f + 0.25f * a);
}

float sideTorsoFactor(float sidesCurrent, float sidesMax) {
  return 0.75f + 0.25f * armorRatio(sidesCurrent, sidesMax);
}

float headFactor(float current, float maximum) {
  return 0.4f + 0.6f * armorRatio(current, maximum);
}

FireLogSink setFireLogSink(FireLogSink sink) {
  const FireLogSink previous = logSink;
  logSink = sink != nullptr ? sink : writeToStandardError;
  return previous;
}

void fireLog(const char* format, ...) {
  char line[256];
  va_list arguments;
  va_start(arguments, format);
  // Longer messages are cut to 255 characters and still end in a terminator.
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  logSink(line);
}
