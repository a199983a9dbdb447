#include <gtest/gtest.h>

#include "ai/DoRefit.h"
#include "units/VornDamageFixture.h"
#include "world/MoverRules.h"

namespace unittest {
namespace {

// A machine with everything full; each test damages what it needs. One point buys 10 armor,
// 10 structure or 10 rounds, and a refit cycle shares RefitAmount / 3 = 1 point.
class DoRefitTest : public VornDamageTest {
protected:
  void SetUp() override {
    VornDamageTest::SetUp();
    saved[0] = RefitAmount;
    for (int32_t row = 0; row < 3; ++row)
      saved[1 + row] = RefitCostArray[row][0];
    RefitAmount = 3.0f;
    RefitCostArray[0][0] = 10.0f;
    RefitCostArray[1][0] = 10.0f;
    RefitCostArray[2][0] = 1.0f;
    components[ammoId].specialWhole = 10;
    for (int32_t body = 0; body < vornBodyLocations; ++body)
      setLocation(body, 30.0f, 20.0f, 20);
    for (int32_t rear = vornRearCenterTorso; rear <= vornRearRightTorso; ++rear)
      setArmor(rear, 30.0f);
    for (int32_t item : {torsoAmmoItem, armAmmoItem}) {
      unit->inventory[item].startAmount = 20;
      unit->inventory[item].ammoAmount = 20;
    }
  }
  void TearDown() override {
    RefitAmount = saved[0];
    for (int32_t row = 0; row < 3; ++row)
      RefitCostArray[row][0] = saved[1 + row];
    VornDamageTest::TearDown();
  }
  float saved[4] = {};
};

TEST_F(DoRefitTest, NothingToRepairOrNoPointsSpendsNothing) {
  float used = -1.0f;
  EXPECT_EQ(DoRefit(unit, 2.0f, used), 1);
  EXPECT_EQ(used, 0.0f);
  setArmor(vornHead, 25.0f);
  EXPECT_EQ(DoRefit(unit, 0.0f, used), 1);
  EXPECT_EQ(used, 0.0f);
  EXPECT_EQ(armor(vornHead), 25.0f);
  EXPECT_EQ(DoRefit(nullptr, 2.0f, used), 1);
}

TEST_F(DoRefitTest, ArmorIsClampedAndUsedRoundsDownToQuarters) {
  const struct {
    float points;
    float armorAfter;
    float used;
    int32_t done;
  } cases[] = {
      // 5 missing: half a point fills it.
      {5.0f, 30.0f, 0.5f, 1},
      // 0.2 points give 2 armor; 0.325 x 4 rounds down to one quarter.
      {0.2f, 27.0f, 0.25f, 0},
      // A sliver of a point is spent though it rounds to no quarter.
      {0.05f, 25.5f, 0.0f, 0},
  };
  for (const auto& c : cases) {
    setArmor(vornHead, 25.0f);
    float used = -1.0f;
    EXPECT_EQ(DoRefit(unit, c.points, used), c.done) << c.points;
    EXPECT_FLOAT_EQ(armor(vornHead), c.armorAfter) << c.points;
    EXPECT_FLOAT_EQ(used, c.used) << c.points;
  }
}

TEST_F(DoRefitTest, RebuiltStructureRestoresTheLegs) {
  setLocation(vornLeftLeg, 30.0f, 0.0f, 20);
  unit->calcLegStatus();
  ASSERT_EQ(unit->legStatus, 2);
  float used = 0.0f;
  // One point: 10 of 20 structure, damaged but standing.
  EXPECT_EQ(DoRefit(unit, 4.0f, used), 0);
  EXPECT_FLOAT_EQ(structure(vornLeftLeg), 10.0f);
  EXPECT_EQ(state(vornLeftLeg), 1);
  EXPECT_EQ(unit->legStatus, 0);
  EXPECT_FLOAT_EQ(used, 1.0f);
  EXPECT_EQ(DoRefit(unit, 4.0f, used), 1);
  EXPECT_EQ(state(vornLeftLeg), 0);
}

TEST_F(DoRefitTest, LostArmsAreLeftAndEntriesShareThePoints) {
  // The lost left arm keeps its broken armor; the two torso entries share the point.
  setLocation(vornLeftArm, 0.0f, 0.0f, 20);
  setArmor(vornHead, 20.0f);
  setArmor(vornCenterTorso, 20.0f);
  float used = 0.0f;
  EXPECT_EQ(DoRefit(unit, 3.0f, used), 0);
  EXPECT_FLOAT_EQ(armor(vornHead), 25.0f);
  EXPECT_FLOAT_EQ(armor(vornCenterTorso), 25.0f);
  EXPECT_EQ(armor(vornLeftArm), 0.0f);
  EXPECT_FLOAT_EQ(used, 1.0f);
}

TEST_F(DoRefitTest, AmmunitionRefillsInWholeRounds) {
  unit->inventory[torsoAmmoItem].ammoAmount = 0;
  unit->inventory[armAmmoItem].ammoAmount = 17;
  float used = 0.0f;
  // Each bin's share is half a point: 5 rounds, the second bin only 3 of them.
  EXPECT_EQ(DoRefit(unit, 3.0f, used), 0);
  EXPECT_EQ(unit->inventory[torsoAmmoItem].ammoAmount, 5);
  EXPECT_EQ(unit->inventory[armAmmoItem].ammoAmount, 20);
  EXPECT_FLOAT_EQ(used, 0.75f);
}

} // namespace
} // namespace unittest
