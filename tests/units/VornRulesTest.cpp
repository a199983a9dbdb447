// The walking machines' game-system rules: weight classes and the checks that keep the hit
// tables usable.

#include <gtest/gtest.h>

#include <string>

#include "core/VarEzaFile.h"
#include "support/TestFiles.h"
#include "units/VornRules.h"
#include "world/WorldState.h"

namespace {

// The table's twelve rows, one line each (a reader's line holds at most 254 characters).
std::string hitRows(const std::string& firstRow) {
  // The caller's first row carries its own trailing comma, and the last row below has none because
  // it ends the value. Twelve rows of eleven entries make the 132 that the key declares. A
  // replacement row must keep eleven entries, or each row after it shifts.
  return firstRow + "\n" +
         "30,0,0,0,0,0,0,0,20,25,25,\n20,15,25,0,0,0,0,0,15,25,0,\n20,15,0,25,0,0,0,0,15,0,25,\n"
         "0,20,20,20,20,20,0,0,0,0,0,\n0,0,0,0,20,20,0,0,20,20,20,\n0,0,25,0,50,0,0,0,0,25,0,\n"
         "0,0,0,25,0,50,0,0,0,0,25,\n0,10,0,0,0,0,45,45,0,0,0,\n0,0,0,0,0,0,45,45,10,0,0,\n"
         "0,0,0,0,0,0,100,0,0,0,0,\n0,0,0,0,0,0,0,100,0,0,0";
}

// Only the two tables that the refusal test spoils are parameters; their defaults load without
// error. In the transfer list the position is the location hit and the value is where its damage
// goes, so -1 in second place means location 1 passes nothing on.
std::string gameSystem(const std::string& firstHitRow = "30,20,25,25,0,0,0,0,0,0,0,",
                       const std::string& transfers = "1,-1,1,1,2,3,2,3") {
  std::string terrain;
  // The first zero goes without a comma, which gives exactly 64 values for the l[64] key.
  for (int32_t i = 0; i < 64; ++i)
    terrain += i == 0 ? "0" : ",0";
  return "VAReza\n"
         "[Vorn:Class]\nf MaxLightVorn=40.0\nf MaxHeavyVorn=80.0\n"
         "[Vorn:Movement]\nl JumpCost=4000\nf CrashYieldTime=3.0\n"
         "l[2] PilotCheckConditions=20,30\n"
         "l[64] PilotCheckTerrainEffect=" +
         terrain +
         "\n"
         "[Vorn:FireWeapon]\nl[9] AttackerMoveModifier=0,0,10,20,10,5,30,0,0\n"
         "c[132] HitLocationTable=" +
         hitRows(firstHitRow) +
         "\n"
         "l[10] TargetMoveModifierTable=6,0,12,1,18,2,27,3,999,4\n"
         "[Vorn:Damage]\nc[4] CriticalHitTable=50,80,95,100\n"
         "c[8] VornTransferHitTable=" +
         transfers +
         "\nl VornSalvageChance=75\n"
         "[Vorn:Collision]\nf collisionThreshold=1.5\nf objectThreshold=2.0\n"
         "f tonnageThreshold=10.0\nf treeDeflection=0.5\nf pivotAngle=5.0\n"
         "f pivotThrottle=0.0\n"
         "OVTend\n";
}

class VornRulesTest : public ::testing::Test {
protected:
  // The rules are globals, so a loaded file would otherwise carry over into the next test, such as
  // the one that starts from the built-in weight limits.
  void TearDown() override { resetVornGameSystem(); }

  int32_t load(const std::string& text) {
    const std::string path = folder.writeText("gamesys.ovt", text).string();
    VarEzaFile file;
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not compile
    // in a function returning int32_t.
    EXPECT_EQ(file.open(path.c_str()), 0);
    return loadVornGameSystem(&file);
  }

  testsupport::TempFolder folder{"ironvale-vornrules-"};
};

// A tonnage equal to a limit belongs to the heavier class, so the cases sit on the limits: 35 is
// class 2 under the built-in limits, and 75 is class 4.
TEST_F(VornRulesTest, WeightClassesFollowTheRulesTable) {
  struct Case {
    float tons;
    int32_t expected;
  };
  // Built-in limits 35 / 55 / 75.
  for (const Case c : {Case{30, 1}, Case{35, 2}, Case{55, 3}, Case{60, 3}, Case{75, 4}})
    EXPECT_EQ(vornClassForTonnage(c.tons), c.expected) << c.tons;
  // With the light limit at 40, 35 tons falls from class 2 to class 1; with the heavy limit at 80,
  // 79 tons is still class 3.
  ASSERT_EQ(load(gameSystem()), 0);
  // The file moves the light and heavy limits; the medium limit stays 55.
  for (const Case c : {Case{35, 1}, Case{40, 2}, Case{55, 3}, Case{79, 3}, Case{80, 4}})
    EXPECT_EQ(vornClassForTonnage(c.tons), c.expected) << c.tons;
}

TEST_F(VornRulesTest, LoadReadsEveryBlock) {
  ASSERT_EQ(load(gameSystem()), 0);
  EXPECT_EQ(DefaultVornJumpCost, 4000);
  EXPECT_FLOAT_EQ(DefaultVornCrashYieldTime, 3.0f);
  EXPECT_EQ(DefaultVornCrashAvoidSelf, 1); // missing optional key keeps the default
  EXPECT_EQ(VornPilotCheckConditions[1], 30);
  EXPECT_EQ(CriticalHitTable[0], 50);
  EXPECT_EQ(VornSalvageChance, 75);
  // The ten numbers in the file are read as five pairs, so [4][0] is the ninth number.
  EXPECT_EQ(TargetMoveModifierTable[4][0], 999);
  // The last row of the last group: row 2 x 4 + 3 = 11, entry 7, which is number 128 of the flat
  // list counted from zero.
  EXPECT_EQ(VornHitLocationTable[2][3][7], 100);
  EXPECT_FLOAT_EQ(vornCollisionThreshold, 1.5f);
  EXPECT_FLOAT_EQ(vornPivotAngle, 5.0f);
}

TEST_F(VornRulesTest, MissingBlocksAndKeysReturnTheReadersCode) {
  std::string text = gameSystem();
  // 13 is the length of the block header. The keys stay in the text but now stand under a name the
  // loader does not ask for.
  text.replace(text.find("[Vorn:Damage]"), 13, "[Vorn:Other]");
  EXPECT_EQ(load(text), ovtNoBlock);
  text = gameSystem();
  // 20 is the length of the whole line with its line break, so the block stays and only this key
  // goes.
  text.replace(text.find("f pivotThrottle=0.0\n"), 20, "");
  EXPECT_EQ(load(text), ovtNoKey);
}

TEST_F(VornRulesTest, UnusableTablesRefuseTheLoad) {
  struct Case {
    const char* what;
    std::string hitRow;
    std::string transfers;
  };
  // Each case spoils one table and leaves the other good, so the refusal can only come from the
  // named fault.
  const std::string goodRow = "30,20,25,25,0,0,0,0,0,0,0,";
  const std::string goodTransfers = "1,-1,1,1,2,3,2,3";
  // The negative row (30+20+25+35-10) and the row with 110 (110-10) both still sum to 100, so they
  // need a range check on single entries. Transfers run from -1 to 7. In the last case location 1
  // passes to 2 and 2 back to 1, which would never end.
  const Case cases[] = {
      {"row sums to 99", "30,20,25,24,0,0,0,0,0,0,0,", goodTransfers},
      {"row sums to 101", "30,20,25,26,0,0,0,0,0,0,0,", goodTransfers},
      {"negative entry", "30,20,25,35,-10,0,0,0,0,0,0,", goodTransfers},
      {"entry over 100", "110,-10,0,0,0,0,0,0,0,0,0,", goodTransfers},
      {"transfer to 8", goodRow, "1,-1,1,1,2,3,2,8"},
      {"transfer to -2", goodRow, "1,-2,1,1,2,3,2,3"},
      {"location passes to itself", goodRow, "1,-1,2,1,2,3,2,3"},
      {"two locations pass to each other", goodRow, "1,2,1,1,2,3,2,3"},
  };
  for (const Case& c : cases) {
    // Each round starts from the built-in tables, so the checks after the load show whether that
    // load alone changed them.
    resetVornGameSystem();
    EXPECT_EQ(load(gameSystem(c.hitRow, c.transfers)), vornBadGameSystemTable) << c.what;
    // The refused tables never replace the usable ones.
    EXPECT_EQ(VornHitLocationTable[0][0][0], 30) << c.what;
    // A table stored before it was checked would show here as -2 or 2 in the cases that alter this
    // entry.
    EXPECT_EQ(VornTransferHitTable[1], -1) << c.what;
  }
}

} // namespace
