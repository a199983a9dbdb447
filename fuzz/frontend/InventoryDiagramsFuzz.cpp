// Arbitrary bytes as the shape file of a walking machine's and a vehicle's icon, held as the
// logistics view holds them, drawn location by location in every damage state into the rows'
// diagram ports and a guarded pane. Findings: any crash, sanitizer report, Fatal, a pixel in
// the guard band, or a logistics heap not back to where it was.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "../draw/DrawFuzzGuard.h"
#include "campaign/LogVehicle.h"
#include "campaign/LogVorn.h"
#include "campaign/LogisticsHeap.h"
#include "core/Failure.h"
#include "core/UserHeap.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogisticsView.h"
#include "frontend/lPort.h"

namespace {

// Armour and structure that give each damage state and the intact look.
constexpr uint8_t armourLeft[] = {10, 7, 4, 1, 0};

void drawAll(LogVorn& unit, LogVehicle& vehicle, lPort& port) {
  for (uint8_t left : armourLeft) {
    for (int32_t i = 0; i < vornArmorLocations; ++i)
      unit.armor[i][1] = left;
    for (int32_t i = 0; i < vornBodyLocations; ++i)
      unit.internal[i][1] = left;
    for (int32_t i = 0; i < vehicleLocations; ++i) {
      vehicle.curArmor[i] = left;
      vehicle.curInternal[i] = left;
    }
    for (int32_t location = -1; location <= vornBodyLocations; ++location) {
      drawVornBodyLoc(&unit, location, &port, 2, 0);
      drawVehicleBodyLoc(&vehicle, location, &port, -3, 4);
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setFailureSink(abortingFailureSink);
  static const bool heapMade = createLogisticsHeap(8u << 20);
  if (!heapMade)
    return 0;
  const uint32_t before = logisticsHeap()->totalCoreLeft();
  {
    auto* bytes = static_cast<uint8_t*>(logMalloc(size > 0 ? size : 1));
    if (bytes == nullptr)
      return 0;
    if (size > 0)
      std::memcpy(bytes, data, size);
    logView.vornIcons[0] = {bytes, uint32_t(size)};
    logView.vehicleIcons[0] = {bytes, uint32_t(size)};

    LogVorn unit;
    unit.nameIndex = 0;
    LogVehicle vehicle;
    vehicle.nameIndex = 0;
    for (int32_t i = 0; i < vornArmorLocations; ++i)
      unit.armor[i][0] = 10;
    for (int32_t i = 0; i < vornBodyLocations; ++i)
      unit.internal[i][0] = 10;
    for (int32_t i = 0; i < vehicleLocations; ++i)
      vehicle.maxArmor[i] = uint8_t(i == 4 ? 0 : 10);

    lPort port;
    if (port.init(28, 30, true) == 0) {
      drawAll(unit, vehicle, port);
      FuzzGuardedPane target;
      port.copyTo(&target.pane, -5, 50, 1);
      port.copyTo(&target.pane, 40, -3, 0);
      target.check();
    }
    port.destroy();
    logView.vornIcons[0] = {};
    logView.vehicleIcons[0] = {};
    logFree(bytes);
  }
  if (logisticsHeap()->totalCoreLeft() != before)
    std::abort();
  return 0;
}
