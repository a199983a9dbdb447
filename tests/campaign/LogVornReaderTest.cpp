/*
 * Runs unit profiles through LogVornList::addVorn and compares the resulting LogVorn, or the
 * refusal, with worked-out values. Most tests start from the fixture's good profile, change some
 * lines, write it to disk and read it back, so a difference in the result comes from the changed
 * lines. Refusals are judged by return code, recorded error text, unchanged unit count and, for
 * damaged profiles and a full heap, unchanged free memory. Other tests read and replace units from
 * packets in a saved file, and check that class texts depend on the global language offset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "campaign/LogVorn.h"
#include "campaign/LogVornFixture.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"

using namespace unitfixture;

namespace {

using LogVornReaderTest = LogUnitTest;

// Collects keys from head to tail, so comparing the vector checks the link order as well as the
// values.
std::vector<int32_t> sortKeys(const LogVornList& list) {
  std::vector<int32_t> keys;
  for (const LogVorn* unit = list.head; unit != nullptr; unit = unit->next)
    keys.push_back(unit->sortKey);
  return keys;
}

// Replaces the block Item:item with a lone MasterID line and returns the same item number. That
// line is enough for an item counted under NumOther; a weapon also needs FacesForward and
// ammunition an Amount, as the refusal cases show.
int32_t itemNumberOf(Profile& p, int32_t item, int32_t masterId) {
  p.block("Item:" + std::to_string(item)) = {"uc MasterID=" + std::to_string(masterId)};
  return item;
}

} // namespace

TEST_F(LogVornReaderTest, ReadsTheWholeProfile) {
  writeProfile("lv4w", vornProfile());
  LogVornList list;
  LogVorn* unit = nullptr;
  // After the name come the required flag, sorted insertion, block creation and the place for the
  // new unit's address. The streamed error text tells which key stopped the reader if this fails.
  ASSERT_EQ(list.addVorn("lv4w", 0, 1, 0, &unit), 0) << logisticsErrorText();
  ASSERT_EQ(list.getVornCount(), 1);
  EXPECT_STREQ(unit->profileFileName, "lv4w");
  EXPECT_STREQ(unit->profileName, "Test Unit");
  EXPECT_STREQ(unit->iconName, "unit.tga");
  EXPECT_EQ(unit->sortKey, 2); // vornSort[4] x 3 + 2 for variant 1
  EXPECT_EQ(unit->baseCost, 100);
  // The base cost and every item's cost.
  EXPECT_EQ(unit->value, 100 + 10 + 20 + 40 + 5 + 5 + 300 + 100 + 7);
  // Engine, armour and a tenth of the unit, then every item's weight; sensors, weapons and
  // ammunition also count as weapon weight.
  EXPECT_FLOAT_EQ(unit->usedTonnage, 10.0f + 9.0f + 5.5f + 3 + 1 + 5 + 1 + 1);
  EXPECT_FLOAT_EQ(unit->weaponTonnage, 1 + 5 + 1 + 1);
  // Weight already spent on weapons counts as available to weapons: 35.5 tons are used, 8 of them
  // weapon weight, so 55 - 35.5 + 8 gives 27.5.
  EXPECT_FLOAT_EQ(unit->freeWeaponTonnage, 55.0f - unit->usedTonnage + unit->weaponTonnage);
  // The profile has eight items, but the two arm actuators share one inventory entry, which leaves
  // seven entries and a count of 2 for the actuator.
  EXPECT_EQ(unit->components->numItems, 7);
  EXPECT_EQ(unit->components->getItemCount(armActuatorId), 2);
  EXPECT_EQ(unit->internal[1][0], 20); // from the chassis packet
  EXPECT_EQ(unit->internal[1][1], 10);
  EXPECT_EQ(unit->hotSpot[7], 7);
  EXPECT_EQ(unit->battleRating, 200 + 1 + 2 + 3 + 40 + 10);
  EXPECT_EQ(unit->pilotIndex, -1);
  EXPECT_STREQ(unit->weightClass, "Medium");
  EXPECT_STREQ(unit->armorClass, "Moderate");
  EXPECT_STREQ(unit->internalClass, "Heavy"); // maxima sum 99
  EXPECT_STREQ(unit->jumpJetClass, "N/A");
}

TEST_F(LogVornReaderTest, GeneralKeysAndDefaults) {
  struct Case {
    std::vector<std::string> general;
    std::function<void(const LogVorn&)> check;
  };
  // Status 1 and 2 both come out as 0, while 3 is kept. The sort keys are a model rank times 3
  // plus a variant rank: name index 0 has rank 17, so variant 0 gives 51 and variant 2 gives 52,
  // and name index 17 has rank 9, which gives 27.
  const Case cases[] = {
      {{"c Status=2"}, [](const LogVorn& u) { EXPECT_EQ(u.status, 0); }},
      {{"c Status=1"}, [](const LogVorn& u) { EXPECT_EQ(u.status, 0); }},
      {{"c Status=3"}, [](const LogVorn& u) { EXPECT_EQ(u.status, 3); }},
      {{"l NameIndex=0", "l NameVariant=0"}, [](const LogVorn& u) { EXPECT_EQ(u.sortKey, 51); }},
      {{"l NameIndex=0", "l NameVariant=2"}, [](const LogVorn& u) { EXPECT_EQ(u.sortKey, 52); }},
      {{"l NameIndex=17", "l NameVariant=0"}, [](const LogVorn& u) { EXPECT_EQ(u.sortKey, 27); }},
      {{"l ResourcePoints=1000"}, [](const LogVorn& u) { EXPECT_EQ(u.baseCost, 1000); }},
      {{"b Deployed=1", "b Required=1", "b Assigned=1", "l Pilot=3"},
       [](const LogVorn& u) {
         EXPECT_EQ(u.deployed, 0); // cleared whatever the profile says
         EXPECT_EQ(u.required, 1);
         EXPECT_EQ(u.assigned, 1);
         EXPECT_EQ(u.pilotIndex, 3);
       }},
      {{"l DescIndex=7"},
       [](const LogVorn& u) {
         EXPECT_STREQ(u.description, "%fc4A sturdy unit");
         EXPECT_STREQ(u.displayName, "Test Unit Name");
       }},
      {{"f CurTonnage=85.0"}, [](const LogVorn& u) { EXPECT_STREQ(u.weightClass, "Assault"); }},
      {{"f CurTonnage=20.0"}, [](const LogVorn& u) { EXPECT_STREQ(u.weightClass, "Light"); }},
  };
  for (const Case& c : cases) {
    Profile p = vornProfile();
    for (const std::string& line : c.general) {
      // Cuts the key out between the type letter's space and the equals sign: in "c Status=2"
      // these are at 1 and 8, so six characters from position 2 give "Status". The old line is
      // dropped so that the new one is the only line for its key.
      p.dropKey("General", line.substr(line.find(' ') + 1, line.find('=') - line.find(' ') - 1));
      p.set("General", line);
    }
    writeProfile("unit", p);
    LogVornList list;
    LogVorn* unit = nullptr;
    ASSERT_EQ(list.addVorn("unit", 0, 1, 0, &unit), 0) << logisticsErrorText();
    c.check(*unit);
  }
}

// The second argument is a fallback for a profile without a Required key. GeneralKeysAndDefaults
// passes 0 there and still gets 1 when the profile says so, so the argument does not override the
// profile.
TEST_F(LogVornReaderTest, RequiredArgumentAppliesWhenTheProfileSetsNone) {
  writeProfile("unit", vornProfile());
  LogVornList list;
  LogVorn* unit = nullptr;
  ASSERT_EQ(list.addVorn("unit", 1, 1, 0, &unit), 0);
  EXPECT_EQ(unit->required, 1);
}

TEST_F(LogVornReaderTest, SlotDamageReachesOnlyDamageableComponents) {
  Profile p = vornProfile();
  // The torso's slot lines start at index 3 of the block. Each holds an item number and a damage
  // value, so "5,2," puts damage 2 on item 5.
  auto& leftTorso = p.block("LeftTorso");
  leftTorso[3] = "uc[2] Component:0=5,2,";   // the large laser (item 5)
  leftTorso[4] = "uc[2] Component:1=3,1,";   // an arm actuator: not damaged this way
  leftTorso[5] = "uc[2] Component:2=200,1,"; // no such stat
  // A slot past the head's six names no slot and is not read.
  p.set("Head", "uc[2] Component:6=6,3,");
  writeProfile("unit", p);
  LogVornList list;
  LogVorn* unit = nullptr;
  ASSERT_EQ(list.addVorn("unit", 0, 1, 0, &unit), 0) << logisticsErrorText();
  InventoryList& parts = *unit->components;
  EXPECT_EQ(parts.getItemStatIndex(5)->firstStat->hitValue, 2);
  // Item 3 was named by a torso slot and item 6 by the head's surplus slot; both must stay at 0.
  // The inner loop walks the whole chain because like components share an entry with one stat
  // each.
  for (int32_t statId : {3, 6})
    for (const _LogInventoryStat* s = parts.getItemStatIndex(statId)->firstStat; s != nullptr;
         s = s->next)
      EXPECT_EQ(s->hitValue, 0) << statId;
  // The full rating is 256; without the laser's 40 it is 216.
  EXPECT_EQ(unit->battleRating, 200 + 1 + 2 + 3 + 10); // the damaged laser adds nothing
}

TEST_F(LogVornReaderTest, JumpJetAndBulkClasses) {
  struct Case {
    int32_t jets;
    float armorTons;
    const char* jumpClass;
    const char* armorClass;
  };
  // The jet counts sit on both sides of the class limits: 2 is still Very Short and 3 is Short, 5
  // is still Short and 6 is Medium. For armour on this unit, 12.0 tons is still Moderate and 12.5
  // is already Heavy.
  const Case cases[] = {{1, 2.0f, "Very Short", "Very Lgt"},
                        {2, 7.0f, "Very Short", "Light"},
                        {3, 12.5f, "Short", "Heavy"},
                        {5, 17.5f, "Short", "Very Hvy"},
                        {6, 12.0f, "Medium", "Moderate"}};
  for (const Case& c : cases) {
    Profile p = vornProfile();
    p.block("Armor")[1] = "f Tonnage=" + std::to_string(c.armorTons);
    // The profile has five other items, numbered 0 to 4, so jets take the numbers from 5 up. With
    // three jets NumOther is 8 and the jets are items 5, 6 and 7.
    p.block("InventoryInfo")[0] = "uc NumOther=" + std::to_string(5 + c.jets);
    // The jets follow the other items, so every later item moves up.
    p.dropBlock("Item:5");
    p.dropBlock("Item:6");
    p.dropBlock("Item:7");
    // Items are numbered in one run of others, weapons and ammunition. With these counts left as
    // they were, the reader would look for weapon and ammunition blocks after the jets and refuse
    // the profile.
    p.block("InventoryInfo")[1] = "uc NumWeapons=0";
    p.block("InventoryInfo")[2] = "uc NumAmmo=0";
    for (int32_t j = 0; j < c.jets; ++j)
      itemNumberOf(p, 5 + j, jumpJetId);
    writeProfile("unit", p);
    LogVornList list;
    LogVorn* unit = nullptr;
    ASSERT_EQ(list.addVorn("unit", 0, 1, 0, &unit), 0) << logisticsErrorText();
    EXPECT_STREQ(unit->jumpJetClass, c.jumpClass) << c.jets;
    EXPECT_STREQ(unit->armorClass, c.armorClass) << c.armorTons;
  }
}

// Damages one thing at a time and expects the reader to stop there. The number in each text tells
// which step failed, so the texts are compared in full.
TEST_F(LogVornReaderTest, RefusedProfilesSayWhyAndLeaveNothingBehind) {
  struct Case {
    const char* what;
    std::function<void(Profile&)> damage;
    int32_t code;
    const char* text;
  };
  // The returned lambda captures by value because the parameters end with this call. What it
  // copies are pointers, which stay valid since the cases pass string literals.
  const auto drop = [](const char* block, const char* key) {
    return [=](Profile& p) { p.dropKey(block, key); };
  };
  const auto dropBlock = [](const char* block) { return [=](Profile& p) { p.dropBlock(block); }; };
  const auto setLine = [](const char* block, const char* key, const char* line) {
    return [=](Profile& p) {
      p.dropKey(block, key);
      p.set(block, line);
    };
  };
  // A missing key and a value out of range share a message, the latter with the range added. The
  // three chassis cases instead return logisticsBadPackage, as the profile is readable but the
  // package has no structure for it; 4000000000 does not fit a signed 32-bit index, so it must not
  // wrap to a negative one. The 256 items are 253 others plus two weapons and one ammunition
  // entry, one more than the limit of 255.
  const Case cases[] = {
      {"no header", dropBlock("Header"), logisticsBadFile,
       "(AddVorn) could not find Header in profile. 0"},
      {"no file type", drop("Header", "FileType"), logisticsBadFile,
       "(AddVorn) could not find key in profile 1"},
      {"wrong file type", setLine("Header", "FileType", "st FileType=\"PilotProfile\""),
       logisticsBadFile, "(AddVorn) could not find key in profile 2"},
      {"no general", dropBlock("General"), logisticsBadFile,
       "(AddVorn) could not find key in profile 3"},
      {"no tonnage", drop("General", "CurTonnage"), logisticsBadFile,
       "(AddVorn) could not find key in profile 4"},
      {"no status", drop("General", "Status"), logisticsBadFile,
       "(AddVorn) could not find key in profile 5"},
      {"no name index", drop("General", "NameIndex"), logisticsBadFile,
       "(AddVorn) could not find NameIndex"},
      {"name index 18", setLine("General", "NameIndex", "l NameIndex=18"), logisticsBadFile,
       "(AddVorn) could not find NameIndex (outside 0-17)"},
      {"name index -1", setLine("General", "NameIndex", "l NameIndex=-1"), logisticsBadFile,
       "(AddVorn) could not find NameIndex (outside 0-17)"},
      {"no variant", drop("General", "NameVariant"), logisticsBadFile,
       "(AddVorn) could not fine NameVariant"},
      {"variant 3", setLine("General", "NameVariant", "l NameVariant=3"), logisticsBadFile,
       "(AddVorn) could not fine NameVariant (outside 0-2)"},
      {"no icon", drop("General", "icon"), logisticsBadFile,
       "(AddVorn) could not find key in profile 6"},
      {"no chassis", drop("General", "Chassis"), logisticsBadFile,
       "(AddVorn) could not find key in profile 7"},
      {"chassis packet empty", setLine("General", "Chassis", "ul Chassis=3"), logisticsBadPackage,
       "(AddVorn) could not find key in profile 7 (no internal structure for the Chassis)"},
      {"chassis past the package", setLine("General", "Chassis", "ul Chassis=4000000000"),
       logisticsBadPackage,
       "(AddVorn) could not find key in profile 7 (no internal structure for the Chassis)"},
      {"chassis without structure", setLine("General", "Chassis", "ul Chassis=0"),
       logisticsBadPackage,
       "(AddVorn) could not find key in profile 7 (no internal structure for the Chassis)"},
      {"no unit type", drop("General", "VornType"), logisticsBadFile,
       "(AddVorn) could not find key in profile 9"},
      {"no engine", dropBlock("Engine"), logisticsBadFile,
       "(AddVorn) could not find key in profile 14"},
      {"no run speed", drop("Engine", "MaxRunSpeed"), logisticsBadFile,
       "(AddVorn) could not find key in profile 17"},
      {"no armour tonnage", drop("Armor", "Tonnage"), logisticsBadFile,
       "(AddVorn) could not find key in profile 20"},
      {"no rear right maximum", drop("MaxArmorPoints", "RearRightTorso"), logisticsBadFile,
       "(AddVorn) could not find key in profile 32"},
      {"no current head armour", drop("CurArmorPoints", "Head"), logisticsBadFile,
       "(AddVorn) could not find key in profile 34"},
      {"no ammo count", drop("InventoryInfo", "NumAmmo"), logisticsBadFile,
       "(AddVorn) could not find key in profile 48"},
      {"256 items", setLine("InventoryInfo", "NumOther", "uc NumOther=253"), logisticsBadFile,
       "(AddVorn) could not find key in profile 45 (more than 255 items)"},
      {"no first item", dropBlock("Item:0"), logisticsBadFile,
       "(AddVorn) could not find key in profile 49"},
      {"other without id", drop("Item:1", "MasterID"), logisticsBadFile,
       "(AddVorn) could not find key in profile 50"},
      {"unknown component", setLine("Item:2", "MasterID", "uc MasterID=200"), logisticsBadFile,
       "(AddVorn) could not find key in profile 50 (no such component)"},
      {"no weapon block", dropBlock("Item:6"), logisticsBadFile,
       "(AddVorn) could not find key in profile 51"},
      {"weapon without facing", drop("Item:5", "FacesForward"), logisticsBadFile,
       "(AddVorn) could not find key in profile 53"},
      {"no ammo block", dropBlock("Item:7"), logisticsBadFile,
       "(AddVorn) could not find key in profile 54"},
      {"ammo without amount", drop("Item:7", "Amount"), logisticsBadFile,
       "(AddVorn) could not find key in profile 56"},
      {"no left leg", dropBlock("LeftLeg"), logisticsBadFile,
       "(AddVorn) could not find key in profile 57"},
      {"no case", drop("Head", "CASE"), logisticsBadFile,
       "(AddVorn) could not find key in profile 58"},
      {"no hot spot", drop("RightArm", "HotSpotNumber"), logisticsBadFile,
       "(AddVorn) could not find key in profile 60"},
      {"head slot 5 missing", drop("Head", "Component:5"), logisticsBadFile,
       "(AddVorn) could not find key in profile 61"},
      {"desc index without text file",
       [](Profile& p) {
         p.set("General", "l DescIndex=7");
         // This deletes the text file for the rest of the test, so a case that needs it must come
         // earlier.
         std::filesystem::remove(std::filesystem::path(objectPathForTests()) / "desc.ovt");
       },
       logisticsNoFile, "Could not open description file"},
  };
  writeProfile("good", vornProfile());
  LogVornList list;
  // One good unit stays linked throughout, so a refused read that disturbed the list would show in
  // the count. The free memory is taken after it, which makes that figure the level every refusal
  // must return to.
  ASSERT_EQ(list.addVorn("good", 0, 1, 1), 0);
  const uint32_t before = heapLeft();
  for (const Case& c : cases) {
    Profile p = vornProfile();
    c.damage(p);
    writeProfile("bad", p);
    // Without this the code and text of the previous case could pass for the current one.
    clearLogisticsError();
    // A non-null start shows that a refusal sets the caller's pointer to null.
    LogVorn* unit = reinterpret_cast<LogVorn*>(1);
    EXPECT_EQ(list.addVorn("bad", 0, 1, 1, &unit), c.code) << c.what;
    EXPECT_EQ(logisticsErrorCode(), c.code) << c.what;
    EXPECT_STREQ(logisticsErrorText(), c.text) << c.what;
    EXPECT_EQ(unit, nullptr) << c.what;
    EXPECT_EQ(list.getVornCount(), 1) << c.what;
    EXPECT_EQ(heapLeft(), before) << c.what;
  }
}

TEST_F(LogVornReaderTest, ProfileNamesMustBePlainAndFindTheirFile) {
  writeProfile("good", vornProfile());
  LogVornList list;
  // The file "good" exists, so the names that lead to it by a path or drive are turned down for
  // their form. Empty names and names of ten characters get the same answer, since the name field
  // holds nine and a terminator.
  for (const char* name : {"../good", "sub/good", "c:good", "", "tenletters"}) {
    EXPECT_EQ(list.addVorn(name, 0, 1, 0), logisticsNoFile) << name;
    EXPECT_STREQ(logisticsErrorText(), "(addVorn) Could not open file (not a plain name)");
  }
  // Nine characters fill the name field and stay terminated.
  writeProfile("ninechars", vornProfile());
  LogVorn* unit = nullptr;
  ASSERT_EQ(list.addVorn("ninechars", 0, 1, 0, &unit), 0);
  EXPECT_STREQ(unit->profileFileName, "ninechars");
  // Unlinked again so that the count at the end is 0 if none of the refused names left a unit.
  list.removeVorn(unit);
  EXPECT_EQ(list.addVorn("absent", 0, 1, 0), logisticsNoFile);
  EXPECT_STREQ(logisticsErrorText(), "(addVorn) Could not open file absent");
  // With the package gone the profile itself still opens, so the read gets further and fails with
  // a different message than an absent profile does.
  std::filesystem::remove(std::filesystem::path(objectPathForTests()) / "object2.pak");
  EXPECT_EQ(list.addVorn("good", 0, 1, 0), logisticsNoFile);
  EXPECT_STREQ(logisticsErrorText(), "(AddVorn) could not open file 8");
  EXPECT_EQ(list.getVornCount(), 0);
}

TEST_F(LogVornReaderTest, SortedUnitsFollowTheirSortKeyAndOthersGoFirst) {
  // (name index, variant) -> keys 51, 2, 27, 0x3+1=1 ... added in this order.
  const std::pair<int32_t, int32_t> models[] = {{0, 0}, {4, 1}, {17, 0}, {4, 2}, {0, 0}};
  // The same five profiles go into both lists, in the order 51, 2, 27, 1, 51. Sorted insertion
  // arranges them by key, while the other list puts each new unit at the front and so ends in
  // reverse order of arrival.
  LogVornList sorted, unsorted;
  for (auto [index, variant] : models) {
    Profile p = vornProfile();
    p.dropKey("General", "NameIndex");
    p.dropKey("General", "NameVariant");
    p.set("General", "l NameIndex=" + std::to_string(index));
    p.set("General", "l NameVariant=" + std::to_string(variant));
    writeProfile("unit", p);
    // Both lists must read the file within the same pass, because the next pass overwrites it.
    ASSERT_EQ(sorted.addVorn("unit", 0, 1, 0), 0);
    ASSERT_EQ(unsorted.addVorn("unit", 0, 0, 0), 0);
  }
  EXPECT_EQ(sortKeys(sorted), (std::vector<int32_t>{1, 2, 27, 51, 51}));
  EXPECT_EQ(sortKeys(unsorted), (std::vector<int32_t>{51, 1, 27, 2, 51}));
}

// Covers the two packet calls: addVorn links the unit a packet describes, and replaceVorn swaps it
// for the linked unit with the same pilot index. Packets 0, 1 and 2 carry pilot 2, packet 3
// carries pilot 9, and packet 4 has a header with nothing in it.
TEST_F(LogVornReaderTest, PacketsAddAndReplaceUnits) {
  Profile first = vornProfile();
  first.set("General", "l Pilot=2");
  Profile second = vornProfile();
  second.set("General", "l Pilot=2");
  second.dropKey("General", "CurTonnage");
  second.set("General", "f CurTonnage=70.0");
  Profile broken = vornProfile();
  broken.set("General", "l Pilot=2");
  broken.dropBlock("Engine");
  Profile stranger = vornProfile();
  stranger.set("General", "l Pilot=9");
  const std::string texts[] = {first.text(), second.text(), broken.text(), stranger.text(),
                               "VAReza\n[Header]\nOVTend\n"};
  const std::string path = (folder.path / "save.cmp").string();
  {
    PacketFile writer;
    ASSERT_EQ(writer.create(path.c_str()), 0);
    // Six places are reserved but only 0 to 4 are written, so packet 5 exists and is empty. Packet
    // 9 lies past the end, and the two cases give different messages.
    ASSERT_EQ(writer.reserve(6), 0);
    for (int32_t i = 0; i < 5; ++i)
      ASSERT_GT(writer.writePacket(i, reinterpret_cast<const uint8_t*>(texts[i].data()),
                                   static_cast<int32_t>(texts[i].size()), packetRaw),
                0);
    writer.close();
  }
  PacketFile file;
  ASSERT_EQ(file.open(path.c_str()), 0);
  LogVornList list;
  LogVorn* unit = nullptr;
  ASSERT_EQ(list.addVorn(&file, 0, &unit), 0) << logisticsErrorText();
  EXPECT_EQ(unit->pilotIndex, 2);
  EXPECT_EQ(list.addVorn(&file, 9), logisticsBadFile);
  EXPECT_STREQ(logisticsErrorText(), "Campaign file cannot find packet for vorn. #1");
  EXPECT_EQ(list.addVorn(&file, 5), logisticsBadFile); // an empty packet
  EXPECT_STREQ(logisticsErrorText(), "Campaign file cannot find packet for vorn. #2");

  EXPECT_EQ(list.replaceVorn(&file, 3), 5); // nobody flies with pilot 9
  EXPECT_EQ(list.replaceVorn(&file, 4), logisticsBadFile);
  EXPECT_STREQ(logisticsErrorText(), " Bad Saved Vorn file ");
  // Packet 2 matches the linked unit's pilot but has no engine. The old unit may go only once its
  // replacement has been read in full, or this call would leave the pilot without a unit.
  EXPECT_EQ(list.replaceVorn(&file, 2), logisticsBadFile); // the old unit stays
  ASSERT_EQ(list.getVornCount(), 1);
  EXPECT_EQ(list.head, unit);
  EXPECT_EQ(list.replaceVorn(&file, 1), 0);
  ASSERT_EQ(list.getVornCount(), 1);
  // Goes through list.head because unit pointed at the replaced one. The 70 tons exist only in
  // packet 1.
  EXPECT_FLOAT_EQ(list.head->curTonnage, 70.0f);
}

TEST_F(LogVornReaderTest, AFullHeapRefusesTheUnitAndKeepsNothing) {
  Profile p = vornProfile();
  // The description index brings the loading of the description text into the sweep too.
  p.set("General", "l DescIndex=7");
  writeProfile("unit", p);
  int32_t refused = 0;
  bool read = false;
  // A ballast block leaves a little more room each time: each read runs out at a later
  // allocation until one fits.
  for (uint32_t spare = 64; spare < 32 * 1024 && !read; spare += 64) {
    // The list is made before the ballast and the free memory is read after both, so the
    // comparison below covers only what addVorn took.
    auto* list = new LogVornList;
    ASSERT_NE(list, nullptr);
    void* ballast = logMalloc(heapLeft() - spare);
    ASSERT_NE(ballast, nullptr);
    const uint32_t before = heapLeft();
    const int32_t result = list->addVorn("unit", 0, 1, 0);
    if (result == 0) {
      read = true;
    } else {
      ++refused;
      // Running out must be reported as such at whichever allocation it happens; another code
      // would mean that a failed allocation was mistaken for a bad or absent file.
      EXPECT_EQ(result, logisticsNoMemory) << spare << ": " << logisticsErrorText();
      EXPECT_EQ(list->getVornCount(), 0);
      EXPECT_EQ(heapLeft(), before) << spare;
    }
    delete list;
    logFree(ballast);
  }
  // The loop also ends when spare reaches 32 KB, so this tells a successful read from giving up.
  // The refusal count shows that the heap really was too small at least once.
  EXPECT_TRUE(read);
  EXPECT_GT(refused, 0);
}

// Class texts are looked up with languageOffset added, so 1000 leads to the entries from 1080 to
// 1108. The unit's name is found under 307 as it stands; there is no 1307 in the table.
TEST_F(LogVornReaderTest, ClassTextsFollowTheLanguageButNamesDoNot) {
  const auto strings = folder.writeText(
      "strings2.txt",
      "1080\tMittel\n1081\tSchwer\n1101\tMaessig\n1108\tKeine\n307\tTest Unit Name\n");
  ASSERT_EQ(LoadStringTable(strings.string().c_str()), 0);
  languageOffset = 1000;
  Profile p = vornProfile();
  p.set("General", "l DescIndex=7");
  writeProfile("unit", p);
  LogVornList list;
  LogVorn* unit = nullptr;
  const int32_t result = list.addVorn("unit", 0, 1, 0, &unit);
  // Reset before the first assertion, because a failing ASSERT leaves the function and would hand
  // the offset of 1000 to later tests.
  languageOffset = 0;
  ASSERT_EQ(result, 0) << logisticsErrorText();
  EXPECT_STREQ(unit->weightClass, "Mittel");
  EXPECT_STREQ(unit->armorClass, "Maessig");
  EXPECT_STREQ(unit->internalClass, "Schwer");
  EXPECT_STREQ(unit->jumpJetClass, "Keine");
  EXPECT_STREQ(unit->displayName, "Test Unit Name");
}
