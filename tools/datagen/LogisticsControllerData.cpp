// The logistics controller's sample data: the description texts (desc.ovt), the component
// sort and number tables (objsort.rsp, logart\comp.rsp), the multiplayer offer lists
// (netvorns.rsp, netwars.rsp, netvhcls.rsp), the game-system blocks of logistics and the
// missions' "Campaign" blocks; and the fuzz seeds of the controller's readers.

#include "LogisticsControllerData.h"

#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "LogisticsData.h"
#include "OvtText.h"
#include "SampleBattlefield.h"

namespace {

// The master ids of the campaign file's component rows, in row order.
constexpr int32_t campaignComponentIds[38] = {
    144, 153, 123, 133, 143, 125, 135, 147, 155, 102, 112, 142, 152, 151, 140, 101, 111, 145, 120,
    130, 100, 103, 110, 141, 150, 146, 104, 113, 154, 13,  16,  14,  15,  17,  37,  38,  42,  43};

// Offered to multiplayer games: walking machines of name indexes 0-5 in variants A, W and J,
// three vehicles and twelve pilots (the profiles the units' and offers' data write).
std::vector<std::string> multiplayerVorns() {
  std::vector<std::string> names;
  for (int32_t n = 0; n <= 5; ++n)
    for (const char* variant : {"a", "w", "j"})
      names.push_back("lv" + std::to_string(n) + variant);
  return names;
}
std::vector<std::string> multiplayerVehicles() { return {"lh0", "lh1", "lh2"}; }
std::vector<std::string> multiplayerPilots() {
  std::vector<std::string> names;
  for (int32_t n = 1; n <= 12; ++n)
    names.push_back((n < 10 ? "lp0" : "lp") + std::to_string(n));
  return names;
}

std::vector<uint8_t> bytesOf(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

std::string lines(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names)
    text += name + "\r\n";
  return text;
}

std::string compRspText() {
  std::string text;
  for (int32_t id : campaignComponentIds)
    text += std::to_string(id) + "\r\n";
  return text;
}

// Master ids in a fixed shuffle: every entry a distinct position 0-255.
std::string objsortText() {
  std::string text;
  for (int32_t id = 0; id < 256; ++id)
    text += std::to_string((id * 7 + 3) % 256) + "\r\n";
  return text;
}

std::vector<DescriptionEntry> allDescriptions() {
  std::vector<DescriptionEntry> all = unitDescriptions();
  for (const std::vector<DescriptionEntry>& more : {componentDescriptions(), pilotDescriptions()})
    all.insert(all.end(), more.begin(), more.end());
  return all;
}

std::string descText() {
  OvtText ovt;
  for (const DescriptionEntry& entry : allDescriptions()) {
    ovt.block("Desc" + std::to_string(entry.index));
    ovt.string("DescString", entry.text);
  }
  const std::vector<uint8_t> bytes = ovt.finish();
  return std::string(bytes.begin(), bytes.end());
}

std::string gameSystemBlocksText() {
  OvtText ovt;
  ovt.block("Warrior");
  ovt.real("SkillMax", 90.0);
  ovt.real("SkillMin", 5.0);
  ovt.reals("SkillWeightings", {1.0, 1.0, 1.0, 1.0});
  ovt.reals("WarriorRankScale", {60.0, 75.0, 85.0, 999.0});
  writeLogisticsGameSystemBlocks(ovt);
  const std::vector<uint8_t> bytes = ovt.finish();
  return std::string(bytes.begin(), bytes.end());
}

std::string campaignBlockText(int32_t number) {
  OvtText ovt;
  writeMissionCampaignBlock(ovt, number);
  const std::vector<uint8_t> bytes = ovt.finish();
  return std::string(bytes.begin(), bytes.end());
}

} // namespace

std::vector<DescriptionEntry> logisticsNamedDescriptions() {
  std::vector<DescriptionEntry> named;
  for (const DescriptionEntry& entry : allDescriptions())
    if (!entry.name.empty())
      named.push_back(entry);
  return named;
}

void writeLogisticsGameSystemBlocks(OvtText& ovt) {
  ovt.block("MultiPlayerColors");
  ovt.wholes("mPlayerColors", {1, 3, 4, 2, 6, 5});
}

void writeMissionCampaignBlock(OvtText& ovt, int32_t number) {
  // The first mission has every zone and slot; the later ones fewer.
  const int32_t zones = number == 1 ? 3 : 2;
  // The multiplayer missions (the first two) give each side three zones of four slots: the Qy
  // side's 0 to 2 where single player's stand, the Kesh side's 3 to 5 south of the wall.
  const bool multiplayer = number <= 2;
  ovt.block("Campaign");
  ovt.whole("MaxTonnage", 100 + 50 * number);
  ovt.string("BriefingFile", "sample" + std::to_string(number) + ".txt");
  ovt.string("QyBriefingFile", "sample" + std::to_string(number) + ".txt");
  ovt.string("KeshBriefingFile", "sample" + std::to_string(number) + ".txt");
  ovt.string("MapFile", "sample");
  ovt.whole("NumDropZones", zones);
  if (multiplayer)
    ovt.whole("NumMultiplayerDropZones", 6);
  for (int32_t z = 0; z < (multiplayer ? 6 : zones); ++z) {
    const bool kesh = z >= 3;
    ovt.block("DropZone" + std::to_string(z));
    ovt.whole("NumSlots", kesh ? 4 : 4 - z);
    // The Qy side stands where the missions' own lance of the player does, north of the wall,
    // facing south; the Kesh side where the missions' Kesh lance does, facing north. Each
    // zone's second row of slots is behind its first.
    ovt.real("PositionX", tileX(56 + 3 * (z % 3)));
    ovt.real("PositionY", tileY(kesh ? 68 : 54));
    // Every slot's placement, so a multiplayer game (which reads all four) finds them too.
    for (int32_t s = 0; s < 4; ++s) {
      const std::string n = std::to_string(s);
      ovt.real("OffsetX" + n, 40.0 * (s % 2));
      ovt.real("OffsetY" + n, (kesh ? -40.0 : 40.0) * (s / 2));
      ovt.real("Rotation" + n, kesh ? 90.0 : -90.0);
    }
  }
  // Each side's support strikes in a multiplayer game, shared out among the side's players.
  for (const char* side : {"QyArtillery", "KeshArtillery"}) {
    ovt.block(side);
    ovt.whole("NumLargeStrikes", 2);
    ovt.whole("NumSmallStrikes", 4);
    ovt.whole("NumSensorStrikes", 2);
    ovt.whole("NumCameraStrikes", 2);
  }
}

void writeLogisticsControllerData(const std::string& folder) {
  makeFolder(folder + "/data/objects");
  writeWholeFile(folder + "/data/objects/desc.ovt", bytesOf(descText()));
  writeWholeFile(folder + "/data/objects/objsort.rsp", bytesOf(objsortText()));
  makeFolder(folder + "/data/art/logart");
  writeWholeFile(folder + "/data/art/logart/comp.rsp", bytesOf(compRspText()));
  makeFolder(folder + "/data/missions/profiles");
  const std::string profiles = folder + "/data/missions/profiles/";
  writeWholeFile(profiles + "netvorns.rsp", bytesOf(lines(multiplayerVorns())));
  writeWholeFile(profiles + "netwars.rsp", bytesOf(lines(multiplayerPilots())));
  writeWholeFile(profiles + "netvhcls.rsp", bytesOf(lines(multiplayerVehicles())));
}

void writeLogisticsControllerFuzzSeeds(const std::string& seeds) {
  const auto seed = [&](const std::string& target, const std::string& name,
                        const std::string& text) {
    makeFolder(seeds + "/" + target);
    writeWholeFile(seeds + "/" + target + "/" + name, bytesOf(text));
  };
  seed("CompRsp", "comp.rsp", compRspText());
  seed("CompRsp", "unix-lines.rsp", "144\n-3\nx\n+7");
  seed("ObjSortRsp", "objsort.rsp", objsortText());
  seed("ObjSortRsp", "short.rsp", "1\r\n2\r\n");
  seed("DescOvt", "desc.ovt", descText());
  seed("GameSysBlocks", "gamesys.ovt", gameSystemBlocksText());
  std::string zeroWeights = gameSystemBlocksText();
  const std::string ones = "f[4] SkillWeightings=1,1,1,1,";
  if (const size_t at = zeroWeights.find(ones); at != std::string::npos)
    zeroWeights.replace(at, ones.size(), "f[4] SkillWeightings=0,0,0,0,");
  seed("GameSysBlocks", "zero-weights.ovt", zeroWeights);
  for (int32_t n = 1; n <= 3; ++n)
    seed("MissionCampaignBlock", "campaign" + std::to_string(n) + ".ovt", campaignBlockText(n));
  std::string tooMany = campaignBlockText(1);
  const std::string zones = "l NumDropZones=3";
  if (const size_t at = tooMany.find(zones); at != std::string::npos)
    tooMany.replace(at, zones.size(), "l NumDropZones=4");
  seed("MissionCampaignBlock", "four-zones.ovt", tooMany);
}
