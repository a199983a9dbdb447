/*
 * Builds the small world the unit tests run in and takes it down again. Profile collects named
 * blocks of lines and turns them into text, and vornProfile and vehicleProfile supply valid
 * starting points that tests then alter. SetUp creates the heap, the component rows, the object
 * package and the string table, and points the global paths at a temporary folder; TearDown undoes
 * the global state so that the next test starts clean. Component rows, paths, controller and heap
 * are globals, so tests using this fixture cannot share a process at the same time.
 */
#include "campaign/LogVornFixture.h"

#include <filesystem>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "campaign/LogWarrior.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "core/PacketFile.h"
#include "core/UserHeap.h"
#include "world/MasterComponent.h"

namespace unitfixture {

// Adds an empty block when the name is new, so asking for a block also creates it. The reference
// points into a vector, and adding another block can invalidate it.
std::vector<std::string>& Profile::block(const std::string& name) {
  for (auto& [blockName, lines] : blocks)
    if (blockName == name)
      return lines;
  blocks.push_back({name, {}});
  return blocks.back().second;
}

void Profile::set(const std::string& blockName, const std::string& line) {
  block(blockName).push_back(line);
}

void Profile::dropBlock(const std::string& name) {
  std::erase_if(blocks, [&](const auto& entry) { return entry.first == name; });
}

// Matches the text after the first space, up to and including the equals sign: for "uc NumAmmo=1"
// it compares "NumAmmo=". The equals sign keeps the key Name from also matching NameIndex. A block
// that does not exist is created empty by the lookup.
void Profile::dropKey(const std::string& blockName, const std::string& key) {
  std::erase_if(block(blockName), [&](const std::string& line) {
    const size_t space = line.find(' ');
    return space != std::string::npos && line.compare(space + 1, key.size() + 1, key + "=") == 0;
  });
}

// Blocks and lines come out in the order they were added, between the fixed first and last lines.
std::string Profile::text() const {
  std::string out = "VAReza\n";
  for (const auto& [name, lines] : blocks) {
    out += "[" + name + "]\n";
    for (const std::string& line : lines)
      out += line + "\n";
  }
  return out + "OVTend\n";
}

namespace {

// The position in this table is the location number, and slotCounts below must keep the same
// order.
const char* const bodyBlocks[8] = {"Head",    "CenterTorso", "LeftTorso", "RightTorso",
                                   "LeftArm", "RightArm",    "LeftLeg",   "RightLeg"};
// The eight body locations come first, followed by the three rear torso parts, which have armour
// but no block of their own.
const char* const armorKeys[11] = {
    "Head",    "CenterTorso", "LeftTorso",       "RightTorso",    "LeftArm",       "RightArm",
    "LeftLeg", "RightLeg",    "RearCenterTorso", "RearLeftTorso", "RearRightTorso"};
constexpr int32_t slotCounts[8] = {6, 12, 12, 12, 12, 12, 6, 6};

} // namespace

// Items are numbered in one run across the groups: others 0 to 4, weapons 5 and 6, ammunition 7.
// The counts 5, 2 and 1 in InventoryInfo must agree with that run, so adding an item means
// changing both.
Profile vornProfile() {
  Profile p;
  p.set("Header", "st FileType=\"VornProfile\"");
  auto& general = p.block("General");
  // Replaces all lines of the block at once, and the reference is not used after this, since the
  // next set adds a block.
  general = {"st Name=\"Test Unit\"", "f CurTonnage=55.0",    "c Status=0",
             "l NameIndex=4",         "l NameVariant=1",      "st icon=\"unit.tga\"",
             "ul Chassis=2",          "st VornType=\"Test\"", "l ChassisBR=200"};
  p.set("Engine", "f Tonnage=10.0");
  p.set("Engine", "ul Rating=275");
  p.set("Engine", "uc MaxRunSpeed=8");
  p.set("Armor", "uc Type=1");
  p.set("Armor", "f Tonnage=9.0");
  for (const char* key : armorKeys) {
    p.set("MaxArmorPoints", std::string("uc ") + key + "=20");
    p.set("CurArmorPoints", std::string("uc ") + key + "=20");
  }
  p.set("InventoryInfo", "uc NumOther=5");
  p.set("InventoryInfo", "uc NumWeapons=2");
  p.set("InventoryInfo", "uc NumAmmo=1");
  const uint8_t others[5] = {cockpitId, sensorsId, engineId, armActuatorId, armActuatorId};
  int32_t item = 0;
  for (uint8_t id : others)
    p.set("Item:" + std::to_string(item++), "uc MasterID=" + std::to_string(id));
  for (uint8_t id : {largeLaserId, smallLaserId}) {
    const std::string block = "Item:" + std::to_string(item++);
    p.set(block, "uc MasterID=" + std::to_string(id));
    p.set(block, "uc FacesForward=1");
  }
  p.set("Item:7", "uc MasterID=" + std::to_string(ammoId));
  p.set("Item:7", "l Amount=20");
  for (int32_t l = 0; l < 8; ++l) {
    p.set(bodyBlocks[l], "uc CASE=0");
    p.set(bodyBlocks[l], "uc CurInternalStructure=10");
    p.set(bodyBlocks[l], "uc HotSpotNumber=" + std::to_string(l));
    // Each slot is written as 255, the free marker, with a hit value of 0. The head and the legs
    // get 6 slots and the others 12.
    for (int32_t s = 0; s < slotCounts[l]; ++s)
      p.set(bodyBlocks[l], "uc[2] Component:" + std::to_string(s) + "=255,0,");
  }
  return p;
}

// The item numbers follow the order of the given ids, starting at 0, so a test can append its own
// item at others.size() if it also raises the matching count.
Profile vehicleProfile(float tons, std::vector<uint8_t> others) {
  Profile p;
  p.set("Header", "st FileType=\"GroundVehicleProfile\"");
  p.block("General") = {"l NameIndex=2",     "f CurTonnage=" + std::to_string(tons),
                        "c Status=0",        "ul Chassis=2",
                        "st Crew=\"crew1\"", "st icon=\"car.tga\""};
  p.set("Engine", "f Tonnage=3.0");
  p.set("Engine", "ul Rating=100");
  p.set("Engine", "uc MaxMoveSpeed=9");
  p.set("Armor", "uc Type=1");
  p.set("Armor", "f Tonnage=2.0");
  // Tests replace the NumAmmo line by its index in this block, so these three lines must keep
  // their order.
  p.set("InventoryInfo", "uc NumOther=" + std::to_string(others.size()));
  p.set("InventoryInfo", "uc NumWeapons=0");
  p.set("InventoryInfo", "uc NumAmmo=0");
  for (size_t i = 0; i < others.size(); ++i)
    p.set("Item:" + std::to_string(i), "uc MasterID=" + std::to_string(others[i]));
  for (const char* location : {"Front", "Left", "Right", "Rear", "Turret"}) {
    p.set(location, "uc CurInternalStructure=5");
    p.set(location, "uc MaxArmorPoints=8");
    p.set(location, "uc CurArmorPoints=7");
  }
  return p;
}

std::string objectPathForTests() { return objectPath; }

} // namespace unitfixture

using namespace unitfixture;

namespace {

// The id is both the row's index and its stored master id, so it must be below
// masterComponentRows. The row is returned so that weapon can add its extra figures.
MasterComponent& row(uint8_t id, int32_t form, int32_t cost, float tons, float rating) {
  MasterComponent& r = MasterComponentList[id];
  r.masterID = id;
  r.form = form;
  r.cost = cost;
  r.tonnage = tons;
  r.combatValue = rating;
  std::snprintf(r.name, sizeof r.name, "Component %d", id);
  return r;
}

void weapon(uint8_t id, int32_t form, int32_t cost, float tons, float rating, float damage,
            float recycle, float longRange) {
  MasterComponent& r = row(id, form, cost, tons, rating);
  r.special2 = damage;
  r.special3 = recycle;
  r.range[2] = longRange;
}

} // namespace

void LogUnitTest::SetUp() {
  // Saved ahead of every check that can leave SetUp early, because TearDown restores the hooks
  // even after a skip.
  hooks.save();
  ASSERT_FALSE(folder.path.empty());
  // 2u << 20 is 2,097,152 bytes. The result is kept in haveHeap, which tells TearDown whether
  // there is anything further to undo.
  haveHeap = createLogisticsHeap(2u << 20);
  if (!haveHeap)
    GTEST_SKIP() << "no logistics heap in this build";
  clearLogisticsError();
  // A list an earlier test loaded (the campaign files' fixture keeps the game's) goes first.
  freeMasterComponentList();
  // Allocated with new[] to match the delete[] in TearDown.
  MasterComponentList = new MasterComponent[masterComponentRows];
  NumMasterComponents = masterComponentRows;
  row(cockpitId, CockpitForm, 10, 3.0f, 1.0f);
  row(sensorsId, SensorsForm, 20, 1.0f, 2.0f);
  row(armActuatorId, ActuatorForm, 5, 0.0f, 0.0f);
  row(legActuatorId, ActuatorForm, 5, 0.0f, 0.0f);
  row(engineId, EngineForm, 40, 0.0f, 3.0f);
  row(jumpJetId, JumpJetForm, 15, 0.5f, 4.0f);
  row(gyroId, GyroscopeForm, 30, 3.0f, 1.0f);
  row(ammoId, AmmoForm, 7, 1.0f, 0.0f);
  weapon(largeLaserId, EnergyWeaponForm, 300, 5.0f, 40.0f, 8.0f, 4.0f, 240.0f);
  weapon(smallLaserId, EnergyWeaponForm, 100, 1.0f, 10.0f, 3.0f, 2.0f, 120.0f);
  weapon(missileId, MissileWeaponForm, 150, 2.0f, 20.0f, 6.0f, 3.0f, 360.0f);

  const auto objects = folder.path / "objects";
  const auto profiles = folder.path / "profiles";
  // The folders must exist before the description file and the package are written into them.
  std::filesystem::create_directories(objects);
  std::filesystem::create_directories(profiles);
  objectPath = objects.string() + "/";
  profilePath = profiles.string() + "/";
  folder.writeText("objects/desc.ovt", "VAReza\n[Desc7]\nst DescString=\"A sturdy unit\"\n"
                                       "[Desc101]\nst DescString=\"A large laser\"\nOVTend\n");
  PacketFile package;
  ASSERT_EQ(package.create((objects / "object2.pak").string().c_str()), 0);
  // Packets 0 to 3 are reserved, matching Packets=4 in the info text. Only 0 and 2 are filled, so
  // missingChassis, 3, names a packet without contents.
  ASSERT_EQ(package.reserve(4), 0);
  const std::string info = "VAReza\n[ObjectTypeInfo]\nl Packets=4\nOVTend\n";
  const std::string type = "VAReza\n[InternalStructure]\nuc Head=3\nuc CenterTorso=20\n"
                           "uc LeftTorso=14\nuc RightTorso=14\nuc LeftArm=10\nuc RightArm=10\n"
                           "uc LeftLeg=14\nuc RightLeg=14\nOVTend\n";
  ASSERT_GT(package.writePacket(0, reinterpret_cast<const uint8_t*>(info.data()),
                                static_cast<int32_t>(info.size()), packetRaw),
            0);
  // The packet number is the chassis number: both profile builders write Chassis=2, which leads to
  // this type.
  ASSERT_GT(package.writePacket(static_cast<int32_t>(vornChassis),
                                reinterpret_cast<const uint8_t*>(type.data()),
                                static_cast<int32_t>(type.size()), packetRaw),
            0);
  package.close();
  // Each line holds a number, a tab and the text for that number.
  const auto strings =
      folder.writeText("strings.txt", "79\tLight\n80\tMedium\n81\tHeavy\n82\tAssault\n"
                                      "85\tShort\n86\tVery Short\n100\tVery Lgt\n101\tModerate\n"
                                      "102\tVery Hvy\n108\tN/A\n307\tTest Unit Name\n");
  ASSERT_EQ(LoadStringTable(strings.string().c_str()), 0);
}

void LogUnitTest::TearDown() {
  hooks.restore();
  // Without a heap SetUp stopped before creating anything below, and the remaining globals are not
  // this fixture's to release.
  if (!haveHeap)
    return;
  if (globalLogPtr != nullptr) {
    // The pilots and their list go with the heap below.
    delete globalLogPtr;
    globalLogPtr = nullptr;
  }
  delete[] MasterComponentList;
  // Cleared along with the count, so the next SetUp, which first frees any list still present,
  // does not free this one twice.
  MasterComponentList = nullptr;
  NumMasterComponents = 0;
  UnloadStringTable();
  // Comes after the controller is deleted. Lists or units a test still holds in this heap must be
  // released before this point.
  destroyLogisticsHeap();
  clearLogisticsError();
}

// Writing the same name again replaces the earlier profile, which tests use to load several
// variants under one name.
void LogUnitTest::writeProfile(const std::string& name, const Profile& profile) {
  folder.writeText("profiles/" + name + ".ovt", profile.text());
}

// Creates the controller and its assigned list on first use, so a test that never calls this has
// neither. The returned pilot belongs to the list; tests may change it but must not delete it.
LogWarrior* LogUnitTest::assignPilot(int32_t rank, int8_t gunnery, float wounds) {
  if (globalLogPtr == nullptr)
    globalLogPtr = new Logistics;
  if (globalLogPtr->assignedWarriors == nullptr)
    globalLogPtr->assignedWarriors = new LogWarriorList;
  auto* pilot = new LogWarrior;
  pilot->rank = rank;
  pilot->skills[skillGunnery] = gunnery;
  pilot->wounds = wounds;
  LogWarriorList* list = globalLogPtr->assignedWarriors;
  // Appended, so the pilot's index is the list's count before it.
  LogWarrior** at = &list->head;
  // Stepping through the address of each link treats an empty list and the end of a longer one
  // alike: the new pilot is stored wherever the null link was found.
  while (*at != nullptr)
    at = &(*at)->next;
  *at = pilot;
  // The pilot is linked by hand, so the count has to be raised by hand too.
  ++list->count;
  return pilot;
}

uint32_t LogUnitTest::heapLeft() { return logisticsHeap()->totalCoreLeft(); }
