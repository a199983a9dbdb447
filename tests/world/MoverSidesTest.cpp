// A unit among the sides: its team, its ECM and jammer records, its sensor through set-up,
// disabling and destruction, and what the sides' visible maps reveal of it.

#include "FakePilot.h"
#include "SidesFixture.h"
#include "world/MasterComponent.h"
#include "world/MoverRules.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

// Adds a unit with both special items and a list counter to the two-sided world of SidesTest.
class MoverSidesTest : public SidesTest {
protected:
  // A unit carrying an ECM (component 38) and a jammer (component 40).
  TestMover* carrier(Team* side) {
    // The unit is placed without a team, and both items are in the inventory with their slots
    // noted before setTeam runs, because setTeam is what puts the records on the side's lists.
    TestMover* unit = placeMover(nullptr, tileCentre(3, 4), 700);
    EXPECT_TRUE(unit->allocateInventory(2, 0, 0));
    unit->inventory[0].masterID = 38;
    unit->inventory[1].masterID = 40;
    unit->specialItems[specialEcmItem] = 0;
    unit->specialItems[specialJammerItem] = 1;
    unit->setTeam(side);
    return unit;
  }
  // A null list counts as 0.
  static int32_t count(const _SystemTracker* list) {
    int32_t n = 0;
    for (; list != nullptr; list = list->next)
      ++n;
    return n;
  }
};

TEST_F(MoverSidesTest, SetTeamMovesTheEcmAndJammerRecordsAndDestroyRemovesThem) {
  TestMover* unit = carrier(aurelPactTeam);
  EXPECT_EQ(unit->alignment, 1);
  EXPECT_EQ(count(aurelPactTeam->ecmList), 1);
  EXPECT_EQ(count(aurelPactTeam->jammerList), 1);
  // A change of side has to take each record off the old list as well as add it to the new one, or
  // both sides would count the same unit.
  unit->setTeam(keshTeam);
  EXPECT_EQ(unit->alignment, -1);
  EXPECT_EQ(count(aurelPactTeam->ecmList), 0);
  EXPECT_EQ(count(aurelPactTeam->jammerList), 0);
  EXPECT_EQ(count(keshTeam->ecmList), 1);
  EXPECT_EQ(count(keshTeam->jammerList), 1);
  deleteMover(unit);
  EXPECT_EQ(keshTeam->ecmList, nullptr);
  EXPECT_EQ(keshTeam->jammerList, nullptr);
}

TEST_F(MoverSidesTest, SetTeamPointsTheSensorAndThePilotAtTheNewSide) {
  TestMover* unit = placeMover(aurelPactTeam, tileCentre(3, 4), 701);
  FakePilot pilot;
  pilot.sensorSkill = 45.0f;
  // These rules are globals shared with other tests, so they are saved here and put back below.
  // The checks in between are EXPECTs, which do not return early and skip the restore.
  const int8_t savedThreshold = SensorSkillMoveRange[0];
  const float savedFactors[2] = {SensorSkillMoveFactor[0], SensorSkillMoveFactor[1]};
  SensorSkillMoveRange[0] = 45;
  SensorSkillMoveFactor[0] = 0.8f;
  SensorSkillMoveFactor[1] = 0.5f;
  // The sensor is fitted first, so it is there when setPilot applies the pilot's skill to its
  // ranges. A skill of 45, exactly on the threshold, gives 200 * 0.8 = 160.
  unit->setSensor(giveSensor(unit, 200.0f));
  unit->setPilot(&pilot);
  EXPECT_EQ(pilot.side, 1);
  // The pilot's skill reshapes the ranges by speed.
  EXPECT_FLOAT_EQ(unit->getSensor()->rangesBySpeed[1], 160.0f);
  SensorSkillMoveRange[0] = savedThreshold;
  SensorSkillMoveFactor[0] = savedFactors[0];
  SensorSkillMoveFactor[1] = savedFactors[1];
  // Set before the change of side, because setTeam copies it into the sensor's scan interval.
  ContactUpdateFrequency = 2.5f;
  unit->setTeam(keshTeam);
  EXPECT_EQ(unit->getSensor()->getTeam(), keshTeam);
  EXPECT_FLOAT_EQ(unit->getSensor()->scanInterval, 2.5f);
  EXPECT_EQ(pilot.team, keshTeam);
  EXPECT_EQ(pilot.side, -1);
}

TEST_F(MoverSidesTest, DestroyTakesTheSensorOffItsTeamBeforeItGoesBackToThePool) {
  TestMover* watcher = placeMover(aurelPactTeam, tileCentre(3, 4), 702);
  TestMover* enemy = placeMover(keshTeam, tileCentre(3, 6), 703);
  SensorSystem* sensor = giveSensor(watcher, 500.0f);
  watcher->setSensor(sensor);
  // Both counts are taken with the sensor already fitted, so destruction should lower the team's
  // by one and raise the pool's by one.
  const int32_t sensorsBefore = aurelPactTeam->sensorCount;
  const int32_t freeBefore = sensorSystemManager->freeCount;
  sensor->addSensorContact(enemy->contact);
  // The sensor needs a contact at this point, or the later count of 0 would prove nothing.
  ASSERT_EQ(sensor->contactCount, 1);
  deleteMover(watcher);
  // The sensor belongs to the pool and not to the unit, so it can still be read after the unit is
  // deleted.
  EXPECT_FALSE(sensor->inUse);
  EXPECT_EQ(sensor->contactCount, 0);
  EXPECT_EQ(sensor->getTeam(), nullptr);
  EXPECT_EQ(aurelPactTeam->sensorCount, sensorsBefore - 1);
  EXPECT_EQ(sensorSystemManager->freeCount, freeBefore + 1);
  for (int32_t i = 0; i < 3; ++i)
    runFrame(); // nothing reaches the freed unit
}

TEST_F(MoverSidesTest, DisablingSwitchesTheSensorOff) {
  TestMover* unit = placeMover(aurelPactTeam, tileCentre(3, 4), 704);
  SensorSystem* sensor = giveSensor(unit, 500.0f);
  unit->setSensor(sensor);
  // Disabling takes the sensor off its team but does not return it to the pool; that waits for
  // destruction.
  unit->disable(1);
  EXPECT_EQ(sensor->getTeam(), nullptr);
  EXPECT_TRUE(sensor->inUse); // still the unit's until it is destroyed
}

TEST_F(MoverSidesTest, RevealedWhenAnyCornerOfItsTileIsVisible) {
  TestMover* unit = placeMover(keshTeam, tileCentre(5, 7), 705);
  homeTeam = aurelPactTeam;
  EXPECT_EQ(unit->isRevealed(), 0);
  // The flags sit on tile corners, so tile (5, 7) is bounded by rows 5 and 6 and columns 7 and 8.
  const struct { int32_t row, column; } corners[] = {{5, 7}, {5, 8}, {6, 8}, {6, 7}};
  for (const auto& corner : corners) {
    // Clearing the map leaves one flagged corner in each pass, so each is shown to be enough by
    // itself.
    firstSideSeen->resetAll(0);
    firstSideSeen->setFlag(corner.row, corner.column, 1);
    EXPECT_EQ(unit->isRevealed(), 1) << corner.row << " " << corner.column;
    EXPECT_EQ(unit->enemyRevealed(), 0);
  }
  firstSideSeen->resetAll(0);
  // Row 7 lies one past the tile's last corner row, so this flag does not reveal the unit although
  // its column fits.
  firstSideSeen->setFlag(7, 7, 1);
  EXPECT_EQ(unit->isRevealed(), 0);
  // The first map still holds just the flag at (7, 7), so the unit can be revealed only through
  // the second.
  homeTeam = keshTeam; // the home side's map is now the second
  secondSideSeen->setFlag(5, 7, 1);
  EXPECT_EQ(unit->isRevealed(), 1);
  EXPECT_EQ(unit->enemyRevealed(), 0);
}

TEST_F(MoverSidesTest, DisablingAHomeUnitSetsTheFriendlyFlag) {
  // The home side is set before the unit is disabled, as it decides which flag is raised.
  // Disabling is enough; the unit need not be destroyed.
  homeTeam = aurelPactTeam;
  TestMover* unit = placeMover(aurelPactTeam, tileCentre(2, 2), 706);
  unit->disable(1);
  EXPECT_EQ(friendlyDestroyed, 1);
  EXPECT_EQ(enemyDestroyed, 0);
}

} // namespace
} // namespace worldtest
