#pragma once
// Walking machines between missions: every unit the player owns, every one in the Ready Area,
// every one a multiplayer player deploys, each a LogVorn read from a unit profile (a file of
// the profile folder or a packet of a campaign packet file) and kept in a LogVornList.

#include <cstdint>

#include "campaign/InventoryList.h"
#include "campaign/LogWidget.h"
#include "campaign/LogisticsHeap.h"

class PacketFile;
class VarEzaFile;
struct LogWarrior;

inline constexpr int32_t logProfileNameSize = 10; // 9 characters, kept terminated
inline constexpr int32_t vornNameIndexCount = 18;
inline constexpr int32_t vornNameVariantCount = 3;
inline constexpr int32_t vornArmorLocations = 11;
inline constexpr int32_t vornBodyLocations = 8;
inline constexpr int32_t vornCriticalEntries = 12;
// Usable critical entries per body location (head, centre torso, left and right torso, arms,
// legs).
inline constexpr int32_t vornCriticalSpaces[vornBodyLocations] = {6, 12, 12, 12, 12, 12, 6, 6};
inline constexpr uint8_t freeCriticalEntry = 255;
// The sort position of each name index.
inline constexpr int32_t vornSort[vornNameIndexCount] = {17, 15, 11, 8,  0,  3, 2,  5, 7,
                                                         6,  13, 10, 14, 16, 4, 12, 1, 9};

enum LogPartKind : int32_t { logPartVorn = 1, logPartVehicle = 2 };

// The leading fields walking machines and vehicles share.
struct LogPart : LogHeapObject {
  int32_t kind = logPartVorn;
  char profileFileName[logProfileNameSize] = {};
  char* weightClass = nullptr; // heap texts from the string table
  char* armorClass = nullptr;
  char* displayName = nullptr; // string 300 + description index
  int32_t nameIndex = 0;
  float curTonnage = 0.0f;
  char* iconName = nullptr;
  int8_t status = 0; // 1 and 2 read as 0
  uint32_t chassis = 0;
  int32_t value = 0;      // resource points
  int32_t baseCost = 100; // "ResourcePoints"
};

struct CriticalEntry {
  uint8_t itemNumber = freeCriticalEntry;
  uint8_t hitValue = 0;
  uint8_t masterId = freeCriticalEntry;
};

struct LogVorn : LogPart {
  int32_t descIndex = -1;
  char* description = nullptr; // "%fc4" + text
  float engineTonnage = 0.0f;
  uint32_t engineRating = 0;
  uint8_t armorType = 0;
  float armorTonnage = 0.0f;
  uint8_t numOther = 0;
  uint8_t numWeapons = 0;
  uint8_t numAmmo = 0;
  int32_t battleRating = 0;
  int32_t assigned = 0; // in the Ready Area
  int32_t deployed = 0; // in a drop slot
  int32_t required = 0; // must be taken on the mission
  int32_t notMineYet = 0;
  int32_t pilotFromRoster = 1; // 1: pilotIndex names an assigned pilot; 0: `pilot` is held
  InventoryList* components = nullptr;
  LogWidget* briefingBox = nullptr;
  char* internalClass = nullptr;
  char* jumpJetClass = nullptr;
  char* profileName = nullptr; // "Name"
  float usedTonnage = 0.0f;
  float freeWeaponTonnage = 0.0f;
  float weaponTonnage = 0.0f;
  int32_t pilotIndex = -1;
  int32_t nameVariant = 0; // 0-2
  int32_t sellValue = 50;  // percent
  int32_t sortKey = 0;     // vornSort[nameIndex] x 3, + 2 for variant 1, + 1 for variant 2
  uint8_t maxRunSpeed = 0;
  uint8_t armor[vornArmorLocations][2] = {}; // (maximum, current)
  int32_t caseFlags[vornBodyLocations] = {};
  uint8_t internal[vornBodyLocations][2] = {}; // (maximum, current)
  CriticalEntry critical[vornBodyLocations][vornCriticalEntries] = {};
  uint8_t hotSpot[vornBodyLocations] = {};
  int32_t chassisBR = 100;
  int32_t pilotModifier = 0;
  float readiness = 0.0f;
  LogWidget* repairBlock = nullptr;
  LogWidget* inventoryRow = nullptr;
  LogWidget* furtherWidget = nullptr;
  LogWarrior* pilot = nullptr; // held directly when pilotFromRoster is 0
  LogVorn* next = nullptr;

  // Stores and returns the value (resource points).
  int32_t calcVornCost(int32_t includeWeapons);
  int32_t calcBR();
  int32_t calcPilotModifier();
  float calcStatus();
  void placeItem(uint8_t masterId, uint8_t itemNumber, uint8_t hitValue);
  int32_t getWeaponLarge(uint8_t masterId);
  int32_t getLargeWeaponCount(int32_t location);
  int32_t getSmallWeaponCount(int32_t location);
  // 0, or the coded failure when desc.ovt cannot be read.
  int32_t loadDescription(int32_t index);
  // Frees the texts, the component list and the widgets (not the record).
  void release();
};

class LogVornList : public LogHeapObject {
public:
  LogVornList() = default;
  LogVornList(const LogVornList&) = delete;
  LogVornList& operator=(const LogVornList&) = delete;
  ~LogVornList() { destroy(); }

  // The profile folder's name + ".ovt". `out` receives the new unit (linked) on success.
  // 0, or a coded failure (logisticsFail) with nothing linked.
  int32_t addVorn(const char* profileName, int32_t required, int32_t sorted, int32_t makeBlocks,
                  LogVorn** out = nullptr);
  // A packet of a campaign packet file (required 0, sorted, blocks made).
  int32_t addVorn(PacketFile* file, int32_t packet, LogVorn** out = nullptr);
  // The profile reader over an open Ovt text.
  int32_t addVorn(VarEzaFile* profile, int32_t required, int32_t sorted, int32_t makeBlocks,
                  LogVorn** out = nullptr);
  // Links an existing record: sorted, before the first unit whose tonnage is not smaller;
  // else at the front.
  int32_t addVorn(LogVorn* unit, int32_t sorted);
  // 0, 5 (no unit has the packet's pilot) or a coded failure.
  int32_t replaceVorn(PacketFile* file, int32_t packet);
  int32_t extractVorn(int32_t index, LogVorn** out);
  int32_t removeVorn(int32_t index);
  int32_t removeVorn(LogVorn* unit);
  int32_t deleteVorn(LogVorn* unit, LogVorn* previous);
  int32_t getVornCount() const { return count; }
  int32_t getVornIndex(const LogVorn* unit) const;
  int32_t getVornInfo(int32_t index, LogVorn** out) const;
  int32_t getVornPilotIndex(int32_t index) const;
  // The profile of the index-th unit through the bridge's writer (without Required): 0, -1
  // past the end, or the writer's coded failure.
  int32_t saveVornText(const char* name, int32_t index);
  void destroy();

  LogVorn* head = nullptr;
  int32_t count = 0;
  uint32_t playerId = 0; // the owner of a multiplayer list
};
