/*
 * Turns raw numbers from units, weapons, pilots and objectives into colours, text numbers, table
 * entries and pixel lengths. The functions keep no state and depend on their arguments alone, so
 * they can be called in any order. Condition colours go through colourForPercent and the
 * effectiveness bar through clampedUnit, which keeps the limits in one place.
 */
#include "mission/TacticalMapViewRules.h"

#include <algorithm>
#include <cmath>

namespace {

uint8_t colourForPercent(int32_t percent) {
  if (percent > 75)
    return conditionIntact;
  if (percent > 50)
    return conditionWorn;
  if (percent > 25)
    return conditionDamaged;
  return conditionCritical;
}

float clampedUnit(float value) {
  // Written as a negated comparison so that a value that is not a number also gives 0.
  if (!(value > 0.0f))
    return 0.0f;
  return std::min(value, 1.0f);
}

} // namespace

uint8_t conditionColour(float current, float full) {
  if (!(full > 0.0f))
    return conditionIntact;
  // Rounding down decides the border cases: 151 of 200 is 75.5 percent, becomes 75 and counts as
  // worn, while 76 percent is intact.
  const double percent = std::floor(static_cast<double>(current) / full * 100.0);
  if (!std::isfinite(percent))
    return conditionIntact;
  // The percentage as the 16-bit value it always was, so an overfull location stays intact.
  return colourForPercent(static_cast<int32_t>(std::clamp(percent, -32768.0, 32767.0)));
}

uint8_t armourColour(float current, float full) {
  return current == 0.0f ? conditionDestroyed : conditionColour(current, full);
}

int32_t shadingTableIndex(uint8_t colour, int32_t set) {
  // Each set starts two entries after the one before: set 1 has base 22, so intact is 22, damaged
  // 23, worn 24 and critical 25. The last two entries of a set therefore share numbers with the
  // first two of the next.
  const int32_t base = 2 * set + 20;
  switch (colour) {
  case conditionDestroyed:
    return -1;
  case conditionIntact:
    return base;
  case conditionDamaged:
    return base + 1;
  case conditionWorn:
    return base + 2;
  case conditionCritical:
    return base + 3;
  default:
    return base + 4;
  }
}

int32_t effectivenessBarLength(float value) {
  // The fraction is cut off, so 0.5 gives 37 pixels, not 38.
  return static_cast<int32_t>(75.0f * clampedUnit(value));
}

uint8_t effectivenessColour(float value) {
  const float v = clampedUnit(value);
  if (v >= 0.5f)
    return conditionIntact;
  if (v > 0.2f)
    return conditionWorn;
  return conditionCritical;
}

int32_t woundMarks(float wounds) {
  if (!(wounds > 0.0f))
    return 0;
  // A started wound counts as a whole one: 2.1 gives 3. Limiting to 6 before the conversion keeps
  // a huge or infinite value within the integer range.
  return static_cast<int32_t>(std::ceil(std::min(wounds, 6.0f)));
}

int32_t rankText(int32_t rank) { return rank >= 0 && rank <= 3 ? 134 + rank : 0; }

int32_t weightClassText(int32_t tonnage) {
  if (tonnage < 40)
    return 130;
  if (tonnage < 60)
    return 131;
  if (tonnage < 80)
    return 132;
  return 133;
}

int32_t weaponSection(float maxRange) {
  if (maxRange <= 75.0f)
    return 0;
  if (maxRange <= 150.0f)
    return 1;
  return 2;
}

int32_t weaponSortKey(float damage, float maxRange) {
  double base = 0.0;
  if (maxRange > 150.0f)
    base = 20000.0;
  else if (maxRange > 75.0f)
    base = 10000.0;
  // Damage 12.7 at range 100 gives 10012. The band outweighs damage below 10000, so such weapons
  // sort by range first and by damage within it.
  const double key = std::trunc(static_cast<double>(damage) + base);
  if (!std::isfinite(key))
    return static_cast<int32_t>(base);
  return static_cast<int32_t>(std::clamp(key, -32768.0, 32767.0));
}

uint8_t ammoColour(int32_t left, int32_t full) {
  if (left == 0)
    return conditionCritical;
  // Below half of the full load, measured exactly: 5 of 11 is low, 5 of 10 is not.
  if (int64_t(left) * 2 < int64_t(full))
    return conditionWorn;
  return lineReady;
}

int32_t objectiveTypeEntry(int32_t type) {
  // In 64 bits: type + 1 must not wrap for the largest type.
  const int64_t entry = std::min<int64_t>(int64_t(type) + 1, 4);
  // Type -1 gives entry 0 and type 2 gives 3; type 7 is cut to 4, and -2, which would give -1, is
  // sent to 4 as well.
  return entry < 0 ? 4 : static_cast<int32_t>(entry);
}

int32_t objectiveStatusEntry(int32_t status) { return status < 0 || status > 3 ? 3 : status; }

uint8_t objectiveColour(int32_t status) {
  switch (status) {
  case 0:
    return conditionWorn;
  case 1:
    return conditionIntact;
  case 2:
    return conditionCritical;
  default:
    // Not 0: the text view's colour byte 0 would end its text there.
    return lineHeading;
  }
}

bool formatMatches(const char* format, const char* conversions) {
  if (format == nullptr || conversions == nullptr)
    return false;
  const char* expected = conversions;
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%')
      continue;
    ++p;
    if (*p == '%')
      continue;
    // %d and %i count as the same, so "%s: %d" matches "si". Widths and flags are refused, because
    // in "%5d" the character compared is the 5. A lone % at the end fails here too, before the
    // loop could step past the end of the text.
    const char kind = *p == 'd' ? 'i' : *p;
    if (*expected == '\0' || kind != *expected)
      return false;
    ++expected;
    if (*p == '\0')
      return false;
  }
  return *expected == '\0';
}
