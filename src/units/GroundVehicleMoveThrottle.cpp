// The terrain's throttle multipliers of the ground vehicles and the limits they give.

#include "units/GroundVehicleMoveThrottle.h"

#include <array>
#include <cmath>

#include "units/GroundVehicle.h"
#include "world/ScenarioMap.h"

namespace {

// A table of 1.0 throughout.
template <typename Table> constexpr Table ones() {
  Table table{};
  for (auto& row : table)
    for (float& entry : row)
      entry = 1.0f;
  return table;
}

// Keeps a scaled limit inside the 16-bit value the limits pass through.
int32_t scaled(int32_t limit, float multiplier) {
  // Rounds down, not toward zero, so a reverse limit can keep slightly more than a forward one: at
  // 0.75 and then 0.5, 100 goes to 75 and 37, but -100 goes to -75 and -38.
  const float product = std::floor(static_cast<float>(limit) * multiplier);
  // Tested before the cast, because converting a NaN or infinity to an integer is undefined.
  if (!std::isfinite(product))
    return limit;
  const float held = product > 32767.0f ? 32767.0f : product < -32768.0f ? -32768.0f : product;
  return static_cast<int16_t>(held);
}

} // namespace

// Built by a constexpr function, so both tables are filled before any dynamic initializer can read
// them.
const TileThrottleTable TileThrottleMultiplier = ones<TileThrottleTable>();
const OverlayThrottleTable OverlayThrottleMultiplier = ones<OverlayThrottleTable>();

float tileThrottleMultiplier(int32_t chassis, int32_t tileType) {
  // The array's operator[] checks no bounds, so negative indices must be caught here too.
  if (chassis < 0 || chassis >= throttleChassisCount || tileType < 0 ||
      tileType >= throttleTileTypeCount)
    return 1.0f;
  return TileThrottleMultiplier[chassis][tileType];
}

float overlayThrottleMultiplier(int32_t chassis, int32_t overlayType) {
  if (chassis < 0 || chassis >= throttleChassisCount || overlayType < 0 ||
      overlayType >= throttleOverlayTypeCount)
    return 1.0f;
  return OverlayThrottleMultiplier[chassis][overlayType];
}

void GroundVehicle::calcThrottleLimits(int32_t& minThrottle, int32_t& maxThrottle) {
  // The limits are in-out: without a map, or off its edge, the caller's values stand, such as
  // driveFrame's -100 and 100.
  if (GameMap == nullptr)
    return;
  int32_t tileRow = 0, tileCol = 0;
  GameMap->worldToMapTilePos(position, tileRow, tileCol);
  if (!GameMap->inBounds(tileRow, tileCol))
    return;
  const _MapTile tile = GameMap->getTile(tileRow, tileCol);
  const float m1 = tileThrottleMultiplier(chassis, tile.getTileType());
  const float m2 = overlayThrottleMultiplier(chassis, tile.getOverlay());
  minThrottle = scaled(scaled(minThrottle, m1), m2);
  maxThrottle = scaled(scaled(maxThrottle, m1), m2);
}
