#pragma once
// A multiplayer mission packet (".mpk" in the save folder) as the session screen shows it:
// packet 0 is the mission's text (block Multiplayer: names, map and time limit; block
// ResourcePoints: each team's points; an optional block Lock), packet 1 the description lines.
// Packets come from other machines' choices and from disk: every reader refuses what it cannot
// read instead of trusting it.

#include <cstdint>
#include <string>
#include <vector>

inline constexpr size_t sessionMissionTextLimit = 254;
// The description shown is at most this many bytes; a larger packet is a damaged one.
inline constexpr int32_t sessionDescriptionLimit = 1 << 20;

struct SessionMission {
  std::string missionName; // LongMissionName
  std::string mapName;     // LongMapName
  std::string mapFileName; // MapFileName: a plain base name (the map picture's)
  bool hasTime = false;
  uint32_t missionTime = 0; // seconds
  int32_t team1Points = 0;
  int32_t team2Points = 0;
  bool lock = false;
  std::vector<std::string> description;
};

// 0, or the coded failure (logisticsFail with the packet's own text) of a missing or damaged
// packet; `mission` then holds nothing worth showing.
int32_t readSessionMission(const std::string& path, SessionMission& mission);

// "%01d:%02d" of the time limit, empty without one.
std::string sessionMissionTime(const SessionMission& mission);
