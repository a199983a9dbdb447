/*
 * Checks how far sensors see, when they scan and how their shared pool hands them out. The tests
 * put objects or movers of two teams on the map, give them sensors from sensorSystemManager, then
 * query a sensor directly or advance the world with runFrame. Sensors and contacts refer to each
 * other: a sensor lists its contacts, and a contact counts the sensors holding it per team, so
 * freeing a sensor has to undo both sides. The clock (turn, scenarioTime) is global, so tests set
 * it before the frames that depend on it.
 */
#include <gtest/gtest.h>

#include <array>

#include "FakePilot.h"
#include "SidesFixture.h"
#include "support/FailureCapture.h"
#include "world/MasterComponent.h"
#include "world/MoverRules.h"
#include "world/PotentialContactManager.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

using SensorsTest = SidesTest;

// Skills 45/46 and 80/81 lie on either side of a step in the factors. At skill 45 a range of 300
// becomes 240 walking and 150 running, while the standing range in slot 0 keeps the full 300 at
// each skill tested.
TEST_F(SensorsTest, ThePilotsSensorSkillSetsTheRangesOnTheMove) {
  const struct {
    float skill;
    float walk, run;
  } cases[] = {{45, 0.8f, 0.5f}, {46, 0.85f, 0.55f}, {80, 0.95f, 0.65f}, {81, 1.0f, 1.0f}};
  TestMover* unit = sensingUnit(aurelPactTeam, tileCentre(4, 4), 600, 300.0f, false);
  for (const auto& c : cases) {
    FakePilot pilot;
    pilot.sensorSkill = c.skill;
    unit->setPilot(&pilot);
    SensorSystem* sensor = unit->getSensor();
    sensor->setRange(300.0f);
    EXPECT_FLOAT_EQ(sensor->rangesBySpeed[0], 300.0f) << c.skill;
    EXPECT_FLOAT_EQ(sensor->rangesBySpeed[1], 300.0f * c.walk) << c.skill;
    EXPECT_FLOAT_EQ(sensor->rangesBySpeed[2], 300.0f * c.run) << c.skill;
    // The pilot lives only for this pass of the loop, so it is detached before the unit is left
    // with a dangling pointer.
    unit->setPilot(nullptr);
  }
}

TEST_F(SensorsTest, AChangeOfRangeIsEasedInOverSixFrames) {
  TestMover* unit = sensingUnit(aurelPactTeam, tileCentre(4, 4), 600, 300.0f, false);
  SensorSystem* sensor = unit->getSensor();
  turn = 40;
  EXPECT_FLOAT_EQ(sensor->getSkilledRange(), 300.0f);
  sensor->rangesBySpeed[0] = 240.0f; // the unit's state now asks for 240
  // Each value is the old range minus the whole difference of 60 divided by the frames left: 300 -
  // 60/6 = 290, 300 - 60/5 = 288, down to 300 - 60/1 = 240. The steps therefore grow towards the
  // end.
  const float expected[] = {290, 288, 285, 280, 270, 240, 240, 240};
  for (const float value : expected) {
    EXPECT_FLOAT_EQ(sensor->getSkilledRange(), value) << "frame " << turn;
    ++turn;
  }
  EXPECT_FLOAT_EQ(sensor->currentRange, 240.0f);
  // An easeEnd of -1 means no easing is under way.
  EXPECT_EQ(sensor->easeEnd, -1);
}

TEST_F(SensorsTest, FourSensorsAreRefreshedThreeAFrameRoundRobin) {
  TestObject* enemy = place(keshTeam, tileCentre(1, 1));
  SensorSystem* sensors[4];
  for (SensorSystem*& sensor : sensors) {
    sensor = giveSensor(place(aurelPactTeam, tileCentre(1, 2), 0), 500.0f);
    sensor->nextScanTime = 1.0e9f; // no periodic scans
  }
  aurelPactTeam->sensorsPerFrame = 3;
  // A disabled contact leaves exactly the lists of the sensors that refresh. (Nothing
  // refreshes in the frame of the last scan, time 0.)
  enemy->status = 1;
  scenarioTime = 1.0f;
  // Each frame resumes where the last one stopped and wraps after sensor 3: 0, 1, 2, then 3, 0, 1,
  // then 2, 3, 0.
  const std::array<bool, 4> refreshed[] = {
      {true, true, true, false}, {true, true, false, true}, {true, false, true, true}};
  for (const auto& expect : refreshed) {
    // The contact is added again before each frame because a refresh has emptied some lists; a
    // list still filled after the frame marks the sensor that was passed over.
    for (SensorSystem* sensor : sensors)
      sensor->addSensorContact(enemy->contact);
    runFrame();
    for (int32_t i = 0; i < 4; ++i)
      EXPECT_EQ(sensors[i]->contactCount == 0, expect[static_cast<size_t>(i)])
          << "sensor " << i << " at turn " << turn;
  }
}

TEST_F(SensorsTest, ATeamWithoutRosterRefreshesNoSensor) {
  TestObject* enemy = place(keshTeam, tileCentre(1, 1));
  SensorSystem* sensor = giveSensor(place(aurelPactTeam, tileCentre(1, 2), 0), 500.0f);
  sensor->nextScanTime = 1.0e9f;
  // An empty roster leaves a share of zero sensors per frame, so the disabled contact stays listed
  // below however many frames run.
  aurelPactTeam->buildRoster(nullptr, 0);
  EXPECT_EQ(aurelPactTeam->sensorsPerFrame, 0);
  enemy->status = 1;
  sensor->addSensorContact(enemy->contact);
  for (int32_t i = 0; i < 3; ++i)
    runFrame();
  EXPECT_EQ(sensor->contactCount, 1);
}

TEST_F(SensorsTest, PeriodicScansStartByIdAndRepeatEveryContactPeriod) {
  place(keshTeam, tileCentre(1, 1));
  SensorSystem* first = giveSensor(place(aurelPactTeam, tileCentre(1, 2), 0), 500.0f);
  // Nine sensors without owners use up ids 1 to 9, so the next one gets id 10 and a later first
  // scan.
  for (int32_t i = 1; i < 10; ++i)
    sensorSystemManager->newSensor();
  SensorSystem* tenth = giveSensor(place(aurelPactTeam, tileCentre(1, 3), 0), 500.0f);
  ASSERT_EQ(first->id, 0);
  ASSERT_EQ(tenth->id, 10);
  std::vector<float> firstScans, tenthScans;
  // Frames are 1/15 s: nothing may scan in frames 0 and 1 whatever the clock says.
  scenarioTime = 1.0f;
  runFrame();
  runFrame();
  EXPECT_EQ(first->totalFound, 0);
  // The restart bars frames 0 and 1 again, but they end at about 0.13 s, before the first scan is
  // due at 0.25 s.
  turn = 0;
  scenarioTime = 0.0f;
  float lastFirst = first->lastScanTime, lastTenth = tenth->lastScanTime;
  first->nextScanTime = 0.25f;
  while (scenarioTime < 9.5f) {
    runFrame();
    if (first->lastScanTime != lastFirst)
      firstScans.push_back(lastFirst = first->lastScanTime);
    if (tenth->lastScanTime != lastTenth)
      tenthScans.push_back(lastTenth = tenth->lastScanTime);
  }
  // With a period of 4 s, the third scans fall at about 8.25 s and 9.25 s, both before the loop
  // ends at 9.5 s.
  ASSERT_EQ(firstScans.size(), 3u);
  ASSERT_EQ(tenthScans.size(), 3u);
  // A scan runs in the first frame whose clock is past the time due.
  const float frame = sidesFrameLength;
  EXPECT_NEAR(firstScans[0], 0.25f, frame);
  EXPECT_NEAR(firstScans[1], 4.25f, frame);
  EXPECT_NEAR(firstScans[2], 8.25f, frame);
  EXPECT_NEAR(tenthScans[0], 1.25f, frame);
  EXPECT_NEAR(tenthScans[1], 5.25f, frame);
  // Three scans of the same single enemy leave the total at 1; repeats do not add up.
  EXPECT_EQ(first->totalFound, 1);
}

TEST_F(SensorsTest, AShutDownUnitIsFoundOnlyByAProbeWithinItsReach) {
  TestMover* target = placeMover(keshTeam, tileCentre(8, 8), 700);
  target->status = 5;
  const struct {
    bool probe;
    int32_t column; // of the sensing unit, on the target's row
    bool found;
  } cases[] = {{false, 7, false}, {true, 7, true}, {true, 5, false}, {false, 5, false}};
  // Column 7 is one tile away, about 3 m and inside the probe's 5 m. Column 5 is three tiles away,
  // about 9 m: beyond the probe but still within the full range.
  for (const auto& c : cases) {
    // Range 10 m; the probe reaches half of it. A tile is 10 world units, about 3 m.
    TestMover* unit = sensingUnit(aurelPactTeam, tileCentre(8, c.column), 600, 10.0f, c.probe);
    EXPECT_EQ(unit->getSensor()->onSensors(target), c.found ? 1 : 0)
        << "probe " << c.probe << " column " << c.column;
    // With status 0 the target is found from both columns, with or without a probe, so the misses
    // above come from its status and not from the distance.
    target->status = 0;
    EXPECT_EQ(unit->getSensor()->onSensors(target), 1);
    target->status = 5;
    deleteMover(unit);
  }
}

TEST_F(SensorsTest, KindsTwoAndThreeAreKeptFromSensorsAsTheyAsk) {
  SensorSystem* sensor = giveSensor(place(aurelPactTeam, tileCentre(1, 2), 0), 500.0f);
  TestObject* infantry = place(keshTeam, tileCentre(1, 3), 2);
  TestObject* burning = place(keshTeam, tileCentre(1, 4), 3);
  EXPECT_EQ(sensor->onSensors(infantry), 0);
  EXPECT_EQ(sensor->onSensors(burning), 1);
  // Kind 3 is found until this call for its tile (1, 4), whereas kind 2 was refused from the
  // start.
  see(1, 1, 4);
  EXPECT_EQ(sensor->onSensors(burning), 0);
  SensorAutomaticSuccess = 1;
  EXPECT_EQ(sensor->onSensors(infantry), 1);
  // The override is a global and has to be cleared, or it would carry over into later tests.
  SensorAutomaticSuccess = 0;
}

TEST_F(SensorsTest, ThePoolRefusesTheSixtySixthAndFreesEachSensorOnce) {
  // The fixture's manager is fresh: 65 free.
  std::vector<SensorSystem*> taken;
  for (int32_t i = 0; i < maxSensors; ++i)
    taken.push_back(sensorSystemManager->newSensor());
  EXPECT_EQ(sensorSystemManager->freeCount, 0);
  EXPECT_EQ(sensorSystemManager->newSensor(), nullptr);

  // A sensor freed while it works for a team with contacts leaves both first.
  TestObject* owner = place(aurelPactTeam, tileCentre(2, 2), 0);
  TestObject* enemy = place(keshTeam, tileCentre(2, 3));
  SensorSystem* busy = taken[7];
  busy->setOwner(owner);
  busy->setRange(100.0f);
  busy->setTeam(aurelPactTeam);
  busy->addSensorContact(enemy->contact);
  ASSERT_EQ(enemy->contact->contactCount[0], 1);
  sensorSystemManager->freeSensor(busy);
  EXPECT_EQ(aurelPactTeam->sensorCount, 0);
  EXPECT_EQ(enemy->contact->contactCount[0], 0);
  // Contacts keep one slot per sensor, indexed by sensor id, which is 7 here because a fresh pool
  // hands out ids in order.
  EXPECT_EQ(enemy->contact->sensorSlots[7], noSensorSlot);
  EXPECT_EQ(sensorSystemManager->freeCount, 1);
  EXPECT_EQ(sensorSystemManager->freeHead, busy);
  EXPECT_EQ(busy->next, nullptr);
  // Freeing it again changes nothing.
  sensorSystemManager->freeSensor(busy);
  EXPECT_EQ(sensorSystemManager->freeCount, 1);
  // A second push onto the free list would make the sensor its own successor, and the pool would
  // then hand it out repeatedly.
  EXPECT_EQ(busy->next, nullptr);
  EXPECT_EQ(sensorSystemManager->newSensor(), busy);
  EXPECT_EQ(sensorSystemManager->newSensor(), nullptr);
  for (SensorSystem* sensor : taken)
    sensorSystemManager->freeSensor(sensor);
  EXPECT_EQ(sensorSystemManager->freeCount, maxSensors);
}

TEST_F(SensorsTest, ASensorJoinsOnlyTheScenariosTeams) {
  SensorSystem* sensor = giveSensor(place(aurelPactTeam, tileCentre(1, 2), 0), 500.0f);
  EXPECT_EQ(sensor->teamIndex, 0);
  EXPECT_EQ(aurelPactTeam->sensors[sensor->teamSlot], sensor);
  Team stranger;
  stranger.init(0, 4);
  EXPECT_THROW(sensor->setTeam(&stranger), FailureRaised);
  // The sensor leaves its old team before the new one is refused, so a failed setTeam leaves it in
  // no team at all.
  EXPECT_EQ(sensor->teamIndex, -1);
  EXPECT_EQ(aurelPactTeam->sensorCount, 0);
  sensor->setTeam(keshTeam);
  EXPECT_EQ(sensor->teamIndex, 1);
  EXPECT_EQ(keshTeam->sensorCount, 1);
  // Having no team is allowed, but scanning without one raises a failure.
  sensor->setTeam(nullptr);
  EXPECT_THROW(sensor->scanBattlefield(0), FailureRaised);
}

TEST_F(SensorsTest, ADestroyedUnitsSensorLeavesItsTeamAndContactsFirst) {
  TestMover* unit = sensingUnit(aurelPactTeam, tileCentre(4, 4), 600, 100.0f, false);
  TestObject* enemy = place(keshTeam, tileCentre(4, 5));
  SensorSystem* sensor = unit->getSensor();
  sensor->addSensorContact(enemy->contact);
  ASSERT_EQ(aurelPactTeam->sensorCount, 1);
  const int32_t freeBefore = sensorSystemManager->freeCount;
  deleteMover(unit);
  EXPECT_EQ(aurelPactTeam->sensorCount, 0);
  EXPECT_EQ(enemy->contact->contactCount[0], 0);
  EXPECT_EQ(sensorSystemManager->freeCount, freeBefore + 1);
  // The sensor can still be read after its unit is gone because the pool owns it; deleting the
  // unit only gives it back.
  EXPECT_EQ(sensor->getOwner(), nullptr);
  // A frame after it finds nothing dangling.
  runFrame();
}

} // namespace
} // namespace worldtest
