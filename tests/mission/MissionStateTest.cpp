// The game-state machine on fakes: the movie chains and what cuts them short, the scenario's
// road from its start to the results screen and on, and the logistics tune.

#include "MissionFakes.h"

#include "../support/FailureCapture.h"
#include "app/SystemConfig.h"

#include "app/CommandLine.h"
#include "gui/EventRouter.h"
#include "gui/ScreenUpdate.h"
#include "mission/Scenario.h"

namespace missiontest {
namespace {

using Calls = std::vector<std::string>;

// The position in the list is the movie number: the opening chain uses 0 to 2 and the closing one
// 3 and 4. Scenario numbers index the second list in the same way.
const std::vector<std::string> movies = {"m0", "m1", "m2", "m3", "m4"};
const std::vector<std::string> scenarios = {"s0", "s1", "s2"};

// Drives the controller frame by frame and compares the ordered list of calls that the fakes
// record. takeCalls also empties the list, so each comparison covers only what happened since the
// previous one.
class MissionStateTest : public MissionTest {
protected:
  // A normal start whose first segment is `segment`; the game system is taken as loaded.
  void startCampaign(const std::string& segment, int32_t lastScenario = 2) {
    // The first file only names the second, which holds the movies, the scenarios and the starting
    // segment. Both must be written before init reads them.
    writeMissionFile("campaign", "VAReza\r\n[Control]\r\nl NumCampaigns=1\r\n[Campaign0]\r\n"
                                 "st CampaignFile=\"chain\"\r\n");
    writeMissionFile("chain", campaignText(movies, scenarios, lastScenario, segment));
    ASSERT_EQ(mission->init("campaign"), 0);
    takeCalls();
  }

  // Runs frames; every movie window closes at the end of the frame it was seen in, as a
  // movie of one frame would.
  void runWithShortMovies(int32_t frames) {
    // The windows are closed after run, not before, so the controller sees each movie open for one
    // frame and finds it finished in the next.
    for (int32_t i = 0; i < frames; ++i) {
      mission->run();
      world.movieWindow = false;
      world.videoWindow = false;
    }
  }

  // The scenario has decided: the next frames bring up the results screen.
  void decide(uint32_t result) {
    // The result is noticed in one frame and the results screen comes up in the next. A failed
    // assertion leaves only this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    world.frameResult = result;
    playScenario();
    ASSERT_EQ(scenarioResult, result);
    runFrames(1);
    ASSERT_EQ(mission->gameState, uint32_t(resultsShowing));
  }
};

TEST_F(MissionStateTest, OpeningChainPlaysTwoAviMoviesFallingBackToSmackerThenAThirdThenLogistics) {
  startCampaign(segmentText(0, startAvi, 0, 0, startSmacker));
  // Only the first movie exists as an AVI. The second is tried as one, which accounts for the two
  // \"music off\" entries in a row: one from the failed try, one from the Smacker start.
  world.files = {"movies/m0.avi"};
  runWithShortMovies(9);
  EXPECT_EQ(takeCalls(), (Calls{"music off", "avi movies/m0.avi", "music off", "music off",
                                "smk movies/m1.smk", "music off", "smk movies/m2.smk",
                                "display reset", "current mission", "tune 23 looped"}));
  EXPECT_EQ(mission->gameState, uint32_t(logisticsPhase));
}

TEST_F(MissionStateTest, AnAviThatCannotPlayFallsBackToTheSameMovieAsSmacker) {
  startCampaign(segmentText(0, startAvi, 0, 0, startSmacker));
  world.files = {"movies/m0.avi"};
  // The file is there but playing it fails. The fallback must repeat m0 and not move on to m1, or
  // the player would miss a movie.
  world.aviResult = -1;
  runWithShortMovies(2);
  EXPECT_EQ(takeCalls(),
            (Calls{"music off", "avi movies/m0.avi", "music off", "smk movies/m0.smk"}));
}

TEST_F(MissionStateTest, MoviesWaitForTheirWindowsToClose) {
  startCampaign(segmentText(0, startAvi, 0, 0, startSmacker));
  world.files = {"movies/m0.avi"};
  // Nobody closes the window here, so five frames must leave the state as it was. Once it closes,
  // three frames are enough to reach movie 1.
  runFrames(5);
  EXPECT_EQ(mission->gameState, uint32_t(aviPlaying));
  world.videoWindow = false;
  runFrames(3);
  EXPECT_EQ(mission->gameState, uint32_t(smackerPlaying));
  EXPECT_EQ(mission->smackerMovieId, 1);
}

TEST_F(MissionStateTest, EscapeDuringTheFirstMovieSkipsTheRestOfTheChain) {
  startCampaign(segmentText(0, startAvi, 0, 0, startSmacker));
  world.files = {"movies/m0.avi"};
  runFrames(1);
  // The key ends the movie and the screen update takes its window down.
  escapedSmackerMovie = -1;
  world.videoWindow = false;
  runFrames(3);
  EXPECT_EQ(takeCalls(), (Calls{"music off", "avi movies/m0.avi", "display reset",
                                "current mission", "tune 23 looped"}));
  EXPECT_EQ(escapedSmackerMovie, 0);
}

TEST_F(MissionStateTest, InAWindowNoMoviePlaysAndTheChainEndsInLogistics) {
  // Without full screen the movie states are passed through with no effect at all: neither the
  // music nor the display mode is touched, although the file exists.
  gFullScreen = 0;
  startCampaign(segmentText(0, startAvi, 0, 0, startSmacker));
  world.files = {"movies/m0.avi"};
  runFrames(4);
  EXPECT_EQ(takeCalls(), (Calls{"current mission", "tune 23 looped"}));
  EXPECT_EQ(mission->gameState, uint32_t(logisticsPhase));
}

TEST_F(MissionStateTest, ASegmentOfAMovieStateAndNoNextMovieGoesToLogistics) {
  startCampaign(segmentText(0, segmentStart, 1, 0, logisticsPhase));
  runFrames(1);
  // The tune is missing because this frame only enters logistics; it starts in a later one.
  EXPECT_EQ(takeCalls(), (Calls{"display reset", "current mission"}));
  EXPECT_EQ(mission->gameState, uint32_t(logisticsPhase));
}

TEST_F(MissionStateTest, TheLogisticsTuneChangesOnlyWhenTheScreenChanges) {
  startCampaign(segmentText(0, segmentStart, 1, 0, logisticsPhase));
  // Nine frames start just three tunes. Asking for the tune again in each frame would restart it,
  // so it is requested only when mainMenu changes.
  runFrames(4);
  world.mainMenu = false;
  runFrames(3);
  world.mainMenu = true;
  runFrames(2);
  EXPECT_EQ(takeCalls(), (Calls{"display reset", "current mission", "tune 23 looped",
                                "tune 22 looped", "tune 23 looped"}));
}

TEST_F(MissionStateTest, AWonLastScenarioPlaysTheClosingMoviesThenQuits) {
  // The arguments after the state are the movie, -1 for none, and the scenario, here 2, the last
  // of the campaign. A win therefore ends the game.
  startCampaign(segmentText(0, startScenarioState, -1, 2, logisticsPhase));
  runFrames(1);
  // The order is part of the test: the mission is prepared while logistics still exists, and only
  // then is logistics removed and the prepared mission started under the name bridge.
  EXPECT_EQ(takeCalls(), (Calls{"music off", "announcer 19", "results made", "prepare s2 as bridge",
                                "logistics gone", "scenario start bridge"}));
  ASSERT_NO_FATAL_FAILURE(decide(4));
  // The close is carried out at the start of the next frame, which then acts on the state the
  // screen chose.
  closeResults();
  runWithShortMovies(5);
  // The results are written before the scenario ends, while its data still exists. Movies 3 and 4
  // then follow, and quitting waits for both.
  EXPECT_EQ(takeCalls(),
            (Calls{"bonus", "results shown", "results closed", "results of s2", "scenario end",
                   "music off", "smk movies/m3.smk", "music off", "smk movies/m4.smk", "quit"}));
  EXPECT_EQ(gameOver, 1);
  EXPECT_EQ(mission->scenarioId, -1);
  EXPECT_EQ(mission->resultsScreen, nullptr);
}

TEST_F(MissionStateTest, AWonLastScenarioWithoutMoviesQuitsAtOnce) {
  writeMissionFile("campaign", "VAReza\r\n[Control]\r\nl NumCampaigns=1\r\n[Campaign0]\r\n"
                               "st CampaignFile=\"chain\"\r\n");
  writeMissionFile("chain",
                   campaignText({}, scenarios, 2, segmentText(0, startScenarioState, -1, 2, 3)));
  ASSERT_EQ(mission->init("campaign"), 0);
  EXPECT_TRUE(mission->movieNames.empty());
  runFrames(1);
  ASSERT_NO_FATAL_FAILURE(decide(5));
  closeResults();
  // With no movies to wait for, the first frame closes the results and the game must still get to
  // quitGame instead of waiting for a window.
  runFrames(2);
  EXPECT_EQ(mission->gameState, uint32_t(quitGame));
  EXPECT_EQ(world.calls.back(), "quit");
}

// One outcome of scenario 1, with the calls and numbers it must lead to.
struct EndCase {
  const char* name;
  uint32_t result;
  Calls calls;
  int32_t scenarioId;
  int32_t movieId;
};

// The results file takes the scenario list's name (s1), the one the merge opens, not the
// script's (sample1).
TEST_F(MissionStateTest, TheEndOfACampaignMissionLoadsTheNextStartFile) {
  // A loss keeps scenario 1 and a win moves on to 2; the movie number is one higher in both rows.
  // The start file has the same name in each, and the lost row's call carries the extra word
  // failed.
  const EndCase cases[] = {
      {"lost",
       2,
       {"results closed", "results of s1", "scenario end", "logistics made", "mission index 1",
        "current mission", "load start2.pkk failed", "briefing", "tune 23 looped"},
       1,
       2},
      {"won",
       4,
       {"results closed", "results of s1", "scenario end", "logistics made", "mission index 2",
        "current mission", "load start2.pkk", "briefing", "tune 23 looped"},
       2,
       3},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework sets the fixture up once per test, so each row rebuilds it by hand. Ending on
    // SetUp leaves something for the framework's own TearDown to take down.
    TearDown();
    SetUp();
    startCampaign(segmentText(0, startScenarioState, -1, 1, logisticsPhase));
    runFrames(1);
    ASSERT_NO_FATAL_FAILURE(decide(c.result));
    takeCalls();
    closeResults();
    runFrames(1);
    EXPECT_EQ(takeCalls(), c.calls);
    EXPECT_EQ(mission->scenarioId, c.scenarioId);
    EXPECT_EQ(mission->smackerMovieId, c.movieId);
    EXPECT_EQ(mission->gameState, uint32_t(logisticsPhase));
    EXPECT_EQ(gameOver, 0);
  }
}

TEST_F(MissionStateTest, AResultOrTheEndFlagWaitsForTheStartDelay) {
  startCampaign(segmentText(0, startScenarioState, -1, 0, logisticsPhase));
  runFrames(1);
  world.pastStartDelay = false;
  // The end is asked for while the start delay still runs. The flag must be kept and not dropped:
  // as soon as the delay is over, one frame brings up the results.
  mission->endMissionFlag = 1;
  runFrames(3);
  EXPECT_EQ(mission->gameState, uint32_t(scenarioRunning));
  world.pastStartDelay = true;
  runFrames(1);
  EXPECT_EQ(mission->gameState, uint32_t(resultsShowing));
  EXPECT_EQ(world.calls.back(), "results shown");
}

TEST_F(MissionStateTest, TheLogisticsPhaseIsTimedInWholeSecondsOnTheMonotonicClock) {
  world.now = 5000;
  startCampaign(segmentText(0, startScenarioState, -1, 0, logisticsPhase));
  // 83 999 ms after the start counts as 83 seconds: rounding would give 84, and forgetting to
  // subtract the starting 5000 would give 88. The time is taken in the frame that launches the
  // scenario.
  world.now = 5000 + 83 * 1000 + 999;
  runFrames(1);
  EXPECT_EQ(totalLogisticsTime, 83.0f);
}

TEST_F(MissionStateTest, DirectSegmentThreeStartsItsScenarioAtOnceAndClosesAfterTheResults) {
  // Must be set before init, which then enables the cheats and goes straight to the scenario
  // start, although the segment itself names segmentStart.
  globalGameSegment = 3;
  writeMissionFile("Tarvessa1", campaignText({}, {"sample1", "skirmish"}, 0,
                                             segmentText(3, segmentStart, -1, 1, logisticsPhase)));
  ASSERT_EQ(mission->init("Tarvessa1.ovt"), 0);
  EXPECT_EQ(cheatsOn, 1);
  EXPECT_EQ(mission->gameState, uint32_t(startScenarioState));
  runFrames(1);
  ASSERT_NO_FATAL_FAILURE(decide(4));
  closeResults();
  runFrames(2);
  // Unlike a campaign, nothing is prepared, the scenario runs under its own name and no results
  // file is written. \"quit\" appears twice because both frames run in the quit state.
  EXPECT_EQ(takeCalls(), (Calls{"music off", "announcer 19", "results made", "logistics gone",
                                "scenario start skirmish", "bonus", "results shown",
                                "results closed", "scenario end", "quit", "quit"}));
  EXPECT_EQ(mission->scenarioId, -1);
}

TEST_F(MissionStateTest, AScenarioThatCannotStartIsFatal) {
  startCampaign(segmentText(0, startScenarioState, -1, 0, logisticsPhase));
  world.scenarioInitResult = 0x1234;
  try {
    runFrames(1);
    // Reached only if no failure was raised; without it the test would pass when the start simply
    // went on.
    FAIL() << "the start went on";
  } catch (const FailureRaised& failure) {
    EXPECT_EQ(failure.code, 0x1234u);
    EXPECT_NE(std::string(failure.what()).find(" Couldnt init scenario "), std::string::npos);
  }
}

TEST_F(MissionStateTest, ResultsThatCannotBeWrittenAreFatal) {
  startCampaign(segmentText(0, startScenarioState, -1, 0, logisticsPhase));
  runFrames(1);
  ASSERT_NO_FATAL_FAILURE(decide(4));
  // Set after the decision, because the file is written in the frame that carries out the close.
  // The code must come through unchanged in the failure.
  world.writeResultsCode = 7;
  closeResults();
  try {
    runFrames(1);
    FAIL() << "the end went on";
  } catch (const FailureRaised& failure) {
    EXPECT_EQ(failure.code, 7u);
    EXPECT_NE(std::string(failure.what()).find(" Unable to write Mission to Logistics Bridge "),
              std::string::npos);
  }
}

TEST_F(MissionStateTest, TheScenarioCallbackIsFreedOnceWhoeverEndsFirst) {
  startCampaign(segmentText(0, startScenarioState, -1, 0, logisticsPhase));
  runFrames(1);
  ASSERT_NE(scenarioCallback, nullptr);
  ASSERT_NE(interfaceUpdateCallback, nullptr);
  // Releasing also clears the pointer. EndScenario and destroy then meet a callback that is
  // already gone and must not free it a second time.
  releaseMissionCallback(scenarioCallback);
  EXPECT_EQ(scenarioCallback, nullptr);
  mission->EndScenario();
  mission->destroy();
  EXPECT_EQ(interfaceUpdateCallback, nullptr);
  EXPECT_EQ(mission->runCallback, nullptr);
}

TEST_F(MissionStateTest, AMultiplayerGameEndsBackInLogisticsWithoutAResultsFile) {
  startCampaign(segmentText(0, startScenarioState, -1, 0, logisticsPhase));
  world.multiplayer = true;
  runFrames(1);
  // The prepared mission is mp1, not a name from the scenario list, which a multiplayer game does
  // not use.
  EXPECT_EQ(takeCalls(),
            (Calls{"music off", "announcer 19", "results made", "prepare mp1 as bridge",
                   "logistics gone", "scenario start bridge"}));
  // The local player is removed: the multiplayer layer ends the scenario itself.
  mission->EndScenario();
  // No results were shown, so \"results closed\" is missing and the screen made at the start is
  // still there. That is why the next start has to close it before making another.
  EXPECT_EQ(takeCalls(), (Calls{"scenario end", "logistics made", "game ended"}));
  EXPECT_EQ(mission->gameState, uint32_t(logisticsPhase));
  // The next start clears the screen the last one left.
  mission->StartScenario("mp2");
  EXPECT_EQ(takeCalls(),
            (Calls{"announcer 19", "results closed", "results made", "prepare mp2 as bridge",
                   "logistics gone", "scenario start bridge"}));
}

TEST_F(MissionStateTest, AShutdownDuringAScenarioSavesTheWindowLayoutAndEndsIt) {
  startCampaign(segmentText(0, startScenarioState, -1, 0, logisticsPhase));
  runFrames(1);
  takeCalls();
  // The scenario is still running, so destroy has to end it before logistics goes. No results are
  // written, as nothing was decided.
  mission->destroy();
  EXPECT_EQ(takeCalls(), (Calls{"scenario end", "logistics gone"}));
  EXPECT_TRUE(std::filesystem::exists(folder.path / "windows.ovt"));
  EXPECT_FALSE(std::filesystem::exists(folder.path / "windows.tmp"));
  EXPECT_EQ(mission->gameState, 0u);
}

TEST_F(MissionStateTest, AFailedHandOverStopsTheLaunchAndKeepsLogistics) {
  startCampaign(segmentText(0, startScenarioState, -1, 2, logisticsPhase));
  // A code other than 0 makes the preparation fail. The results screen already made for the
  // mission must then be closed again.
  world.prepareCode = 0x5a;
  runFrames(1);
  // Logistics stays (with the message it gave), no scenario starts and the launch is not
  // tried again on the next frame.
  EXPECT_EQ(takeCalls(), (Calls{"music off", "announcer 19", "results made", "prepare s2 as bridge",
                                "results closed"}));
  EXPECT_EQ(mission->gameState, uint32_t(logisticsPhase));
  runFrames(1);
  // Looks only for a second preparation, since logistics may make other calls in this frame, such
  // as starting its tune.
  for (const std::string& call : takeCalls())
    EXPECT_EQ(call.find("prepare"), std::string::npos) << call;
}

} // namespace
} // namespace missiontest
