/*
 * Checks how the game system's rule blocks are read into a GameSystemRules and into the globals
 * that the world code uses. validGameSystem builds a complete set of blocks, a test changes or
 * erases entries, and the fixture's open writes the result to a temporary file for the two
 * readers. Tests of refused input go through failureOf, which runs both readers, the General one
 * first, and returns the text of the failure raised. Since the readers write to globals, the
 * fixture copies values before each test and puts them back afterwards.
 */
#include "mission/GameSystemFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/VarEzaFile.h"
#include "mission/OvtBlocks.h"
#include "support/FailureCapture.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"
#include "units/BattleVorn.h"
#include "world/Fire.h"
#include "world/Mines.h"
#include "world/SmokeManager.h"
#include "world/WorldState.h"

namespace {

// Builds a 256-entry table in which entry i is i / 4 in whole numbers, so it climbs from 0 to 63
// in steps of four entries. Entry 33, for example, is 8, which the General test looks up again.
std::string sightTable() {
  std::string line = "l[256] VisualRangeTable=";
  // A line break follows every 32nd entry, so the list runs over eight lines and the reader has to
  // carry on across them. Entry 255 also ends a group of 32 but gets only its comma, which keeps a
  // break from being added after the last value.
  for (int i = 0; i < 256; ++i)
    line += std::to_string(i / 4) + (i % 32 == 31 && i != 255 ? ",\r\n" : ",");
  return line;
}

// Holds just the required keys: removing any one of them is a failure in
// EachMissingRequirementEndsWithItsText. Optional keys are left out so that their defaults can be
// seen. It is returned by value, so a test may alter its copy freely.
OvtBlocks validGameSystem() {
  OvtBlocks ovt;
  ovt.add("General", {"f MaxVisualRange=900.0", "f FireVisualRange=300.0", "f MaxWeaponRange=600.0",
                      "f[3] WeaponRange=90.0,270.0,600.0", "f BaseSensorRange=500.0", sightTable(),
                      "uc AlwaysRevealed=1", "l BonusTonnageDivisor=5", "l BonusPointsPerTon=1000"})
      .add("Mine", {"f BaseDamage=20.0", "f SplashDamage=10.0", "f SplashRange=6.0",
                    "l Explosion=652", "f MineWaitTime=5.0"})
      .add("Smoke", {"l MaxSmokeSpheres=400", "l TotalSmokeShapeSize=65536"})
      .add("Fire", {"l MaxFiresBurning=12", "f MaxFireBurnTime=8.5"});
  return ovt;
}

// Keeps the rule globals of other tests as they were.
class GameSystemFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Filled by position, so this list must keep the order of the members of Saved. A further
    // global needs a member there, an entry here and a line in TearDown.
    saved = {MaxVisualRange,      MaxVisualRadius, FireVisualRange,
             DefaultAttackRange,  footPrints,      totalSmokeSpheres,
             totalSmokeShapeSize, maxFiresBurning, maxFireBurnTime};
    std::copy(WeaponRange, WeaponRange + 3, savedWeaponRange);
  }
  void TearDown() override {
    MaxVisualRange = saved.maxVisualRange;
    MaxVisualRadius = saved.maxVisualRadius;
    FireVisualRange = saved.fireVisualRange;
    DefaultAttackRange = saved.defaultAttackRange;
    footPrints = saved.footPrints;
    totalSmokeSpheres = saved.smokeSpheres;
    totalSmokeShapeSize = saved.smokeShapeSize;
    maxFiresBurning = saved.fires;
    maxFireBurnTime = saved.fireBurnTime;
    std::copy(savedWeaponRange, savedWeaponRange + 3, WeaponRange);
    // The mine values have no copy in saved, so they are dealt with by this call instead.
    resetMineRules();
  }

  // Returns the fixture's single file, so opening again changes what an earlier reference reads.
  // The text always goes to the same name in the temporary folder. The open is checked with EXPECT
  // because ASSERT can only be used in functions that return void.
  VarEzaFile& open(const OvtBlocks& ovt) {
    // A test may open twice, as the hazard test does, so the previous file is let go before its
    // text is written anew.
    file.close();
    const auto path = folder.writeText("gamesys.ovt", ovt.text());
    EXPECT_EQ(file.open(path.c_str()), 0);
    return file;
  }

  // Reads "General" and the hazard blocks as the start does; the failure line, or "" when
  // everything was read.
  std::string failureOf(const OvtBlocks& ovt, uint32_t* code = nullptr) {
    try {
      // Thrown away on return: callers of failureOf look only at the failure and the globals.
      GameSystemRules rules;
      VarEzaFile& opened = open(ovt);
      readGameSystemGeneral(opened, rules);
      readGameSystemHazards(opened);
    } catch (const FailureRaised& raised) {
      // Written only when a failure is raised; after a successful read the caller's value is
      // unchanged.
      if (code != nullptr)
        *code = raised.code;
      return raised.what();
    }
    return "";
  }

  // Builds the expected failure line: the code as eight hex digits, then " - " and the text. Code
  // 0 gives "00000000 - " in front.
  static std::string line(uint32_t code, const std::string& text) {
    // The prefix takes 8 digits, 3 characters and the terminator, 12 bytes in all, so 16 are
    // enough.
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%08X - ", code);
    return prefix + text;
  }

  struct Saved {
    float maxVisualRange, maxVisualRadius, fireVisualRange, defaultAttackRange;
    int32_t footPrints, smokeSpheres, smokeShapeSize, fires;
    float fireBurnTime;
  } saved{};
  float savedWeaponRange[3] = {};
  testsupport::TempFolder folder;
  VarEzaFile file;
};

TEST_F(GameSystemFileTest, GeneralSetsTheRulesAndTheirGlobals) {
  // Starts at the opposite of the default, so the 1 expected below can only come from the reader.
  footPrints = 0;
  GameSystemRules rules;
  ASSERT_TRUE(readGameSystemGeneral(open(validGameSystem()), rules));
  EXPECT_FLOAT_EQ(rules.maxVisualRange, 900.0f);
  EXPECT_FLOAT_EQ(rules.fireVisualRange, 300.0f);
  EXPECT_FLOAT_EQ(rules.maxWeaponRange, 600.0f);
  EXPECT_FLOAT_EQ(rules.baseSensorRange, 500.0f);
  EXPECT_EQ(rules.alwaysRevealed, 1);
  EXPECT_EQ(rules.godMode, 0);
  EXPECT_FLOAT_EQ(MaxVisualRange, 900.0f);
  // The radius is derived from the range: 900 * 1.4142 = 1272.78.
  EXPECT_FLOAT_EQ(MaxVisualRadius, 900.0f * 1.4142f);
  EXPECT_FLOAT_EQ(FireVisualRange, 300.0f);
  EXPECT_FLOAT_EQ(WeaponRange[1], 270.0f);
  // The blocks have no DefaultAttackRange, so this is the default. The same goes for godMode,
  // forceAlways, drawRevealedTacMap and footPrints.
  EXPECT_FLOAT_EQ(DefaultAttackRange, 75.0f);
  EXPECT_EQ(visualRangeTable[0], 0);
  EXPECT_EQ(visualRangeTable[33], 8);
  EXPECT_EQ(visualRangeTable[255], 63);
  EXPECT_EQ(forceAlways, 0);
  EXPECT_EQ(drawRevealedTacMap, 0);
  EXPECT_EQ(footPrints, 1);
  EXPECT_EQ(tonnageDivisor, 5);
  // Holds BonusPointsPerTon as read: 1000, not 1000 / 5.
  EXPECT_EQ(resourcesPerTonDivided, 1000);
}

TEST_F(GameSystemFileTest, OptionalGeneralKeysReplaceTheirDefaults) {
  // Each value set here differs from the default seen in the previous test, so a key that was
  // ignored would show up.
  OvtBlocks ovt = validGameSystem();
  ovt.set("General", "f DefaultAttackRange=120.0")
      .set("General", "uc GodMode=1")
      .set("General", "uc AlwaysDraw=1")
      .set("General", "uc RevealTacMap=1")
      .set("General", "uc FootPrints=0");
  GameSystemRules rules;
  ASSERT_TRUE(readGameSystemGeneral(open(ovt), rules));
  EXPECT_EQ(rules.godMode, 1);
  EXPECT_FLOAT_EQ(DefaultAttackRange, 120.0f);
  EXPECT_EQ(forceAlways, 1);
  EXPECT_EQ(drawRevealedTacMap, 1);
  EXPECT_EQ(footPrints, 0);
}

TEST_F(GameSystemFileTest, HazardBlocksSetTheMineSmokeAndFireLimits) {
  OvtBlocks ovt = validGameSystem();
  ASSERT_TRUE(readGameSystemHazards(open(ovt)));
  EXPECT_FLOAT_EQ(MineDamage, 20.0f);
  EXPECT_FLOAT_EQ(MineSplashRange, 6.0f);
  EXPECT_EQ(MineExplosion, 652);
  // Neither throttle key is in the blocks yet, so both stand at their default of 50. The second
  // read below supplies 20 and 30.
  EXPECT_EQ(MineLayThrottle, 50);
  EXPECT_EQ(MineSweepThrottle, 50);
  EXPECT_FLOAT_EQ(MineWaitTime, 5.0f);
  EXPECT_EQ(totalSmokeSpheres, 400);
  EXPECT_EQ(totalSmokeShapeSize, 65536);
  EXPECT_EQ(maxFiresBurning, 12);
  EXPECT_FLOAT_EQ(maxFireBurnTime, 8.5f);
  ovt.set("Mine", "l MineLayThrottle=20").set("Mine", "l MineSweepThrottle=30");
  ASSERT_TRUE(readGameSystemHazards(open(ovt)));
  EXPECT_EQ(MineLayThrottle, 20);
  EXPECT_EQ(MineSweepThrottle, 30);
}

TEST_F(GameSystemFileTest, EachMissingRequirementEndsWithItsText) {
  struct Case {
    const char* block;
    const char* key; // null: the whole block
    // Compared in full, so the spaces at both ends and the spelling "COuld" in the last rows are
    // part of what is expected.
    const char* text;
  };
  const Case cases[] = {
      {"General", nullptr, " Could not find General Block in GameSys "},
      {"General", "MaxVisualRange", " Could not find MaxVisualRange in GameSys "},
      {"General", "FireVisualRange", " Could not find FireVisualRange in GameSys "},
      {"General", "MaxWeaponRange", " Could not find MaxWeaponRange in GameSys "},
      {"General", "WeaponRange", " Could not find WeaponRange in GameSys "},
      {"General", "BaseSensorRange", " Could not find BaseSensorRange in GameSys "},
      {"General", "VisualRangeTable", " Could not find Visual Range Table "},
      {"General", "AlwaysRevealed", " Could not find AlwaysRevealed in GameSys "},
      {"General", "BonusTonnageDivisor", " No Tonnage divisor in GameSys "},
      {"General", "BonusPointsPerTon", " No Bonus points per Ton in GameSys "},
      {"Mine", nullptr, " Could not find Mine Block in GameSys "},
      {"Mine", "BaseDamage", " Could not find Damage variable in Mine Block in GameSys "},
      {"Mine", "SplashDamage", " Could not find Splash Damage variable in Mine Block in GameSys "},
      {"Mine", "SplashRange", " Could not find Splash Range variable in Mine Block in GameSys "},
      {"Mine", "Explosion", " Could not find Explosion variable in Mine Block in GameSys "},
      {"Mine", "MineWaitTime", " Could not find mine Wait time in Mine Block "},
      {"Smoke", nullptr, " Could not find Smoke Block in GameSys "},
      {"Smoke", "MaxSmokeSpheres", " Could not find total Smoke Count in GameSys "},
      {"Smoke", "TotalSmokeShapeSize", " Could not find total Smoke Shape Size in GameSys "},
      {"Fire", nullptr, " Could not find Fire Block in GameSys "},
      {"Fire", "MaxFiresBurning", " COuld not find max fires burning in gameSys "},
      {"Fire", "MaxFireBurnTime", " COuld not find max fire burn time in gameSys "},
  };
  for (const Case& c : cases) {
    // Fresh blocks for each row, so exactly one requirement is missing at a time.
    OvtBlocks ovt = validGameSystem();
    if (c.key == nullptr)
      ovt.eraseBlock(c.block);
    else
      ovt.eraseKey(c.block, c.key);
    // A missing block and a missing key raise different codes. The code is checked twice, in the
    // text's hex prefix and in the raised failure itself.
    const uint32_t expected = static_cast<uint32_t>(c.key == nullptr ? ovtNoBlock : ovtNoKey);
    uint32_t code = 0;
    EXPECT_EQ(failureOf(ovt, &code), line(expected, c.text))
        << c.block << " " << (c.key ? c.key : "");
    EXPECT_EQ(code, expected) << c.block << " " << (c.key ? c.key : "");
  }
}

// Numbers that are not finite fail with code 0 and a text naming key and block. Smoke and fire
// counts out of range fail with the code of the part that refuses the size and a text naming only
// the block.
TEST_F(GameSystemFileTest, ValuesTheRulesCannotUseAreRefused) {
  const struct {
    const char* block;
    const char* line;
    std::string failure;
  } cases[] = {
      {"General", "f MaxVisualRange=nan",
       line(0, " Not a finite number: MaxVisualRange [General]")},
      {"General", "f[3] WeaponRange=90.0,inf,600.0",
       line(0, " Not a finite number: WeaponRange [General]")},
      {"Mine", "f SplashRange=inf", line(0, " Not a finite number: SplashRange [Mine]")},
      {"Smoke", "l MaxSmokeSpheres=-1",
       line(static_cast<uint32_t>(smokeManagerBadSize), " Bad Smoke Block in GameSys ")},
      {"Fire", "l MaxFiresBurning=100000000",
       line(static_cast<uint32_t>(fireBadTableSize), " Bad Fire Block in GameSys ")},
  };
  for (const auto& c : cases) {
    OvtBlocks ovt = validGameSystem();
    ovt.set(c.block, c.line);
    EXPECT_EQ(failureOf(ovt), c.failure) << c.line;
  }
}

TEST_F(GameSystemFileTest, ARefusedGeneralBlockLeavesTheGlobalsAlone) {
  // Differs from the 900 in the blocks, so a global written before the refusal would be noticed.
  MaxVisualRange = 1.0f;
  OvtBlocks ovt = validGameSystem();
  // The block's last entry goes, while MaxVisualRange stays present and valid.
  ovt.eraseKey("General", "BonusPointsPerTon");
  EXPECT_NE(failureOf(ovt), "");
  EXPECT_FLOAT_EQ(MaxVisualRange, 1.0f);
}

TEST_F(GameSystemFileTest, TheSampleGameSystemReads) {
  const auto path = testsupport::sampleDataFolder() / "data/missions/gamesys.ovt";
  ASSERT_EQ(file.open(path.c_str()), 0);
  GameSystemRules rules;
  EXPECT_TRUE(readGameSystemGeneral(file, rules));
  EXPECT_TRUE(readGameSystemHazards(file));
  // Only the sign is checked, so the sample's values can be tuned without touching this test.
  EXPECT_GT(rules.maxWeaponRange, 0.0f);
  EXPECT_GT(tonnageDivisor, 0);
}

} // namespace
