// Unit profiles: the three sample machines, and the profile's counts and indices that point
// past what they index.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VornFixture.h"
#include "core/VarEzaFile.h"
#include "units/VornRules.h"
#include "world/MasterComponent.h"

namespace unitstest {
namespace {

// A profile written from lists, for the cases the samples do not reach.
struct ProfileText {
  // The value is written as the Amount of an ammunition item; the other two lists do not use it.
  struct Item {
    int32_t masterId;
    int32_t location;
    int32_t value = 1;
  };
  // Others are numbered first, so these are items 0 to 4: three in location 0 and two in location
  // 1.
  std::vector<Item> others = {{1, 0}, {2, 0}, {8, 0}, {5, 1}, {9, 1}};
  std::vector<Item> weapons;
  std::vector<Item> ammo;
  std::string extraHead; // lines added to the head's block

  // Items are numbered in one run through others, weapons and ammo, and each number is noted under
  // its location; the location blocks written afterwards refer to those numbers. With the five
  // default others, the first weapon is item 5.
  std::string text() const {
    std::string t = "VAReza\r\n[Header]\r\nst FileType=\"VornProfile\"\r\n[General]\r\n"
                    "st Name=\"Test\"\r\nf CurTonnage=30\r\nl NameIndex=0\r\nl NameVariant=0\r\n"
                    "st icon=\"t\"\r\n[Engine]\r\nf Tonnage=6\r\nul Rating=150\r\n"
                    "uc MaxRunSpeed=9\r\n[Armor]\r\nuc Type=0\r\nf Tonnage=4\r\n";
    for (const char* block : {"[MaxArmorPoints]\r\n", "[CurArmorPoints]\r\n"}) {
      t += block;
      for (const char* name : vornLocationNames)
        t += std::string("uc ") + name + "=5\r\n";
    }
    t += "[InventoryInfo]\r\nuc NumOther=" + std::to_string(others.size()) +
         "\r\nuc NumWeapons=" + std::to_string(weapons.size()) +
         "\r\nuc NumAmmo=" + std::to_string(ammo.size()) + "\r\n";
    // An item's location indexes this list unchecked, so it must be from 0 to vornBodyLocations -
    // 1.
    std::vector<std::vector<int32_t>> placed(vornBodyLocations);
    int32_t index = 0;
    for (const Item& item : others) {
      t += "[Item:" + std::to_string(index) + "]\r\nuc MasterID=" + std::to_string(item.masterId) +
           "\r\n";
      placed[static_cast<size_t>(item.location)].push_back(index++);
    }
    for (const Item& item : weapons) {
      t += "[Item:" + std::to_string(index) + "]\r\nuc MasterID=" + std::to_string(item.masterId) +
           "\r\nuc FacesForward=1\r\n";
      placed[static_cast<size_t>(item.location)].push_back(index++);
    }
    for (const Item& item : ammo) {
      t += "[Item:" + std::to_string(index) + "]\r\nuc MasterID=" + std::to_string(item.masterId) +
           "\r\nl Amount=" + std::to_string(item.value) + "\r\n";
      placed[static_cast<size_t>(item.location)].push_back(index++);
    }
    for (int32_t location = 0; location < vornBodyLocations; ++location) {
      t += std::string("[") + vornLocationNames[location] +
           "]\r\nuc CASE=0\r\nuc CurInternalStructure=5\r\nuc HotSpotNumber=0\r\n";
      // Each item gets one Component line, numbered from 0 within its location: the default head
      // has Component:0 to Component:2, naming items 0, 1 and 2.
      int32_t space = 0;
      for (int32_t item : placed[static_cast<size_t>(location)])
        t += "uc[2] Component:" + std::to_string(space++) + "=" + std::to_string(item) + ",0,\r\n";
      // Location 0 is the head; the extra lines follow its components while its block is still the
      // open one.
      if (location == 0)
        t += extraHead;
    }
    return t + "OVTend\r\n";
  }
};

class BattleVornProfileTest : public VornTest {};

TEST_F(BattleVornProfileTest, SampleProfilesLoad) {
  BattleVorn* scout = bareMachine(sampleType(100));
  ASSERT_EQ(readProfile(scout, sampleProfile("skimmer.ovt")), 0);
  EXPECT_STREQ(scout->name, "Skimmer Scout");
  EXPECT_EQ(scout->numJumpJets, 2);
  EXPECT_EQ(scout->canJump(), 1);
  EXPECT_EQ(scout->weightClass, 1);
  EXPECT_EQ(scout->getVornClass(), 1);
  EXPECT_NE(scout->gyroscope, noItem);
  EXPECT_NE(scout->leftLegActuator, noItem);
  EXPECT_NE(scout->rightArmActuator, noItem);
  EXPECT_NE(scout->specialItems[specialCockpitItem], noItem);
  EXPECT_EQ(scout->chassisBR, 100);
  EXPECT_EQ(scout->pilotNumber, -1);
  EXPECT_EQ(scout->notMineYet, 1);
  EXPECT_GT(scout->getMaxCV(), 100);
  EXPECT_EQ(scout->getMaxCV(), scout->getCurCV());
  // The rack's bin holds a full load (Amount -1).
  const InventoryItem& bin = scout->inventory[scout->getNumInventory() - 1];
  EXPECT_EQ(bin.ammoAmount, masterComponent(bin.masterID)->specialWhole);
  EXPECT_EQ(bin.bodyLocation, vornLeftTorso);
  EXPECT_EQ(scout->bodyLocations[vornHead].totalSpacesUsed, 4); // cockpit 1, sensors 2, life 1
  EXPECT_EQ(scout->bodyLocations[vornCenterTorso].damageState, 0);

  BattleVorn* bastion = bareMachine(sampleType(101));
  ASSERT_EQ(readProfile(bastion, sampleProfile("bastion.ovt")), 0);
  EXPECT_EQ(bastion->weightClass, 3);
  EXPECT_EQ(bastion->numJumpJets, 0);
  EXPECT_EQ(bastion->canJump(), 0);
  EXPECT_EQ(bastion->bodyLocations[vornRightTorso].CASE, 1);
  // The inventory holds others, then weapons, then ammunition, so the items from this index on are
  // the ammunition.
  for (int32_t i = bastion->numOther + bastion->numWeapons; i < bastion->getNumInventory(); ++i)
    EXPECT_EQ(bastion->inventory[i].bodyLocation, vornRightTorso) << i;
  EXPECT_EQ(bastion->inventory[bastion->getNumInventory() - 1].ammoAmount, 60);

  // The same type as the bastion, so the anti-missile system found below comes from the profile
  // and not from the chassis.
  BattleVorn* warden = bareMachine(sampleType(101));
  ASSERT_EQ(readProfile(warden, sampleProfile("warden.ovt")), 0);
  EXPECT_EQ(warden->numAntiMissileSystems, 1);
  // antiMissileSystems holds inventory indices, not component ids, so the id is read through the
  // inventory.
  EXPECT_EQ(warden->inventory[warden->antiMissileSystems[0]].masterID,
            MasterKeshAntiMissileSystemID);
}

TEST_F(BattleVornProfileTest, DamageStateFollowsTheStructureLeft) {
  // Half of 15 is 7.5, and the cases stand on both sides of it: 8 points are still state 0, 7 are
  // state 1, and 0 points give state 2.
  struct Case {
    int32_t current;
    uint8_t expected;
  };
  // The heavy chassis's left torso holds 15 points.
  for (const Case c : {Case{15, 0}, Case{8, 0}, Case{7, 1}, Case{1, 1}, Case{0, 2}}) {
    BattleVorn* unit = bareMachine(sampleType(101));
    const std::string text = sampleProfile("bastion.ovt");
    const size_t block = text.find("[LeftTorso]");
    // The search starts at the left torso's block because another location may hold the same line
    // earlier in the text.
    const size_t key = text.find("uc CurInternalStructure=15", block);
    ASSERT_NE(key, std::string::npos);
    std::string changed = text;
    // 26 is the length of the text found, the key with its value 15, so the line end after it
    // stays.
    changed.replace(key, 26, "uc CurInternalStructure=" + std::to_string(c.current));
    ASSERT_EQ(readProfile(unit, changed), 0) << c.current;
    EXPECT_EQ(unit->bodyLocations[vornLeftTorso].damageState, c.expected) << c.current;
    EXPECT_FLOAT_EQ(unit->bodyLocations[vornLeftTorso].curInternalStructure, c.current);
  }
}

TEST_F(BattleVornProfileTest, IndicesPastWhatTheyIndexAreCodedErrors) {
  const std::string scout = sampleProfile("skimmer.ovt");
  struct Case {
    const char* what;
    std::string text;
    int32_t expected;
  };
  // Spaces count from 0, so Component:6 is the seventh; item 0, which it names, exists, and the
  // space number alone is wrong.
  ProfileText seventhInHead;
  seventhInHead.extraHead = "uc[2] Component:6=0,0,\r\n";
  // Here the space is allowed and the item is not: the profile has five items, and 200 lies far
  // past them.
  ProfileText pastInventory;
  pastInventory.extraHead = "uc[2] Component:5=200,0,\r\n";
  ProfileText manyWeapons;
  // Spread over locations 2 to 5, which leaves 9 at most in one of them, so it is the number of
  // weapons that is refused.
  for (int32_t i = 0; i < 33; ++i)
    manyWeapons.weapons.push_back({20, 2 + i % 4});
  ProfileText manyAntiMissile;
  for (int32_t i = 0; i < 17; ++i)
    manyAntiMissile.weapons.push_back({27, 2 + i % 4});
  // The highest count that still loads; with the 17 above it fixes the limit from both sides.
  ProfileText sixteenAntiMissile;
  for (int32_t i = 0; i < 16; ++i)
    sixteenAntiMissile.weapons.push_back({27, 2 + i % 4});
  // Hot spots count from 0, so the light chassis's 4 + 3 allow numbers 0 to 6: 6 loads and 7 is
  // refused. The cases built with replaced change one thing in a sample that otherwise loads, so
  // the result can be put down to that change.
  const Case cases[] = {
      {"wrong file type", replaced(scout, "\"VornProfile\"", "\"VornType\""), -1},
      {"missing required key", replaced(scout, "l NameVariant=0\r\n", ""), ovtNoKey},
      {"a seventh space in the head", seventhInHead.text(), vornBadProfileIndex},
      {"an inventory index past the inventory", pastInventory.text(), vornBadProfileIndex},
      {"33 weapons", manyWeapons.text(), vornTooManyWeapons},
      {"17 anti-missile systems", manyAntiMissile.text(), moverTooManyAntiMissileSystems},
      {"16 anti-missile systems", sixteenAntiMissile.text(), 0},
      // The light chassis has 4 weapon and 3 other hot spots.
      {"hot spot 7", replaced(scout, "uc HotSpotNumber=5", "uc HotSpotNumber=7"),
       vornBadHotSpotIndex},
      {"hot spot 6", replaced(scout, "uc HotSpotNumber=5", "uc HotSpotNumber=6"), 0},
  };
  for (const Case& c : cases) {
    BattleVorn* unit = bareMachine(sampleType(100));
    EXPECT_EQ(readProfile(unit, c.text), c.expected) << c.what;
    // The deleted unit is the last entry of machines; the entry has to go with it, or the table
    // would keep a pointer to freed memory.
    delete unit;
    machines[--numMachines] = nullptr;
  }
}

TEST_F(BattleVornProfileTest, ARecycleTimeOfZeroRefusesTheProfile) {
  // The light beam's recycle time, made 0 and then negative.
  for (float recycle : {0.0f, -1.0f}) {
    // This writes to the component list itself, not to a copy, and has to come before readProfile,
    // which refuses the profile because of it.
    MasterComponentList[20].special3 = recycle;
    BattleVorn* unit = bareMachine(sampleType(100));
    EXPECT_EQ(readProfile(unit, sampleProfile("skimmer.ovt")), moverBadRecycleTime) << recycle;
  }
}

TEST_F(BattleVornProfileTest, AmmunitionAmounts) {
  struct Case {
    int32_t amount;
    int32_t expected; // -1: the component's full load
  };
  // -1 asks for a full load, 0 and 7 are taken as written, and 40000 is held to 32767, the largest
  // signed 16-bit value.
  for (const Case c : {Case{-1, -1}, Case{0, 0}, Case{7, 7}, Case{40000, 32767}}) {
    ProfileText profile;
    profile.weapons = {{24, 2}};
    profile.ammo = {{32, 2, c.amount}};
    BattleVorn* unit = bareMachine(sampleType(100));
    ASSERT_EQ(readProfile(unit, profile.text()), 0) << c.amount;
    // Five others and one weapon come first, so the bin is item 6, the last of seven.
    const InventoryItem& bin = unit->inventory[unit->getNumInventory() - 1];
    const int32_t expected = c.expected == -1 ? masterComponent(32)->specialWhole : c.expected;
    EXPECT_EQ(bin.ammoAmount, expected) << c.amount;
    // The starting amount follows the same rule as the present one: for 40000 both are 32767, and
    // for -1 both are the full load.
    EXPECT_EQ(bin.startAmount, expected) << c.amount;
  }
}

} // namespace
} // namespace unitstest
