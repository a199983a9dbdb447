/*
 * Checks how the mover rules are read from gamesys.ovt into global variables. A test takes the
 * sample file's text, changes one line or block header where needed, writes it to a temporary
 * folder, opens it and runs the loader. It then looks at the globals, at the returned code, or at
 * the failure raised when a required rule is absent. Because the rules are globals that outlive a
 * load, they must be reset wherever a value left by an earlier load could satisfy a check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

#include "core/VarEzaFile.h"
#include "support/FailureCapture.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"
#include "world/MoverRules.h"

namespace {

// An overlay cost line declaring and holding `count` values of 7, over as many lines as it takes.
std::string costLine(int32_t count) {
  // The count in brackets and the number of values always agree, so a short array is short by its
  // own declaration. Breaks come after the comma of each 60th value and never split one.
  std::string text = "l[" + std::to_string(count) + "] OverlayCellCosts=";
  for (int32_t i = 0; i < count; ++i)
    text += i % 60 == 59 ? "7,\r\n" : "7,";
  return text;
}

class MoverRulesTest : public ::testing::Test {
protected:
  void SetUp() override {
    sample = testsupport::readFile(testsupport::sampleDataFolder() / "data/missions/gamesys.ovt");
    // A fatal failure in SetUp keeps the test body from running, so no test edits an empty text.
    ASSERT_FALSE(sample.empty());
    resetMoverRules();
  }
  // Loads the sample rules with one edit: the line of `key` replaced (or removed with "").
  int32_t loadEdited(const std::string& key, const std::string& replacement) {
    // The edit is made on a copy, so each call starts from the whole sample and edits do not add
    // up.
    std::string text = sample;
    if (!key.empty()) {
      // Matches a line from its newline through type letters, an optional count, one space and the
      // key, up to the carriage return. The key must follow that space directly, so a longer name
      // ending in the same letters does not match. The key is used as a pattern, so special
      // characters in it would need escaping.
      const std::regex line("\\n[a-z]+(\\[[0-9]+\\])? " + key + "=[^\\r]*\\r");
      std::smatch found;
      EXPECT_TRUE(std::regex_search(text, found, line)) << key;
      // The match takes in the newline before the line and its carriage return, but not the
      // newline after. A replacement therefore puts both back, while a removal leaves just the
      // leading newline and so a blank line.
      text.replace(static_cast<size_t>(found.position(0)), static_cast<size_t>(found.length(0)),
                   "\n" + replacement + (replacement.empty() ? "" : "\r"));
    }
    const auto path = folder.writeText("gamesys.ovt", text);
    VarEzaFile file;
    EXPECT_EQ(file.open(path.c_str()), 0);
    return loadMoverGameSystem(&file);
  }
  std::string sample;
  testsupport::TempFolder folder{"ironvale-rules-"};
};

TEST_F(MoverRulesTest, TheSampleRulesLoad) {
  ASSERT_EQ(loadEdited("", ""), 0);
  EXPECT_EQ(SimpleMovePathRange, 12);
  // Overlay 74 starts at 666, which is 74 * 9, and nine more costs reach 675, the size of one
  // block. Five such blocks make the 3375 costs the loader asks for. The lines below add a block
  // offset, an overlay's start and a place within its nine costs: 2 * 675 + 3 + 1 is 1354 plus the
  // start of overlay 0.
  EXPECT_EQ(OverlayWeightIndex[74], 666);
  // Overlay 0 costs nothing; a road, rough ground, a bridge and a gate cost apart.
  EXPECT_EQ(OverlayWeightTable[2 * 675 + 1 * 3 + OverlayWeightIndex[0] + 1], 0);
  EXPECT_EQ(OverlayWeightTable[OverlayWeightIndex[5]], 1);
  EXPECT_EQ(OverlayWeightTable[4 * 675 + OverlayWeightIndex[15]], 8);
  EXPECT_EQ(OverlayWeightTable[OverlayWeightIndex[25]], 2);
  EXPECT_EQ(OverlayWeightTable[3 + OverlayWeightIndex[35] + 1], 3);
  EXPECT_FLOAT_EQ(BlockCaptureRange, 150.0f);
  EXPECT_FLOAT_EQ(RefitCostArray[2][1], 0.25f);
  EXPECT_FLOAT_EQ(FireArc[0], 45.0f);
  EXPECT_FLOAT_EQ(FireArc[1], 60.0f);
  EXPECT_FLOAT_EQ(FireArc[2], 180.0f);
  EXPECT_FLOAT_EQ(RankVersusChassisCombatModifier[0][4], -25.0f);
  EXPECT_FLOAT_EQ(SensorRangeModifier[3][1], -20.0f);
  EXPECT_FLOAT_EQ(SensorSizeModifier[2][0], 3.0f);
  EXPECT_EQ(SensorAutomaticSuccess, 1);
  EXPECT_FLOAT_EQ(SensorSkill, 1.0f);
}

TEST_F(MoverRulesTest, MissingKeysTakeTheirDefaultsOrStop) {
  // An empty replacement removes the line. Optional rules then take a default, and unsuitable
  // cluster sizes do too: 7 becomes 2 and 9 becomes 5. Required ones stop the load with a code, as
  // do required arrays that are too short: 3374 overlay costs are refused, while 3375 load and
  // fill index 3374.
  const struct {
    const char* key;
    std::string replacement;
    int32_t result;
    std::function<bool()> check;
  } cases[] = {
      {"MoveTimeOut", "", 0, [] { return MoveTimeOut == 30.0f; }},
      {"MoveYieldTime", "", 0, [] { return MoveYieldTime == 1.5f; }},
      {"GroupMoveTrailLength", "", 0,
       [] { return GroupMoveTrailLen[0] == 0 && GroupMoveTrailLen[1] == 1; }},
      {"DefaultAttackRadius", "", 0, [] { return DefaultAttackRadius == 275.0f; }},
      {"WeaponFireModifiers", "", 0,
       [] {
         // Losing this array does not stop the load: it gets its defaults and the rank table is
         // still filled. The next case gives two values, which also loads, but the 1 is not kept
         // and the first entry is 0.
         return WeaponFireModifiers[3] == -98.0f && RankVersusChassisCombatModifier[3][1] == 15.0f;
       }},
      {"WeaponFireModifiers", "f[2] WeaponFireModifiers=1,2,", 0,
       [] { return WeaponFireModifiers[0] == 0.0f; }},
      {"ClusterSizeSRM", "l ClusterSizeSRM=7", 0, [] { return ClusterSizeSRM == 2; }},
      {"ClusterSizeLRM", "l ClusterSizeLRM=9", 0, [] { return ClusterSizeLRM == 5; }},
      {"LongRangeMovementEnabled", "l[3] LongRangeMovementEnabled=1,2,0,", 0,
       [] {
         // Only a 1 switches an entry on, so the 2 is stored as 0. AutomaticSuccess treats a 2 the
         // same way. In the FireArc case after it, the third arc is stored halved, 30 becoming 15.
         return LongRangeMovementEnabled[0] == 1 && LongRangeMovementEnabled[1] == 0 &&
                LongRangeMovementEnabled[2] == 0;
       }},
      {"AutomaticSuccess", "c AutomaticSuccess=2", 0, [] { return SensorAutomaticSuccess == 0; }},
      {"FireArc", "f[3] FireArc=10,20,30,", 0, [] { return FireArc[2] == 15.0f; }},
      {"SimplePathTileRange", "", ovtNoKey, [] { return true; }},
      {"OverlayCellCosts", costLine(3374), ovtShortArray, [] { return true; }},
      {"OverlayCellCosts", costLine(3375), 0, [] { return OverlayWeightTable[3374] == 7; }},
      {"FireArc", "f[2] FireArc=10,20,", ovtShortArray, [] { return true; }},
      {"HitLevel", "", ovtNoKey, [] { return true; }},
      {"SensorMasterIDs", "", ovtNoKey, [] { return true; }},
      {"Sensor Contact Skill", "", ovtNoKey, [] { return true; }},
  };
  for (const auto& c : cases) {
    // Without the reset, a value from the case before could pass for a default.
    resetMoverRules();
    EXPECT_EQ(loadEdited(c.key, c.replacement), c.result) << c.key << " " << c.replacement;
    EXPECT_TRUE(c.check()) << c.key << " " << c.replacement;
  }
}

TEST_F(MoverRulesTest, RequiredRulesEndTheProgramWithTheirTexts) {
  const struct {
    const char* key;
    const char* text;
  } cases[] = {
      {"RefitBayAmmoCost", "Couldn't find RefitBayAmmoCost in Mover:General block in gamesys.ovt"},
      {"BlockCaptureRange", "Couldn't find BlockCaptureRange in Mover:General block"},
      {"SkillMax", "Couldn't find SkillMax variable in Warrior block"},
      {"JumpSkillMod", "Couldn't find JumpSkillMod variable"},
  };
  for (const auto& c : cases) {
    try {
      loadEdited(c.key, "");
      // Reached only if the load returns instead of raising a failure, whatever code it returned.
      ADD_FAILURE() << c.key << " loaded";
    } catch (const FailureRaised& raised) {
      // Looks for the text anywhere in the message, so anything around it may change without
      // breaking the test.
      EXPECT_NE(std::string(raised.what()).find(c.text), std::string::npos) << raised.what();
    }
  }
}

TEST_F(MoverRulesTest, MissingBlocksStopOrEndTheProgram) {
  const struct {
    const char* block;
    bool fatal;
  } cases[] = {{"Pathfinding", false},      {"OptimumRange", false}, {"Mover:General", true},
               {"Mover:FireWeapon", false}, {"Mover:Damage", false}, {"Components", false},
               {"Warrior", false},          {"Sensors", false},      {"Skills", true}};
  // The rules are not reset between blocks, since just the returned code or the exception is
  // checked and no rule's value is read.
  for (const auto& c : cases) {
    std::string text = sample;
    const std::string header = "[" + std::string(c.block) + "]";
    const size_t at = text.find(header);
    // Stops before the replace, which would throw on a position of npos.
    ASSERT_NE(at, std::string::npos) << c.block;
    // Renaming the header hides the block from a lookup by name while its lines stay in the file.
    // That is why the expected code is ovtNoBlock and not ovtNoKey.
    text.replace(at, header.size(), "[Renamed]");
    const auto path = folder.writeText("gamesys.ovt", text);
    VarEzaFile file;
    ASSERT_EQ(file.open(path.c_str()), 0);
    if (c.fatal)
      EXPECT_THROW(loadMoverGameSystem(&file), FailureRaised) << c.block;
    else
      EXPECT_EQ(loadMoverGameSystem(&file), ovtNoBlock) << c.block;
  }
}

} // namespace
