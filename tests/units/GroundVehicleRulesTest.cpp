// The ground vehicles' game-system rules: the blocks each key must come from, the optional
// crash defaults, and the defaults a new type takes from them.

#include <gtest/gtest.h>

#include <string>

#include "VornFixture.h"
#include "core/VarEzaFile.h"
#include "support/TestFiles.h"
#include "units/GroundVehicleRules.h"
#include "units/GroundVehicleType.h"

namespace {

// Writes a game-system text to a temporary file, loads it through VarEzaFile, and checks both the
// returned code and the global values it fills. This text is the complete set; the error test
// renames or removes one piece of it at a time. The loaded values are globals that new vehicle
// types copy as their defaults, so they have to be reset between loads and between tests.
const std::string rules = "VAReza\n"
                          "[GroundVehicle:FireWeapon]\nl[4] AttackerMoveModifier=0,5,10,15\n"
                          "[GroundVehicle:Damage]\n"
                          "l[11] CriticalHitTable=50,5,5,5,5,5,5,5,5,5,5\n"
                          "[GroundVehicle:Collision]\nf collisionThreshold=1.5\n"
                          "f objectThreshold=6.0\nf tonnageThreshold=30.0\n"
                          "f treeDeflection=10.0\n"
                          "[GroundVehicle:Movement]\nl CrashAvoidSelf=0\nf CrashYieldTime=4.0\n"
                          "f SweeperSlowTime=2.5\nf WalkSpeed=3.0\nf HillSpeedFactor=0.75\n"
                          "OVTend\n";

class GroundVehicleRulesTest : public ::testing::Test {
protected:
  // Without this reset, the values loaded by one test would still be there when the next one
  // checks the built-in ones.
  void TearDown() override { resetGroundVehicleGameSystem(); }

  int32_t load(const std::string& text) {
    const std::string path = folder.writeText("gamesys.ovt", text).string();
    VarEzaFile file;
    EXPECT_EQ(file.open(path.c_str()), 0);
    return loadGroundVehicleGameSystem(&file);
  }

  testsupport::TempFolder folder{"ironvale-gvrules-"};
};

TEST_F(GroundVehicleRulesTest, BuiltInValuesThenTheFilesValues) {
  // The built-in values have to be checked before the load, which replaces them: entry 0 of the
  // table goes from 63 to 50.
  EXPECT_EQ(GroundVehicleCriticalHitTable[0], 63);
  EXPECT_EQ(GroundVehicleCriticalHitTable[9], 11);
  EXPECT_EQ(DefaultGroundVehicleCrashAvoidSelf, 1);
  EXPECT_FLOAT_EQ(DefaultGroundVehicleCrashYieldTime, 2.0f);

  ASSERT_EQ(load(rules), 0);
  // Index 3 is the last of the four modifiers 0, 5, 10, 15, so this also shows that the whole
  // array was read.
  EXPECT_EQ(GroundVehicleAttackerMoveModifier[3], 15);
  EXPECT_EQ(GroundVehicleCriticalHitTable[0], 50);
  EXPECT_FLOAT_EQ(gvObjectCollisionThreshold, 6.0f);
  EXPECT_FLOAT_EQ(gvTonnageCollisionThreshold, 30.0f);
  EXPECT_FLOAT_EQ(gvTreeDeflection, 10.0f);
  EXPECT_FLOAT_EQ(gvSweepTime, 2.5f);
  EXPECT_FLOAT_EQ(gvWalkSpeed, 3.0f);
  EXPECT_FLOAT_EQ(gvHillSpeedFactor, 0.75f);
  // Crash keys left out keep their built-in values.
  EXPECT_EQ(DefaultGroundVehicleCrashAvoidSelf, 0);
  // CrashAvoidPath is not in the text and stays 1, while the two crash keys that are there change
  // their values.
  EXPECT_EQ(DefaultGroundVehicleCrashAvoidPath, 1);
  EXPECT_FLOAT_EQ(DefaultGroundVehicleCrashYieldTime, 4.0f);

  // A type made afterwards starts from these defaults.
  GroundVehicleType type;
  EXPECT_EQ(type.crashAvoidSelf, 0);
  EXPECT_FLOAT_EQ(type.crashYieldTime, 4.0f);
}

TEST_F(GroundVehicleRulesTest, MissingBlocksAndRequiredKeysAreTheReadersErrors) {
  struct Case {
    const char* what;
    std::string from, to;
    int32_t expected;
  };
  // Renaming a heading leaves its keys in the text but no longer under the expected block, hence
  // ovtNoBlock. Renaming a key leaves its block in place, hence ovtNoKey. Removing both crash
  // lines is no error, since those keys have built-in values.
  const Case cases[] = {
      {"no fire block", "[GroundVehicle:FireWeapon]", "[Other]", ovtNoBlock},
      {"no damage block", "[GroundVehicle:Damage]", "[Other]", ovtNoBlock},
      {"no collision block", "[GroundVehicle:Collision]", "[Other]", ovtNoBlock},
      {"no movement block", "[GroundVehicle:Movement]", "[Other]", ovtNoBlock},
      {"no attacker modifiers", "AttackerMoveModifier", "Other", ovtNoKey},
      {"no critical table", "CriticalHitTable", "Other", ovtNoKey},
      {"no collision threshold", "collisionThreshold", "other", ovtNoKey},
      {"no tree deflection", "treeDeflection", "other", ovtNoKey},
      {"no sweeper time", "SweeperSlowTime", "Other", ovtNoKey},
      {"no walk speed", "WalkSpeed", "Other", ovtNoKey},
      {"no hill factor", "HillSpeedFactor", "Other", ovtNoKey},
      {"no crash keys at all", "l CrashAvoidSelf=0\nf CrashYieldTime=4.0\n", "", 0},
  };
  for (const Case& c : cases) {
    // Each case starts from the built-in values, not from what the previous load left behind.
    resetGroundVehicleGameSystem();
    EXPECT_EQ(load(unitstest::replaced(rules, c.from, c.to)), c.expected) << c.what;
  }
}

} // namespace
