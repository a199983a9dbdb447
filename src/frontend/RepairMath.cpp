#include "frontend/RepairMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "campaign/LogVorn.h"

namespace {

// The ratio a location competes with: current / maximum scaled by the location's weight while
// it still misses points; a full location (or one without maximum) has ratio 1 and never wins
// over a damaged one.
float weightedRatio(const uint8_t* value, float weight) {
  if (value[0] == 0 || value[1] >= value[0])
    return 1.0f;
  return static_cast<float>(value[1]) / static_cast<float>(value[0]) * weight;
}

bool isFull(const uint8_t* value) { return value[1] >= value[0]; }

// Gives `points` one at a time to locations first..last, starting from `chosen`. A location is
// taken whenever its ratio is strictly below the one chosen so far, so the previous choice
// keeps winning ties and otherwise the lowest-numbered of the weakest wins.
void distribute(uint8_t (*values)[2], const float* weights, int32_t first, int32_t last,
                int32_t chosen, int32_t points) {
  float ratio[vornArmorLocations] = {};
  for (int32_t i = first; i <= last; ++i)
    ratio[i] = weightedRatio(values[i], weights[i]);
  for (; points > 0; --points) {
    for (int32_t i = first; i <= last; ++i)
      if (ratio[i] < ratio[chosen])
        chosen = i;
    if (isFull(values[chosen]))
      return; // nothing left to repair anywhere
    ++values[chosen][1];
    ratio[chosen] = weightedRatio(values[chosen], weights[chosen]);
  }
}

void fillAll(uint8_t (*values)[2], int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    values[i][1] = std::max(values[i][1], values[i][0]);
}

} // namespace

void repairVornArmor(LogVorn& unit, int32_t points) {
  if (points < 0) {
    fillAll(unit.armor, vornArmorLocations);
    return;
  }
  // The head is repaired before anything else: a pilot dies with it.
  uint8_t* head = unit.armor[0];
  if (head[1] < head[0]) {
    const int32_t gain = std::min<int32_t>(points, head[0] - head[1]);
    head[1] = static_cast<uint8_t>(head[1] + gain);
    points -= gain;
  }
  if (points <= 0)
    return;
  // Rear torso locations and the centre front weigh heavier (their ratio is scaled down).
  static constexpr float weights[vornArmorLocations] = {1.0f, 0.8f, 1.0f, 1.0f, 1.0f, 1.0f,
                                                        1.0f, 1.0f, 0.6f, 0.7f, 0.7f};
  distribute(unit.armor, weights, 1, vornArmorLocations - 1, 1, points);
}

void repairVornInternal(LogVorn& unit, int32_t points) {
  if (points < 0) {
    fillAll(unit.internal, vornBodyLocations);
    return;
  }
  static constexpr float weights[vornArmorLocations] = {0.7f, 0.5f, 0.8f, 0.8f,
                                                        1.0f, 1.0f, 0.6f, 0.6f};
  distribute(unit.internal, weights, 0, vornBodyLocations - 1, 1, points);
}

int64_t missingPoints(const uint8_t (*values)[2], int32_t count) {
  int64_t missing = 0;
  for (int32_t i = 0; i < count; ++i)
    if (values[i][1] < values[i][0])
      missing += values[i][0] - values[i][1];
  return missing;
}

int32_t sliderKnobX(const uint8_t (*values)[2], int32_t count) {
  int64_t current = 0, maximum = 0;
  for (int32_t i = 0; i < count; ++i) {
    maximum += values[i][0];
    current += std::min(values[i][1], values[i][0]);
  }
  if (maximum == 0)
    return sliderFullX;
  return sliderEmptyX + static_cast<int32_t>(sliderTrackPixels * current / maximum);
}

float pixelsPerPoint(const uint8_t (*values)[2], int32_t count) {
  int32_t maximum = 0;
  for (int32_t i = 0; i < count; ++i)
    maximum += values[i][0];
  return maximum == 0 ? 0.0f : static_cast<float>(sliderTrackPixels) / static_cast<float>(maximum);
}

int32_t engineLevel(uint8_t hitValue) { return std::min<int32_t>(hitValue, engineWorstLevel); }

int32_t engineLevelAtKnob(int32_t x) {
  if (x <= 244)
    return 3;
  if (x <= 264)
    return 2;
  if (x <= 284)
    return 1;
  return 0;
}

int32_t affordablePoints(int32_t balance, int32_t price, int32_t wanted) {
  wanted = std::max(wanted, 0);
  if (price <= 0)
    return wanted;
  if (balance <= 0)
    return 0;
  return std::min(wanted, balance / price);
}

int32_t chargePoints(int32_t balance, int32_t price, int64_t points) {
  const int64_t after = static_cast<int64_t>(balance) - static_cast<int64_t>(price) * points;
  return static_cast<int32_t>(std::clamp<int64_t>(after, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int32_t damageCategory(int32_t current, int32_t maximum) {
  if (maximum <= 0)
    return 1;
  const int32_t percent = std::clamp(current, 0, maximum) * 100 / maximum;
  if (percent > 75)
    return 1;
  if (percent > 50)
    return 2;
  if (percent > 25)
    return 3;
  if (percent > 0)
    return 4;
  return 0;
}

int32_t skillBarEnd(float skill, float minSkill, float maxSkill, int32_t x, int32_t length) {
  if (!(maxSkill > minSkill) || !std::isfinite(skill))
    return x;
  skill = std::clamp(skill, minSkill, maxSkill);
  return x + static_cast<int32_t>(static_cast<float>(length) / (maxSkill - minSkill) *
                                  (skill - minSkill));
}
