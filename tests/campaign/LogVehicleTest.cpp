/*
 * Exercises reading ground vehicles into a LogVehicleList, from profile files and from packets,
 * and the list's own operations. Each test builds a profile with the fixture, writes it to the
 * temporary folder, adds it by name and then checks the vehicle, the list or the error text.
 * Refusals are also measured against the free bytes of the logistics heap, so a failed read has to
 * give back what it allocated. The lists live inside the test bodies and are gone before the
 * fixture's teardown destroys the heap they use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "campaign/LogVehicle.h"
#include "campaign/LogVornFixture.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "core/PacketFile.h"

using namespace unitfixture;

namespace {

using LogVehicleTest = LogUnitTest;

// Follows the links from the head, so the result shows the list order and not just its contents.
std::vector<float> tonnages(const LogVehicleList& list) {
  std::vector<float> tons;
  for (const LogVehicle* v = list.head; v != nullptr; v = v->next)
    tons.push_back(v->curTonnage);
  return tons;
}

} // namespace

TEST_F(LogVehicleTest, ReadsTheProfileAndValuesItsComponents) {
  // Gyroscope 30 and cockpit 10 without "ResourcePoints": 100 + 30 + 10.
  Profile p = vehicleProfile(25, {gyroId, cockpitId});
  // Index 2 is the NumAmmo line, because vehicleProfile adds NumOther, NumWeapons and NumAmmo in
  // that order. The two components take Item:0 and Item:1, so the ammunition has to be Item:2.
  p.block("InventoryInfo")[2] = "uc NumAmmo=1";
  p.set("Item:2", "uc MasterID=" + std::to_string(ammoId));
  p.set("Item:2", "uc Amount=12");
  writeProfile("lh0", p);
  LogVehicleList list;
  LogVehicle* vehicle = nullptr;
  ASSERT_EQ(list.addVehicle("lh0", 0, 1, &vehicle), 0) << logisticsErrorText();
  EXPECT_EQ(vehicle->kind, logPartVehicle);
  EXPECT_STREQ(vehicle->profileFileName, "lh0");
  EXPECT_STREQ(vehicle->crewName, "crew1");
  EXPECT_EQ(vehicle->baseCost, 100);
  // The last 7 is the cost of the one ammunition row; its load of 12 does not multiply it.
  EXPECT_EQ(vehicle->value, 100 + 30 + 10 + 7);
  EXPECT_EQ(vehicle->maxMoveSpeed, 9);
  EXPECT_EQ(vehicle->curArmor[4], 7);
  // Ammunition keeps its load as the second amount.
  const _LogInventoryItem* ammo =
      vehicle->components->getItemInfo(vehicle->components->getIndexFromMasterID(ammoId));
  EXPECT_EQ(ammo->firstStat->secondAmount, 12);
  EXPECT_EQ(ammo->count, 1);
  // Damage does not lower a vehicle's value.
  vehicle->components->firstItem->firstStat->hitValue = 3;
  // Still 100 + 30 + 10 + 7, although the first component now carries a hit value of 3.
  EXPECT_EQ(vehicle->calcVehicleCost(), 147);
}

TEST_F(LogVehicleTest, SortedVehiclesGoByTonnage) {
  LogVehicleList sorted, unsorted;
  // The same file is rewritten on each pass, so both lists must read it before the next tonnage
  // replaces it.
  for (float tons : {25.0f, 20.0f, 30.0f, 20.0f}) {
    writeProfile("car", vehicleProfile(tons, {}));
    ASSERT_EQ(sorted.addVehicle("car", 0, 1), 0);
    ASSERT_EQ(unsorted.addVehicle("car", 0, 0), 0);
  }
  EXPECT_EQ(tonnages(sorted), (std::vector<float>{20, 20, 25, 30}));
  // With a last argument of 0 each vehicle goes in at the head: 25, then 20 25, then 30 20 25,
  // then 20 30 20 25.
  EXPECT_EQ(tonnages(unsorted), (std::vector<float>{20, 30, 20, 25}));
}

// Each case spoils one thing in an otherwise valid profile and names the exact error text
// expected, so a check that moves or changes its wording shows up here.
TEST_F(LogVehicleTest, RefusedProfilesSayWhyAndLeaveNothingBehind) {
  struct Case {
    const char* what;
    std::function<void(Profile&)> damage;
    const char* text;
  };
  // The helpers return closures that capture by value, since the parameters are gone by the time
  // the loop calls them.
  const auto drop = [](const char* block, const char* key) {
    return [=](Profile& p) { p.dropKey(block, key); };
  };
  const auto dropBlock = [](const char* block) { return [=](Profile& p) { p.dropBlock(block); }; };
  // Removes the old line first, because set only appends and the block would otherwise hold the
  // key twice. The new line ends up last in its block.
  const auto setLine = [](const char* block, const char* key, std::string line) {
    return [=](Profile& p) {
      p.dropKey(block, key);
      p.set(block, line);
    };
  };
  // The cases rely on the profile built in the loop below: Item:0 and Item:1 are others and Item:2
  // is ammunition. That is why NumOther=255 means 256 items: 255 others, no weapons and 1
  // ammunition.
  const Case cases[] = {
      {"no header", dropBlock("Header"), "Failed addVehicle - 1"},
      {"walking machine", setLine("Header", "FileType", "st FileType=\"VornProfile\""),
       "Failed addVehicle - 2"},
      {"no general", dropBlock("General"), "Failed addVehicle - 3"},
      {"no name index", drop("General", "NameIndex"),
       "Could not read NameIndex in vehicle profile"},
      {"name index 29", setLine("General", "NameIndex", "l NameIndex=29"),
       "Could not read NameIndex in vehicle profile (outside 0-28)"},
      {"no tonnage", drop("General", "CurTonnage"), "Failed addVehicle - 4"},
      {"no chassis", drop("General", "Chassis"), "Failed addVehicle - 6"},
      {"no crew", drop("General", "Crew"), " Could not read crew in vehicle profile"},
      {"crew of 9", setLine("General", "Crew", "st Crew=\"crewname9\""),
       " Could not read crew in vehicle profile (not a plain name of at most 8 characters)"},
      {"crew path", setLine("General", "Crew", "st Crew=\"../x\""),
       " Could not read crew in vehicle profile (not a plain name of at most 8 characters)"},
      {"no icon", drop("General", "icon"), "Failed addVehicle - 7"},
      {"no engine", dropBlock("Engine"), "Failed addVehicle - 9"},
      {"no move speed", drop("Engine", "MaxMoveSpeed"), "Failed addVehicle - 12"},
      {"no armour type", drop("Armor", "Type"), "Failed addVehicle - 14"},
      {"no inventory", dropBlock("InventoryInfo"), "Failed addVehicle - 16"},
      {"256 items", setLine("InventoryInfo", "NumOther", "uc NumOther=255"),
       "Failed addVehicle - 16 (more than 255 items)"},
      {"no other block", dropBlock("Item:1"), "Failed addVehicle - 19a"},
      {"other without id", drop("Item:0", "MasterID"), "Failed addVehicle - 19b"},
      {"unknown component", setLine("Item:0", "MasterID", "uc MasterID=254"),
       "Failed addVehicle - 19b (no such component)"},
      {"no turret", dropBlock("Turret"), "Failed addVehicle - 26"},
      {"no rear armour", drop("Rear", "CurArmorPoints"), "Failed addVehicle - 29"},
  };
  writeProfile("good", vehicleProfile(20, {gyroId}));
  LogVehicleList list;
  ASSERT_EQ(list.addVehicle("good", 0, 1), 0);
  // Taken after the good vehicle is in, so the comparison covers just what the refused reads leave
  // behind.
  const uint32_t before = heapLeft();
  for (const Case& c : cases) {
    Profile p = vehicleProfile(20, {gyroId, cockpitId});
    p.block("InventoryInfo")[2] = "uc NumAmmo=1";
    p.set("Item:2", "uc MasterID=" + std::to_string(ammoId));
    p.set("Item:2", "l Amount=5");
    c.damage(p);
    writeProfile("bad", p);
    // A non-null start value proves that a refusal writes null to the caller's pointer instead of
    // leaving it alone.
    LogVehicle* vehicle = reinterpret_cast<LogVehicle*>(1);
    EXPECT_EQ(list.addVehicle("bad", 0, 1, &vehicle), logisticsBadFile) << c.what;
    EXPECT_STREQ(logisticsErrorText(), c.text) << c.what;
    EXPECT_EQ(vehicle, nullptr) << c.what;
    EXPECT_EQ(list.getVehicleCount(), 1) << c.what;
    EXPECT_EQ(heapLeft(), before) << c.what;
  }
  // A parent path, a backslash, an empty name and a name of ten characters are refused with a
  // different code from a profile with bad contents.
  for (const char* name : {"../good", "a\\b", "", "tenletters"})
    EXPECT_EQ(list.addVehicle(name, 0, 1), logisticsNoFile) << name;
  EXPECT_EQ(list.getVehicleCount(), 1);
}

TEST_F(LogVehicleTest, ListOperationsKeepTheRestAndFreeWhatGoes) {
  // The inner scope ends the list's life before the final comparison, so the vehicle still in the
  // list has to be freed by its destructor.
  const uint32_t empty = heapLeft();
  {
    LogVehicleList list;
    for (float tons : {10.0f, 20.0f, 30.0f, 40.0f}) {
      writeProfile("car", vehicleProfile(tons, {gyroId}));
      ASSERT_EQ(list.addVehicle("car", 0, 1), 0);
    }
    LogVehicle* third = nullptr;
    ASSERT_EQ(list.getVehicleInfo(2, &third), 0);
    EXPECT_EQ(list.getVehicleIndex(third), 2);
    LogVehicle* out = reinterpret_cast<LogVehicle*>(1);
    // Four vehicles have the indexes 0 to 3, so 4 is the first one past the end; the failed lookup
    // also clears the output pointer.
    EXPECT_EQ(list.getVehicleInfo(4, &out), -1);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(list.removeVehicle(7), -1);
    EXPECT_EQ(list.removeVehicle(third), 0);
    // Once removed, the vehicle's address is no longer found, and both removal and lookup answer
    // -1.
    EXPECT_EQ(list.removeVehicle(third), -1);
    EXPECT_EQ(list.getVehicleIndex(third), -1);
    LogVehicle* first = nullptr;
    // Extraction unlinks the 10 ton vehicle without freeing it, and the caller becomes its owner.
    // With 30 already removed, 20 and 40 remain, so index 1 in the next removal is the 40.
    EXPECT_EQ(list.extractVehicle(0, &first), 0);
    EXPECT_EQ(tonnages(list), (std::vector<float>{20, 40}));
    EXPECT_EQ(list.removeVehicle(1), 0);
    EXPECT_EQ(tonnages(list), (std::vector<float>{20}));
    // The extracted vehicle is released and deleted by hand; otherwise the heap check after the
    // scope would find its bytes missing.
    first->release();
    delete first;
  }
  EXPECT_EQ(heapLeft(), empty);
}

TEST_F(LogVehicleTest, PacketsAddVehicles) {
  const std::string text = vehicleProfile(15, {cockpitId}).text();
  const std::string path = (folder.path / "save.cmp").string();
  {
    // The writer is closed before the same path is opened for reading.
    PacketFile writer;
    ASSERT_EQ(writer.create(path.c_str()), 0);
    // Two packets are reserved but just packet 0 is written, which leaves packet 1 present and
    // empty.
    ASSERT_EQ(writer.reserve(2), 0);
    ASSERT_GT(writer.writePacket(0, reinterpret_cast<const uint8_t*>(text.data()),
                                 static_cast<int32_t>(text.size()), packetRaw),
              0);
    writer.close();
  }
  PacketFile file;
  ASSERT_EQ(file.open(path.c_str()), 0);
  LogVehicleList list;
  EXPECT_EQ(list.addVehicle(&file, 0), 0) << logisticsErrorText();
  // Packet 2 lies past the reserved two and is reported as not found, while the empty packet 1 is
  // found but cannot be opened as a vehicle file. The two texts tell these cases apart.
  EXPECT_EQ(list.addVehicle(&file, 2), logisticsBadFile);
  EXPECT_STREQ(logisticsErrorText(), " Vehicle Packet Not Found ");
  EXPECT_EQ(list.addVehicle(&file, 1), logisticsBadFile);
  EXPECT_STREQ(logisticsErrorText(), " Vehicle file could not open ");
  EXPECT_EQ(list.getVehicleCount(), 1);
}

TEST_F(LogVehicleTest, AFullHeapRefusesTheVehicleAndKeepsNothing) {
  writeProfile("car", vehicleProfile(20, {gyroId, cockpitId, largeLaserId}));
  int32_t refused = 0;
  bool read = false;
  // A ballast block leaves a little more room each time: each read runs out at a later
  // allocation until one fits.
  for (uint32_t spare = 64; spare < 32 * 1024 && !read; spare += 64) {
    // The list is created before the ballast is sized, so its own memory does not eat into the
    // spare bytes.
    auto* list = new LogVehicleList;
    ASSERT_NE(list, nullptr);
    // The subtraction cannot wrap: the fixture creates a heap of 2 MB and spare stays below 32 KB.
    void* ballast = logMalloc(heapLeft() - spare);
    ASSERT_NE(ballast, nullptr);
    const uint32_t before = heapLeft();
    const int32_t result = list->addVehicle("car", 0, 1);
    if (result == 0) {
      read = true;
    } else {
      ++refused;
      EXPECT_EQ(result, logisticsNoMemory) << spare << ": " << logisticsErrorText();
      EXPECT_EQ(list->getVehicleCount(), 0);
      // A read that ran out halfway must return every block it had already taken.
      EXPECT_EQ(heapLeft(), before) << spare;
    }
    // List and ballast both go before the next pass, so each pass starts from the same heap and
    // differs just in spare.
    delete list;
    logFree(ballast);
  }
  // Both outcomes are required: without a success the range of spare was too small, and without a
  // refusal no failing allocation was tried.
  EXPECT_TRUE(read);
  EXPECT_GT(refused, 0);
}
