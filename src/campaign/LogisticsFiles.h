#pragma once
// The controller's own data files, read at the start of logistics and at each mission: the
// component number table (comp.rsp), the component sort table (objsort.rsp), the game-system
// values (gamesys.ovt) and a mission's "Campaign" block. Each reader survives any bytes: it
// answers 0 or a coded failure (logisticsFail) and changes nothing on failure.

#include <cstdint>

#include "campaign/Logistics.h"

class File;
class VarEzaFile;

// Every whole line of comp.rsp converted to a number: a new table on the logistics heap
// (`count` entries; null and 0 for an empty file).
int32_t readComponentNumbers(File& file, int32_t*& numbers, int32_t& count);
// Exactly componentSortEntries lines of objsort.rsp; a shorter file is refused.
int32_t readComponentSort(File& file, int32_t (&sort)[componentSortEntries]);
// The blocks "Warrior" and "MultiPlayerColors": pilot skill bounds and rank scale, the
// players' colours, and the skill weightings (1, 1, 1, 1 when not given) into `skillWeightings`.
int32_t readGameSystemValues(VarEzaFile& file, float (&skillWeightings)[4]);

// A mission's "Campaign" block as read, before the controller takes it.
struct MissionCampaignBlock {
  int32_t maxTonnage = 0;
  char briefingFileName[20] = {};
  char mapFileName[256] = {};
  int32_t numDropZones = 0;
  int32_t slotEnabled[dropSlotCount] = {}; // single player only
  float zoneX[missionZoneCount] = {}, zoneY[missionZoneCount] = {};
  float offsetX[missionSlotCount] = {}, offsetY[missionSlotCount] = {};
  float rotation[missionSlotCount] = {};
};

// Multiplayer reads every slot of each zone (the slots' flags come from the player's share)
// and up to six zones, shares the tonnage among `homeTeamPlayers` and picks the home team's
// briefing text. Single player reads at most three zones.
int32_t readMissionCampaignBlock(VarEzaFile& file, bool multiplayer, int32_t homeTeamPlayers,
                                 int32_t homeTeam, MissionCampaignBlock& out);

// The number of drop zones a multiplayer game has in the mission's "Campaign" block (the
// current block): "NumMultiplayerDropZones" where the mission gives it, so that a mission
// shared with single player can offer the Kesh side zones of its own, else "NumDropZones".
// 0, or nonzero when neither key is there.
int32_t readMultiplayerZoneCount(VarEzaFile& file, int32_t& zones);

// Leading decimal digits with an optional sign (clamped to 32 bits); 0 when there are none.
int32_t leadingNumber(const char* text, size_t length);
