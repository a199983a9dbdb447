// The launch file's text, built whole in memory and written through an atomic file, so a
// failure anywhere leaves the previous file and nothing partial.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "campaign/LaunchFile.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsFiles.h"
#include "core/File.h"
#include "core/VarEzaFile.h"

namespace {

// Room for a string value read from the [Campaign] block, its closing zero included.
constexpr int32_t campaignValueSize = 256;

// The Ovt writer's rule for string values: a quote, CR or LF would end the value early.
bool quotable(std::string_view value) {
  return value.find_first_of("\"\r\n") == std::string_view::npos;
}

// Adds the quotes without escaping anything, so text from outside has to pass quotable first.
std::string quoted(std::string_view value) { return "\"" + std::string(value) + "\""; }

// Full float precision: the shortest text that reads back to the same float.
std::string floatText(float value) {
  // The longest results, such as -1.17549435e-38 with its 15 characters, fit with room to spare.
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

int32_t readWhole(const char* name, std::string& out) {
  File file;
  if (file.open(name) != 0)
    return logisticsFail(logisticsNoFile, "Could not open input mission file");
  // An empty file is no failure here: the text stays empty and the result is 0.
  out.resize(static_cast<size_t>(file.getLength()));
  if (!out.empty() &&
      file.read(out.data(), static_cast<int32_t>(out.size())) != static_cast<int32_t>(out.size()))
    return logisticsFail(logisticsNoFile, "Could not open input mission file");
  return 0;
}

// Every line of the mission up to the first one holding "[Campaign]" or "OVTend", copied
// whole whatever its length, each ended with a line feed.
std::string missionHead(std::string_view text) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos)
      end = text.size();
    const std::string_view line = text.substr(at, end - at);
    // The marker may stand anywhere in the line. The copy stops before it, since the launch file
    // gets its own [Campaign] block and end mark.
    if (line.find("[Campaign]") != std::string_view::npos ||
        line.find("OVTend") != std::string_view::npos)
      break;
    out.append(line).push_back('\n');
    at = end;
    // Taking CR and then LF makes a CR LF pair one line end, so "a", CR LF, "b" comes out as two
    // lines and not three.
    if (at < text.size() && text[at] == '\r')
      ++at;
    if (at < text.size() && text[at] == '\n')
      ++at;
  }
  return out;
}

struct SideCounts {
  int32_t home = 0, enemy = 0, kesh = 0, qy = 0;
};

// Counts each player twice, once by side and once by team. With a local Kesh player, two Kesh and
// one Qy give kesh 2, qy 1, home 2, enemy 1.
SideCounts countPlayers(const LaunchInput& input) {
  SideCounts counts;
  for (const LaunchPlayer& player : input.players) {
    (player.kesh ? counts.kesh : counts.qy) += 1;
    (player.kesh == input.localIsKesh ? counts.home : counts.enemy) += 1;
  }
  return counts;
}

// Appends nothing until all reads have succeeded. homePlayers must not be 0, which writeLaunchFile
// checks beforehand. The zone count is handed back because the caller needs it to drop units in
// zones the mission lacks.
int32_t campaignBlock(VarEzaFile& mission, const LaunchInput& input, int32_t homePlayers,
                      int32_t& zones, std::string& out) {
  if (mission.seekBlock("Campaign") != 0)
    return logisticsFail(logisticsBadFile, "Could not find campaign block");
  char mapFile[campaignValueSize];
  if (mission.readIdString("MapFile", mapFile, sizeof mapFile) != 0 || !quotable(mapFile))
    return logisticsFail(logisticsBadFile, "Could not find map file");
  int32_t maxTonnage = 0;
  if (mission.readIdLong("MaxTonnage", maxTonnage) != 0)
    return logisticsFail(logisticsBadFile, "Could not find max tonnage");
  if (readMultiplayerZoneCount(mission, zones) != 0)
    return logisticsFail(logisticsBadFile, "Could not find numdropzones");
  char key[32];
  // The briefing follows the local player's side, so the two sides' files name different ones.
  std::snprintf(key, sizeof key, "%sBriefingFile", input.localIsKesh ? "Kesh" : "Qy");
  char briefing[campaignValueSize];
  if (mission.readIdString(key, briefing, sizeof briefing) != 0 || !quotable(briefing))
    return logisticsFail(logisticsBadFile, "Could not find briefing file");
  out += "[Campaign]\n";
  out += "st MapFile = " + quoted(mapFile) + "\n";
  // Whole division: a tonnage of 200 among 3 home players gives each 66.
  out += "l MaxTonnage = " + std::to_string(maxTonnage / homePlayers) + "\n";
  out += "l NumDropZones = " + std::to_string(zones) + "\n";
  out += "st BriefingFile = " + quoted(briefing) + "\n\n";
  return 0;
}

struct Strikes {
  int32_t small = 0, large = 0, sensor = 0, camera = 0;
};

// Both sides must have their artillery block; only the keys inside the Qy block may be absent.
int32_t readStrikes(VarEzaFile& mission, bool kesh, Strikes& strikes) {
  if (mission.seekBlock(kesh ? "KeshArtillery" : "QyArtillery") != 0)
    return logisticsFail(logisticsBadFile, kesh ? "No [Kesh Artillery] section in mission file"
                                                : "No [QyArtillery] section in mission file");
  // Pairs each key with the field it fills and the message for its absence, so one loop handles
  // all four.
  const struct {
    const char* key;
    int32_t* value;
    const char* missing;
  } keys[] = {
      {"NumLargeStrikes", &strikes.large, "No Kesh NumLargeStrikes section in mission file"},
      {"NumSmallStrikes", &strikes.small, "No Kesh NumSmallStrikes section in mission file"},
      {"NumSensorStrikes", &strikes.sensor, "No Kesh NumSensorStrikes section in mission file"},
      {"NumCameraStrikes", &strikes.camera, "No Kesh NumCameraStrikes section in mission file"},
  };
  for (const auto& k : keys) {
    // The Kesh side's counts are required; a Qy key that is missing gives that side none.
    if (mission.readIdLong(k.key, *k.value) != 0) {
      if (kesh)
        return logisticsFail(logisticsBadFile, k.missing);
      *k.value = 0;
    }
  }
  return 0;
}

void commanderBlocks(const LaunchInput& input, const SideCounts& counts, const Strikes& qy,
                     const Strikes& kesh, std::string& out) {
  for (const LaunchPlayer& player : input.players) {
    const Strikes& side = player.kesh ? kesh : qy;
    // Shares are rounded down and the remainder goes to nobody: 5 strikes between 2 players are 2
    // each.
    const int32_t players = player.kesh ? counts.kesh : counts.qy; // at least this one
    out += "[Commander:" + std::to_string(player.commanderId) + "]\n";
    out += "l NumSmallStrikes\t\t= " + std::to_string(side.small / players) + "\n";
    out += "l NumLargeStrikes\t\t= " + std::to_string(side.large / players) + "\n";
    out += "l NumSensorStrikes\t\t= " + std::to_string(side.sensor / players) + "\n";
    // The key written here is NumCameraDrones, while the mission's count is read as
    // NumCameraStrikes.
    out += "l NumCameraDrones\t\t= " + std::to_string(side.camera / players) + "\n\n";
  }
}

// One of the two tables in writing order, with what the part blocks need of it.
struct TableInOrder {
  // Points into writeLaunchFile's own copy of the input, launchTableSlots records long.
  const LaunchUnit* records;
  bool kesh;
};

void warriorBlock(int32_t number, std::string_view profile, std::string& out) {
  out += "[Warrior" + std::to_string(number) + "]\n";
  out += "st Profile = " + quoted(profile) + "\n";
  out += "st Brain = " + quoted("pbrain") + "\n\n";
}

// Goes over the tables twice: first for the walking machines' [Warrior] blocks, then for the
// parts. With two walking machines and a vehicle, pilots 1 and 2 go to the walking machines and 3
// to the vehicle, wherever the vehicle stands. On return, parts and pilots hold the totals for the
// closing blocks.
int32_t partBlocks(const LaunchInput& input, const TableInOrder (&tables)[2],
                   const SideCounts& counts, int32_t& parts, int32_t& pilots, std::string& out) {
  // Walking machines' pilots first, in part order: the same numbers on every machine.
  int32_t vornPilots = 0;
  for (const TableInOrder& table : tables)
    for (int32_t r = 0; r < launchTableSlots; ++r)
      if (table.records[r].kind == 1)
        warriorBlock(++vornPilots, table.records[r].pilotProfile, out);
  // Vehicle crews are numbered on from here, so their numbers cannot meet those already written.
  pilots = vornPilots;
  // Counts the walking machines again in the same table order, so each part names the [Warrior]
  // block made from its own profile. Both loops must keep the same order and the same test.
  int32_t nextVornPilot = 0;
  parts = 0;
  for (const TableInOrder& table : tables) {
    // Colours go by side, not by home team, so that every machine paints a unit alike: the Qy
    // side's players take entries 0 to 2, the Kesh side's 3 to 5, each its share of the table
    // (a side of more than three players shares the third).
    const int32_t sidePlayers = table.kesh ? counts.kesh : counts.qy;
    // Two players get 6 slots each, so records 0 to 5 take the side's first colour and 6 to 11 its
    // second. Four players get 3 each, and records 9 to 11 are held to the third colour by the
    // limit of 2 below.
    const int32_t perPlayer = launchTableSlots / (sidePlayers > 0 ? sidePlayers : 1);
    for (int32_t r = 0; r < launchTableSlots; ++r) {
      const LaunchUnit& unit = table.records[r];
      if (unit.kind == 0)
        continue;
      // Only filled records are counted, so part numbers have no gaps. groupBlocks counts in the
      // same way and relies on it.
      const int32_t k = ++parts;
      const std::string profile = "part" + std::to_string(k);
      if (input.writeProfile) {
        // The profile is written before its part block, so a failure here ends the launch before
        // the launch file is created.
        if (const int32_t result = input.writeProfile(unit, profile.c_str()); result != 0)
          return logisticsFail(result, " Could not write the profile of launch part ",
                               profile.c_str());
      }
      // Record 9 of the Kesh table is zone 9 / 4 + 3 = 5, slot 1. The Qy table's record 9 is zone
      // 2, slot 1.
      const int32_t zone = r / 4 + (table.kesh ? 3 : 0);
      const int32_t slot = r % 4;
      const int32_t colourIndex =
          (table.kesh ? 3 : 0) + std::min(r / (perPlayer > 0 ? perPlayer : 1), 2);
      const int32_t pilot = unit.kind == 1 ? ++nextVornPilot : ++pilots;
      out += "[Part" + std::to_string(k) + "]\n";
      out += "ul ObjectNumber         = " + std::to_string(unit.objectNumber) + "\n";
      out += std::string("ul ControlType          = ") + (input.server ? "2" : "3") + "\n";
      out += std::string("b PlayerPart            = ") + (unit.local ? "True" : "False") + "\n";
      // The unit's kind is written as it is, 1 or 2, so the numbers in LaunchUnit are also file
      // values.
      out += "ul ControlDataType      = " + std::to_string(unit.kind) + "\n";
      out += "c MyIcon                = 0\n";
      out += std::string("c TeamId\t\t\t\t= ") + (table.kesh ? "1" : "0") + "\n";
      out += "l CommanderId\t\t    = " + std::to_string(unit.commanderId) + "\n";
      out += "st ObjectProfile        = " + quoted(profile) + "\n";
      out += "ul Gesture              = 2\n";
      out += "l PaintScheme           = " + std::to_string(input.colours[colourIndex]) + "\n";
      out += "f Velocity              = 0.0\n";
      out += "l Active                = 1\n";
      out += "l Exists                = 1\n";
      // The slot's place is an offset from its zone's position, so the two are added.
      out += "f PositionX             = " + floatText(input.zoneX[zone] + input.slotX[zone][slot]) +
             "\n";
      out += "f PositionY             = " + floatText(input.zoneY[zone] + input.slotY[zone][slot]) +
             "\n";
      out += "f PositionZ             = -1.0\n";
      out += "f Rotation              = " + floatText(input.slotRotation[zone][slot]) + "\n";
      out += "ul Pilot                = " + std::to_string(pilot) + "\n\n";
      // The crew's block uses the number just written on the Pilot line; a walking machine's block
      // already stands ahead of the parts.
      if (unit.kind == 2) {
        out += "[Warrior" + std::to_string(pilot) + "]\n";
        out += "st Profile=" + quoted("PCREWB") + "\n";
        out += "st Brain=" + quoted("pbrain") + "\n\n";
      }
    }
  }
  return 0;
}

// The list has 12 places and is filled up with 0, which cannot be mistaken for a part because
// parts count from 1.
void writeGroup(int32_t commander, int32_t group, const std::vector<int32_t>& mates,
                std::string& out) {
  out += "[Commander" + std::to_string(commander) + "Group:" + std::to_string(group) + "]\n";
  out += "l[12] Mates             = ";
  for (int32_t i = 0; i < 12; ++i) {
    if (i > 0)
      out += ", ";
    out += std::to_string(i < static_cast<int32_t>(mates.size()) ? mates[i] : 0);
  }
  out += "\n";
}

// A group closes at the end of each drop zone and where the commander changes. Each
// commander numbers its groups from 0 in its table, so a commander whose units alternate with
// another's still gets one block name per group.
void groupBlocks(const TableInOrder (&tables)[2], std::string& out) {
  // Runs on across both tables, as the part numbers in partBlocks do. Restarting it for the second
  // table would make its groups name the first table's parts.
  int32_t part = 0;
  for (const TableInOrder& table : tables) {
    std::map<int32_t, int32_t> nextGroup;
    std::vector<int32_t> mates;
    int32_t commander = -1;
    // Does nothing without mates, so it can be called at each boundary and empty zones use up no
    // group number.
    auto close = [&]() {
      if (!mates.empty())
        writeGroup(commander, nextGroup[commander]++, mates, out);
      mates.clear();
    };
    for (int32_t r = 0; r < launchTableSlots; ++r) {
      const LaunchUnit& unit = table.records[r];
      if (unit.kind != 0) {
        // Has to come before commander is updated, so that the closed group goes to its own
        // commander. In a zone with commanders 7, 7, 8, 7, parts 1 and 2 form group 0 of 7, part 3
        // group 0 of 8, and part 4 group 1 of 7.
        if (!mates.empty() && unit.commanderId != commander)
          close();
        commander = unit.commanderId;
        mates.push_back(++part);
      }
      // True at records 3, 7 and 11. The last closes the table, so no group is left open after the
      // loop.
      if (r % 4 == 3)
        close();
    }
  }
}

// A peer's unit that cannot be written (no kind we know, a walking machine without a pilot,
// texts that would break the file) is left out, logged.
void dropUnwritable(LaunchUnit (&table)[launchTableSlots]) {
  for (LaunchUnit& unit : table) {
    if (unit.kind == 0)
      continue;
    const bool vorn = unit.kind == 1;
    if ((!vorn && unit.kind != 2) || (vorn && unit.pilotProfile.empty()) ||
        (vorn && !quotable(unit.pilotProfile))) {
      std::fprintf(stderr, "Launch file: a unit of commander %d cannot be placed; left out\n",
                   unit.commanderId);
      // A cleared record has kind 0, which the later passes skip, so the unit gets no part, pilot
      // or group place.
      unit = LaunchUnit{};
    }
  }
}

// A unit in a zone the mission does not have would stand at the zone's unset place, the
// map's centre: it is left out, logged.
void dropZoneless(LaunchUnit (&table)[launchTableSlots], bool kesh, int32_t zones) {
  // Zones are numbered across both sides. In a mission with 4 zones the Kesh table keeps records 0
  // to 3, which are zone 3, and loses those of zones 4 and 5.
  for (int32_t r = 0; r < launchTableSlots; ++r) {
    LaunchUnit& unit = table[r];
    const int32_t zone = r / 4 + (kesh ? 3 : 0);
    if (unit.kind == 0 || zone < zones)
      continue;
    std::fprintf(stderr,
                 "Launch file: a unit of commander %d is in drop zone %d of a mission with %d; "
                 "left out\n",
                 unit.commanderId, zone, zones);
    unit = LaunchUnit{};
  }
}

} // namespace

// Works slot by slot on the home table only. It should run once the peers' units are in place,
// since it yields to what it finds there.
void bindLocalUnits(LaunchInput& input, const LaunchUnit (&local)[launchTableSlots]) {
  for (int32_t i = 0; i < launchTableSlots; ++i) {
    if (local[i].kind == 0)
      continue;
    if (input.homeTable[i].kind != 0) {
      std::fprintf(stderr,
                   "Launch file: local/remote %s conflict in slot %d; the local unit "
                   "stays out\n",
                   local[i].kind == 1 ? "vorn" : "vehicle", i);
      continue;
    }
    input.homeTable[i] = local[i];
    // Sets the mark that makes the part a PlayerPart, whatever the caller's record says.
    input.homeTable[i].local = true;
  }
}

// Works on a copy, because units that cannot be placed are cleared from the tables. All dropping
// comes before the first part is numbered, so parts, pilots and groups agree. The text is built
// completely before the launch file is created, and each failure up to then returns without
// touching that file.
int32_t writeLaunchFile(const LaunchInput& given, const char* missionFile, const char* launchFile) {
  LaunchInput input = given;
  dropUnwritable(input.homeTable);
  dropUnwritable(input.enemyTable);
  // Counts the session's players, not their units: a player without units still counts for shares
  // and colours. These checks also keep the tonnage division from dividing by 0.
  const SideCounts counts = countPlayers(input);
  if (counts.home == 0)
    return logisticsFail(logisticsBadFile, " No Home Team ");
  if (counts.enemy == 0)
    return logisticsFail(logisticsBadFile, " No Enemy Team ");

  // The mission is used twice: as raw text for the part copied unchanged, and through VarEzaFile
  // for single values.
  std::string missionText;
  if (const int32_t result = readWhole(missionFile, missionText); result != 0)
    return result;
  VarEzaFile mission;
  if (mission.open(missionFile) != 0)
    return logisticsFail(logisticsNoFile, "Could not open input mission file");

  std::string out = missionHead(missionText);
  int32_t zones = 0;
  if (const int32_t result = campaignBlock(mission, input, counts.home, zones, out); result != 0)
    return result;
  // The home table is the Kesh side's when the local player is Kesh, so the tables are picked by
  // side before zones are checked.
  dropZoneless(input.localIsKesh ? input.enemyTable : input.homeTable, false, zones);
  dropZoneless(input.localIsKesh ? input.homeTable : input.enemyTable, true, zones);
  Strikes qy, kesh;
  if (int32_t result = readStrikes(mission, false, qy); result != 0)
    return result;
  if (int32_t result = readStrikes(mission, true, kesh); result != 0)
    return result;
  commanderBlocks(input, counts, qy, kesh, out);

  // Home and enemy swap between machines, but Qy before Kesh is the same on all of them. Going by
  // home team instead would number the parts differently on each side.
  const LaunchUnit* qyTable = input.localIsKesh ? input.enemyTable : input.homeTable;
  const LaunchUnit* keshTable = input.localIsKesh ? input.homeTable : input.enemyTable;
  const TableInOrder tables[2] = {{qyTable, false}, {keshTable, true}};
  int32_t parts = 0, pilots = 0;
  if (const int32_t result = partBlocks(input, tables, counts, parts, pilots, out); result != 0)
    return result;
  // The totals can be written only now, as partBlocks does the counting.
  out += "[Parts]\nul NumParts = " + std::to_string(parts) + "\nb AlliedTeam = False\n";
  out += "[Warriors]\nul NumWarriors = " + std::to_string(pilots) + "\nuc CaptureChance = 0\n\n";
  groupBlocks(tables, out);
  out += "\nOVTend\n\n\n";

  File file;
  if (file.createAtomic(launchFile) != 0)
    return logisticsFail(logisticsNoFile, " Could not create the launch file ", launchFile);
  if (file.write(out.data(), static_cast<int32_t>(out.size())) !=
      static_cast<int32_t>(out.size())) {
    // Gives up the new file, so a short write does not replace the previous launch file.
    file.abandon();
    return logisticsFail(logisticsNoFile, " Could not write the launch file ", launchFile);
  }
  // The result of the close is read from lastError, so it is cleared first; an older error would
  // otherwise look like a failed commit.
  File::lastError = 0;
  file.close();
  if (File::lastError == static_cast<uint32_t>(fileCommitFailed))
    return logisticsFail(logisticsNoFile, " Could not write the launch file ", launchFile);
  return 0;
}
