#pragma once
// What the player may buy between missions: the offered walking-machine models (three
// variants each), vehicles and pilots, each read from its profile, filled by the purchase
// files' readers and walked by the campaign writers. The component offer is an InventoryList.

#include <cstdint>

#include "campaign/InventoryList.h"
#include "campaign/LogVorn.h"
#include "campaign/LogisticsHeap.h"

inline constexpr int32_t purProfileNameSize = 12; // 11 characters
inline constexpr int32_t purDisplayNameSize = 41;
inline constexpr int32_t purCallsignSize = 20;
inline constexpr int32_t purAudioNameSize = 255;
// Variant slots of a model: A heavy armour, W heavy weapons, J jump capable.
inline constexpr int32_t purSlotA = 0;
inline constexpr int32_t purSlotW = 1;
inline constexpr int32_t purSlotJ = 2;

struct PurVornData : LogHeapObject {
  char profileName[purProfileNameSize] = {};
  char displayName[purDisplayNameSize] = {};
  float curTonnage = 0.0f;
  int32_t nameIndex = 0;
  int32_t cost = 0;
  uint8_t maxRunSpeed = 0;
  float armorTonnage = 0.0f;
  uint8_t armor[vornArmorLocations][2] = {};
  uint8_t numOther = 0, numWeapons = 0, numAmmo = 0;
  uint8_t curInternal[vornBodyLocations] = {};
  uint8_t critical[vornBodyLocations][vornCriticalEntries][2] = {}; // starts all 0xFF
  int32_t available = 0;                                            // negative: unlimited
  int32_t battleRating = 0;
  int32_t chassisRating = 100;
  InventoryList* components = nullptr;
  char* description = nullptr;
  int32_t descIndex = -1;

  int32_t calcBR();
  int32_t loadDescription(int32_t index);
  void release();
};

struct PurVorn : LogHeapObject {
  PurVornData* variants[3] = {}; // slots A, W, J
  int32_t selectedSlot = 0;
  LogWidget* row = nullptr;
  PurVorn* next = nullptr;
};

class PurVornList : public LogHeapObject {
public:
  PurVornList() = default;
  ~PurVornList() { destroy(); }
  void init() { destroy(); }
  // 0, or a coded failure with nothing linked (a variant's profile refused).
  int32_t addVorn(const char* fileA, int32_t countA, const char* fileJ, int32_t countJ,
                  const char* fileW, int32_t countW);
  int32_t addVorn(PurVorn* model, const char* name, int32_t slot);
  int32_t modVorn(const char* fileA, int32_t deltaA, int32_t deltaJ, int32_t deltaW);
  int32_t getVornInfo(int32_t index, PurVorn** out) const;
  int32_t getVornCount() const { return count; }
  int32_t removeVorn(int32_t) { return 0; }
  void destroy();

  PurVorn* head = nullptr;
  int32_t count = 0;
};

struct PurVehicleData : LogHeapObject {
  char profileName[logProfileNameSize] = {};
  char* displayName = nullptr;
  float curTonnage = 0.0f;
  int32_t nameIndex = 0;
  int32_t baseCost = 100;
  int32_t cost = 0;
  int32_t descIndex = -1;
  char* description = nullptr;
  uint8_t maxMoveSpeed = 0;
  float armorTonnage = 0.0f;
  uint8_t numOther = 0, numWeapons = 0, numAmmo = 0;
  int32_t available = 0;
  InventoryList* components = nullptr;

  int32_t loadDescription(int32_t index);
  void release();
};

struct PurVehicle : LogHeapObject {
  PurVehicleData* data = nullptr;
  LogWidget* row = nullptr;
  PurVehicle* next = nullptr;
  int32_t calcVehicleCost();
};

class PurVehicleList : public LogHeapObject {
public:
  PurVehicleList() = default;
  ~PurVehicleList() { destroy(); }
  void init() { destroy(); }
  int32_t addVehicle(const char* name, int32_t count);
  int32_t modVehicle(const char* name, int32_t delta);
  int32_t getVehicleInfo(int32_t index, PurVehicle** out) const;
  int32_t getVehicleCount() const { return count; }
  int32_t removeVehicle(int32_t) { return 0; }
  void destroy();

  PurVehicle* head = nullptr;
  int32_t count = 0;
};

struct PurPilotData : LogHeapObject {
  char profileName[purProfileNameSize] = {};
  char callsign[purCallsignSize] = {};
  char audioName[purAudioNameSize] = {};
  int32_t nameIndex = 0;
  int8_t piloting = 0, gunnery = 0, jumping = 0, sensors = 0;
  int8_t health = 6;
  int32_t rank = 0;
  int32_t cost = 0;
  int32_t descIndex = -1; // the pilot's identity in the offer
  char* description = nullptr;
  int32_t status = 0; // 0 available and shown; 1 bought; others not shown
  LogWidget* row = nullptr;
  PurPilotData* next = nullptr;

  void calcRank();
  int32_t loadDescription(int32_t index);
  void release();
};

class PurPilotList : public LogHeapObject {
public:
  PurPilotList() = default;
  ~PurPilotList() { destroy(); }
  int32_t addPilot(const char* name, int32_t status);
  PurPilotData* setPilotStatus(int32_t descIndex, int32_t status);
  int32_t getPilotInfo(int32_t index, PurPilotData** out) const;
  int32_t getVisiblePilotCount() const;
  int32_t removePilot(int32_t index);
  void destroy();

  PurPilotData* head = nullptr;
  int32_t count = 0;
};
