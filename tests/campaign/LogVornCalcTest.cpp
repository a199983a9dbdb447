/*
 * Checks the figures derived from a loaded walking machine (value, battle rating, pilot modifier
 * and readiness) and the rules for placing items in its locations. The test class loads one
 * standard unit per test, and the tests then change its fields, its components or its pilot and
 * recompute. Expected numbers follow from the fixture's component rows and profile, so a change to
 * a cost, rating or armour figure there changes the results here. The placement tests use a fresh
 * LogVorn instead, whose entries start out free.
 */
#include <gtest/gtest.h>

#include <vector>

#include "campaign/LogVorn.h"
#include "campaign/LogVornFixture.h"
#include "campaign/LogWarrior.h"
#include "campaign/LogisticsError.h"
#include "world/MasterComponent.h"

using namespace unitfixture;

namespace {

class LogVornCalcTest : public LogUnitTest {
protected:
  void SetUp() override {
    LogUnitTest::SetUp();
    // A skip in the base SetUp returns from that function alone, so it is asked for here before
    // anything needs the heap.
    if (IsSkipped())
      return;
    writeProfile("unit", vornProfile());
    ASSERT_EQ(list.addVorn("unit", 0, 1, 0, &unit), 0) << logisticsErrorText();
  }
  void TearDown() override {
    // The list has to be emptied while the heap still exists. The base TearDown destroys the heap,
    // and the list member's own destructor runs later still.
    list.destroy();
    LogUnitTest::TearDown();
  }
  // Every stat of the entry gets the hit value.
  void damage(uint8_t masterId, uint8_t hit) {
    _LogInventoryItem* item =
        unit->components->getItemInfo(unit->components->getIndexFromMasterID(masterId));
    for (_LogInventoryStat* stat = item->firstStat; stat != nullptr; stat = stat->next)
      stat->hitValue = hit;
  }

  LogVornList list;
  // Owned by the list; invalid after list.destroy().
  LogVorn* unit = nullptr;
};

} // namespace

TEST_F(LogVornCalcTest, ValueCountsIntactPartsArmourAndStructure) {
  // Others only: cockpit, engine, two actuators; 8 x 10 structure, 11 x 20 armour.
  const int32_t frame = 100 + 10 + 40 + 5 + 5 + 50 * 80 + 40 * 220;
  EXPECT_EQ(unit->calcVornCost(0), frame);
  damage(largeLaserId, 1);
  EXPECT_EQ(unit->calcVornCost(0), frame); // a destroyed weapon changes nothing here
  // An argument of 1 adds the sensors at 20, the lasers at 300 and 100 and the ammunition at 7.
  // The damaged large laser's 300 is missing until its hit value returns to 0.
  EXPECT_EQ(unit->calcVornCost(1), frame + 20 + 100 + 7);
  damage(largeLaserId, 0);
  EXPECT_EQ(unit->calcVornCost(1), frame + 20 + 300 + 100 + 7);
  EXPECT_EQ(unit->value, frame + 20 + 300 + 100 + 7);
  // Sums beyond 32 bits stay at the largest value.
  unit->baseCost = INT32_MAX;
  EXPECT_EQ(unit->calcVornCost(1), INT32_MAX);
}

TEST_F(LogVornCalcTest, RatingCountsIntactStats) {
  // Chassis 200, cockpit 1, sensors 2, engine 3, large laser 40 and small laser 10 make 256. With
  // the large laser damaged its 40 drop out, leaving 216.
  EXPECT_EQ(unit->calcBR(), 256);
  damage(largeLaserId, 3);
  EXPECT_EQ(unit->calcBR(), 216);
  EXPECT_EQ(unit->battleRating, 216);
}

TEST_F(LogVornCalcTest, PilotModifierByRankAndWeightClass) {
  struct Case {
    float tons;
    int32_t rank;
    int32_t modifier;
  };
  // The results fit steps of 1024 for each weight class above the pilot's rank, with 0 as the
  // upper limit. At rank 0, 79.9 tons costs two steps and 80 tons three; at rank 1, 85 tons costs
  // two.
  const Case cases[] = {{55, 0, -1024},    {55, 3, 0},     {85, 1, -2048}, {30, 0, 0},
                        {79.9f, 0, -2048}, {80, 0, -3072}, {60, 2, 0}};
  for (const Case& c : cases) {
    assignPilot(c.rank, 50, 0);
    unit->pilotIndex = static_cast<int32_t>(&c - cases); // each case appends its pilot
    unit->curTonnage = c.tons;
    EXPECT_EQ(unit->calcPilotModifier(), c.modifier) << c.tons << " " << c.rank;
  }
  unit->pilotIndex = -1;
  EXPECT_EQ(unit->calcPilotModifier(), 0);
  unit->pilotIndex = 99; // beyond the assigned pilots
  EXPECT_EQ(unit->calcPilotModifier(), 0);
}

TEST_F(LogVornCalcTest, ReadinessFromWeaponsArmourAndWounds) {
  // Gunnery 50: k = 1. Large laser: e = 20, v = 200; small laser: e = 15, v = 75.
  struct Case {
    const char* what;
    float wounds;
    uint8_t largeHit;
    uint8_t headArmor;
    float readiness;
  };
  // With the large laser out, 75 of 275 firepower remains, about 0.27. Wounds beyond 6 count as 6
  // and negative wounds as none.
  const Case cases[] = {
      {"whole", 0, 0, 20, 1.0f},
      {"wounds 2", 2, 0, 20, 0.85f},
      {"wounds 5.5", 5.5f, 0, 20, 0.3f},
      {"wounds 6", 6, 0, 20, 0.0f},
      {"wounds past the table", 9, 0, 20, 0.0f},
      {"negative wounds", -3, 0, 20, 1.0f},
      {"large laser out", 0, 1, 20, 75.0f / 275.0f},
      {"half head armour", 0, 0, 10, 0.7f},
  };
  LogWarrior* pilot = assignPilot(0, 50, 0);
  unit->pilotIndex = 0;
  for (const Case& c : cases) {
    // All three inputs are set on every pass, so no case inherits damage from the one before.
    pilot->wounds = c.wounds;
    damage(largeLaserId, c.largeHit);
    // The second number of the pair is the current armour; the first, the maximum, stays at 20.
    unit->armor[0][1] = c.headArmor;
    EXPECT_NEAR(unit->calcStatus(), c.readiness, 1e-5f) << c.what;
    EXPECT_EQ(unit->readiness, unit->calcStatus()) << c.what;
  }
}

TEST_F(LogVornCalcTest, ReadinessEdgesNeverDivideByZero) {
  LogWarrior* pilot = assignPilot(0, 50, 0);
  EXPECT_EQ(unit->calcStatus(), 0.0f); // no pilot index
  unit->pilotIndex = 0;
  // Maxima of 0 count as full armour.
  for (auto& pair : unit->armor)
    pair[0] = pair[1] = 0;
  EXPECT_FLOAT_EQ(unit->calcStatus(), 1.0f);
  // A weapon that never recycles adds nothing; the other still counts.
  MasterComponentList[largeLaserId].special3 = 0.0f;
  damage(largeLaserId, 1);
  EXPECT_FLOAT_EQ(unit->calcStatus(), 1.0f);
  damage(smallLaserId, 1);
  EXPECT_EQ(unit->calcStatus(), 0.0f); // every weapon out
  // Repaired first, so that the next zero can come from the gunnery skill alone; the skill is
  // restored below for the same reason.
  damage(smallLaserId, 0);
  pilot->skills[skillGunnery] = 0;
  EXPECT_EQ(unit->calcStatus(), 0.0f); // no gunnery: no firepower
  pilot->skills[skillGunnery] = 50;
  unit->components->removeItem(smallLaserId, -1);
  unit->components->removeItem(largeLaserId, -1);
  EXPECT_EQ(unit->calcStatus(), 0.0f); // no weapons
}

TEST_F(LogVornCalcTest, AHeldPilotServesAUnitOffTheRoster) {
  // No assigned list exists in this test, so the readiness can come from nowhere but the pilot
  // held by the unit.
  auto* held = new LogWarrior;
  held->skills[skillGunnery] = 50;
  held->wounds = 1;
  // The callsign is a heap copy because the unit's destruction frees the pilot's texts.
  held->callsign = logCopyText("Held", 20);
  unit->pilotFromRoster = 0;
  unit->pilot = held;
  EXPECT_NEAR(unit->calcStatus(), 0.95f, 1e-6f);
  const uint32_t before = heapLeft();
  list.destroy(); // frees the held pilot and its texts with the unit
  EXPECT_GT(heapLeft(), before);
}

TEST_F(LogVornCalcTest, PlacementFollowsTheSlotRules) {
  struct Placed {
    uint8_t masterId;
    int32_t location;
    uint8_t storedId; // 255: only item number and hit value are written
  };
  // The order matters, since all rows go into one unit and earlier items steer later ones: small
  // lasers take 4, 5 and then 2, large ones 2, 3 and then 4.
  const Placed placements[] = {
      {smallLaserId, 4, smallLaserId},
      {smallLaserId, 5, smallLaserId},
      {smallLaserId, 2, smallLaserId},
      {largeLaserId, 2, largeLaserId},
      {largeLaserId, 3, largeLaserId},
      {largeLaserId, 4, largeLaserId},
      {jumpJetId, 6, jumpJetId},
      {jumpJetId, 7, jumpJetId},
      {jumpJetId, 6, jumpJetId},
      {armActuatorId, 4, armActuatorId},
      {armActuatorId, 5, armActuatorId},
      {legActuatorId, 6, legActuatorId},
      {legActuatorId, 7, legActuatorId},
      {cockpitId, 0, 255},
      {sensorsId, 0, 255},
      {engineId, 1, 255},
      {gyroId, 1, 255},
  };
  LogVorn fresh;
  int32_t item = 0;
  for (const Placed& p : placements) {
    // Records the first free entry of each location before the item goes in; 255 marks a free one.
    // Location 4, for example, receives items 0, 5 and 9 in entries 0, 1 and 2.
    int32_t used[8];
    for (int32_t l = 0; l < 8; ++l) {
      used[l] = 0;
      while (used[l] < 12 && fresh.critical[l][used[l]].itemNumber != 255)
        ++used[l];
    }
    fresh.placeItem(p.masterId, static_cast<uint8_t>(item), 1);
    const CriticalEntry& entry = fresh.critical[p.location][used[p.location]];
    EXPECT_EQ(entry.itemNumber, item) << "item " << item;
    EXPECT_EQ(entry.hitValue, 1) << "item " << item;
    EXPECT_EQ(entry.masterId, p.storedId) << "item " << item;
    ++item;
  }
  EXPECT_EQ(fresh.getLargeWeaponCount(2), 1);
  EXPECT_EQ(fresh.getSmallWeaponCount(2), 1);
  EXPECT_EQ(fresh.getSmallWeaponCount(4), 1);
  // Locations run from 0 to 7, and a number on either side counts no weapons.
  EXPECT_EQ(fresh.getLargeWeaponCount(-1), 0);
  EXPECT_EQ(fresh.getLargeWeaponCount(8), 0);
}

TEST_F(LogVornCalcTest, AFullLocationTakesNothingMore) {
  LogVorn fresh;
  for (int32_t i = 0; i < 7; ++i)
    fresh.placeItem(cockpitId, static_cast<uint8_t>(i), 0);
  for (int32_t i = 0; i < 6; ++i)
    EXPECT_EQ(fresh.critical[0][i].itemNumber, i);
  // The seventh finds no usable entry: the head has six.
  EXPECT_EQ(fresh.critical[0][6].itemNumber, 255);
  // No cockpit above has the number 9, so finding it in any entry would mean the ammunition had
  // been placed.
  fresh.placeItem(ammoId, 9, 0); // ammunition is not placed
  for (const auto& location : fresh.critical)
    for (const CriticalEntry& entry : location)
      EXPECT_NE(entry.itemNumber, 9);
}
