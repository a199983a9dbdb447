// The battle's scenario script on the sample skirmish: compiled at the start, run once per
// frame after the updates with the mission's clock, limit, objectives and timers behind the
// mission routines, its result kept; a battle file without a script runs none, and the script
// changes nothing a replay depends on.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "SampleBattle.h"
#include "ai/Battle.h"
#include "qel/QelContext.h"
#include "qel/QelEngine.h"
#include "qel/QelMissionState.h"
#include "world/WorldState.h"

namespace {

TEST(BattleScenarioScript, TheSkirmishScriptRunsEachFrameForTheMission) {
  Battle battle;
  ASSERT_EQ(startSampleBattle(battle, 5), 0);
  ASSERT_NE(battle.scenarioScript, nullptr);
  EXPECT_STREQ(battle.scenarioScript->name, "Scenario");
  EXPECT_EQ(battle.scenarioScript->step, 0); // no debugger: it runs straight through
  EXPECT_EQ(battle.scenarioResult, 0);
  battle.step();
  // Both sides are still in the fight: the mission goes on.
  EXPECT_EQ(battle.scenarioResult, 0);
  const float frame = 1.0f / 15.0f;
  struct Value {
    int32_t index;
    float expected;
  };
  const Value values[] = {
      {0, frame},           // gettime: the scenario time of the first frame
      {1, 3600.0f - frame}, // gettimeleft under the file's hour
      {2, 7.0f},            // settimer(7) + settimer(6) = 7 + 0
      {3, 0.0f},            // checktimer of the ended timer
      {4, 13.0f},           // the ridge done, the bridge a bonus
      {5, 120.0f},          // the bridge's deadline, on scenario time
      {6, 19998.0f},        // objective 2 does not exist
      {7, 1234.0f},         // the message it sent itself
      {8, 500.0f},          // the Aurel Pact plays here
      {9, 0.0f},            // no server
  };
  for (const Value& v : values)
    EXPECT_FLOAT_EQ(globalMissionValue(v.index), v.expected) << v.index;
  EXPECT_EQ(battle.objectives.status(0), 1);
  EXPECT_EQ(battle.objectives.type(1), 3);
  EXPECT_EQ(battle.objectives.position(1).x, 1200.0f);
  EXPECT_EQ(battle.qelTimers.count(), 0);
  // The script acts for nobody: the context is left cleared, no message pending.
  EXPECT_EQ(CurWarrior, nullptr);
  EXPECT_EQ(CurMultiplayCode, 12);
  battle.step();
  EXPECT_EQ(CurMultiplayCode, 0); // each frame starts with no message
  // Counted in whole milliseconds of scenario time.
  EXPECT_NEAR(battle.objectives.timerLeft(1, scenarioTime), 120.0f - frame, 0.002f);
  battle.end();
  // The mission's values leave with it.
  EXPECT_EQ(globalMissionValue(7), 0.0f);
}

TEST(BattleScenarioScript, ABattleWithoutAScriptRunsNone) {
  Battle battle;
  ASSERT_EQ(startSampleBattle(battle, 1, "vehicles"), 0);
  EXPECT_EQ(battle.scenarioScript, nullptr);
  EXPECT_EQ(battle.file.timeLimit, -1);
  EXPECT_EQ(battle.objectives.count(), 0);
  battle.step();
  EXPECT_EQ(battle.scenarioResult, 0);
}

TEST(BattleScenarioScript, TimersKeepTheFirstOfAnIdAndHoldNinetyNine) {
  BattleQelTimers timers;
  EXPECT_TRUE(timers.add(7, 60000));
  EXPECT_TRUE(timers.add(7, 0));
  int64_t start = 0, length = 0;
  ASSERT_TRUE(timers.find(7, start, length));
  EXPECT_EQ(length, 60000); // the first with the id
  timers.remove(7);
  ASSERT_TRUE(timers.find(7, start, length));
  EXPECT_EQ(length, 0);
  EXPECT_FALSE(timers.find(8, start, length));
  for (int32_t n = timers.count(); n < BattleQelTimers::capacity; ++n)
    EXPECT_TRUE(timers.add(9, 60000));
  EXPECT_FALSE(timers.add(10, 1));
}

} // namespace
