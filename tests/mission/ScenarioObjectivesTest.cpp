// The scenario's nine objective records: what a reset keeps, the refusal of bad indexes, the
// resource points of a won mission, the drop-weight bonus in the first free record, and the
// objective timers on the application's timer table counted in scenario time.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "gui/GuiInput.h"
#include "gui/aObject.h"
#include "gui/aTimerManager.h"
#include "mission/MissionCodes.h"
#include "mission/ScenarioFile.h"
#include "mission/ScenarioObjectives.h"
#include "support/TestFiles.h"
#include "world/WorldState.h"

namespace {

// Builds one declared objective. The time left is in seconds, and its default of 0 means no timer
// is started. The radius is a fixed non-zero value, so the reset test can tell a copied radius
// from a cleared one.
ScenarioObjectiveBlock entry(const std::string& name, uint32_t type, uint32_t status,
                             int32_t points, float timeLeft = 0.0f) {
  ScenarioObjectiveBlock s;
  s.name = name;
  s.type = type;
  s.status = status;
  s.points = points;
  s.timeLeft = timeLeft;
  s.radius = 50.0f;
  return s;
}

// `count` open primary objectives named "Objective <i>", 100 points each.
std::vector<ScenarioObjectiveBlock> openObjectives(int32_t count) {
  std::vector<ScenarioObjectiveBlock> entries;
  for (int32_t i = 0; i < count; ++i)
    entries.push_back(entry("Objective " + std::to_string(i), 0, 0, 100));
  return entries;
}

// A free record carries the freeObjective marker in both type and status. The position is left out
// here, so tests that care about it compare it with -99 themselves.
void expectFree(const ObjectiveRecord& r, int32_t index) {
  SCOPED_TRACE("record " + std::to_string(index));
  EXPECT_EQ(r.type, freeObjective);
  EXPECT_EQ(r.status, freeObjective);
  EXPECT_EQ(r.points, 0);
  EXPECT_TRUE(r.name.empty());
}

class ScenarioObjectivesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path.empty());
    // The two ids lie 1000 apart, so a languageOffset of 1000 turns 886 into 1886 and picks the
    // second text.
    const auto table = folder.writeText("strings.txt", "886\tDrop-Weight %d Tons Under Maximum\n"
                                                       "1886\t%d t sous le maximum\n");
    ASSERT_EQ(LoadStringTable(table.string().c_str()), 0);
    languageOffset = 0;
    resetWorldState();
  }
  // The string table, the language offset and the world state are global, so they are put back
  // here to keep one test from changing the next.
  void TearDown() override {
    UnloadStringTable();
    languageOffset = 0;
    resetWorldState();
  }

  void reset(const std::vector<ScenarioObjectiveBlock>& entries) {
    objectives.reset(entries.data(), static_cast<int32_t>(entries.size()));
  }

  testsupport::TempFolder folder;
  ScenarioObjectives objectives;
};

TEST_F(ScenarioObjectivesTest, ResetCopiesTheDeclaredRecordsAndFreesTheRest) {
  // Between them the entries cover a running time, a different type and status, an overlong name
  // and negative points, all of which have to come through unchanged except the name's length.
  const std::vector<ScenarioObjectiveBlock> entries = {
      entry("Destroy the depot", 0, 0, 2500, 90.0f), entry("Keep the bridge", 1, 1, 700),
      entry(std::string(120, 'n'), 0, 2, -5)};
  for (int32_t count : {0, 1, 3}) {
    SCOPED_TRACE("declared " + std::to_string(count));
    // Leftovers of a previous scenario must not survive the reset.
    objectives.reset(entries.data(), 3);
    objectives.setObjectivePos(0, 1.0f, 2.0f, 3.0f);
    // With three declared records the bonus lands in record 3, worth (500 - 400) / 10 * 100 = 1000
    // points. The next reset therefore has a used record beyond the declared ones to free.
    objectives.setupBonus(500, 400, 10, 100);
    objectives.reset(entries.data(), count);

    EXPECT_EQ(objectives.count(), count);
    for (int32_t i = 0; i < objectiveRecords; ++i) {
      const ObjectiveRecord& r = objectives.record(i);
      // Declared and free records alike start at -99 on each axis; a real position comes only from
      // a later setObjectivePos.
      EXPECT_EQ(r.position.x, -99.0f);
      EXPECT_EQ(r.position.y, -99.0f);
      EXPECT_EQ(r.position.z, -99.0f);
      if (i >= count) {
        expectFree(r, i);
        continue;
      }
      const ScenarioObjectiveBlock& s = entries[size_t(i)];
      // A name keeps at most objectiveNameSize - 1 characters. substr returns shorter names whole,
      // so one comparison serves both cut and uncut names.
      EXPECT_EQ(r.name, s.name.substr(0, objectiveNameSize - 1));
      EXPECT_EQ(r.type, int32_t(s.type));
      EXPECT_EQ(r.status, int32_t(s.status));
      EXPECT_EQ(r.points, s.points);
      EXPECT_EQ(r.timeLeft, s.timeLeft);
      EXPECT_EQ(r.radius, s.radius);
    }
  }
}

TEST_F(ScenarioObjectivesTest, ResetKeepsNineRecordsWhateverTheCount) {
  const auto many = openObjectives(12);
  struct Case {
    const ScenarioObjectiveBlock* entries;
    int32_t count;
    int32_t declared;
  };
  // Too many entries are cut to nine, while a negative count or a null pointer declares none. The
  // first row fills the whole table, so the second also shows that a refused count still frees the
  // old records.
  for (const Case& c : {Case{many.data(), 12, 9}, Case{many.data(), -4, 0}, Case{nullptr, 3, 0},
                        Case{many.data(), 9, 9}}) {
    SCOPED_TRACE("count " + std::to_string(c.count));
    objectives.reset(c.entries, c.count);
    EXPECT_EQ(objectives.count(), c.declared);
    for (int32_t i = c.declared; i < objectiveRecords; ++i)
      expectFree(objectives.record(i), i);
  }
}

// Scripts name objectives by number; a number outside the declared ones is answered with the
// values they know and never reaches a record (the free ones are kept for the bonus).
TEST_F(ScenarioObjectivesTest, BadIndexesAreRefused) {
  reset(openObjectives(3));
  // The limit is the declared count, not the table size: 3 and 8 are existing free records and are
  // refused just like 9, which is past the end.
  for (int32_t i : {-1, 3, 8, 9, 100, std::numeric_limits<int32_t>::min()}) {
    SCOPED_TRACE("index " + std::to_string(i));
    EXPECT_EQ(objectives.checkObjectiveStatus(i), noObjectiveAnswer);
    EXPECT_EQ(objectives.checkObjectiveType(i), noObjectiveAnswer);
    EXPECT_EQ(objectives.setObjectiveStatus(i, 1), missionBadObjective);
    EXPECT_EQ(objectives.setObjectiveType(i, 1), missionBadObjective);
    EXPECT_EQ(objectives.setObjectiveTimer(i, 1000.0f), missionBadObjective);
    // The timer query has no error value; a bad index reads the same as an objective without a
    // timer.
    EXPECT_EQ(objectives.checkObjectiveTimer(i), 0.0f);
    // This call returns nothing, so a refusal shows only in the untouched -99 positions checked
    // after the loop.
    objectives.setObjectivePos(i, 5.0f, 6.0f, 7.0f);
  }
  // The constant has its top bit set, so as a signed 32-bit value it is negative; the cast makes
  // both sides the same type.
  EXPECT_EQ(missionBadObjective, int32_t(0xFAAF000Cu));
  EXPECT_EQ(noObjectiveAnswer, 9999);
  for (int32_t i = 3; i < objectiveRecords; ++i) {
    expectFree(objectives.record(i), i);
    EXPECT_EQ(objectives.record(i).position.x, -99.0f);
  }
}

TEST_F(ScenarioObjectivesTest, GoodIndexesReadAndWriteTheirRecord) {
  reset(openObjectives(3));
  EXPECT_EQ(objectives.setObjectiveStatus(2, 1), 0);
  EXPECT_EQ(objectives.setObjectiveType(2, 1), 0);
  objectives.setObjectivePos(2, 5.0f, 6.0f, 7.0f);
  EXPECT_EQ(objectives.checkObjectiveStatus(2), 1);
  EXPECT_EQ(objectives.checkObjectiveType(2), 1);
  EXPECT_EQ(objectives.record(2).position.y, 6.0f);
  // The neighbouring record must be unchanged, which shows that the writes went to index 2 alone.
  EXPECT_EQ(objectives.checkObjectiveStatus(1), 0);
  EXPECT_EQ(objectives.record(1).position.y, -99.0f);
}

// Done 100 and 800, open 200, failed 400, and the free records.
TEST_F(ScenarioObjectivesTest, ResourcePointsPayAWonMissionOnly) {
  reset(
      {entry("a", 0, 1, 100), entry("b", 0, 0, 200), entry("c", 1, 2, 400), entry("d", 1, 1, 800)});
  struct Case {
    uint32_t result;
    bool endFlag;
    int32_t points;
  };
  // Results 0, 1 and 3 pay nothing, with or without the flag where both are tried. Results 4 and 7
  // pay the done objectives, 100 + 800 = 900. With the end flag, result 4 pays open and failed
  // ones too: 100 + 200 + 400 + 800 = 1500.
  for (const Case& c : {Case{0, false, 0}, Case{1, true, 0}, Case{3, false, 0}, Case{3, true, 0},
                        Case{4, false, 900}, Case{4, true, 1500}, Case{7, false, 900}}) {
    SCOPED_TRACE("result " + std::to_string(c.result) + (c.endFlag ? " with end flag" : ""));
    EXPECT_EQ(objectives.resourcePoints(c.result, c.endFlag), c.points);
  }
  // Every objective done still pays nothing for a lost mission.
  for (int32_t i = 0; i < 4; ++i)
    objectives.setObjectiveStatus(i, 1);
  EXPECT_EQ(objectives.resourcePoints(3, false), 0);
  EXPECT_EQ(objectives.resourcePoints(4, false), 1500);
}

TEST_F(ScenarioObjectivesTest, ResourcePointsStayWithin32Bits) {
  const int32_t most = std::numeric_limits<int32_t>::max();
  reset({entry("a", 0, 1, most), entry("b", 0, 1, most)});
  // The true sum is 4294967294, so the total must stop at 2147483647 instead of wrapping to a
  // negative number. The negative pair below stops at the lower limit in the same way.
  EXPECT_EQ(objectives.resourcePoints(4, false), most);
  reset({entry("a", 0, 1, -most), entry("b", 0, 1, -most)});
  EXPECT_EQ(objectives.resourcePoints(4, false), std::numeric_limits<int32_t>::min());
}

TEST_F(ScenarioObjectivesTest, BonusGoesToTheFirstFreeRecord) {
  struct Case {
    const char* what;
    int32_t declared, maxTons, deployedTons, divisor, pointsPerTon, languageOffset;
    int32_t record; // -1: no bonus
    int32_t points;
    const char* name;
  };
  // Points are the spare tons divided whole by the divisor, then multiplied: 500 - 425 = 75, 75 /
  // 10 = 7, 7 * 100 = 700, while the name still shows 75. Exactly at the maximum a record is still
  // taken, worth 0. A divisor of 0 or less, tonnage over the maximum or a full table leaves the
  // records as they were.
  const Case cases[] = {
      {"80 tons under", 3, 500, 420, 10, 100, 0, 3, 800, "Drop-Weight 80 Tons Under Maximum"},
      {"divided whole", 3, 500, 425, 10, 100, 0, 3, 700, "Drop-Weight 75 Tons Under Maximum"},
      {"at the maximum", 3, 500, 500, 10, 100, 0, 3, 0, "Drop-Weight 0 Tons Under Maximum"},
      {"no objectives", 0, 500, 420, 10, 100, 0, 0, 800, "Drop-Weight 80 Tons Under Maximum"},
      {"eight objectives", 8, 500, 420, 10, 100, 0, 8, 800, "Drop-Weight 80 Tons Under Maximum"},
      {"second language", 3, 500, 420, 10, 100, 1000, 3, 800, "80 t sous le maximum"},
      {"nine objectives", 9, 500, 420, 10, 100, 0, -1, 0, ""},
      {"divisor 0", 3, 500, 420, 0, 100, 0, -1, 0, ""},
      {"negative divisor", 3, 500, 420, -10, 100, 0, -1, 0, ""},
      {"over the maximum", 3, 500, 520, 10, 100, 0, -1, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset(openObjectives(c.declared));
    // Marking the declared objectives done makes each add its 100 points to the final sum.
    for (int32_t i = 0; i < c.declared; ++i)
      objectives.setObjectiveStatus(i, 1);
    // The offset matters only while setupBonus builds the name. The record keeps the finished
    // text, so the offset can go back to 0 before the checks.
    languageOffset = c.languageOffset;
    objectives.setupBonus(c.maxTons, c.deployedTons, c.divisor, c.pointsPerTon);
    languageOffset = 0;

    // The bonus record is not counted as declared, so it stays outside the index range that
    // scripts can reach.
    EXPECT_EQ(objectives.count(), c.declared);
    for (int32_t i = 0; i < c.declared; ++i)
      EXPECT_EQ(objectives.record(i).type, 0);
    for (int32_t i = c.declared; i < objectiveRecords; ++i) {
      if (i != c.record) {
        expectFree(objectives.record(i), i);
        continue;
      }
      const ObjectiveRecord& bonus = objectives.record(i);
      // The bonus is stored as already done, which is why resourcePoints includes it without the
      // end flag.
      EXPECT_EQ(bonus.status, 1);
      EXPECT_EQ(bonus.type, bonusObjectiveType);
      EXPECT_EQ(bonus.points, c.points);
      EXPECT_EQ(bonus.name, c.name);
    }
    // A won mission pays the bonus with the done objectives.
    const int32_t bonusPoints = c.record >= 0 ? c.points : 0;
    // With eight objectives this is 8 * 100 + 800 = 1600; where no bonus was made, only the
    // declared objectives pay.
    EXPECT_EQ(objectives.resourcePoints(4, false), 100 * c.declared + bonusPoints);
  }
}

TEST_F(ScenarioObjectivesTest, BonusPointsStayWithin32Bits) {
  reset({});
  // The spare tonnage is 2147483647 + 2147483648 = 4294967295, too large for a signed 32-bit
  // value. The name must show it in full, while the points stop at the 32-bit maximum.
  objectives.setupBonus(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), 1,
                        std::numeric_limits<int32_t>::max());
  EXPECT_EQ(objectives.record(0).points, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(objectives.record(0).name, "Drop-Weight 4294967295 Tons Under Maximum");
}

// The objective timers live in the application's timer table: one a declared objective, by
// id, sending their message once, and counted in scenario time.
class ObjectiveTimersTest : public ScenarioObjectivesTest {
protected:
  void SetUp() override {
    ScenarioObjectivesTest::SetUp();
    guiHooks = aGuiHooks{};
    // The hook reads the global clock on each call, so a test moves time forward just by assigning
    // scenarioTime, in seconds.
    guiHooks.scenarioTime = [] { return scenarioTime; };
    manager = new aTimerManager;
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->Init(), 0);
    guiTimerManager = manager;
  }
  void TearDown() override {
    // The global pointer is cleared before the manager is deleted, so nothing can reach a dead
    // manager through it.
    guiTimerManager = nullptr;
    delete manager;
    guiHooks = aGuiHooks{};
    ScenarioObjectivesTest::TearDown();
  }

  // Objective timers have no owner object, so they are found under a null owner plus the
  // objective's id.
  const aTimer* timerOf(int32_t objective) const {
    return manager->GetTimer(nullptr, objectiveTimerId(objective));
  }

  aTimerManager* manager = nullptr;
};

TEST_F(ObjectiveTimersTest, FirstFrameStartsTheTimersOfObjectivesWithTimeLeft) {
  scenarioTime = 2.0f;
  // Only a time left above 0 starts a timer, so the entries with 0 and -5 get none and two timers
  // remain.
  reset({entry("none", 0, 0, 0, 0.0f), entry("ninety", 0, 0, 0, 90.0f),
         entry("negative", 0, 0, 0, -5.0f), entry("thirty", 0, 0, 0, 30.5f)});
  objectives.startObjectiveTimers();

  EXPECT_EQ(manager->count(), 2);
  EXPECT_EQ(timerOf(0), nullptr);
  EXPECT_EQ(timerOf(2), nullptr);
  for (int32_t i : {1, 3}) {
    SCOPED_TRACE("objective " + std::to_string(i));
    const aTimer* timer = timerOf(i);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->timerId, int16_t(18929 + i));
    EXPECT_EQ(timer->timerInterval, uint32_t(objectives.record(i).timeLeft * 1000.0f));
    EXPECT_EQ(timer->timerMessage, 5125);
    EXPECT_EQ(timer->timerData, 0);
    EXPECT_NE(timer->scenarioTimeFlag, 0);
    // The clock stood at 2.0 seconds, stored as 2000 milliseconds; remaining time is measured from
    // there.
    EXPECT_EQ(timer->timerStart, 2000);
  }
  EXPECT_FLOAT_EQ(objectives.checkObjectiveTimer(1), 90.0f);
  scenarioTime = 42.0f;
  EXPECT_FLOAT_EQ(objectives.checkObjectiveTimer(1), 50.0f);
  // 40 seconds have passed on a 30.5 second timer, giving -9.5. The value goes below zero because
  // runTimers has not been called yet to take the expired timer out.
  EXPECT_FLOAT_EQ(objectives.checkObjectiveTimer(3), -9.5f);
  EXPECT_EQ(objectives.checkObjectiveTimer(0), 0.0f);
}

TEST_F(ObjectiveTimersTest, SettingATimerAgainReplacesIt) {
  reset(openObjectives(2));
  // Lengths are set in milliseconds but read back in seconds.
  EXPECT_EQ(objectives.setObjectiveTimer(1, 60000.0f), 0);
  scenarioTime = 10.0f;
  EXPECT_EQ(objectives.setObjectiveTimer(1, 5000.0f), 0);
  EXPECT_EQ(manager->count(), 1);
  EXPECT_FLOAT_EQ(objectives.checkObjectiveTimer(1), 5.0f);
  scenarioTime = 12.5f;
  // The second timer started at 10.0, so 5 - (12.5 - 10) = 2.5 seconds remain; nothing is left of
  // the first one's 60.
  EXPECT_FLOAT_EQ(objectives.checkObjectiveTimer(1), 2.5f);
}

// A script may hand any length: it is cut to whole milliseconds of a 32-bit interval.
TEST_F(ObjectiveTimersTest, LengthsAreCutToTheTimersInterval) {
  reset(openObjectives(1));
  struct Case {
    float milliseconds;
    uint32_t interval;
  };
  // Fractions are dropped, and negative or NaN lengths become 0. Huge lengths stop at 2147483647,
  // the signed maximum, although the field is unsigned.
  for (const Case& c : {Case{1500.9f, 1500}, Case{0.5f, 0}, Case{-2000.0f, 0},
                        Case{std::nanf(""), 0}, Case{1e12f, 2147483647u}}) {
    SCOPED_TRACE(std::to_string(c.milliseconds));
    EXPECT_EQ(objectives.setObjectiveTimer(0, c.milliseconds), 0);
    // Even a length of 0 puts a timer in the table; it is not treated as a request for no timer.
    ASSERT_NE(timerOf(0), nullptr);
    EXPECT_EQ(timerOf(0)->timerInterval, c.interval);
  }
}

TEST_F(ObjectiveTimersTest, ATimerThatRanOutLeavesNoTimeLeft) {
  reset(openObjectives(1));
  objectives.setObjectiveTimer(0, 1000.0f);
  scenarioTime = 0.9f;
  manager->runTimers();
  EXPECT_NEAR(objectives.checkObjectiveTimer(0), 0.1f, 1e-4f);
  // Now 100 milliseconds overdue, the timer is removed by runTimers, so the query answers 0 and
  // not -0.1.
  scenarioTime = 1.1f;
  manager->runTimers();
  EXPECT_EQ(timerOf(0), nullptr);
  EXPECT_EQ(objectives.checkObjectiveTimer(0), 0.0f);
}

TEST_F(ObjectiveTimersTest, RemoveTimersTakesOnlyTheObjectivesTimers) {
  reset(openObjectives(3));
  for (int32_t i = 0; i < 3; ++i)
    objectives.setObjectiveTimer(i, 1000.0f * float(i + 1));
  // One extra timer shares an objective's id under another owner, the other shares the null owner
  // under another id. Both must survive, so removal has to match owner and id together.
  aObject other;
  ASSERT_EQ(manager->AddTimer(&other, objectiveTimerId(0), 1000, 0, 0, 0), 0);
  ASSERT_EQ(manager->AddTimer(nullptr, 4, 1000, 0, 0, 0), 0);

  objectives.removeTimers();
  EXPECT_EQ(manager->count(), 2);
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_EQ(objectives.checkObjectiveTimer(i), 0.0f);
  EXPECT_NE(manager->GetTimer(&other, objectiveTimerId(0)), nullptr);
  EXPECT_NE(manager->GetTimer(nullptr, 4), nullptr);
  // The local object is destroyed before TearDown deletes the manager, so its timer must leave the
  // table first.
  manager->RemoveTimers(&other);
}

TEST_F(ObjectiveTimersTest, WithoutATimerManagerNothingRuns) {
  // Only the global is cleared; the fixture still holds the manager, both to check that it stayed
  // empty and to delete it. Setting a timer on a good index still reports success.
  guiTimerManager = nullptr;
  reset(openObjectives(1));
  EXPECT_EQ(objectives.setObjectiveTimer(0, 1000.0f), 0);
  EXPECT_EQ(objectives.checkObjectiveTimer(0), 0.0f);
  objectives.removeTimers();
  EXPECT_EQ(manager->count(), 0);
}

} // namespace
