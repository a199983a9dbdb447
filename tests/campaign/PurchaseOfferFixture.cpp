/*
 * Builds Ovt texts out of editable blocks and sets up a Logistics object over a temporary folder
 * for the offer tests. SetUp points five global path strings into that folder, loads a small
 * component table, creates the logistics heap and then fills log; TearDown frees what log holds,
 * compares the heap's free space with the starting value and restores the globals. The profile
 * builders return complete texts, which a test can thin out or alter before a write helper stores
 * them on disk. The paths, the rank scale, globalLogPtr and the component list are shared by the
 * whole process, so whatever SetUp changes there has to be undone in TearDown.
 */
#include "campaign/PurchaseOfferFixture.h"

#include <cstring>
#include <filesystem>
#include <sstream>

#include "app/SystemConfig.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "core/PacketFile.h"
#include "core/UserHeap.h"
#include "world/MasterComponent.h"
#include "world/MoverRules.h"

namespace offertest {

namespace {

// The key lies between the first space and the first "=", so "l NameIndex=2" gives "NameIndex" and
// "uc[2] Component:5=255,0" gives "Component:5". A line without that shape gives "", which matches
// no key a caller can search for, since without() treats an empty key as the whole block.
std::string keyOf(const std::string& line) {
  const size_t space = line.find(' ');
  const size_t equals = line.find('=');
  if (space == std::string::npos || equals == std::string::npos || equals < space)
    return "";
  return line.substr(space + 1, equals - space - 1);
}

std::string* const pathSettings[5] = {&warriorPath, &profilePath, &missionPath, &objectPath,
                                      &saveTempPath};
// Runs parallel to pathSettings and to the fixture's savedPaths: one index selects the setting,
// its folder and its saved value, so the order must stay the same in all three.
const char* const pathFolders[5] = {"warriors/", "profiles/", "missions/", "objects/", "temp/"};

// Ids 1-3 are sensors, 4 ammunition: each costs 3000 and rates 4.5.
const char* const masterHeader = "Component list\r\n"
                                 "MasterArmActuatorID = 3\r\n"
                                 "MasterLegActuatorID = 4\r\n"
                                 "MasterKeshAntiMissileSystemID = 5\r\n"
                                 "MasterAurelPactAntiMissileSystemID = 6\r\n"
                                 "\r\n"
                                 "ID,Name,...\r\n";

// The rest argument supplies the fields after the rating, whose number depends on the form: one
// for "Sensors" ("1.5"), two for "Ammo" ("200,1.5"). The tests' expected costs and battle rating
// are worked out from the 3000 and the 4.5 here.
std::string masterRow(int32_t id, const std::string& form, const std::string& rest) {
  return std::to_string(id) + ",Part" + std::to_string(id) + ",P" + std::to_string(id) + "," +
         form + ",2,7,1.5,3000,Yes,Yes,Yes,Yes,Yes,Yes,Yes,Yes,Yes,No,Both,No,21,22,4.5," + rest +
         "\r\n";
}

} // namespace

// Always appends, even when a block of that name exists already; use set() to change a line of an
// existing block.
OvtText& OvtText::block(const std::string& name, std::vector<std::string> lines) {
  blocks.emplace_back(name, std::move(lines));
  return *this;
}

// Removes the first match and returns at once, because erasing invalidates the iterators both
// loops run on. When nothing matches, the text stays as it was and no error is raised, so a
// mistyped key leaves the profile complete.
OvtText& OvtText::without(const std::string& name, const std::string& key) {
  for (auto it = blocks.begin(); it != blocks.end(); ++it) {
    if (it->first != name)
      continue;
    if (key.empty()) {
      blocks.erase(it);
      return *this;
    }
    auto& lines = it->second;
    for (auto line = lines.begin(); line != lines.end(); ++line) {
      if (keyOf(*line) == key) {
        lines.erase(line);
        return *this;
      }
    }
  }
  return *this;
}

// The old line is dropped and the new one goes to the end of the block, so a replaced key changes
// its position. The key serves just to find the old line; the new line has to carry its own tag
// and key.
OvtText& OvtText::set(const std::string& name, const std::string& key, const std::string& line) {
  without(name, key);
  for (auto& [blockName, lines] : blocks) {
    if (blockName == name) {
      lines.push_back(line);
      return *this;
    }
  }
  return block(name, {line});
}

std::string OvtText::text() const {
  std::string out = "VAReza\r\n";
  for (const auto& [name, lines] : blocks) {
    out += "[" + name + "]\r\n";
    for (const std::string& line : lines)
      out += line + "\r\n";
  }
  return out + "OVTend\r\n";
}

// One skill value fills all four skills, so a test steers the pilot's rank with a single number.
OvtText pilotProfile(const std::string& callsign, int32_t skill, int32_t wounds,
                     int32_t descIndex) {
  const std::string s = std::to_string(skill);
  OvtText text;
  text.block("General", {"st Name=\"" + callsign + " Name\"", "l NameIndex=2",
                         "st Callsign=\"" + callsign + "\"", "st Picture=\"pic\"",
                         "st pilotVideo=\"vid\"", "st pilotAudio=\"aud\"", "st Brain=\"brain\"",
                         "l paintScheme=1", "b Assigned=FALSE"});
  // A negative index leaves the key out altogether instead of writing -1.
  if (descIndex >= 0)
    text.set("General", "DescIndex", "l DescIndex=" + std::to_string(descIndex));
  text.block("PersonalityTraits",
             {"c Professionalism=50", "c Decorum=40", "c Aggressiveness=30", "c Courage=20"});
  text.block("Skills", {"c Piloting=" + s, "c Jumping=" + s, "c Sensors=" + s, "c Gunnery=" + s});
  text.block("Status", {"c Wounds=" + std::to_string(wounds)});
  return text;
}

OvtText vornProfile(float tonnage, int32_t descIndex, int32_t items) {
  // The order matters: the first eight locations also get a block with internal structure and
  // component slots, while the last three are rear sides that have armour points alone.
  static const char* const locations[11] = {
      "Head",    "CenterTorso", "LeftTorso",       "RightTorso",    "LeftArm",       "RightArm",
      "LeftLeg", "RightLeg",    "RearCenterTorso", "RearLeftTorso", "RearRightTorso"};
  // Slot counts for the first eight locations, by the same index: 6 for the head and each leg, 12
  // for the others.
  static const int32_t spaces[8] = {6, 12, 12, 12, 12, 12, 6, 6};
  OvtText text;
  text.block("Header", {"st FileType=\"VornProfile\""});
  text.block("General", {"f CurTonnage=" + std::to_string(tonnage), "st VornType=\"Model\"",
                         "l NameIndex=1", "l ResourcePoints=1000", "l ChassisBR=100"});
  if (descIndex >= 0)
    text.set("General", "DescIndex", "l DescIndex=" + std::to_string(descIndex));
  text.block("Engine", {"uc MaxRunSpeed=9"});
  text.block("Armor", {"f Tonnage=4.0"});
  std::vector<std::string> maxArmor, curArmor;
  for (const char* location : locations) {
    maxArmor.push_back(std::string("uc ") + location + "=10");
    curArmor.push_back(std::string("uc ") + location + "=2");
  }
  text.block("MaxArmorPoints", maxArmor).block("CurArmorPoints", curArmor);
  text.block("InventoryInfo",
             {"uc NumOther=" + std::to_string(items), "uc NumWeapons=0", "uc NumAmmo=0"});
  // Blocks run from Item:0 to Item:items-1 and so agree with the NumOther count written above.
  for (int32_t i = 0; i < items; ++i)
    text.block("Item:" + std::to_string(i), {"uc MasterID=1"});
  for (int32_t l = 0; l < 8; ++l) {
    std::vector<std::string> lines = {"uc CurInternalStructure=1"};
    for (int32_t k = 0; k < spaces[l]; ++k) {
      // The first item sits hit in the head's first slot.
      const bool hit = l == 0 && k == 0 && items > 0;
      // Each pair is an item index and a hit flag: "0,1" is item 0, hit, and "255,0" is a slot
      // without an item. Further items are listed but placed in no slot.
      lines.push_back("uc[2] Component:" + std::to_string(k) + "=" + (hit ? "0,1" : "255,0"));
    }
    text.block(locations[l], lines);
  }
  return text;
}

OvtText vehicleProfile(float tonnage, int32_t items) {
  OvtText text;
  text.block("Header", {"st FileType=\"GroundVehicleProfile\""});
  text.block("General",
             {"l NameIndex=2", "f CurTonnage=" + std::to_string(tonnage), "l ResourcePoints=500"});
  text.block("Engine", {"uc MaxMoveSpeed=12"});
  text.block("Armor", {"f Tonnage=2.0"});
  text.block("InventoryInfo",
             {"uc NumOther=" + std::to_string(items), "uc NumWeapons=0", "uc NumAmmo=0"});
  for (int32_t i = 0; i < items; ++i)
    text.block("Item:" + std::to_string(i), {"uc MasterID=2"});
  return text;
}

void LogisticsFixture::SetUp() {
  ASSERT_FALSE(folder.path.empty());
  for (int32_t i = 0; i < 5; ++i) {
    // The old value must be saved before the assignment below overwrites it. The folder names end
    // in "/", so the new settings keep a trailing separator.
    savedPaths[i] = *pathSettings[i];
    std::filesystem::create_directories(folder.path / pathFolders[i]);
    *pathSettings[i] = (folder.path / pathFolders[i]).string();
  }
  const std::string masters = std::string(masterHeader) + "0,undefined\r\n" +
                              masterRow(1, "Sensors", "1.5") + masterRow(2, "Sensors", "1.5") +
                              masterRow(3, "Sensors", "1.5") + masterRow(4, "Ammo", "200,1.5");
  const auto csv = folder.writeText("compbas.csv", masters);
  // The 5 matches the table's rows, ids 0 to 4, with row 0 as an undefined placeholder.
  ASSERT_EQ(initMasterComponentListEXCEL(csv.c_str(), 5, 1.0f, 400.0f), 0);
  // Descriptions for the description indexes the tests use (256 up and 320 up).
  OvtText descriptions;
  for (int32_t index : {256, 257, 300, 321, 322, 323, 324, 325})
    descriptions.block("Desc" + std::to_string(index),
                       {"st DescString=\"Text " + std::to_string(index) + "\""});
  folder.writeText("objects/desc.ovt", descriptions.text());
  clearLogisticsError();
  // The skip returns from here with heapMade still false. TearDown runs all the same and then
  // passes over the heap part but still restores the paths.
  if (!createLogisticsHeap(1u << 22) || logisticsHeap() == nullptr)
    GTEST_SKIP() << "no logistics heap in this build";
  heapMade = true;
  // The rank thresholds are the game system's; the tests use their usual values.
  std::memcpy(savedRankScale, WarriorRankScale, sizeof savedRankScale);
  // With these thresholds a pilot whose skills are all 40 has rank 0, all 70 rank 1 (60 to 75) and
  // all 99 rank 3 (85 to 999). The rank is also the index into pilotCost below.
  const float scale[4] = {60, 75, 85, 999};
  std::memcpy(WarriorRankScale, scale, sizeof scale);
  // Measured before the two lists below are created; TearDown compares after deleting them, so
  // both readings are taken with log empty.
  heapFreeAtStart = logisticsHeap()->totalCoreLeft();
  globalLogPtr = &log;
  log.pilotCost[0] = 100;
  log.pilotCost[1] = 200;
  log.pilotCost[2] = 300;
  log.pilotCost[3] = 400;
  log.roster = new LogWarriorList;
  log.assignedWarriors = new LogWarriorList;
}

void LogisticsFixture::TearDown() {
  if (heapMade) {
    delete log.roster;
    delete log.assignedWarriors;
    delete log.vornOffer;
    delete log.vehicleOffer;
    delete log.pilotOffer;
    delete log.purchaseInventory;
    logFree(log.campaignMovieName);
    logFree(log.operationMovieName);
    // log is a member and is destroyed after TearDown returns, when the heap is gone, so it must
    // not keep pointers into it.
    log.roster = log.assignedWarriors = nullptr;
    log.vornOffer = nullptr;
    log.vehicleOffer = nullptr;
    log.pilotOffer = nullptr;
    log.purchaseInventory = nullptr;
    log.campaignMovieName = log.operationMovieName = nullptr;
    // Everything the readers made went back to the heap.
    EXPECT_EQ(logisticsHeap()->totalCoreLeft(), heapFreeAtStart);
    // Has to follow the check above, which still reads the heap.
    destroyLogisticsHeap();
    // Restored inside this branch because savedRankScale is filled only once the heap exists;
    // before that it holds zeros.
    std::memcpy(WarriorRankScale, savedRankScale, sizeof savedRankScale);
  }
  globalLogPtr = nullptr;
  freeMasterComponentList();
  for (int32_t i = 0; i < 5; ++i)
    *pathSettings[i] = savedPaths[i];
}

// Takes the bare name and adds the extension: "p1" becomes warriors/p1.ovt.
void LogisticsFixture::writePilot(const std::string& name, const OvtText& profile) const {
  folder.writeText("warriors/" + name + ".ovt", profile.text());
}

void LogisticsFixture::writeProfile(const std::string& name, const OvtText& profile) const {
  folder.writeText("profiles/" + name + ".ovt", profile.text());
}

void LogisticsFixture::writeMissionFile(const std::string& name, const OvtText& text) const {
  folder.writeText("missions/" + name + ".ovt", text.text());
}

// Packet i holds packets[i]. The checks are EXPECT because ASSERT needs a function returning void.
// The file is closed before the path is returned, so a reader finds it complete.
std::string LogisticsFixture::writePackets(const std::string& name,
                                           const std::vector<OvtText>& packets) const {
  const std::string path = (folder.path / name).string();
  PacketFile file;
  EXPECT_EQ(file.create(path.c_str()), 0);
  EXPECT_EQ(file.reserve(static_cast<int32_t>(packets.size())), 0);
  for (size_t i = 0; i < packets.size(); ++i) {
    const std::string text = packets[i].text();
    file.writePacket(static_cast<int32_t>(i), reinterpret_cast<const uint8_t*>(text.data()),
                     static_cast<int32_t>(text.size()), packetRaw);
  }
  file.close();
  return path;
}

// Gives four labelled lines. A list that is null leaves its label alone on the line, and an empty
// variant slot prints as "-:0", so the slots keep their positions when two dumps are compared.
std::string LogisticsFixture::offerDump() const {
  std::ostringstream out;
  out << "vorns";
  if (log.vornOffer != nullptr) {
    for (const PurVorn* model = log.vornOffer->head; model != nullptr; model = model->next) {
      for (const PurVornData* variant : model->variants)
        out << ' ' << (variant != nullptr ? variant->profileName : "-") << ':'
            << (variant != nullptr ? variant->available : 0);
    }
  }
  out << "\nvehicles";
  if (log.vehicleOffer != nullptr) {
    for (const PurVehicle* v = log.vehicleOffer->head; v != nullptr; v = v->next)
      out << ' ' << v->data->profileName << ':' << v->data->available;
  }
  out << "\npilots";
  if (log.pilotOffer != nullptr) {
    for (const PurPilotData* p = log.pilotOffer->head; p != nullptr; p = p->next)
      out << ' ' << p->profileName << ':' << p->status;
  }
  out << "\ncomponents";
  if (log.purchaseInventory != nullptr) {
    for (const _LogInventoryItem* i = log.purchaseInventory->firstItem; i != nullptr; i = i->next)
      out << ' ' << static_cast<int32_t>(i->masterId) << ':' << i->count;
  }
  return out.str();
}

} // namespace offertest
