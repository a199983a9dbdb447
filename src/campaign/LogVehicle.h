/*
 * Describes one support vehicle and the list that owns such records through their `next` links.
 * The addVehicle overloads taking a name or a packet open a profile and hand it to the VarEzaFile
 * overload, which fills a record and links it. extractVehicle gives a record out alive, while
 * removeVehicle, deleteVehicle and destroy also free it.
 */
#pragma once
// Support vehicles between missions, each a LogVehicle read from a vehicle profile, in the
// owned, Ready Area and multiplayer lists of the logistics controller.

#include <cstdint>

#include "campaign/InventoryList.h"
#include "campaign/LogVorn.h"

inline constexpr int32_t vehicleNameIndexCount = 29;
inline constexpr int32_t vehicleLocations = 5; // front, left, right, rear, turret
inline constexpr int32_t crewNameSize = 9;     // 8 characters

struct LogVehicle : LogPart {
  LogVehicle() { kind = logPartVehicle; }
  // Negative means no description; loadDescription then returns 0 without reading.
  int32_t descIndex = -1;
  char* description = nullptr;
  float engineTonnage = 0.0f;
  uint32_t engineRating = 0;
  uint8_t armorType = 0;
  float armorTonnage = 0.0f;
  uint8_t numOther = 0, numWeapons = 0, numAmmo = 0;
  int32_t assigned = 0, deployed = 0, required = 0, furtherFlag = 0;
  InventoryList* components = nullptr;
  LogWidget* briefingBox = nullptr;
  char crewName[crewNameSize] = {};
  uint8_t maxMoveSpeed = 0;
  uint8_t curInternal[vehicleLocations] = {};
  uint8_t maxArmor[vehicleLocations] = {};
  uint8_t curArmor[vehicleLocations] = {};
  LogWidget* repairBlock = nullptr;
  LogWidget* inventoryRow = nullptr;
  LogWidget* furtherWidget = nullptr;
  LogVehicle* next = nullptr;

  int32_t calcVehicleCost();
  int32_t loadDescription(int32_t index);
  // Frees the texts, components and widgets but not the record. Call it before `delete`, since no
  // destructor here frees them.
  void release();
};

class LogVehicleList : public LogHeapObject {
public:
  LogVehicleList() = default;
  // Two lists holding the same records would each free them, so copying is off.
  LogVehicleList(const LogVehicleList&) = delete;
  LogVehicleList& operator=(const LogVehicleList&) = delete;
  ~LogVehicleList() { destroy(); }

  // 0, or a coded failure with nothing linked; `out` the new vehicle.
  int32_t addVehicle(const char* profileName, int32_t required, int32_t sorted,
                     LogVehicle** out = nullptr);
  int32_t addVehicle(PacketFile* file, int32_t packet, LogVehicle** out = nullptr);
  int32_t addVehicle(VarEzaFile* profile, int32_t required, int32_t sorted, int32_t makeBlocks,
                     LogVehicle** out = nullptr);
  int32_t removeVehicle(int32_t index);
  int32_t removeVehicle(LogVehicle* vehicle);
  // `previous` must be the record directly before `vehicle`, or null when it is the head;
  // otherwise nothing is removed and -1 comes back.
  int32_t deleteVehicle(LogVehicle* vehicle, LogVehicle* previous);
  int32_t extractVehicle(int32_t index, LogVehicle** out);
  int32_t getVehicleCount() const { return count; }
  int32_t getVehicleIndex(const LogVehicle* vehicle) const;
  int32_t getVehicleInfo(int32_t index, LogVehicle** out) const;
  // As LogVornList::saveVornText.
  int32_t saveVehicleText(const char* name, int32_t index);
  void destroy();

  LogVehicle* head = nullptr;
  int32_t count = 0;
  uint32_t playerId = 0;
};
