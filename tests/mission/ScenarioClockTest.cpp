// The mission clock of one frame: the bounds of a frame's length, scenario and running time,
// the time-limit warnings, and the start delay that holds the result and the music back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/MainLoop.h"
#include "mission/MissionHooks.h"
#include "mission/Scenario.h"
#include "mission/ScenarioClock.h"
#include "platform/Clock.h"
#include "support/FailureCapture.h"
#include "world/WorldState.h"

namespace {

// What the clock asked of sound and the application, in order.
std::vector<std::string> calls;
bool inMultiplayer = false;

class ScenarioClockTest : public ::testing::Test {
protected:
  void SetUp() override {
    previousClock = setClockSource(&clock);
    resetWorldState();
    resetFrameTiming();
    resetMissionClock();
    calls.clear();
    inMultiplayer = false;
    missionHooks = MissionHooks{};
    missionHooks.multiplayer = [] { return inMultiplayer; };
    missionHooks.playAnnouncer = [](int32_t bite) {
      calls.push_back("announcer " + std::to_string(bite));
    };
    missionHooks.stopStaticNoise = [] { calls.push_back("stop static"); };
    missionHooks.playTune = [](int32_t tune, bool looped) {
      calls.push_back("tune " + std::to_string(tune) + (looped ? " looped" : " once"));
    };
    scenarioClockHooks.showCursor = [] { calls.push_back("cursor"); };
    // As a scenario's start leaves it.
    s.startTurn = 0;
    s.startDelayTurns = 10;
    s.inStartDelay = 1;
    s.startCountdown = 100;
    s.scenarioTuneNum = 4;
  }
  void TearDown() override {
    missionHooks = MissionHooks{};
    scenarioClockHooks = ScenarioClockHooks{};
    resetMissionClock();
    resetFrameTiming();
    resetWorldState();
    setClockSource(previousClock);
  }

  static void resetMissionClock() {
    runningTime = 0.0f;
    actualTime = 0.0f;
    MissionStartTime = 0;
    startMusic = 0;
  }

  // One frame measured as `length` seconds.
  void frame(float length) {
    frameLength = length;
    EXPECT_EQ(updateScenarioClock(s), 0);
  }

  // Frames of 0.1 s until the start delay is over.
  void passStartDelay() {
    while (turn < s.startTurn + s.startDelayTurns)
      frame(0.1f);
  }

  FakeClock clock{1000};
  ClockSource* previousClock = nullptr;
  Scenario s;
};

TEST_F(ScenarioClockTest, FrameLengthIsBounded) {
  struct Case {
    float measured;
    float fixed; // the scenario's fixed frame length, 0 none
    float counted;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0.05f},   {-1.0f, 0.0f, 0.05f}, {std::nanf(""), 0.0f, 0.05f},
      {0.1f, 0.0f, 0.1f},    {0.25f, 0.0f, 0.25f}, {0.2501f, 0.0f, 0.25f},
      {2.0f, 0.0f, 0.25f},   {2.0f, 0.1f, 0.1f},   {0.01f, 1.0f, 0.25f},
      {0.01f, -1.0f, 0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("measured " + std::to_string(c.measured) + " fixed " + std::to_string(c.fixed));
    s.options.fixedFrameLength = c.fixed;
    scenarioTime = 3.0f;
    const int32_t turnBefore = turn;
    dynamicFrameTiming = 0;
    frame(c.measured);
    EXPECT_FLOAT_EQ(frameLength, c.counted);
    EXPECT_FLOAT_EQ(scenarioTime, 3.0f + c.counted);
    EXPECT_FLOAT_EQ(actualTime, scenarioTime);
    EXPECT_EQ(turn, turnBefore + 1);
    EXPECT_EQ(dynamicFrameTiming, 1);
  }
}

// Turns 1 to 9 are the start delay: the countdown of static noise runs, the mission
// controller does not act on a result, and no tune, cursor or wall clock starts.
TEST_F(ScenarioClockTest, StartDelayHoldsTheFirstNineTurns) {
  startMusic = 1;
  clock.advanceMilliseconds(5000);
  struct Expected {
    int32_t turn, inStartDelay, startCountdown;
  };
  const Expected table[] = {{1, 1, 90}, {2, 1, 80}, {5, 1, 50}, {9, 1, 10},
                            {10, 0, 0}, {11, 0, 0}, {12, 0, 0}};
  for (const Expected& e : table) {
    while (turn < e.turn)
      frame(0.1f);
    SCOPED_TRACE("turn " + std::to_string(turn));
    EXPECT_EQ(s.inStartDelay, e.inStartDelay);
    EXPECT_EQ(s.startCountdown, e.startCountdown);
    if (turn < 10) {
      EXPECT_TRUE(calls.empty());
      EXPECT_EQ(MissionStartTime, 0u);
      EXPECT_EQ(startMusic, 1);
    }
  }
  // The tune starts once, at the end of the delay, in this order.
  EXPECT_EQ(calls, (std::vector<std::string>{"stop static", "tune 4 once", "cursor"}));
  EXPECT_EQ(startMusic, 0);
  EXPECT_EQ(MissionStartTime, missionClockMilliseconds());
}

TEST_F(ScenarioClockTest, StartDelayFollowsTheScenariosStartTurn) {
  s.startTurn = 3;
  s.startDelayTurns = 2;
  startMusic = 1;
  frame(0.1f);
  EXPECT_EQ(s.inStartDelay, 1);
  EXPECT_EQ(s.startCountdown, 40);
  passStartDelay();
  EXPECT_EQ(turn, 5);
  EXPECT_EQ(s.inStartDelay, 0);
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(ScenarioClockTest, WithoutStartMusicTheWallClockNeverStarts) {
  passStartDelay();
  frame(0.1f);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(MissionStartTime, 0u);
  EXPECT_EQ(runningTime, 0.0f);
}

TEST_F(ScenarioClockTest, RunningTimeCountsWallSecondsSinceTheDelayEnded) {
  startMusic = 1;
  passStartDelay();
  // The clock may read 0 when the delay ends; that must not read as "not started".
  EXPECT_NE(MissionStartTime, 0u);
  frame(0.1f);
  EXPECT_EQ(runningTime, 0.0f);
  clock.advanceMilliseconds(1500);
  frame(0.25f);
  EXPECT_FLOAT_EQ(runningTime, 1.5f);
  EXPECT_FLOAT_EQ(actualTime, scenarioTime);

  inMultiplayer = true;
  clock.advanceMilliseconds(60000);
  frame(0.25f);
  EXPECT_FLOAT_EQ(runningTime, 61.5f);
  EXPECT_FLOAT_EQ(actualTime, 61.5f);
}

TEST_F(ScenarioClockTest, RunningTimeSurvivesTheClocksWrap) {
  // 256 ms before the 32-bit count wraps, and 744 ms after it.
  MissionStartTime = 0xFFFFFF00u;
  clock.advanceMilliseconds(744);
  ASSERT_EQ(missionClockMilliseconds(), 745u); // counted from 1
  frame(0.1f);
  EXPECT_FLOAT_EQ(runningTime, 1.001f);
}

// A multiplayer game that never started its wall clock would have every time limit wrong.
TEST_F(ScenarioClockTest, MultiplayerWithoutAWallClockIsFatal) {
  inMultiplayer = true;
  scenarioTime = 9.75f;
  frame(0.25f); // 10 s is not yet too late
  EXPECT_EQ(actualTime, 0.0f);
  try {
    frame(0.25f);
    FAIL() << "no failure";
  } catch (const FailureRaised& failure) {
    EXPECT_EQ(failure.code, 0u);
    EXPECT_NE(std::string(failure.what()).find(" runningTime is not working...why? "),
              std::string::npos);
  }
  // Single play never asks.
  inMultiplayer = false;
  frame(0.25f);
  EXPECT_FLOAT_EQ(actualTime, 10.5f);
}

TEST_F(ScenarioClockTest, TimeLimitWarningsPlayOnceEach) {
  struct Case {
    int32_t timeLimit;
    std::vector<float> times;          // actualTime after each frame
    std::vector<std::string> expected; // "time: bite"
  };
  const std::vector<float> ordinary = {100.0f, 479.5f,  480.0f, 480.25f, 500.0f, 569.75f,
                                       570.0f, 570.25f, 590.0f, 600.0f,  700.0f};
  const Case cases[] = {
      {600, ordinary, {"480.25: announcer 8", "570.25: announcer 7"}},
      {-1, ordinary, {}},
      {0, ordinary, {}},
      // Already under both marks: both bites in the first frame.
      {20, {1.0f, 2.0f, 30.0f}, {"1.00: announcer 8", "1.00: announcer 7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("time limit " + std::to_string(c.timeLimit));
    s.timeLimit = c.timeLimit;
    s.twoMinuteWarned = 0;
    s.thirtySecondWarned = 0;
    std::vector<std::string> heard;
    for (float t : c.times) {
      calls.clear();
      scenarioTime = t - 0.25f;
      frame(0.25f);
      ASSERT_FLOAT_EQ(actualTime, t);
      char at[16];
      std::snprintf(at, sizeof at, "%.2f: ", double(t));
      for (const std::string& call : calls)
        heard.push_back(at + call);
    }
    EXPECT_EQ(heard, c.expected);
  }
}

// The multiplayer object hears once, in a multiplayer game only, that the delay is over (a
// session lost during it is acted on then).
TEST_F(ScenarioClockTest, TheEndOfTheStartDelayIsReportedOnceInMultiplayer) {
  missionHooks.startDelayEnded = [] { calls.push_back("delay ended"); };
  for (const bool multiplayer : {false, true}) {
    SCOPED_TRACE(multiplayer ? "multiplayer" : "single player");
    resetWorldState();
    resetMissionClock();
    s.inStartDelay = 1;
    calls.clear();
    inMultiplayer = multiplayer;
    // A multiplayer scenario needs the wall clock running once the delay is over.
    startMusic = 1;
    passStartDelay();
    for (int i = 0; i < 5; ++i)
      frame(0.1f);
    const auto reports = std::count(calls.begin(), calls.end(), std::string("delay ended"));
    EXPECT_EQ(reports, multiplayer ? 1 : 0);
  }
}

// In multiplayer the limit runs on the wall clock, whatever scenario time says.
TEST_F(ScenarioClockTest, MultiplayerTimeLimitRunsOnTheWallClock) {
  startMusic = 1;
  passStartDelay();
  calls.clear();
  inMultiplayer = true;
  s.timeLimit = 600;
  clock.advanceMilliseconds(480000);
  frame(0.1f);
  EXPECT_TRUE(calls.empty());
  clock.advanceMilliseconds(1);
  frame(0.1f);
  EXPECT_EQ(calls, std::vector<std::string>{"announcer 8"});
  EXPECT_LT(scenarioTime, 5.0f);
}

TEST_F(ScenarioClockTest, WithoutHooksTheClockStillRuns) {
  missionHooks = MissionHooks{};
  scenarioClockHooks = ScenarioClockHooks{};
  startMusic = 1;
  s.timeLimit = 10;
  passStartDelay();
  EXPECT_EQ(s.twoMinuteWarned, 1);
  EXPECT_EQ(s.thirtySecondWarned, 1);
  EXPECT_EQ(startMusic, 0);
  EXPECT_NE(MissionStartTime, 0u);
}

} // namespace
