// The infantry's rules and type: the sample types, the type file's edge cases and the rules'
// required blocks and keys.

#include <gtest/gtest.h>

#include <string>

#include "ZozazudidFixture.h"
#include "core/File.h"
#include "core/VarEzaFile.h"
#include "units/VornRules.h"
#include "units/ZozazudidDynamics.h"
#include "units/ZozazudidRules.h"
#include "world/MoverPaths.h"

namespace unitstest {
namespace {

// These tests read infantry types and infantry rules and check both the values and the refusal
// codes. The sample types come through the fixture's squadType; edited or cut texts go through
// readType, which writes the text to a file, reads it into a new type and returns the init's code.
// The type stays in the member afterwards, so a test can look at its fields. The rules live in
// globals, so their test resets them at its start and at its end.
class ZozazudidTypeTest : public ZozazudidTest {
protected:
  // Reads a type text into a fresh type: the init's result.
  int32_t readType(const std::string& text) {
    // Frees the type of the previous call, so a loop over many texts holds one type at a time. On
    // the first call the pointer is null and the delete does nothing.
    delete type;
    const std::string path = folder.writeText("type.ovt", text).string();
    File file;
    // A fatal ASSERT cannot stand here, because googletest allows it only in functions that return
    // void.
    EXPECT_EQ(file.open(path.c_str()), 0);
    type = new ZozazudidType;
    EXPECT_NE(type, nullptr);
    return type->init(&file, static_cast<uint32_t>(text.size()));
  }
  void TearDown() override {
    // readType frees only the type before the one it makes, so the last one is left for this
    // delete.
    delete type;
    ZozazudidTest::TearDown();
  }

  ZozazudidType* type = nullptr;
};

TEST_F(ZozazudidTypeTest, SampleTypesLoadThroughTheObjectSystem) {
  ZozazudidType* squad = squadType(sampleJumpSquadType);
  ZozazudidType* marines = squadType(sampleMarineType);
  ASSERT_NE(squad, nullptr);
  ASSERT_NE(marines, nullptr);
  struct Expected {
    ZozazudidType* type;
    uint32_t id;
    const char* name;
    int32_t alignment;
    int32_t maxHealth;
    int32_t canJump;
    float maxVelocity;
  };
  // The jump squad has no "CanJump" key; the marines say FALSE and are of the second side.
  for (const Expected& e : {Expected{squad, 120, "Jump Squad", 1, 12, 1, 3.5f},
                            Expected{marines, 653, "Marines", -1, 11, 0, 2.5f}}) {
    EXPECT_EQ(e.type->id, e.id);
    EXPECT_STREQ(e.type->name, e.name);
    // The side byte in the file is not the alignment: the jump squad's text says 0 and its
    // alignment is 1.
    EXPECT_EQ(e.type->alignment, e.alignment) << e.name;
    EXPECT_EQ(e.type->Alignment, e.alignment) << e.name;
    EXPECT_EQ(e.type->maxHealth, e.maxHealth) << e.name;
    EXPECT_EQ(e.type->canJump, e.canJump) << e.name;
    ASSERT_NE(e.type->dynamicsType, nullptr);
    EXPECT_EQ(e.type->dynamicsType->getDynamicsTypeClass(), 3);
    EXPECT_EQ(e.type->dynamicsType->maxZozazudidYawRate, 180);
    EXPECT_FLOAT_EQ(e.type->dynamicsType->maxAccel, 2.0f);
    EXPECT_FLOAT_EQ(e.type->dynamicsType->maxVelocity, e.maxVelocity);
    // The infantry sprite tree.
    EXPECT_EQ(static_cast<uint32_t>(e.type->Appearance) >> 24, 8u);
  }
}

// Each row changes one place in a text that otherwise reads with 0, so the code belongs to that
// change alone. Renaming a header hides the whole block and gives ovtNoBlock; taking a line out of
// a block that is still there gives ovtNoKey.
TEST_F(ZozazudidTypeTest, TypeFileEdgeCases) {
  const std::string text = typeText(sampleJumpSquadType);
  struct Case {
    const char* what;
    std::string from, to;
    int32_t expected;
  };
  const Case cases[] = {
      {"as written", "", "", 0},
      {"wrong file type", "\"ZozazudidType\"", "\"VornType\"", -1},
      {"side 2", "uc Type=0", "uc Type=2", zozazudidBadSide},
      {"side 255 in the file", "uc Type=0", "uc Type=255", zozazudidBadSide},
      {"walking machine dynamics", "[Dynamics]\r\nul Type=3", "[Dynamics]\r\nul Type=1",
       zozazudidBadDynamicsType},
      {"no id", "ul ID=120\r\n", "", ovtNoKey},
      {"no side", "uc Type=0\r\n", "", ovtNoKey},
      {"no health", "uc MaxHealth=12\r\n", "", ovtNoKey},
      {"no dynamics block", "[Dynamics]", "[Dynamic]", ovtNoBlock},
      {"no dynamics limits", "[ZozazudidDynamics]", "[VornDynamics]", ovtNoBlock},
      {"no yaw rate", "l maxZozazudidYawRate=180\r\n", "", ovtNoKey},
      {"no top speed", "f maxVelocity=3.5\r\n", "", ovtNoKey},
      {"no common block", "[ObjectType]", "[Object]", ovtNoBlock},
  };
  // The "as written" row has nothing to search for, so its text goes in without passing through
  // replaced.
  for (const Case& c : cases)
    EXPECT_EQ(readType(c.from.empty() ? text : replaced(text, c.from, c.to)), c.expected) << c.what;

  // Left to the file: the jump flag, and a type without a name has an empty one.
  ASSERT_EQ(readType(replaced(replaced(text, "st Name=\"Jump Squad\"\r\n", ""), "uc Type=0",
                              "uc Type=0\r\nb CanJump=FALSE")),
            0);
  // The key in the file wins over the 1 that this same type has when "CanJump" is absent.
  EXPECT_EQ(type->canJump, 0);
  EXPECT_STREQ(type->name, "");
}

TEST_F(ZozazudidTypeTest, EveryCutOfTheTypeTextIsACodedRefusal) {
  // A packet cut short anywhere (the package's own bytes, not just whole lines) is refused
  // with a code, and nothing is left half-made.
  const std::string text = typeText(sampleMarineType);
  // Steps of 7 bytes make the cuts fall inside headers, keys and values, beginning with the empty
  // text. The bound adds 20 to the length rather than subtracting it from the size, which would
  // wrap round for a text under 20 bytes.
  for (size_t length = 0; length + 20 < text.size(); length += 7)
    EXPECT_NE(readType(text.substr(0, length)), 0) << length;
}

TEST_F(ZozazudidTypeTest, AnInstanceNeedsDynamicsAndAnInfantrySprite) {
  ZozazudidType* marines = squadType(sampleMarineType);
  ASSERT_NE(marines, nullptr);
  struct Case {
    const char* what;
    bool dropDynamics;
    int32_t appearance;
    int32_t expected;
  };
  // The cases alter the loaded type itself, so its sprite and dynamics pointer are kept and put
  // back after each one; otherwise the second row would fail for the first row's reason.
  const int32_t trooper = marines->Appearance;
  const Case cases[] = {
      {"no dynamics type", true, trooper, zozazudidNoDynamics},
      {"no such sprite", false, 0x08000FFF, zozazudidNoAppearanceType},
  };
  for (const Case& c : cases) {
    ZozazudidDynamicsType* dynamics = marines->dynamicsType;
    if (c.dropDynamics)
      marines->dynamicsType = nullptr;
    marines->Appearance = c.appearance;
    Zozazudid unit;
    EXPECT_EQ(unit.init(marines), c.expected) << c.what;
    // Cleared before the unit's destructor runs at the end of this pass, so that it does not meet
    // the altered type.
    unit.type = nullptr;
    marines->dynamicsType = dynamics;
    marines->Appearance = trooper;
  }
}

// The infantry rules as a game-system file holds them.
const std::string sampleRules = "VAReza\n[Zozazudid:Collision]\nf DamageOnImpact=3.5\n"
                                "[Zozazudid:Combat]\nf NoJumpRange=40.0\nOVTend\n";

TEST(ZozazudidRulesTest, RulesReadBothBlocksAndResetToTheirBuiltInValues) {
  testsupport::TempFolder folder{"ironvale-squadrules-"};
  const auto load = [&](const std::string& text) {
    VarEzaFile file;
    EXPECT_EQ(file.open(folder.writeText("gamesys.ovt", text).string().c_str()), 0);
    return loadZozazudidGameSystem(&file);
  };
  // Another test may have loaded rules before this one; the reset makes 0 and 75 the known
  // starting point.
  resetZozazudidGameSystem();
  EXPECT_FLOAT_EQ(elmDamageOnImpact, 0.0f);
  EXPECT_FLOAT_EQ(ZozazudidTargetNoJumpDistance, 75.0f);
  ASSERT_EQ(load(sampleRules), 0);
  EXPECT_FLOAT_EQ(elmDamageOnImpact, 3.5f);
  EXPECT_FLOAT_EQ(ZozazudidTargetNoJumpDistance, 40.0f);

  struct Case {
    const char* what;
    std::string from, to;
    int32_t expected;
  };
  const Case cases[] = {
      {"no collision block", "[Zozazudid:Collision]", "[Zozazudid:Bump]", ovtNoBlock},
      {"no damage on impact", "f DamageOnImpact=3.5\n", "", ovtNoKey},
      {"no combat block", "[Zozazudid:Combat]", "[Zozazudid:Fight]", ovtNoBlock},
      {"no jump range", "f NoJumpRange=40.0\n", "", ovtNoKey},
  };
  for (const Case& c : cases)
    EXPECT_EQ(load(replaced(sampleRules, c.from, c.to)), c.expected) << c.what;
  // The good load left 40 in the jump distance, so reading 75 afterwards shows that the reset
  // really writes it.
  resetZozazudidGameSystem();
  EXPECT_FLOAT_EQ(ZozazudidTargetNoJumpDistance, 75.0f);
}

} // namespace
} // namespace unitstest
