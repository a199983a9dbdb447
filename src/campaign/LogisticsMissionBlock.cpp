// A mission's "Campaign" block: the tonnage limit, the briefing text, the map and the drop
// zones with their slots.

#include <cstdint>
#include <string>

#include "campaign/LogisticsError.h"
#include "campaign/LogisticsFiles.h"
#include "core/VarEzaFile.h"

namespace {

// Reads one zone and its slots into the parts of the record that belong to it. It makes the zone's
// own block current, so the caller must have finished with the Campaign block.
int32_t readZone(VarEzaFile& file, int32_t zone, bool multiplayer, MissionCampaignBlock& out) {
  const std::string block = "DropZone" + std::to_string(zone);
  if (file.seekBlock(block.c_str()) != 0)
    return logisticsFail(logisticsBadFile, " Could not find DropZone block in mission file ");
  int32_t slots = 0;
  if (file.readIdLong("NumSlots", slots) != 0)
    return logisticsFail(logisticsBadFile, " Could not read NumSlots variable in mission file ");
  // A fifth slot would set the next zone's first flag.
  if (slots < 0 || slots > dropZoneSlots)
    return logisticsFail(logisticsBadFile, " Too many drop slots ");
  // Flags just the slots the zone offers: zone 1 with NumSlots 2 sets entries 4 and 5 and leaves 6
  // and 7 at 0. Multiplayer must skip this, as slotEnabled covers only the drop slots of one side
  // and the higher zones would write past its end.
  if (!multiplayer)
    for (int32_t s = 0; s < slots; ++s)
      out.slotEnabled[zone * dropZoneSlots + s] = 1;
  if (file.readIdFloat("PositionX", out.zoneX[zone]) != 0)
    return logisticsFail(logisticsBadFile, " Could not read PositionX variable in mission file ");
  if (file.readIdFloat("PositionY", out.zoneY[zone]) != 0)
    return logisticsFail(logisticsBadFile, " Could not read PositionY variable in mission file ");
  // Multiplayer wants the places of all the zone's slots whatever NumSlots says, so a zone with
  // NumSlots 2 must still give OffsetX3, or the file is refused.
  const int32_t read = multiplayer ? dropZoneSlots : slots;
  for (int32_t s = 0; s < read; ++s) {
    // Slots are numbered through all zones, while the keys count from 0 within each zone: slot 2
    // of zone 1 is entry 6 and reads OffsetX2.
    const int32_t slot = zone * dropZoneSlots + s;
    const std::string n = std::to_string(s);
    if (file.readIdFloat(("OffsetX" + n).c_str(), out.offsetX[slot]) != 0)
      return logisticsFail(logisticsBadFile, " Could not read OffsetX block in mission file ");
    if (file.readIdFloat(("OffsetY" + n).c_str(), out.offsetY[slot]) != 0)
      return logisticsFail(logisticsBadFile, " Could not read OffsetY block in mission file ");
    if (file.readIdFloat(("Rotation" + n).c_str(), out.rotation[slot]) != 0)
      return logisticsFail(logisticsBadFile, " Could not read Rotation block in mission file ");
  }
  return 0;
}

} // namespace

// Any failure to read the first key, not just its absence, leads to the second. The block is not
// sought here, so the caller must have made Campaign current.
int32_t readMultiplayerZoneCount(VarEzaFile& file, int32_t& zones) {
  if (file.readIdLong("NumMultiplayerDropZones", zones) == 0)
    return 0;
  return file.readIdLong("NumDropZones", zones);
}

// Reads the keys of the Campaign block first and the zone blocks after them. On failure the record
// may be partly filled, so it may be used only when the answer is 0.
int32_t readMissionCampaignBlock(VarEzaFile& file, bool multiplayer, int32_t homeTeamPlayers,
                                 int32_t homeTeam, MissionCampaignBlock& out) {
  // Starting from zeros gives zones and slots the file does not mention a defined value, whatever
  // the caller passed in.
  out = MissionCampaignBlock{};
  if (file.seekBlock("Campaign") != 0)
    return logisticsFail(logisticsBadFile, " Could not find Campaign block in mission file ");
  if (file.readIdLong("MaxTonnage", out.maxTonnage) != 0)
    return logisticsFail(logisticsBadFile, " Could not find MaxTonnage variable in mission file ");
  // The division drops the remainder: 400 among 3 players gives 133 each. A player count below 1
  // is taken as 1, which avoids dividing by zero.
  if (multiplayer)
    out.maxTonnage /= homeTeamPlayers < 1 ? 1 : homeTeamPlayers;

  // Home team 0 has its own key, and any other number gets the Kesh one.
  const char* briefingKey =
      !multiplayer ? "BriefingFile" : (homeTeam == 0 ? "QyBriefingFile" : "KeshBriefingFile");
  if (file.readIdString(briefingKey, out.briefingFileName, sizeof out.briefingFileName) != 0)
    return logisticsFail(logisticsBadFile,
                         " Could not find BriefingFile variable in mission file ");
  if (file.readIdString("MapFile", out.mapFileName, sizeof out.mapFileName) != 0)
    return logisticsFail(logisticsBadFile, " Could not find MapFile variable in mission file ");

  // The count must be read here, while Campaign is still the current block.
  const int32_t zonesRead = multiplayer ? readMultiplayerZoneCount(file, out.numDropZones)
                                        : file.readIdLong("NumDropZones", out.numDropZones);
  if (zonesRead != 0)
    return logisticsFail(logisticsBadFile,
                         " Could not read NumDropZones variable in mission file ");
  // The check comes before the loop because the zone number indexes fixed arrays. Single player
  // has the lower limit, since its slot flags cover fewer zones.
  if (out.numDropZones < 0 || out.numDropZones > (multiplayer ? missionZoneCount : dropZoneCount))
    return logisticsFail(logisticsBadFile, "Too many drop zones");
  // The first zone that fails ends the reading, and its code is passed on unchanged.
  for (int32_t zone = 0; zone < out.numDropZones; ++zone)
    if (const int32_t result = readZone(file, zone, multiplayer, out); result != 0)
      return result;
  return 0;
}
