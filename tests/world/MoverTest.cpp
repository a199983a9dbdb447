// The unit base: part ids and the roster, set-up and tear-down, the position clamp, facings,
// damage classes, power changes and disabling.

#include <cmath>
#include <limits>

#include "FakePilot.h"
#include "TestMover.h"
#include "core/Random.h"
#include "render/Terrain.h"
#include "world/MasterComponent.h"
#include "world/Mover.h"
#include "world/MoverRules.h"
#include "world/SortList.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

// 512 is the lowest id the roster takes and 4095 the highest. Id 4095 answers false here only
// because no unit holds it, while 511, 4096 and -1 fall outside the range.
TEST_F(MoverTest, PartIdLookupsAnswerOnlyInsideTheRoster) {
  TestMover* unit = makeMover();
  ASSERT_NE(unit, nullptr);
  unit->setPartId(512);
  const struct {
    int32_t id;
    bool found;
  } cases[] = {{0, false}, {511, false}, {512, true}, {4095, false}, {4096, false}, {-1, false}};
  for (const auto& c : cases)
    EXPECT_EQ(getMoverFromPartId(c.id) == unit, c.found) << c.id;
  // The loop only shows that id 4096 doesn't yield this unit. One past the end must give null, not
  // whatever lies behind the table.
  EXPECT_EQ(getMoverFromPartId(4096), nullptr);
}

TEST_F(MoverTest, SetPartIdRefusesIdsOutsideTheRosterAndRenumberingClearsTheOldEntry) {
  TestMover* unit = makeMover();
  unit->setPartId(700);
  // 511 and 4096 sit one step outside each end of the range. A refused id must leave both the
  // unit's number and its old roster entry as they were.
  for (int32_t bad : {511, 4096, 0, -5, 100000}) {
    unit->setPartId(bad);
    EXPECT_EQ(unit->partId, 700) << bad;
  }
  unit->setPartId(4095);
  EXPECT_EQ(getMoverFromPartId(700), nullptr);
  EXPECT_EQ(getMoverFromPartId(4095), unit);
  // The commander, group and slot form.
  EXPECT_EQ(unit->setPartId(1, 2, 3), 512 + 384 + 24 + 3);
  // Commander 1 adds 384, group 2 adds 24 and slot 3 adds 3 to the base of 512, which makes 923.
  // This form goes through the same renumbering, so the entry at 4095 is emptied as well.
  EXPECT_EQ(getMoverFromPartId(923), unit);
  EXPECT_EQ(getMoverFromPartId(4095), nullptr);
}

// Two units are needed here: the entry of the deleted one must become null, and its neighbour's
// entry must survive the clean-up.
TEST_F(MoverTest, DestroyClearsTheRosterEntrySoLookupsNeverReachAFreedUnit) {
  TestMover* unit = makeMover();
  TestMover* other = makeMover();
  unit->setPartId(600);
  other->setPartId(601);
  deleteMover(unit);
  EXPECT_EQ(getMoverFromPartId(600), nullptr);
  EXPECT_EQ(getMoverFromPartId(601), other);
}

TEST_F(MoverTest, InitSetsTheStartValuesAndTheLastUnitFreesTheSharedSortList) {
  // The counts below are absolute, so this test needs to start with no unit alive. The first unit
  // made allocates the shared sort list.
  EXPECT_EQ(Mover::numMovers, 0);
  EXPECT_EQ(Mover::sortList, nullptr);
  TestMover* unit = makeMover();
  EXPECT_EQ(unit->collisionFlag, 1);
  EXPECT_EQ(unit->selectionNumber, -1);
  EXPECT_EQ(unit->localMoverIndex, -1);
  EXPECT_EQ(unit->netRosterIndex, -1);
  EXPECT_EQ(unit->forcePilotingCheck(), 0);
  EXPECT_FLOAT_EQ(unit->hustleTime, -999.0f);
  EXPECT_EQ(unit->salvageRoll, -999);
  EXPECT_EQ(unit->statusChunk.targetCellRC[0], -1);
  for (uint8_t item : unit->specialItems)
    EXPECT_EQ(item, noItem);
  // The qualified call switches off virtual dispatch, so it reaches the base class's own name even
  // if TestMover overrides it.
  EXPECT_STREQ(static_cast<Mover*>(unit)->Mover::getIfaceName(), "No Name");
  ASSERT_NE(Mover::sortList, nullptr);
  EXPECT_EQ(Mover::sortList->count, 100);
  TestMover* second = makeMover();
  EXPECT_EQ(Mover::numMovers, 2);
  // The unit made first is deleted first. The list must outlive it, because it belongs to all
  // living units together and not to the one whose creation allocated it.
  deleteMover(unit);
  EXPECT_NE(Mover::sortList, nullptr);
  deleteMover(second);
  EXPECT_EQ(Mover::numMovers, 0);
  EXPECT_EQ(Mover::sortList, nullptr);
  // A unit made after the list was freed must get a new one. This works only if the freed pointer
  // was reset to null and the count really came back to 0.
  makeMover();
  EXPECT_NE(Mover::sortList, nullptr);
}

TEST_F(MoverTest, DestroyFreesTheOwnedStorage) {
  TestMover* unit = makeMover();
  ASSERT_TRUE(unit->allocateBodyLocations(3));
  ASSERT_TRUE(unit->allocateArmorLocations(11));
  ASSERT_TRUE(unit->allocateInventory(2, 3, 1));
  ASSERT_TRUE(unit->allocateAmmoTypes(2));
  // These two blocks hang inside table entries, so freeing the tables alone would leak them. They
  // come from the object heap because the unit releases them itself. With two other items in
  // front, inventory entry 3 is a weapon.
  unit->bodyLocations[1].criticalSpaces = static_cast<CriticalSpace*>(objectHeapMalloc(40));
  unit->inventory[3].rangeRatings = static_cast<RangeRating*>(objectHeapMalloc(40));
  // A second allocation of the same storage is refused rather than leaked.
  EXPECT_FALSE(unit->allocateInventory(1, 1, 1));
  EXPECT_FALSE(unit->allocateBodyLocations(-1));
  deleteMover(unit); // the sanitiser reports any block left behind
}

TEST_F(MoverTest, CheckedAccessorsAnswerZeroOutsideTheirTables) {
  TestMover* unit = makeMover();
  ASSERT_TRUE(unit->allocateAmmoTypes(2));
  // The fields are the master id, the current total and the starting amount, in that order. Three
  // different values show up an accessor that reads the wrong field.
  unit->ammoTypes[1] = AmmoType{7, 40, 60};
  EXPECT_EQ(unit->getAmmoType(1), 7);
  EXPECT_EQ(unit->getAmmoTypeTotal(1), 40);
  EXPECT_EQ(unit->getAmmoTypeStart(1), 60);
  // Two types give the valid indexes 0 and 1, so 2 is the first index past the end.
  for (int32_t bad : {-1, 2, 100}) {
    EXPECT_EQ(unit->getAmmoType(bad), 0) << bad;
    EXPECT_EQ(unit->getAmmoTypeTotal(bad), 0) << bad;
    EXPECT_EQ(unit->getAmmoTypeStart(bad), 0) << bad;
  }
  // Other items come before weapons, so entry 0 is the other item, entry 1 the weapon, and 2 is
  // already outside the inventory.
  ASSERT_TRUE(unit->allocateInventory(1, 1, 0));
  EXPECT_EQ(unit->getInventoryDamage(-1), 0);
  EXPECT_EQ(unit->getInventoryDamage(2), 0);
  EXPECT_EQ(unit->isWeaponIndex(1), 1);
  EXPECT_EQ(unit->isWeaponIndex(0), 0);
}

TEST_F(MoverTest, ClampKeepsEdgePointsInsideTheLastTile) {
  TestMover* unit = makeMover();
  const float half = Terrain::metersMapSide * 0.5f;
  const int32_t tiles = Terrain::mapVertexSide();
  // Columns count eastward from the west edge. Floor is needed rather than a plain cast: a cast
  // turns -0.5 into 0 and would pass a point just west of the map as column 0.
  auto column = [&](float x) {
    return static_cast<int32_t>(std::floor((x + half) / Terrain::metersPerVertex));
  };
  // Rows count southward from the north edge, so y is subtracted from half and the largest y falls
  // in row 0.
  auto row = [&](float y) {
    return static_cast<int32_t>(std::floor((half - y) / Terrain::metersPerVertex));
  };
  // The first and third points lie exactly on the edges, the others well beyond them. A point
  // right on the east edge has x + half equal to the whole map side, which would floor to one past
  // the last tile unless it is pulled in.
  const vector_3d corners[] = {{half, -half, 0.0f},
                               {half * 3.0f, -half * 3.0f, 5.0f},
                               {-half, half, 0.0f},
                               {-half * 2.0f, half * 2.0f, 0.0f}};
  for (const vector_3d& corner : corners) {
    // The corners are const, and setPosition writes the clamped values back into its argument, so
    // each corner is copied first.
    vector_3d p = corner;
    unit->setPosition(p);
    EXPECT_GE(column(unit->position.x), 0);
    EXPECT_LT(column(unit->position.x), tiles);
    EXPECT_GE(row(unit->position.y), 0);
    EXPECT_LT(row(unit->position.y), tiles);
    EXPECT_EQ(p.x, unit->position.x); // corrected in place
  }
  vector_3d p(half, -half, 0.0f);
  unit->setPosition(p);
  EXPECT_EQ(column(p.x), tiles - 1);
  EXPECT_EQ(row(p.y), tiles - 1);
  // The clamp may move an edge point by less than one unit; snapping it to the middle or the start
  // of the tile would be too much.
  EXPECT_NEAR(p.x, half, 1.0f);
}

TEST_F(MoverTest, NonFinitePositionsAreRefused) {
  TestMover* unit = makeMover();
  // A valid position is stored first, so that a refused one has something recognisable to leave
  // behind.
  unit->setPosition(vector_3d(10.0f, 20.0f, 0.0f));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Each vector spoils a different axis. NaN needs a test of its own, because every ordered
  // comparison with it is false and a clamp made of comparisons can let it through.
  for (const vector_3d& bad :
       {vector_3d(nan, 0.0f, 0.0f), vector_3d(0.0f, inf, 0.0f), vector_3d(0.0f, 0.0f, -inf)}) {
    unit->setPosition(bad);
    EXPECT_EQ(unit->position.x, 10.0f);
    EXPECT_EQ(unit->position.y, 20.0f);
  }
}

TEST_F(MoverTest, AWithdrawingUnitLeavingTheMapIsDestroyedEachTimeOthersAreOnlyClamped) {
  TestMover* unit = makeMover();
  FakePilot pilot;
  unit->setPilot(&pilot);
  const float half = Terrain::metersMapSide * 0.5f;
  const vector_3d beyond(half + 50.0f, 0.0f, 0.0f);
  // Both coordinates stop 100 short of the edge, so the square accepts this point. For a
  // withdrawing unit it already counts as having left the map.
  const vector_3d diamondCorner(half - 100.0f, half - 100.0f, 0.0f); // inside the square
  unit->setPosition(beyond);
  unit->setPosition(diamondCorner);
  EXPECT_EQ(TestMoverType::destructions, 0);
  EXPECT_LT(unit->position.x, half);
  // The same two points are tried again, and only the order code differs. It alone decides between
  // clamping and destruction.
  pilot.orderCode = withdrawOrderCode;
  unit->setPosition(beyond);
  unit->setPosition(diamondCorner);
  // Each of the two calls adds one destruction. Nothing latches after the first, so a caller that
  // keeps moving such a unit triggers it again.
  EXPECT_EQ(TestMoverType::destructions, 2);
  EXPECT_FLOAT_EQ(unit->position.y, half - 100.0f); // outside the diamond, stored unclamped
  unit->setPosition(vector_3d(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(TestMoverType::destructions, 2);
}

TEST_F(MoverTest, RelativeFacingsAndTheirDelta) {
  startOpenMap();
  TestMover* unit = makeMover();
  // Facing north (+y): the world frame turned 135 degrees about the vertical.
  const float c = std::cos(2.35619449f);
  const float s = std::sin(2.35619449f);
  // At 135 degrees c is -0.707 and s is 0.707, so the first axis is (-0.707, 0.707) and the second
  // (-0.707, -0.707). North is the first minus the second: the unit's forward direction lies on
  // the diagonal between its axes, not along one of them.
  unit->setFrame(frame_of_ref(vector_3d(c, s, 0.0f), vector_3d(-s, c, 0.0f), UnitZ));
  EXPECT_NEAR(unit->relFacingTo(vector_3d(0.0f, 100.0f, 0.0f), -1), 0.0f, 0.01f);
  const vector_3d facing = unit->relativePosition(0.0f, 10.0f, 2) - unit->position;
  EXPECT_GT(facing.y, 20.0f);
  EXPECT_NEAR(facing.x, 0.0f, 0.5f);
  // With flag 1 the angle is a world direction in radians: pi/2 lies to the west.
  const vector_3d west = unit->relativePosition(1.5707963f, 10.0f, 3) - unit->position;
  EXPECT_LT(west.x, -20.0f);
  EXPECT_NEAR(west.y, 0.0f, 0.5f);
  // Builds a point 100 units away at a compass bearing: 0 is north, 90 is east. As the unit faces
  // north, the bearing equals the relative angle apart from its sign.
  auto at = [](float degrees) {
    const float radians = degrees * 0.0174532925f;
    return vector_3d(100.0f * std::sin(radians), 100.0f * std::cos(radians), 0.0f);
  };
  // The size and the sign are tested apart. All that is required of the sign is that the two sides
  // of the unit get opposite ones.
  EXPECT_NEAR(std::fabs(unit->relFacingTo(at(170.0f), -1)), 170.0f, 0.01f);
  EXPECT_LT(unit->relFacingTo(at(170.0f), -1) * unit->relFacingTo(at(-170.0f), -1), 0.0f);
  // The delta is the plain difference of the two signed angles, capped at 180, and not the shorter
  // way round. 170 and -170 differ by 340 and give 180 although the points are 20 degrees apart;
  // -100 and 120 differ by 220 and also give 180.
  const struct {
    float a, b, delta;
  } cases[] = {{170.0f, -170.0f, 180.0f},
               {10.0f, 40.0f, 30.0f},
               {-10.0f, 20.0f, 30.0f},
               {-100.0f, 120.0f, 180.0f}};
  for (const auto& c : cases)
    EXPECT_NEAR(unit->relFacingDelta(at(c.a), at(c.b)), c.delta, 0.01f) << c.a << " " << c.b;
  // Angle 0 with flag 0 is straight ahead along the facing.
  const float ahead = unit->relFacingTo(unit->position + facing * 5.0f, -1);
  EXPECT_NEAR(ahead, 0.0f, 0.01f);
}

TEST_F(MoverTest, DamageClassByCombatValue) {
  TestMover* unit = makeMover();
  unit->setCurCV(0);
  unit->maximumCombatValue = 100;
  // Each pair of neighbours straddles a limit. The limits are 90, 75, 50 and 10 percent of the
  // maximum, and a value exactly on a limit belongs to the worse class.
  const struct {
    int32_t current, damageClass;
  } cases[] = {{100, 0}, {91, 0}, {90, 1}, {76, 1}, {75, 2},
               {51, 2},  {50, 3}, {11, 3}, {10, 4}, {0, 4}};
  for (const auto& c : cases) {
    unit->setCurCV(c.current);
    // Neither output can legally be -1, so a result that was never written fails the test.
    int32_t damageClass = -1;
    int32_t poweredDown = -1;
    unit->getDamageClass(damageClass, poweredDown);
    EXPECT_EQ(damageClass, c.damageClass) << c.current;
    EXPECT_EQ(poweredDown, 0);
  }
  unit->status = moverPoweredDown;
  unit->maximumCombatValue = 0; // no combat value at all: the worst class, no division
  int32_t damageClass = -1;
  int32_t poweredDown = -1;
  unit->getDamageClass(damageClass, poweredDown);
  EXPECT_EQ(damageClass, 4);
  EXPECT_EQ(poweredDown, 1);
}

TEST_F(MoverTest, ShutDownAndStartUpChangeOnlyWorkingUnits) {
  TestMover* unit = makeMover();
  // shutDown answers the status the unit had at the call, not the new one: normal is returned
  // while the status already reads powering down.
  EXPECT_EQ(unit->shutDown(), moverNormal);
  EXPECT_EQ(unit->status, moverPoweringDown);
  EXPECT_EQ(unit->shutDownRequest, 1);
  EXPECT_EQ(unit->shutDown(), moverPoweringDown); // already going down
  // Nothing in this test lets time pass, so the end of the power-down is set by hand.
  unit->status = moverPoweredDown;
  EXPECT_EQ(unit->startUp(), moverPoweredDown);
  EXPECT_EQ(unit->status, moverPoweringUp);
  EXPECT_EQ(unit->startUpRequest, 1);
  unit->status = moverDisabled;
  // A disabled unit refuses: the answer is 1 in place of a former status, and the status stays as
  // it was.
  EXPECT_EQ(unit->startUp(), 1);
  EXPECT_EQ(unit->status, moverDisabled);
}

TEST_F(MoverTest, SetAwakeAsksAPoweredDownPilotToPowerUp) {
  TestMover* unit = makeMover();
  FakePilot pilot;
  unit->setPilot(&pilot);
  EXPECT_EQ(pilot.vehicle, unit);
  // The unit is put to sleep first so that the later call is a real change from 0 to 1.
  unit->setAwake(0);
  EXPECT_EQ(unit->getAwake(), 0);
  // Only the pilot is marked as powered down; the unit's own status is left alone. The request
  // therefore depends on what the pilot reports.
  pilot.status = pilotPoweredDownStatus;
  unit->setAwake(1);
  EXPECT_EQ(unit->getAwake(), 1);
  ASSERT_EQ(pilot.powerUps.size(), 1u);
  EXPECT_EQ(pilot.powerUps[0], std::make_pair(0, 2));
}

TEST_F(MoverTest, DisableRaisesTheAlarmOnceAndSetsTheMusicFlags) {
  TestMover* unit = makeMover();
  FakePilot pilot;
  unit->setPilot(&pilot);
  unit->disable(5);
  // The second call finds the unit disabled already and must return before the alarm; otherwise
  // the pilot would handle the same loss twice.
  unit->disable(5);
  ASSERT_EQ(pilot.handled.size(), 1u);
  EXPECT_EQ(pilot.handled[0], std::make_pair(6, 5u));
  EXPECT_EQ(unit->status, moverDisabled);
  EXPECT_EQ(unit->disableFlag, 1);
  EXPECT_EQ(enemyDestroyed, 1); // no home team: another side's unit
}

// One row of the table below: cause, chance and cantBlow are the inputs, and the remaining fields
// are the expected outcome.
struct SalvageCase {
  uint32_t cause;
  int32_t chance;
  int32_t cantBlow;
  int32_t status;
  int32_t added;
  int32_t removed;
  size_t locationsDestroyed;
};

// The hook lambdas capture nothing, so their counters live at namespace scope, where the lambdas
// can still reach them.
int32_t salvageAdds = 0;
int32_t salvageRemoves = 0;

TEST_F(MoverTest, AnEnemyWalkingMachineIsBlownUpOrOfferedAsSalvage) {
  worldHooks.addSalvage = [](GameObject*) { return ++salvageAdds, -1; };
  worldHooks.removeSalvage = [](GameObject*, int32_t) { return ++salvageRemoves, -1; };
  const SalvageCase cases[] = {
      {2, 0, 0, moverDestroyed, 0, 0, 3},  // spared cause, roll lost: blown up
      {3, 100, 0, moverDisabled, 1, 0, 0}, // spared cause, roll won: salvage
      {2, 0, 1, moverDisabled, 1, 0, 0},   // salvage can't be blown
      {7, 0, 0, moverDestroyed, 0, 1, 3},  // other cause: blown up, off the salvage list
      {7, 100, 0, moverDisabled, 0, 0, 0}, // other cause, roll won: nothing more
  };
  // Chances of 0 and 100 settle the roll whatever the random generator gives. Counters and flags
  // are reset for each row and the unit is new each time, since a unit can be disabled only once.
  for (const SalvageCase& c : cases) {
    salvageAdds = salvageRemoves = 0;
    VornSalvageChance = c.chance;
    CantBlowSalvage = c.cantBlow;
    TestMover* unit = makeMover(BattleVornClass);
    ASSERT_TRUE(unit->allocateBodyLocations(3));
    enemyDestroyed = 0;
    unit->disable(c.cause);
    EXPECT_EQ(unit->status, c.status) << c.cause << " " << c.chance;
    EXPECT_EQ(salvageAdds, c.added) << c.cause << " " << c.chance;
    EXPECT_EQ(salvageRemoves, c.removed) << c.cause << " " << c.chance;
    EXPECT_EQ(unit->destroyedLocations.size(), c.locationsDestroyed);
    EXPECT_EQ(enemyDestroyed, 1);
    deleteMover(unit);
  }
}

TEST_F(MoverTest, SetSelectedDelaysDeselectingUnitsOfOtherPlayers) {
  TestMover* unit = makeMover();
  scenarioTime = 12.0f;
  unit->setSelected(1);
  unit->setSelected(0);
  EXPECT_EQ(unit->selected, 1);
  // The request made at time 12 is only noted, with a deadline one second later, and the unit
  // stays selected until then.
  EXPECT_FLOAT_EQ(unit->deselectTime, 13.0f);
  // The index starts at -1, which marks a unit that isn't the local player's. With a real index
  // the deselection happens at once and the pending deadline is cleared.
  unit->localMoverIndex = 0;
  unit->setSelected(0);
  EXPECT_EQ(unit->selected, 0);
  EXPECT_FLOAT_EQ(unit->deselectTime, 0.0f);
}

TEST_F(MoverTest, FireArcByKind) {
  FireArc[0] = 45.0f;
  FireArc[1] = 60.0f;
  FireArc[2] = 180.0f;
  // Each kind reads its own entry of FireArc. A plain MoverClass has none and falls back to the
  // first, 45.
  const struct {
    int32_t objectClass;
    float arc;
  } cases[] = {{BattleVornClass, 45.0f},
               {GroundVehicleClass, 60.0f},
               {ZozazudidClass, 180.0f},
               {MoverClass, 45.0f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(makeMover(c.objectClass)->getFireArc(), c.arc);
}

} // namespace
} // namespace worldtest
