// The shipped start file of a new campaign, "start0.pkk" in the save folder, as hand-made
// start files are: packet 0 names most pilots and units by their sample profiles (`Profile`),
// the two Ready Area walking machines and their two pilots are profile packets (`PacketNum`,
// marked assigned, each machine naming its pilot), and the purchase offer text is the last
// packet. 300,000 points, 6 pilots, 4 walking machines, 2 vehicles, 8 stocked components.
// Fuzz seeds for the campaign file and results merge readers.

#include <string>
#include <utility>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "OvtText.h"
#include "core/PacketFile.h"

namespace {

// The 38 components every campaign file lists, in block order.
constexpr int32_t listedComponents[38] = {
    144, 153, 123, 133, 143, 125, 135, 147, 155, 102, 112, 142, 152, 151, 140, 101, 111, 145, 120,
    130, 100, 103, 110, 141, 150, 146, 104, 113, 154, 13,  16,  14,  15,  17,  37,  38,  42,  43};
// The stock: seven of the listed ids the sample master list defines, and a slug thrower.
const std::vector<std::pair<int32_t, int32_t>> stock = {{13, 2}, {14, 1}, {15, 1}, {16, 4},
                                                        {17, 2}, {38, 1}, {42, 1}, {22, 3}};

std::string textOf(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A profile of the sample folders marked as in the Ready Area.
std::string assignedProfile(const std::string& path, int32_t pilot) {
  std::string text = textOf(readWholeFile(path));
  const auto replace = [&](const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos)
      text.replace(at, from.size(), to);
    return at != std::string::npos;
  };
  if (!replace("b Assigned=FALSE", "b Assigned=TRUE"))
    replace("[General]\r\n", "[General]\r\nb Assigned=TRUE\r\n");
  if (pilot >= 0)
    replace("l Pilot=-1", "l Pilot=" + std::to_string(pilot));
  return text;
}

std::string startText() {
  OvtText ovt;
  ovt.block("General");
  ovt.string("PurchaseFile", "purchase");
  ovt.block("ResourcePoints");
  ovt.unsignedWhole("numPoints", 300000);
  ovt.block("Warriors");
  ovt.unsignedWhole("NumWarriors", 4);
  for (int32_t i = 0; i < 4; ++i) {
    ovt.block("Warrior" + std::to_string(i));
    ovt.string("Profile", "lp0" + std::to_string(i + 1));
  }
  ovt.block("AssWarriors");
  ovt.unsignedWhole("NumAssWarriors", 2);
  for (int32_t i = 0; i < 2; ++i) {
    ovt.block("Warrior" + std::to_string(4 + i));
    ovt.unsignedWhole("PacketNum", i);
  }
  ovt.block("Vorns");
  ovt.unsignedWhole("NumVorns", 2);
  ovt.block("Vorn0");
  ovt.string("Profile", "lv0a");
  ovt.block("Vorn1");
  ovt.string("Profile", "lv2w");
  ovt.block("AssVorns");
  ovt.unsignedWhole("NumAssVorns", 2);
  for (int32_t i = 0; i < 2; ++i) {
    ovt.block("Vorn" + std::to_string(2 + i));
    ovt.unsignedWhole("PacketNum", 2 + i);
  }
  ovt.block("Vehicles");
  ovt.unsignedWhole("NumVehicles", 2);
  ovt.block("Vehicle0");
  ovt.string("Profile", "lh0");
  ovt.block("Vehicle1");
  ovt.string("Profile", "lh1");
  ovt.block("Components");
  ovt.unsignedWhole("NumComponents", 39);
  int32_t block = 0;
  for (int32_t id : listedComponents) {
    ovt.block("Componant" + std::to_string(block++));
    ovt.byte("ComponantId", id);
    int32_t count = 0;
    for (const auto& [stocked, n] : stock)
      if (stocked == id)
        count = n;
    ovt.whole("NumAvailable", count);
  }
  ovt.block("Componant" + std::to_string(block));
  ovt.byte("ComponantId", 22);
  ovt.whole("NumAvailable", 3);
  return textOf(ovt.finish());
}

std::string offerText() {
  OvtText ovt;
  ovt.block("Header");
  ovt.whole("NumGifts", 0);
  ovt.whole("NumVorns", 1);
  ovt.whole("NumVehicles", 1);
  ovt.whole("NumComponants", 2);
  ovt.whole("NumWarriors", 2);
  ovt.block("Vorn0");
  ovt.whole("TypeAAvailable", 2);
  ovt.whole("TypeWAvailable", 1);
  ovt.whole("TypeJAvailable", 1);
  ovt.string("TypeAFile", "lv1a");
  ovt.string("TypeWFile", "lv1w");
  ovt.string("TypeJFile", "lv1j");
  ovt.block("Vehicle0");
  ovt.whole("NumAvailable", 1);
  ovt.string("Filename", "lh2");
  ovt.block("Componant0");
  ovt.byte("ComponantID", 16);
  ovt.whole("NumAvailable", 4);
  ovt.block("Componant1");
  ovt.byte("ComponantID", 24);
  ovt.whole("NumAvailable", 2);
  ovt.block("Warrior0");
  ovt.string("Profile", "lp07");
  ovt.whole("Status", 0);
  ovt.block("Warrior1");
  ovt.string("Profile", "lp08");
  ovt.whole("Status", 0);
  return textOf(ovt.finish());
}

std::vector<uint8_t> packedFile(const std::string& path, const std::vector<std::string>& packets) {
  {
    PacketFile file;
    if (const int32_t result = file.create(path.c_str()); result != 0)
      generatorFailed("cannot create " + path, result);
    if (const int32_t result = file.reserve(static_cast<int32_t>(packets.size()), true);
        result != 0)
      generatorFailed("cannot reserve " + path, result);
    for (size_t i = 0; i < packets.size(); ++i)
      if (file.writePacket(static_cast<int32_t>(i),
                           reinterpret_cast<const uint8_t*>(packets[i].data()),
                           static_cast<int32_t>(packets[i].size()), packetLzw) <= 0)
        generatorFailed("cannot write a packet of " + path, static_cast<int32_t>(i));
    file.close();
  }
  return readWholeFile(path);
}

std::vector<std::string> startPackets(const std::string& folder) {
  const std::string warriors = folder + "/data/missions/warriors/";
  const std::string profiles = folder + "/data/missions/profiles/";
  return {startText(),
          assignedProfile(warriors + "lp05.ovt", -1),
          assignedProfile(warriors + "lp06.ovt", -1),
          assignedProfile(profiles + "lv1a.ovt", 0),
          assignedProfile(profiles + "lv3j.ovt", 1),
          offerText()};
}

// A results file of the first sample mission: points, a pilot and a walking machine back, a
// salvaged one, components from buildings.
std::vector<std::string> resultsPackets(const std::string& folder) {
  OvtText ovt;
  ovt.block("General");
  ovt.string("PurchaseFile", "purchase");
  ovt.block("ResourcePoints");
  ovt.unsignedWhole("numPoints", 50000);
  ovt.block("Warriors");
  ovt.unsignedWhole("NumWarriors", 1);
  ovt.block("Warrior0");
  ovt.unsignedWhole("PacketNum", 0);
  ovt.block("Vorns");
  ovt.unsignedWhole("NumVorns", 2);
  ovt.block("Vorn0");
  ovt.unsignedWhole("PacketNum", 1);
  ovt.block("Vorn1");
  ovt.unsignedWhole("PacketNum", 2);
  ovt.block("Components");
  ovt.unsignedWhole("NumComponents", 1);
  ovt.block("Componant0");
  ovt.byte("ComponantId", 16);
  ovt.whole("NumAvailable", 2);
  const std::string warriors = folder + "/data/missions/warriors/";
  const std::string profiles = folder + "/data/missions/profiles/";
  return {textOf(ovt.finish()), assignedProfile(warriors + "lp05.ovt", -1),
          assignedProfile(profiles + "lv1a.ovt", 0), textOf(readWholeFile(profiles + "lv4a.ovt"))};
}

} // namespace

void writeCampaignStartFile(const std::string& folder) {
  const std::string save = folder + "/data/save/";
  makeFolder(save);
  packedFile(save + "start0.pkk", startPackets(folder));
}

void writeCampaignFileFuzzSeeds(const std::string& seeds) {
  const std::string game = seeds + "/game";
  const std::string campaign = seeds + "/CampaignFile/";
  const std::string results = seeds + "/ResultsMerge/";
  makeFolder(campaign);
  makeFolder(results);
  writeWholeFile(campaign + "start0.pkk", readWholeFile(game + "/data/save/start0.pkk"));
  // Without its offer, and with its text alone.
  std::vector<std::string> packets = startPackets(game);
  packets.pop_back();
  packedFile(campaign + "no-offer.pkk", packets);
  packedFile(campaign + "text-only.pkk", {startText()});
  packedFile(results + "sample1.pkk", resultsPackets(game));
  packedFile(results + "points-only.pkk", {resultsPackets(game)[0].substr(0, 80)});
}
