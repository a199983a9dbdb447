/*
 * Turns a mission packet file into a SessionMission and formats its time limit for display. The
 * packet is read in a fixed order: the names and time of packet 0, then its points, then its lock,
 * and last the description in packet 1. The first required item that fails ends the read with a
 * coded failure, while the time, the points and the lock may be absent and then keep their
 * defaults.
 */
#include "frontend/SessionMission.h"

#include <cstdio>

#include "campaign/LogisticsError.h"
#include "campaign/PlainName.h"
#include "core/File.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"

namespace {

// Reads one required text. The buffer leaves room for 254 characters and a terminator, and `value`
// is assigned only after a successful read.
int32_t readText(VarEzaFile& text, const char* key, std::string& value, const char* missing) {
  char buffer[sessionMissionTextLimit + 1] = {};
  if (text.readIdString(key, buffer, static_cast<int32_t>(sizeof buffer)) != 0)
    return logisticsFail(logisticsBadFile, missing);
  value = buffer;
  return 0;
}

// Team points may not go below 0 (the screen's fields hold digits only).
int32_t readPoints(VarEzaFile& text, const char* key, int32_t& points) {
  int32_t value = 0;
  if (text.readIdLong(key, value) != 0)
    return -1;
  // A negative number still counts as present: -5 is stored as 0 and the caller does not fall back
  // to another key.
  points = value < 0 ? 0 : value;
  return 0;
}

// A newline ends a line, a zero byte ends the whole text, and carriage returns are dropped.
// "A\r\n\nB" gives "A", "" and "B"; a final newline adds no extra line. Other control bytes, tabs
// included, become '?', and characters past the length limit are cut off while the line goes on to
// its end.
void splitLines(const std::vector<uint8_t>& bytes, std::vector<std::string>& lines) {
  std::string line;
  for (uint8_t c : bytes) {
    if (c == '\n' || c == '\0') {
      lines.push_back(line);
      line.clear();
      if (c == '\0')
        return;
      continue;
    }
    if (c == '\r')
      continue;
    if (line.size() < sessionMissionTextLimit)
      line.push_back(static_cast<char>(c < 32 ? '?' : c));
  }
  // The last line may lack a newline, so whatever has been gathered is kept.
  if (!line.empty())
    lines.push_back(line);
}

} // namespace

int32_t readSessionMission(const std::string& path, SessionMission& mission) {
  // Starts from the defaults, so a reused struct carries nothing over from an earlier mission.
  mission = SessionMission{};
  PacketFile file;
  if (const int32_t result = file.open(path.c_str()); result != 0)
    return logisticsFail(result == fileNotFound ? logisticsNoFile : logisticsBadFile,
                         " Couldn't open .MPK file ", path.c_str());
  if (file.getNumPackets() < 1 || file.seekPacket(0) != 0 || file.getPacketSize() <= 0)
    return logisticsFail(logisticsBadFile, " Couldn't find packet 0 in .MPK file ");
  {
    // The text reader works on the packet file itself; this scope ends it before the file is moved
    // to packet 1.
    VarEzaFile text;
    if (text.open(&file, file.getPacketSize()) != 0)
      return logisticsFail(logisticsBadFile, " Couldn't open packet 0 in .MPK file ");
    if (text.seekBlock("Multiplayer") != 0)
      return logisticsFail(logisticsBadFile, " Couldn't find Multiplayer block in file ");
    if (int32_t r = readText(text, "LongMissionName", mission.missionName,
                             " Couldn't read mission name in Multiplayer file ");
        r != 0)
      return r;
    if (int32_t r = readText(text, "LongMapName", mission.mapName,
                             " Couldn't read map name in Multiplayer file ");
        r != 0)
      return r;
    if (int32_t r = readText(text, "MapFileName", mission.mapFileName,
                             " Couldn't read map file name in Multiplayer file ");
        r != 0)
      return r;
    // The map picture is opened by this name: a packet from elsewhere must not reach outside
    // the terrain folder.
    if (!isPlainBaseName(mission.mapFileName.c_str(), sessionMissionTextLimit))
      return logisticsFail(logisticsBadFile, " Couldn't read map file name in Multiplayer file ",
                           mission.mapFileName.c_str());
    // A missing time is no failure; it only leaves hasTime false.
    mission.hasTime = text.readIdULong("MissionTime", mission.missionTime) == 0;
    if (text.seekBlock("ResourcePoints") != 0)
      return logisticsFail(logisticsBadFile, " Couldn't find ResourcePoints Block in MPK file ");
    const bool has1 = readPoints(text, "Team1Points", mission.team1Points) == 0;
    const bool has2 = readPoints(text, "Team2Points", mission.team2Points) == 0;
    int32_t shared = 0;
    // The shared number fills in only for a team without its own. With Team1Points 5000, no
    // Team2Points and numPoints 3000, the teams get 5000 and 3000; with none of the three, both
    // stay at 0.
    if ((!has1 || !has2) && readPoints(text, "numPoints", shared) == 0) {
      if (!has1)
        mission.team1Points = shared;
      if (!has2)
        mission.team2Points = shared;
    }
    // Only the presence of the block counts; nothing inside it is read.
    mission.lock = text.seekBlock("Lock") == 0;
  }
  if (file.getNumPackets() < 2 || file.seekPacket(1) != 0)
    return logisticsFail(logisticsBadFile, " Couldn't find packet 1 in .MPK file ");
  const int32_t size = file.getPacketSize();
  // Checked before the size is cast and allocated, since a negative one would turn into a huge
  // size_t. Zero passes and gives an empty description.
  if (size < 0 || size > sessionDescriptionLimit)
    return logisticsFail(logisticsBadFile, " Couldn't open packet 1 in .MPK file ");
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (size > 0 && file.readPacket(1, bytes.data()) != size)
    return logisticsFail(logisticsBadFile, "Error reading MP mission description");
  splitLines(bytes, mission.description);
  return 0;
}

std::string sessionMissionTime(const SessionMission& mission) {
  if (!mission.hasTime)
    return {};
  char buffer[24];
  // Minutes are not carried into hours: 125 seconds give "2:05" and 3700 give "61:40". The largest
  // 32-bit time needs 8 digits of minutes, so 24 bytes are enough.
  std::snprintf(buffer, sizeof buffer, "%01u:%02u", mission.missionTime / 60u,
                mission.missionTime % 60u);
  return buffer;
}
