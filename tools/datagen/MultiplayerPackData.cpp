// The sample multiplayer mission packets of the save folder, on the sample map: "mpquick.mpk"
// (the first sample mission with pre-set forces for both sides, no tonnage limit) and
// "mplocked.mpk" (the second, its sides and points fixed by a Lock block). Packet 0 is the
// text, packet 1 the mission's description. The map's session-screen picture
// "sample.log.tga" is the terrain's overview picture. Fuzz seeds for the packet reader.

#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "OvtText.h"
#include "core/PacketFile.h"

namespace {

void packed(const std::string& path, const std::vector<std::string>& packets) {
  PacketFile file;
  if (const int32_t result = file.create(path.c_str()); result != 0)
    generatorFailed("cannot create " + path, result);
  if (const int32_t result = file.reserve(static_cast<int32_t>(packets.size()), true); result != 0)
    generatorFailed("cannot reserve " + path, result);
  for (size_t i = 0; i < packets.size(); ++i)
    if (file.writePacket(static_cast<int32_t>(i),
                         reinterpret_cast<const uint8_t*>(packets[i].data()),
                         static_cast<int32_t>(packets[i].size()), packetLzw) <= 0)
      generatorFailed("cannot write a packet of " + path, static_cast<int32_t>(i));
  file.close();
}

std::string textOf(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

void missionBlock(OvtText& ovt, const std::string& mission, const std::string& longName) {
  ovt.block("General");
  ovt.block("PurchaseInfo");
  ovt.string("MainPurchaseFile", "purchase");
  ovt.block("Multiplayer");
  ovt.string("MissionName", mission);
  ovt.unsignedWhole("PlanningTime", 180);
  ovt.string("LongMissionName", longName);
  ovt.string("LongMapName", "Sample Valley");
  ovt.string("MapFileName", "sample");
  ovt.unsignedWhole("MissionTime", 900);
}

// A side's pre-set units: slot, type (0-2 walking machine, 3 vehicle), profile, pilot.
struct PresetUnit {
  int32_t slot;
  int32_t type;
  const char* profile;
  const char* pilot;
};

void sideUnits(OvtText& ovt, int32_t side, const std::vector<PresetUnit>& units) {
  ovt.block("Side" + std::to_string(side) + "Units");
  for (int32_t slot = 0; slot < 12; ++slot) {
    const PresetUnit* unit = nullptr;
    for (const PresetUnit& u : units)
      if (u.slot == slot)
        unit = &u;
    const std::string key = "Slot" + std::to_string(slot);
    ovt.unsignedWhole(key + "UnitData", unit != nullptr ? 1 : 0);
    if (unit == nullptr)
      continue;
    ovt.unsignedWhole(key + "Type", unit->type);
    ovt.string(key + "UnitProfile", unit->profile);
    if (unit->type <= 2)
      ovt.string(key + "PilotProfile", unit->pilot);
  }
}

std::vector<std::string> quickPackets() {
  OvtText ovt;
  missionBlock(ovt, "sample1", "Quick Start Skirmish");
  ovt.block("ResourcePoints");
  ovt.unsignedWhole("numPoints", 400000);
  ovt.block("MPQuickStart");
  ovt.block("HammerDown1");
  // Every share of a team of one, two or three players gets units, two to a share of a team
  // of three: slots 0-3, 4-7 and 8-11.
  sideUnits(ovt, 1,
            {{0, 0, "lv1a", "lp01"},
             {1, 1, "lv2w", "lp02"},
             {4, 3, "lh1", ""},
             {6, 2, "lv3j", "lp03"},
             {8, 3, "lh2", ""},
             {9, 3, "lh0", ""}});
  sideUnits(ovt, 0,
            {{0, 0, "lv4a", "lp04"},
             {2, 3, "lh2", ""},
             {6, 0, "lv0a", "lp05"},
             {7, 1, "lv5w", "lp06"},
             {10, 3, "lh1", ""},
             {11, 3, "lh0", ""}});
  return {textOf(ovt.finish()),
          "Both sides start with their forces in the drop zones.\r\nNo tonnage limit.\r\n"};
}

std::vector<std::string> lockedPackets() {
  OvtText ovt;
  missionBlock(ovt, "sample2", "Fixed Sides");
  ovt.block("ResourcePoints");
  ovt.unsignedWhole("Team1Points", 600000);
  ovt.unsignedWhole("Team2Points", 450000);
  ovt.block("Lock");
  return {textOf(ovt.finish()), "The Qy hold the valley; the Kesh attack with fewer points.\r\n"};
}

} // namespace

void writeMultiplayerPacks(const std::string& folder) {
  const std::string save = folder + "/data/save/";
  makeFolder(save);
  packed(save + "mpquick.mpk", quickPackets());
  packed(save + "mplocked.mpk", lockedPackets());
  const std::string terrain = folder + "/data/terrain/";
  writeWholeFile(terrain + "sample.log.tga", readWholeFile(terrain + "sample.tga"));
}

void writeMultiplayerPackFuzzSeeds(const std::string& seeds) {
  const std::string target = seeds + "/MultiplayerPack/";
  makeFolder(target);
  packed(target + "mpquick.mpk", quickPackets());
  packed(target + "mplocked.mpk", lockedPackets());
  packed(target + "text-only.mpk", {quickPackets()[0]});
}
