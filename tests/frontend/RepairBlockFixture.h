#pragma once
// A Ready Area for the repair blocks: the logistics state with empty lists, a small master
// component list, walking machines and vehicles made in code, the repair screen's two panes
// and the art the blocks draw, with every message box text recorded.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "campaign/Logistics.h"

class VornRepairBlock;
class VehicleRepairBlock;
class ScrollPane;

namespace repairtest {

// Master ids of the fixture's components.
enum : uint8_t {
  sensorId = 2,
  actuatorId = 4,
  engineId = 7,
  ammoId = 20,
  largeLaserId = 101, // long range, damage 8
  missileId = 125,    // medium range, damage 6, ammunition ammoId
  smallLaserId = 140, // short range, damage 3
  pulseLaserId = 141, // short range, damage 5
};

inline std::vector<std::string> messages;

class RepairBlockFixture : public fronttest::FrontendFixture {
protected:
  void SetUp() override;
  void TearDown() override;

  // A Ready Area walking machine of 20 points in every armour and 10 in every structure
  // location (all intact), with an engine at `engineLevel` and the components given (master
  // id, hit value), its block made. Appended to the Ready Area list.
  LogVorn* readyVorn(std::vector<std::pair<uint8_t, uint8_t>> components = {},
                     uint8_t engineLevel = 0);
  LogVehicle* readyVehicle();
  LogWarrior* assignedPilot(const char* callsign);
  VornRepairBlock* blockOf(LogVorn* unit);
  VehicleRepairBlock* blockOf(LogVehicle* vehicle);
  // The stock count of a master id (-1 when it has no entry).
  int32_t stockCount(uint8_t masterId);
  void stock(uint8_t masterId, int32_t count);
  int32_t pieces(LogVorn* unit, uint8_t masterId);

  Logistics log;
  ScrollPane* readyPane = nullptr;
  ScrollPane* inventoryPane = nullptr;
};

} // namespace repairtest
