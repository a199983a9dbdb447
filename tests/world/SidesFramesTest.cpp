/*
 * Checks that the sides' passes are repeatable and that a scenario brings up the sides. One battle
 * is played twice from the same seed, turn and clock, with its contacts flattened into a list of
 * numbers, and the two lists must match. Another test starts the sides from the sample scenario
 * without the fixture and checks the teams, commanders and pools.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SidesFixture.h"
#include "core/Random.h"
#include "core/VarEzaFile.h"
#include "support/SampleData.h"
#include "world/Commander.h"
#include "world/PotentialContactManager.h"
#include "world/Sides.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

class SidesFramesTest : public SidesTest {
protected:
  // Two lances of three sensing units walk towards each other and past; each frame each side
  // sees a tile around its own units. Returns, frame by frame, what every side and sensor
  // holds.
  std::vector<int32_t> runBattle(int32_t frames) {
    // Walks a copy of the list, so deleteMover can change made during the loop. Units of an
    // earlier run must be gone before openSides ends the managers that hold their sensors.
    for (TestMover* unit : std::vector<TestMover*>(made))
      deleteMover(unit);
    openSides(0, 300);
    turn = 0;
    scenarioTime = 0.0f;
    seedRandom(1);
    std::vector<TestMover*> first, second;
    std::vector<ScenarioPartRecord> parts;
    for (int32_t i = 0; i < 3; ++i) {
      first.push_back(sensingUnit(aurelPactTeam, tileCentre(1, 4 + i), 512 + i, 20.0f, false));
      second.push_back(sensingUnit(keshTeam, tileCentre(14, 5 + i), 600 + i, 20.0f, i == 0));
      parts.push_back(ScenarioPartRecord{first.back(), 0});
      parts.push_back(ScenarioPartRecord{second.back(), 1});
    }
    aurelPactTeam->buildRoster(parts.data(), static_cast<int32_t>(parts.size()));
    keshTeam->buildRoster(parts.data(), static_cast<int32_t>(parts.size()));

    std::vector<int32_t> trace;
    for (int32_t frame = 0; frame < frames; ++frame) {
      firstSideSeen->resetAll(0);
      secondSideSeen->resetAll(0);
      for (int32_t i = 0; i < 3; ++i) {
        // One row every 12 frames: 160 frames give steps 0 to 13, so the lances swap rows 1 and
        // 14. They are 13 rows apart at first, 1 apart at steps 6 and 7, then 13 again. The marked
        // rows stay within 0 to 15.
        const int32_t step = frame / 12;
        first[static_cast<size_t>(i)]->position = tileCentre(1 + step, 4 + i);
        second[static_cast<size_t>(i)]->position = tileCentre(14 - step, 5 + i);
        for (int32_t d = -1; d <= 1; ++d) {
          see(1, 1 + step + d, 4 + i);
          see(-1, 14 - step + d, 5 + i);
        }
      }
      runFrame();
      for (Team* team : {aurelPactTeam, keshTeam}) {
        // The -1 and -2 mark where the two lists start, so a contact that moves from one list to
        // the other changes the trace.
        trace.push_back(-1);
        trace.insert(trace.end(), team->losContacts.begin(), team->losContacts.end());
        trace.push_back(-2);
        trace.insert(trace.end(), team->sensorContacts.begin(), team->sensorContacts.end());
      }
      for (TestMover* unit : first)
        trace.push_back(unit->getSensor()->contactCount);
      for (TestMover* unit : second)
        trace.push_back(unit->getSensor()->contactCount);
      if (!aurelPactTeam->losContacts.empty())
        ++framesWithSight;
      if (!keshTeam->sensorContacts.empty())
        ++framesWithSensors;
    }
    return trace;
  }

  int32_t framesWithSight = 0;
  int32_t framesWithSensors = 0;
};

TEST_F(SidesFramesTest, TheSidesPassesRunTheSameTwice) {
  const std::vector<int32_t> once = runBattle(160);
  const int32_t sight = framesWithSight, sensors = framesWithSensors;
  // The counters add up across runs, so they are cleared before the second.
  framesWithSight = framesWithSensors = 0;
  const std::vector<int32_t> twice = runBattle(160);
  EXPECT_EQ(once, twice);
  // The run saw something both ways, and not all the time.
  EXPECT_GT(sight, 0);
  EXPECT_LT(sight, 160);
  EXPECT_GT(sensors, 0);
  EXPECT_EQ(sight, framesWithSight);
  EXPECT_EQ(sensors, framesWithSensors);
}

TEST(SidesSampleTest, TheSampleScenarioStartsThreeSidesWithTheirPools) {
  resetWorldState();
  VarEzaFile scenario;
  ASSERT_EQ(scenario.open(
                (testsupport::sampleDataFolder() / "data/missions/sample.ovt").string().c_str()),
            0);
  ASSERT_EQ(startSides(&scenario, SidesSetup{}), 0);
  ASSERT_NE(alliedTeam, nullptr);
  EXPECT_EQ(alliedTeam->alignment, 1);
  EXPECT_EQ(keshTeam->alignment, -1);
  EXPECT_EQ(homeTeam, aurelPactTeam);
  EXPECT_EQ(NumCommanders, 3);
  EXPECT_EQ(CommanderTable[1]->largeStrikes, 999);
  EXPECT_EQ(potentialContactManager->maxCount, 500);
  // No unit has been given a sensor yet, so the whole pool is still free.
  EXPECT_EQ(sensorSystemManager->freeCount, maxSensors);
  endSides();
  EXPECT_EQ(TeamTable[0], nullptr);
  EXPECT_EQ(homeTeam, nullptr);
  resetWorldState();
}

} // namespace
} // namespace worldtest
