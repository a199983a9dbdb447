// Infantry unit profiles: the sample squads (the marines' "PEM00001" among them), the combat
// value and the profile's edge cases.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZozazudidFixture.h"
#include "core/VarEzaFile.h"
#include "units/BattleVornType.h"
#include "units/VornRules.h"
#include "world/MasterComponent.h"

namespace unitstest {
namespace {

// A profile written from lists, for the cases the samples do not reach.
struct SquadProfile {
  std::string name = "st Name=\"Test Squad\"\r\n";
  int32_t health = 10;
  int32_t speed = 4;
  double jumpRange = 30.0;
  std::vector<int32_t> others;
  std::vector<int32_t> weapons;
  std::vector<std::string> ammo; // each bin's "Amount" line

  std::string text() const {
    std::string t =
        "VAReza\r\n[Header]\r\nst FileType=\"ZozazudidProfile\"\r\n[General]\r\n" + name +
        "f CurTonnage=3\r\nl CurHealth=" + std::to_string(health) +
        "\r\nst icon=\"trooper\"\r\n[Engine]\r\nuc MaxMoveSpeed=" + std::to_string(speed) +
        "\r\nf JumpRange=" + std::to_string(jumpRange) +
        "\r\n[InventoryInfo]\r\nuc NumOther=" + std::to_string(others.size()) +
        "\r\nuc NumWeapons=" + std::to_string(weapons.size()) +
        "\r\nuc NumAmmo=" + std::to_string(ammo.size()) + "\r\n";
    int32_t index = 0;
    for (int32_t id : others)
      t += "[Item:" + std::to_string(index++) + "]\r\nuc MasterID=" + std::to_string(id) + "\r\n";
    for (int32_t id : weapons)
      t += "[Item:" + std::to_string(index++) + "]\r\nuc MasterID=" + std::to_string(id) +
           "\r\nuc FacesForward=1\r\n";
    for (const std::string& amount : ammo)
      t += "[Item:" + std::to_string(index++) + "]\r\nuc MasterID=30\r\n" + amount + "\r\n";
    return t + "OVTend\r\n";
  }
};

class ZozazudidProfileTest : public ZozazudidTest {};

TEST_F(ZozazudidProfileTest, SampleProfilesLoad) {
  Zozazudid* squad = bareSquad(squadType(sampleJumpSquadType));
  ASSERT_EQ(readProfile(squad, testsupport::readFile(samplePath("data/profiles/jumpsquad.ovt"))),
            0);
  EXPECT_STREQ(squad->getIfaceName(), "Jump Squad");
  EXPECT_STREQ(squad->icon, "trooper");
  EXPECT_FLOAT_EQ(squad->tonnage, 4.0f);
  EXPECT_EQ(squad->health, 12);
  EXPECT_FLOAT_EQ(squad->maxSpeed, 4.0f);
  EXPECT_FLOAT_EQ(squad->jumpRange, 60.0f);
  EXPECT_EQ(squad->canJump(), 1);
  EXPECT_EQ(squad->isMarine(), 0);
  EXPECT_EQ(squad->numOther, 1);
  EXPECT_EQ(squad->numWeapons, 2);
  EXPECT_EQ(squad->numAmmo, 1);
  // The sensor mast is the squad's sensors; the full bin of short rockets feeds the rack.
  EXPECT_EQ(squad->specialItems[1], 0);
  EXPECT_EQ(squad->inventory[3].ammoAmount, masterComponent(32)->specialWhole);
  EXPECT_EQ(squad->inventory[2].ammoTypeIndex, squad->inventory[3].ammoTypeIndex);
  EXPECT_NE(squad->inventory[2].ammoTypeIndex, -1);
  // Weapons 10 + 12 at 4 m/s over 18, health 12, the sensor mast's 30, move row 0: 46.
  EXPECT_EQ(squad->maximumCombatValue, 46);
  EXPECT_EQ(squad->currentCombatValue, 46);

  Zozazudid* marines = bareSquad(squadType(sampleMarineType));
  ASSERT_EQ(readProfile(marines, testsupport::readFile(samplePath("data/profiles/PEM00001.ovt"))),
            0);
  EXPECT_EQ(marines->isMarine(), 1);
  EXPECT_EQ(marines->jumpCapable, 0);
  EXPECT_EQ(marines->inventory[1].ammoAmount, 40);
  // Marines are worth the same whatever they carry.
  EXPECT_EQ(marines->maximumCombatValue, marineCombatValue);
  EXPECT_EQ(marines->currentCombatValue, marineCombatValue);
}

TEST_F(ZozazudidProfileTest, JumpRangeAndJumpAbilityAreSeparate) {
  // A squad of a jumping type with no jump range cannot jump and counts as a marine in play,
  // yet its combat value is its own; a profile's health is not held to the type's.
  SquadProfile profile;
  profile.jumpRange = 0.0;
  profile.health = 40;
  Zozazudid* squad = bareSquad(squadType(sampleJumpSquadType));
  ASSERT_EQ(readProfile(squad, profile.text()), 0);
  EXPECT_EQ(squad->canJump(), 0);
  EXPECT_EQ(squad->isMarine(), 1);
  EXPECT_EQ(squad->jumpCapable, 1);
  EXPECT_EQ(squad->health, 40);
  EXPECT_EQ(squad->maximumCombatValue, 12);
  EXPECT_EQ(squad->currentCombatValue, 40);
}

TEST_F(ZozazudidProfileTest, CombatValueCountsWorkingItemsAndTheMoveRow) {
  SquadProfile profile;
  profile.others = {2};       // 30
  profile.weapons = {20, 24}; // 10 + 12
  profile.ammo = {"l Amount=-1"};
  profile.health = 5;
  struct Case {
    const char* what;
    int32_t speed;
    int32_t disabledItem; // -1 none
    int32_t maximum, current;
  };
  const Case cases[] = {
      // Row 0 (up to 6): modifier 0.
      {"walking", 4, -1, 12 + 30 + 4, 5 + 30 + 4},
      {"a weapon out counts only in the maximum", 4, 1, 12 + 30 + 4, 5 + 30 + 2},
      {"the sensors out", 4, 0, 12 + 30 + 4, 5 + 4},
      // 18 m/s: row 2 (up to 18), modifier 2; weapons at full worth.
      {"running", 18, -1, 12 + 30 + 20 + 22, 5 + 30 + 20 + 22},
      // Past the last row's limit the last row counts.
      {"faster than the table", 255, -1, 12 + 30 + 40 + 311, 5 + 30 + 40 + 311},
  };
  for (const Case& c : cases) {
    profile.speed = c.speed;
    if (c.speed == 255) // a table whose last limit the speed passes
      TargetMoveModifierTable[4][0] = 100;
    Zozazudid* squad = bareSquad(squadType(sampleJumpSquadType));
    ASSERT_EQ(readProfile(squad, profile.text()), 0) << c.what;
    if (c.disabledItem >= 0)
      squad->inventory[c.disabledItem].disabled = 1;
    EXPECT_EQ(squad->calcCV(1), c.maximum) << c.what;
    EXPECT_EQ(squad->calcCV(0), c.current) << c.what;
  }
}

TEST_F(ZozazudidProfileTest, ProfileEdgeCases) {
  const SquadProfile good{.others = {2}, .weapons = {20}, .ammo = {"l Amount=12"}};
  struct Case {
    const char* what;
    std::string from, to;
    int32_t expected;
  };
  const Case cases[] = {
      {"as written", "", "", 0},
      {"wrong file type", "\"ZozazudidProfile\"", "\"VornProfile\"", -1},
      {"no health", "l CurHealth=10\r\n", "", ovtNoKey},
      {"no icon", "st icon=\"trooper\"\r\n", "", ovtNoKey},
      {"no speed", "uc MaxMoveSpeed=4\r\n", "", ovtNoKey},
      {"no jump range", "f JumpRange=", "f Jump=", ovtNoKey},
      {"no engine block", "[Engine]", "[Motor]", ovtNoBlock},
      {"a missing item block", "[Item:1]", "[Item:9]", ovtNoBlock},
      {"a weapon without its facing", "uc FacesForward=1\r\n", "", ovtNoKey},
      {"a weapon that is no weapon", "[Item:1]\r\nuc MasterID=20", "[Item:1]\r\nuc MasterID=2",
       moverBadInventoryItem},
      {"an undefined component", "[Item:0]\r\nuc MasterID=2", "[Item:0]\r\nuc MasterID=200",
       moverBadInventoryItem},
      {"a bin without its amount", "l Amount=12\r\n", "", ovtNoKey},
      {"an amount written as a byte", "l Amount=12", "uc Amount=12", 0},
      // The weapon-fire record names a weapon in five bits.
      {"more weapons than a fire record names", "uc NumWeapons=1", "uc NumWeapons=33",
       vornTooManyWeapons},
  };
  for (const Case& c : cases) {
    Zozazudid* squad = bareSquad(squadType(sampleJumpSquadType));
    const std::string text = c.from.empty() ? good.text() : replaced(good.text(), c.from, c.to);
    EXPECT_EQ(readProfile(squad, text), c.expected) << c.what;
    delete squad;
    squads[--numSquads] = nullptr;
  }

  // A profile without a name leaves the interface name empty.
  SquadProfile nameless;
  nameless.name.clear();
  Zozazudid* squad = bareSquad(squadType(sampleJumpSquadType));
  ASSERT_EQ(readProfile(squad, nameless.text()), 0);
  EXPECT_STREQ(squad->getIfaceName(), "");
}

TEST_F(ZozazudidProfileTest, AntiMissileSystemsAreListedUpToSixteen) {
  // Point screens (27) count as others and as weapons alike.
  struct Case {
    size_t asOthers, asWeapons;
    int32_t expected;
  };
  for (const Case c : {Case{1, 1, 0}, Case{8, 8, 0}, Case{9, 8, moverTooManyAntiMissileSystems},
                       Case{0, 17, moverTooManyAntiMissileSystems}}) {
    SquadProfile profile;
    profile.others.assign(c.asOthers, 27);
    profile.weapons.assign(c.asWeapons, 27);
    Zozazudid* squad = bareSquad(squadType(sampleJumpSquadType));
    EXPECT_EQ(readProfile(squad, profile.text()), c.expected) << c.asOthers << "+" << c.asWeapons;
    if (c.expected == 0) {
      EXPECT_EQ(squad->numAntiMissileSystems, static_cast<int8_t>(c.asOthers + c.asWeapons));
    }
    delete squad;
    squads[--numSquads] = nullptr;
  }
}

} // namespace
} // namespace unitstest
