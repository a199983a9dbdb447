#pragma once
// The logistics controller: the state of the phase between missions. Its one instance is
// globalLogPtr while it exists. It owns the logistics heap (every list, record and text of the
// phase), the player's possessions (pilot roster, owned walking machines and vehicles,
// component stock, the Ready Area), the purchase offers of the current mission, the mission's
// drop zones and slots, and the costs of repairs and hiring. What the screens show of it they
// make through logisticsScreenHooks; without them it runs headless.
//
// Main thread only.

#include <cstdint>

#include "campaign/InventoryList.h"
#include "campaign/LogVehicle.h"
#include "campaign/LogVorn.h"
#include "campaign/LogWarrior.h"
#include "campaign/PurchaseOffers.h"

class PacketFile;
class VarEzaFile;
// ---- Multiplayer force deployment.
class MultiplayerDeployment;
struct DeploySession;
struct DeployForceMessage;
struct RemoveForceMessage;
enum class DeployDrop : uint8_t;

// A side's drop zones: the player's in single player, the home team's in multiplayer.
inline constexpr int32_t dropZoneCount = 3;
inline constexpr int32_t dropZoneSlots = 4;
inline constexpr int32_t dropSlotCount = dropZoneCount * dropZoneSlots;
// Every zone a mission may have: a multiplayer mission gives the Qy side zones 0 to 2 and the
// Kesh side zones 3 to 5; single player reads at most the first three.
inline constexpr int32_t missionZoneCount = 2 * dropZoneCount;
inline constexpr int32_t missionSlotCount = missionZoneCount * dropZoneSlots;
inline constexpr int32_t multiplayerListCount = 3;
inline constexpr int32_t purchaseFileNameSize = 9; // 8 characters
inline constexpr int32_t componentSortEntries = 256;
inline constexpr int32_t logisticsMovieNameSize = 41;

// Screen ids.
enum LogisticsScreenId : int32_t {
  logScreenNone = 0,
  logScreenMainMenu = 1,
  logScreenPurchase = 2,
  logScreenBriefing = 3,
  logScreenRepair = 4,
  logScreenLoad = 5,
  logScreenSave = 6,
  logScreenSession = 8,
  logScreenPreferences = 9,
  logScreenConnect = 10,
  logScreenNetwork = 11,
  logScreenModem = 12,
  logScreenSerial = 13,
  logScreenLobby = 14,
};

// Inventory tabs.
enum LogisticsTab : int32_t { tabVorns = 0, tabPilots = 1, tabComponents = 2, tabVehicles = 3 };

// One drop slot. A slot remembers the unit it holds, so that its indexes into the Ready Area
// lists follow the unit through every reorder, sale and removal (the controller recomputes
// them); the slot empties when its unit leaves the Ready Area.
struct DropSlot {
  int32_t enabled = 0;       // the slot can take a unit
  int32_t vornIndex = -1;    // into the Ready Area walking machines
  int32_t vehicleIndex = -1; // into the Ready Area vehicles
  LogVorn* vorn = nullptr;
  LogVehicle* vehicle = nullptr;
  float offsetX = 0.0f, offsetY = 0.0f, rotation = 0.0f;
};

// Where a slot's unit stands in its zone: the offset from the zone's position, and its facing.
struct SlotPlace {
  float offsetX = 0.0f, offsetY = 0.0f, rotation = 0.0f;
};

class Logistics {
public:
  Logistics() = default;
  Logistics(const Logistics&) = delete;
  Logistics& operator=(const Logistics&) = delete;

  // Builds the controller's state: the heap, the lists, comp.rsp, objsort.rsp and the
  // game-system values. 0, or the coded failure (the caller reports it).
  int32_t init();
  // Deletes every object it made (destructors run), then releases the heap.
  void destroy();

  // Reads the current mission's "Campaign" block: tonnage, briefing file, map file, drop
  // zones. The zones are cleared first; 0, or the coded failure (an unopenable file or a bad
  // block leaves no zones). In multiplayer the player's share of slots (set before) loses the
  // slots of zones the mission does not give the home side, so no unit is placed where the
  // mission has no ground for it.
  int32_t getCurrentMission();

  // List maintenance.
  void reorderVorns();
  void reorderVehicles();
  void reorderWarriors();
  void setPilot(int32_t unitIndex, int32_t pilotIndex);
  void shiftPilots(int32_t fromIndex, int32_t delta);
  int32_t requiredAssigned();
  // The number of component rows shown, or the coded failure (negative) on a gap.
  int32_t reIndexInventory();
  // Recomputes every slot's indexes from the unit it holds (emptying slots whose unit left).
  void refreshDropSlots();
  // A unit is about to be deleted: the slots holding it empty, so none names freed memory.
  void forgetDeployed(const LogPart* unit);
  void SetupSlotsForMultiplayer(int32_t myIndex, int32_t teammates);

  // Purchase files (the missions folder's texts, and the offer packet of a campaign file).
  // Each returns 0 or the coded failure.
  int32_t setUpCampaignPurchasing(const char* name, PacketFile* campaign, char** changeFile);
  int32_t setUpPurchasing(PacketFile* campaign);
  int32_t setUpPurchasing(VarEzaFile* offer); // the offer text itself
  int32_t setUpOldPurchasing(const char* changeFileName);
  int32_t setUpMPPurchasing(const char* offerFileName);

  // ---- State.
  int32_t currentMissionIndex = -1;
  char purchaseFileName[purchaseFileNameSize] = {};
  LogWarriorList* roster = nullptr;
  LogWarriorList* assignedWarriors = nullptr;
  LogVornList* ownedVorns = nullptr;
  LogVehicleList* ownedVehicles = nullptr;
  LogVornList* readyVorns = nullptr;
  LogVehicleList* readyVehicles = nullptr;
  LogVornList* friendlyVorns[multiplayerListCount] = {};
  LogVornList* enemyVorns[multiplayerListCount] = {};
  LogVehicleList* friendlyVehicles[multiplayerListCount] = {};
  LogVehicleList* enemyVehicles[multiplayerListCount] = {};
  LogWarriorList* multiplayerWarriors = nullptr;
  PurVornList* vornOffer = nullptr;
  PurVehicleList* vehicleOffer = nullptr;
  PurPilotList* pilotOffer = nullptr;
  InventoryList* inventory = nullptr;
  InventoryList* purchaseInventory = nullptr;
  int32_t numComponentNumbers = 0;
  int32_t* componentNumbers = nullptr; // comp.rsp
  int32_t currentScreenId = logScreenNone;
  int32_t previousScreenId = logScreenNone;
  DropSlot dropSlots[dropSlotCount];
  // The current mission's zones, numbered as the mission numbers them (index zone * 4 + slot
  // for the places); those from numDropZones on do not exist. The drop slots' own offsets are
  // the home side's zones'.
  float zoneX[missionZoneCount] = {}, zoneY[missionZoneCount] = {};
  SlotPlace slotPlaces[missionSlotCount];
  int32_t numDropZones = 0;
  char* mapFileName = nullptr;
  int32_t currentInventoryTab = tabVorns;
  int32_t armorRepairCost = 0, internalRepairCost = 0, engineRepairCost = 0;
  int32_t pilotCost[4] = {}; // Green, Regular, Veteran, Elite
  int32_t operationNumber = 0;
  int32_t chatColours[6] = {1, 3, 4, 2, 6, 5};
  int32_t componentSort[componentSortEntries] = {}; // objsort.rsp
  int32_t nextPilotId = 1;
  char* campaignMovieName = nullptr;
  char* operationMovieName = nullptr;
  int32_t hammerDown = 0;
  int32_t movieAutoPlay = 0;
  int32_t multiplayerInitialised = 0;
  uint32_t defaultPlanningTime = 240;
  uint32_t planningTime = 240;
  char* multiplayerMissionName = nullptr;
  char briefingFileName[20] = {};

  // ---- Controller (headless state of its own).
  char* tempSaveFolder = nullptr; // hand-over files of the next mission go there
  // The home team's players and team in multiplayer (set by the session flow): the tonnage
  // limit is shared among the players and the team chooses the briefing text.
  int32_t homeTeamPlayers = 1;
  int32_t homeTeam = 0;
  // Free bytes of the heap when made and just before its release; equal when every object the
  // phase made was deleted.
  uint32_t heapFreeAtStart = 0;
  uint32_t heapFreeAtRelease = 0;
  // The "SkillWeightings" of gamesys.ovt, checked not to sum to 0. The mission layers'
  // SkillWeightings is a constant of their own, so the values read are kept here.
  float skillWeightings[4] = {1.0f, 1.0f, 1.0f, 1.0f};

  // ---- Campaign files and the hand-over to and from missions.
  // Loads savePath + name + extension into the state: a new campaign ("start0", ".pkk"), a
  // saved game (".sav", loadingSavedGame 1), or the start file after a mission (missionLost
  // when it was lost; a won mission merges its results file). The state changes only when
  // the whole load succeeded: 0, or the coded failure with the state as it was. A results
  // file that cannot be merged is the one exception: the start file's state is loaded and
  // the merge's code returned. An ".MPK" packet loads into the multiplayer state.
  int32_t loadCampaign(const char* name, const char* extension, int32_t missionLost,
                       int32_t loadingSavedGame);
  // savePath + name + ".sav"; 0 or the coded failure (the previous save stays).
  int32_t saveCampaign(const char* name);
  // The launch of a mission: the automatic save, the deployed units' and pilots' profiles,
  // the bridge (the scenario file with the player's forces) and the next start file. 0, or the
  // coded failure (the launch stops).
  int32_t prepareScenario(const char* missionName, const char* bridgeName);
  // The same for a multiplayer game: the launch file every machine writes.
  int32_t prepareMultiplayerScenario(const char* missionName, const char* bridgeName);
  // The mission index at the last launch; a smaller one than the current index at a load
  // means a mission was won since.
  int32_t lastLogisticsMissionState = -1;

  // ---- The launch's bridge (k2bridge).
  // The units the mission being launched lends the player, with their pilots: in the Ready
  // Area lists only while its bridge is written, never in a save or start file.
  LogPart* lentUnits[4] = {};
  LogWarrior* lentPilots[4] = {};
  int32_t lentCount = 0;

  // ---- Multiplayer force deployment.
  // The teams, offer lists and peers' slots while multiplayerInitialised is set.
  MultiplayerDeployment* deployment = nullptr;
  // Makes the multiplayer state from the session's teams: the tagged unit lists, the three
  // offer lists, the local share of slots, the pilot list, the purchase file name. Nothing
  // when already made; 0, or the coded failure with nothing made.
  int32_t initializeMultiplayer(const DeploySession& session);
  void destroyMultiplayer();
  int32_t setMultiplayerMissionName(const char* name);
  // The list of that player's units on that side; null when none carries the id (for walking
  // machines "novornlist.log" then goes to the save folder).
  LogVornList* FindMPVornList(uint32_t playerId, int32_t isTeammate, int32_t* outIndex);
  LogVehicleList* FindMPVehicleList(uint32_t playerId, int32_t isTeammate);
  // A peer's 32 and 33: DeployDrop::None when taken (or nothing to do), else why it was
  // dropped (logged and counted; nothing changed).
  DeployDrop HandleDeployForceMessage(uint32_t sender, const DeployForceMessage& message);
  DeployDrop HandleRemoveForceMessage(uint32_t sender, const RemoveForceMessage& message);
  DeployDrop RemoveForceAtDropSlot(int32_t index, uint32_t sender, int32_t teammate);
  // Peers' pilots leave the pilot list before their units (which delete them) go.
  void releasePeerPilots();
  // The pre-set forces of an ".MPK" packet's MPQuickStart (the text positioned in its packet
  // 0): into the Ready Area, and into the local share of slots as the tonnage allows, each
  // announced to the other players. 0, or the coded failure.
  int32_t loadQuickStart(VarEzaFile& text);
  // Announces a unit the local player put into a drop slot (nothing outside a multiplayer
  // game, or for a unit that cannot be described).
  void SendAddUnitMessage(const LogPart* unit, int32_t zone, int32_t slot);
  // Each team's points as the session screen set them (team 0 the Aurel Pact side).
  int32_t teamResourcePoints[2] = {};
};

extern Logistics* globalLogPtr;
// The player's money: -9999 until a campaign or multiplayer game sets it.
extern int32_t ResourcePoints;
extern int32_t maxDeployTonnage;
extern int32_t curDeployTonnage;
extern int32_t multiPlayerColors[6];
extern int32_t numReadyRoomTimerTicks;

// Fills mission play's logistics hooks (missionHooks) and puts them back to null.
void installCampaignHooks();
void removeCampaignHooks();
