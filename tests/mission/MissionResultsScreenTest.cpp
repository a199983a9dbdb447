// The results screen over a fake mission: golden frames of a won and a lost single-player
// mission and of a multiplayer one, the darkening per pass, the reveal's timing and sounds,
// skill growth, the objective and salvage lines, the multiplayer outcome and pilot panel,
// closing, and the choice of the controller's next state.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "ResultsScreenFixture.h"
#include "app/CommandLine.h"
#include "gui/CursorThread.h"
#include "gui/EventRouter.h"
#include "gui/GuiInput.h"
#include "gui/aButton.h"
#include "gui/aPort.h"
#include "gui/aTextScroll.h"
#include "mission/MissionHooks.h"
#include "mission/MissionServices.h"
#include "support/GoldenText.h"
#include "world/SensorSystem.h"

namespace resultstest {
namespace {

using testsupport::matchesGoldenText;

// Supplies the mission that the won, lost and darkening tests share, so their figures can be
// compared. Whatever a helper adds has to be in place before showScreen, because units, pilots and
// objectives are read when the screen is shown.
class MissionResultsScreenTest : public ResultsScreenFixture {
protected:
  // The won mission of the golden frame: two primaries, a secondary, the bonus, three pilots
  // of the player and one enemy pilot, losses on both sides.
  void buildWonMission() {
    // The third value is the status and the fourth the points. Only the records with status 1 pay,
    // 4000 and 1500, which with the bonus of 2000 give a total of 7500; the failed record's 3000
    // stays out.
    setObjectives({{"Destroy the relay", 0, 1, 4000},
                   {"Hold the ford", 0, 2, 3000},
                   {"Scout the ridge", 1, 0, 0},
                   {"Spare the depot", 1, 1, 1500}});
    addBonus(2000);
    // Won, 300 points against a skill of 84 go 216, 131, 45 while the skill climbs to 87, the
    // limit of three rises. The lost test uses the same pilot to show that 84 stays 84.
    PilotSetup ace;
    ace.name = "Vega";
    ace.skills[gunnerySkill] = 84;
    ace.points[gunnerySkill] = 300;
    ace.kills = 3;
    addPilot(ace);
    PilotSetup rookie;
    rookie.name = "Orr";
    rookie.skills[pilotingSkill] = 40;
    rookie.skills[jumpingSkill] = 30;
    rookie.points[jumpingSkill] = 100;
    rookie.wounds = 2.0f;
    addPilot(rookie);
    PilotSetup lost;
    lost.name = "Hale";
    lost.status = 4;
    lost.unitStatus = 2;
    addPilot(lost);
    PilotSetup foe;
    foe.name = "Krell";
    foe.home = false;
    foe.status = 4;
    foe.unitStatus = 2;
    addPilot(foe);
    // The first argument is true for the enemy side, the reverse of PilotSetup's home. The unit
    // has status 1, disabled, and a local index of -1, so no pilot panel comes from it.
    addUnit(true, GroundVehicleClass, 1, -1);
  }

  // Returns a copy because the next composeFrame draws over pixels; a reference would compare the
  // buffer with itself.
  std::vector<uint8_t> frameCopy() const { return pixels; }
};

TEST_F(MissionResultsScreenTest, WonMissionAfterEscapeMatchesGoldenFrame) {
  buildWonMission();
  MissionResultsScreen* shown = showScreen();
  // After Escape a single pass runs all the remaining steps, so the clock need not be advanced
  // before the frame is compared.
  pressEscape(shown);
  composeFrame();
  // Step 6 is the end of the reveal, and a next tick of 0 means that nothing more is scheduled.
  EXPECT_EQ(shown->revealStep, 6);
  EXPECT_EQ(shown->nextRevealTick, 0u);
  EXPECT_TRUE(matchesGoldenText("mission/golden", "results_won", frameText()));
  // Escape ran the rest silently; the bonus announcement still speaks.
  EXPECT_TRUE(effects.empty());
  // Order matters: 18 belongs to the success picture and comes when the screen is shown, 10 to the
  // bonus and comes during the reveal. A lost mission has 11 in place of the first.
  EXPECT_EQ(bites, (std::vector<int32_t>{18, 10}));
  EXPECT_EQ(shown->totalPoints, 4000 + 1500 + 2000);
}

TEST_F(MissionResultsScreenTest, LostMissionMatchesGoldenFrameWithoutPointsBonusOrGrowth) {
  buildWonMission();
  scenarioResult = 3; // the highest lost result: the failure picture like 1 and 2
  MissionResultsScreen* shown = showScreen();
  // Compared before the reveal runs, so the list holds just what showing the screen caused.
  EXPECT_EQ(bites, (std::vector<int32_t>{11}));
  runReveal(shown);
  EXPECT_TRUE(matchesGoldenText("mission/golden", "results_lost", frameText()));
  // The failure picture at (4, 4) and the failure button pictures.
  EXPECT_EQ(shown->port()->bits()[4 * 560 + 4], failureArtColour);
  EXPECT_EQ(shown->moveOnButton->getUpPicture()->bits()[0], 45);
  // No count-up of points, no bonus bite, no skill growth.
  EXPECT_EQ(std::count(effects.begin(), effects.end(), 66), 0);
  EXPECT_EQ(std::count(bites.begin(), bites.end(), 10), 0);
  // Both pilots hold enough points for three rises, so unchanged values show that the result
  // blocked the spending, not a lack of points.
  EXPECT_FLOAT_EQ(pilots[0]->skillValues[gunnerySkill], 84.0f);
  EXPECT_FLOAT_EQ(pilots[1]->skillValues[jumpingSkill], 30.0f);
}

TEST_F(MissionResultsScreenTest, MultiplayerScreenMatchesGoldenFrame) {
  multiplayerGame = true;
  setObjectives({{"Take the bridge", 0, 1, 0}, {"Keep the bridge", 0, 2, 0}, {"Theirs", 0, 1, 0}});
  // The home side owns records 0 and 1 of the three. The last one lies outside this range and
  // belongs to the other side, although its status is 1.
  home.firstObjective = 0;
  home.objectiveCount = 2;
  actualTime = 754.6f;
  // Stands in for the six player slots. Empty slots and numbers out of range give nullptr; the
  // commanders set below, 0, 3 and 1, all fall on named slots.
  missionHooks.playerName = [](int32_t number) -> const char* {
    static const char* const players[6] = {"Ada", "Bo", nullptr, "Cy", nullptr, nullptr};
    return number >= 0 && number < 6 ? players[number] : nullptr;
  };
  PilotSetup a;
  a.name = "Vega";
  a.kills = 2;
  a.commander = 0;
  addPilot(a);
  PilotSetup b;
  b.name = "Krell";
  b.home = false;
  b.kills = 4;
  b.commander = 3;
  addPilot(b);
  PilotSetup c;
  c.name = "Orr";
  c.home = false;
  c.status = 4;
  c.unitStatus = 2;
  c.commander = 1;
  addPilot(c);
  scenarioResult = 1; // the Kesh side lost: a victory for the home side (+1)
  MissionResultsScreen* shown = showScreen();
  composeFrame();
  EXPECT_TRUE(matchesGoldenText("mission/golden", "results_multiplayer", frameText()));
  EXPECT_EQ(bites, (std::vector<int32_t>{18}));
  // The third pilot supplies both counts: status 4 makes the pilot killed and unitStatus 2 makes
  // the machine lost. Krell is on the same side but stands, and adds to neither.
  EXPECT_EQ(shown->enemyPilotsKilled, 1);
  EXPECT_EQ(shown->enemyUnitsLost, 1);
  // Best pilot first: most kills.
  ASSERT_EQ(shown->pilotResults.size(), 3u);
  // The kills are 2, 4 and 0 in the order added, so the second pilot has to move to the front.
  EXPECT_EQ(shown->pilotResults[0].pilot, pilots[1]);
  EXPECT_EQ(shown->pilotResults[0].oldRank, 4);
}

TEST_F(MissionResultsScreenTest, TenPassesDarkenTheBattlefieldAsOnePass) {
  buildWonMission();
  MissionResultsScreen* shown = showScreen();
  pressEscape(shown);
  composeFrame();
  // This first pass also finishes the reveal, so the later passes have no new lines to draw and
  // any difference from the copy comes from drawing the same screen again.
  const std::vector<uint8_t> once = frameCopy();
  // Stripe colour 100 halves to 50 once, never further.
  EXPECT_EQ(pixelAt(0, 0), 50);
  for (int32_t pass = 0; pass < 9; ++pass)
    composeFrame();
  EXPECT_TRUE(pixels == once);
}

TEST_F(MissionResultsScreenTest, PointsCountUpInThousandsOneTickEach) {
  setObjectives({{"All of it", 0, 1, 12500}});
  MissionResultsScreen* shown = showScreen();
  int32_t passes = 0;
  // The clock is moved by hand, one tick a pass, because the reveal goes by MouseTicks. The limit
  // of 100 turns a count that never ends into a failed expectation instead of a hang.
  while (shown->revealStep == 0 && passes < 100) {
    composeFrame();
    ++MouseTicks;
    ++passes;
  }
  // 0, 1000, ..., 12000 on thirteen ticks, then 12 500 with the closing effect.
  EXPECT_EQ(passes, 14);
  std::vector<int32_t> want(13, 66);
  want.push_back(67);
  EXPECT_EQ(effects, want);
  // The next step waits one second.
  EXPECT_EQ(shown->nextRevealTick, MouseTicks.load() - 1 + MOUSE_REFRESH_RATE);
}

TEST_F(MissionResultsScreenTest, WonMissionTurnsExperienceIntoSkill) {
  PilotSetup pilot;
  pilot.name = "Vega";
  pilot.skills[jumpingSkill] = 4;
  pilot.points[jumpingSkill] = 13;
  pilot.skills[gunnerySkill] = 3;
  pilot.points[gunnerySkill] = 100;
  pilot.skills[pilotingSkill] = 10;
  pilot.points[pilotingSkill] = 5; // + the piloting skill itself: 15 -> 11 with 5 left
  pilot.skills[sensorsSkill] = 20;
  VornRider* rider = addPilot(pilot);
  // Stays attached only while the screen is shown, which is when its finds are turned into points.
  // It is a local object and the unit outlives it, so it has to be detached before the test
  // returns.
  SensorSystem sensor;
  sensor.totalFound = 30; // x SensorSkill 2 = 60 points: 20, 21 -> 22 with 19 left
  units.back().setSensor(&sensor);
  MissionResultsScreen* shown = showScreen();
  units.back().setSensor(nullptr);

  // Checked without composing a frame: the skills have grown by the time showScreen returns, and
  // the reveal only displays the outcome.
  EXPECT_FLOAT_EQ(rider->skillValues[jumpingSkill], 6.0f);
  EXPECT_FLOAT_EQ(rider->skillPoints[jumpingSkill], 4.0f);
  EXPECT_FLOAT_EQ(rider->skillValues[gunnerySkill], 6.0f);
  EXPECT_FLOAT_EQ(rider->skillPoints[gunnerySkill], 4.0f);
  EXPECT_FLOAT_EQ(rider->skillValues[pilotingSkill], 11.0f);
  EXPECT_FLOAT_EQ(rider->skillPoints[pilotingSkill], 5.0f);
  EXPECT_FLOAT_EQ(rider->skillValues[sensorsSkill], 22.0f);
  EXPECT_FLOAT_EQ(rider->skillPoints[sensorsSkill], 19.0f);
  // The rider holds the skill in skills as well as in skillValues, and a rise has to reach both.
  EXPECT_EQ(rider->skills[gunnerySkill], 6);
  ASSERT_EQ(shown->pilotResults.size(), 1u);
  // In the order piloting, jumping, sensors, gunnery. The old values must be recorded before the
  // points are spent; taken afterwards they would read 11, 6, 22 and 6.
  const int32_t before[4] = {10, 4, 20, 3};
  for (int32_t j = 0; j < 4; ++j)
    EXPECT_EQ(shown->pilotResults[0].oldSkills[j], before[j]) << j;
}

TEST_F(MissionResultsScreenTest, ShownPilotsAreThePlayersOwnInAwakeWalkingMachines) {
  struct Case {
    const char* what;
    bool home;
    int32_t unitClass;
    bool awake;
    int32_t localIndex;
    bool shown;
  };
  // The first row meets every condition. The next three each break one of them: a local index of
  // -1, a sleeping machine, another unit class. The enemy row fails on its side and also has no
  // local index.
  const Case cases[] = {
      {"own walking machine", true, BattleVornClass, true, 0, true},
      {"ally's machine, driven elsewhere", true, BattleVornClass, true, -1, false},
      {"sleeping machine", true, BattleVornClass, false, 1, false},
      {"own ground vehicle", true, GroundVehicleClass, true, 2, false},
      {"enemy machine", false, BattleVornClass, true, -1, false},
  };
  for (const Case& c : cases) {
    PilotSetup entry;
    entry.name = c.what;
    entry.home = c.home;
    entry.unitClass = c.unitClass;
    entry.awake = c.awake;
    entry.localIndex = c.localIndex;
    addPilot(entry);
  }
  MissionResultsScreen* shown = showScreen();
  std::vector<VornRider*> listed;
  for (const PilotResult& record : shown->pilotResults)
    listed.push_back(record.pilot);
  // Relies on pilots being in the order of the cases. Counting the pointer, rather than searching
  // for it, also catches a pilot listed twice.
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(std::count(listed.begin(), listed.end(), pilots[i]), cases[i].shown ? 1 : 0)
        << cases[i].what;
}

TEST_F(MissionResultsScreenTest, FourteenPilotsAllGainButTwelveAreShown) {
  for (int32_t i = 0; i < 14; ++i) {
    PilotSetup entry;
    entry.name = "Pilot";
    // Points equal to the skill are just enough: 10 - 10 leaves 0 and the skill becomes 11. The
    // check covers all fourteen, since the limit of twelve applies to the display and not to the
    // growth.
    entry.skills[gunnerySkill] = 10;
    entry.points[gunnerySkill] = 10;
    addPilot(entry);
  }
  MissionResultsScreen* shown = showScreen();
  EXPECT_EQ(shown->pilotResults.size(), 14u);
  for (VornRider* pilot : pilots)
    EXPECT_FLOAT_EQ(pilot->skillValues[gunnerySkill], 11.0f);
  // Jumps straight to the pilot step, so that the loop below counts its passes alone. Each round
  // moves the clock a full second, the wait between two slots.
  shown->revealStep = 4;
  int32_t slots = 0;
  while (shown->revealStep == 4 && slots < 20) {
    composeFrame();
    MouseTicks += MOUSE_REFRESH_RATE;
    ++slots;
  }
  // Twelve slots a second apart, then the pass that finds none left.
  EXPECT_EQ(slots, 13);
}

TEST_F(MissionResultsScreenTest, LossCountsLeaveOutInfantryAndAlliesMachines) {
  // The arguments are enemy side, class, status, local index and an optional infantry mark. Status
  // 0 is standing, 1 disabled and 2 destroyed; both of the latter count as losses.
  addUnit(true, BattleVornClass, 2, -1);       // enemy machine destroyed
  addUnit(true, GroundVehicleClass, 1, -1);    // enemy vehicle disabled
  addUnit(true, GroundVehicleClass, 2, -1, 1); // enemy infantry: never counted
  addUnit(true, BattleVornClass, 0, -1);       // enemy machine standing
  addUnit(false, BattleVornClass, 1, 0);       // own machine disabled
  addUnit(false, BattleVornClass, 2, -1);      // allied machine destroyed: a unit, not ours
  MissionResultsScreen* shown = showScreen();
  // The enemy's destroyed machine and disabled vehicle make two units, and only the machine is a
  // Vorn. On the home side both machines count as units, but the one with local index -1 is left
  // out of homeVornsLost.
  EXPECT_EQ(shown->enemyUnitsLost, 2);
  EXPECT_EQ(shown->enemyVornsLost, 1);
  EXPECT_EQ(shown->homeUnitsLost, 2);
  EXPECT_EQ(shown->homeVornsLost, 1);
}

TEST_F(MissionResultsScreenTest, ObjectiveLinesOnlyForOpenDoneAndFailedRecords) {
  struct Case {
    int32_t status;
    int32_t points;
    int32_t advance; // of listY
  };
  // A line takes 13 pixels and a paid one 7 more, hence 20 for 500 points. Statuses other than 0,
  // 1 and 2 must not move listY at all, even when points are set.
  const Case cases[] = {{0, 0, 13},  {1, 0, 13},    {2, 0, 13}, {1, 500, 20},
                        {3, 500, 0}, {-9999, 0, 0}, {7, 0, 0}};
  for (const Case& c : cases) {
    setObjectives({{"Line", 0, c.status, c.points}});
    // The screen is made but not activated, and the step, index and list position are set by hand,
    // so drawObjectives can be measured for one record without the timing of the reveal.
    MissionResultsScreen* shown = makeScreen();
    shown->revealStep = 2;
    shown->revealIndex = 0;
    shown->listY = 146;
    shown->drawObjectives();
    EXPECT_EQ(shown->listY - 146, c.advance) << "status " << c.status;
    shown->destroy();
    delete shown;
    // The fixture keeps its own pointer to the screen. It has to be cleared after the delete, or
    // it would refer to a dead object.
    screen = nullptr;
  }
}

TEST_F(MissionResultsScreenTest, BonusIsReadOnlyWhenARecordFollowsTheObjectives) {
  // All nine records are objectives, so no record is left to hold a bonus. The total must be
  // exactly 9 x 100, with nothing read from beyond the table.
  std::vector<ObjectiveSetup> nine(9, ObjectiveSetup{"Every record", 1, 1, 100});
  setObjectives(nine);
  MissionResultsScreen* shown = showScreen();
  pressEscape(shown);
  composeFrame();
  EXPECT_EQ(shown->revealStep, 6);
  EXPECT_EQ(std::count(bites.begin(), bites.end(), 10), 0);
  EXPECT_EQ(shown->totalPoints, 900);
}

TEST_F(MissionResultsScreenTest, MissionWithoutObjectivesOrScenarioRevealsToTheEnd) {
  MissionResultsScreen* shown = showScreen();
  // Steps with nothing to show must still hand on to the next one, otherwise the reveal would
  // never reach 6.
  runReveal(shown);
  EXPECT_EQ(shown->revealStep, 6);
  EXPECT_EQ(shown->totalPoints, 0);
}

TEST_F(MissionResultsScreenTest, NoSalvageReadsNoSalvageRecovered) {
  MissionResultsScreen* shown = showScreen();
  ASSERT_NE(shown->salvageView, nullptr);
  // The view exists from the start but stays hidden until its step of the reveal.
  EXPECT_EQ(shown->salvageView->IsShowing(), 0);
  pressEscape(shown);
  composeFrame();
  EXPECT_NE(shown->salvageView->IsShowing(), 0);
  EXPECT_EQ(shown->salvageEmpty, 1);
  // The stored text has one character ahead of the words, so the comparison starts at the second.
  EXPECT_STREQ(shown->salvageView->text() + 1, "No Salvage Recovered\n");
}

TEST_F(MissionResultsScreenTest, LentSalvageViewGoesBackHiddenToItsPanel) {
  aObject* panel = make<aObject>(0, 0, 130, 230, screenWindow);
  auto* view = keep(new aScrollTextObject);
  ASSERT_EQ(view->init(5, 34, 118, 184), 0);
  panel->addChild(view);
  view->Print("Atlas, 70 tons", 31);
  MissionResultsScreen* shown = makeScreen();
  // Has to come before activate, which then takes this view as its child instead of providing an
  // empty one. The panel is passed along so that destroy knows where to return it.
  shown->lendSalvageView(view, panel);
  shown->activate();
  EXPECT_EQ(view->parent(), shown);
  pressEscape(shown);
  composeFrame();
  EXPECT_EQ(shown->salvageEmpty, 0);
  scenario = nullptr; // close without ending a scenario
  shown->destroy();
  // The lender gets its view back hidden, with the panel as parent again. The view must survive
  // the destruction of the screen, since the screen does not own it.
  EXPECT_EQ(view->parent(), panel);
  EXPECT_EQ(view->IsShowing(), 0);
  delete shown;
  screen = nullptr;
  panel->removeChild(view);
}

TEST_F(MissionResultsScreenTest, MultiplayerOutcomeFollowsTheHomeSide) {
  struct Case {
    uint32_t result;
    int32_t side;
    bool failure;
  };
  // Result 1 means that side -1 lost and result 2 that side 1 did, so each is a failure for one
  // side only. Result 3 is a failure and 4 and 5 are a success for both.
  const Case cases[] = {{2, -1, false}, {2, 1, true},  {1, -1, true},  {1, 1, false},
                        {3, 1, true},   {3, -1, true}, {4, -1, false}, {5, 1, false}};
  multiplayerGame = true;
  for (const Case& c : cases) {
    bites.clear();
    home.alignment = c.side;
    scenarioResult = c.result;
    MissionResultsScreen* shown = makeScreen();
    shown->activate();
    // The pixel at x 4, y 4 of a port 560 wide lies inside the outcome picture, so its colour
    // tells which picture was drawn.
    EXPECT_EQ(shown->port()->bits()[4 * 560 + 4],
              c.failure ? failureArtColour : multiplayerSuccessColour)
        << "result " << c.result << " side " << c.side;
    EXPECT_EQ(bites, (std::vector<int32_t>{c.failure ? 11 : 18}));
    // With no scenario set, destroy ends none and leaves the controller alone. The pointer is put
    // back at the end of the round because the next screen needs it.
    scenario = nullptr;
    shown->destroy();
    delete shown;
    screen = nullptr;
    scenario = fakeScenario;
  }
}

TEST_F(MissionResultsScreenTest, PilotSwitchAlternatesTheSides) {
  multiplayerGame = true;
  PilotSetup ours;
  ours.name = "Vega";
  addPilot(ours);
  PilotSetup theirs;
  theirs.name = "Krell";
  theirs.home = false;
  theirs.kills = 5;
  addPilot(theirs);
  MissionResultsScreen* shown = showScreen();
  // Copies the 156 x 66 pixels of the first pilot slot from the screen's own port. No frame is
  // composed between presses, so a press has to redraw the slot at once.
  auto slotPixels = [&] {
    std::vector<uint8_t> slot;
    for (int32_t y = 44; y < 110; ++y)
      for (int32_t x = 232; x < 388; ++x)
        slot.push_back(shown->port()->bits()[y * 560 + x]);
    return slot;
  };
  const std::vector<uint8_t> homeSide = slotPixels();
  aEvent press;
  press.eventType = aEventLeftDown;
  aDeliverEvent(shown->pilotSwitch, &press);
  const std::vector<uint8_t> otherSide = slotPixels();
  EXPECT_NE(otherSide, homeSide);
  // Two presses must return to the first picture and a third to the second, which a switch that
  // worked only once would fail.
  aDeliverEvent(shown->pilotSwitch, &press);
  EXPECT_EQ(slotPixels(), homeSide);
  aDeliverEvent(shown->pilotSwitch, &press);
  EXPECT_EQ(slotPixels(), otherSide);
}

TEST_F(MissionResultsScreenTest, MoveOnButtonAndTimerTenAskTheControllerToClose) {
  MissionResultsScreen* shown = showScreen();
  aEvent up;
  up.eventType = aEventLeftUp;
  aDeliverEvent(shown->moveOnButton, &up);
  // The click only leaves a request. The button is a child of the screen and is still handling its
  // event, so deleting the screen here would destroy the object whose code is running.
  EXPECT_TRUE(controller.closeResultsRequested);
  EXPECT_TRUE(aObject::isLive(shown));

  // Cleared so that the timer has to raise the request by itself.
  controller.closeResultsRequested = false;
  aEvent timer;
  timer.eventType = aEventTimer;
  timer.data1 = 10;
  aDeliverEvent(shown, &timer);
  EXPECT_TRUE(controller.closeResultsRequested);
}

TEST_F(MissionResultsScreenTest, ScrollArrowsShowWhileHeldAndScrollTheSalvage) {
  MissionResultsScreen* shown = showScreen();
  // Twenty lines overfill the view; with less text there would be nothing to scroll and the first
  // visible pixel would stay 0.
  for (int32_t i = 0; i < 20; ++i)
    shown->salvageView->Print("Salvage line", 31);
  aEvent press;
  press.eventType = aEventLeftDown;
  press.x = shown->globalX() + 210;
  press.y = shown->globalY() + 425; // the down arrow
  aDeliverEvent(shown, &press);
  // The screen takes the grab on the press, so the release reaches it wherever the pointer is by
  // then. The release below is given no position for that reason.
  EXPECT_EQ(guiInput.grab, shown);
  EXPECT_NE(shown->downArrow->IsShowing(), 0);
  EXPECT_GT(shown->salvageView->firstVisiblePixel(), 0);
  aEvent release;
  release.eventType = aEventLeftUp;
  aDeliverEvent(shown, &release);
  EXPECT_EQ(guiInput.grab, nullptr);
  EXPECT_EQ(shown->downArrow->IsShowing(), 0);
}

TEST_F(MissionResultsScreenTest, AfterTheScenarioEndsTheControllerMovesOn) {
  struct Case {
    int32_t over, demo, segment;
    uint32_t state, next;
    int32_t movie;
  };
  // Outside segment 3, a game that is not over returns to logistics, and one that is over goes to
  // a movie or, in the demo, to the feature screen. In segment 3 gameOver makes no difference.
  const Case cases[] = {
      {0, 0, 0, logisticsPhase, 0, -1},
      {1, 1, 0, featureScreenState, featureScreenState, 2},
      {1, 0, 0, startSmacker, startSmacker, 3},
      {1, 0, 3, quitGame, 0, -1}, // direct mode keeps the state the scenario's end set
      {0, 0, 3, quitGame, 0, -1},
  };
  for (const Case& c : cases) {
    gameOver = c.over;
    InDemo = c.demo;
    globalGameSegment = c.segment;
    nextGameState = 0;
    gamePaused = 1;
    controller.smackerMovieId = -1;
    // The state, the movie number and the pause flag start from values that show whether they were
    // written: quitGame and -1 must survive in the direct rows, while the pause must be lifted in
    // every row.
    controller.gameState = quitGame;
    moveOnAfterResults(controller);
    EXPECT_EQ(controller.gameState, c.state) << c.over << c.demo << c.segment;
    EXPECT_EQ(nextGameState, c.next) << c.over << c.demo << c.segment;
    EXPECT_EQ(controller.smackerMovieId, c.movie) << c.over << c.demo << c.segment;
    EXPECT_EQ(gamePaused, 0);
  }
  gameOver = InDemo = globalGameSegment = 0;
}

TEST_F(MissionResultsScreenTest, MoveOnClosesThroughTheControllerAndEndsTheScenarioOnce) {
  // Static because the lambda captures nothing, and set to 0 again below because a static keeps
  // its value if the test is repeated in one process.
  static int32_t ends = 0;
  ends = 0;
  // The services are global, so the whole set is saved and put back for the tests that follow.
  const MissionServices saved = missionServices;
  missionServices.endScenario = [] {
    ++ends;
    scenario = nullptr; // the fixture frees its own scenario
  };
  missionServices.scenarioTime = [] { return 0.0f; };
  missionServices.scenarioName = [] { return std::string("fake"); };
  missionServices.clockMilliseconds = [] { return int64_t{0}; };
  // Scenario 0 with the last one at 5 leaves missions to play, so the controller goes on to
  // logistics and not to the end of the game.
  controller.scenarioId = 0;
  lastScenario = 5;

  MissionResultsScreen* shown = showScreen();
  aEvent up;
  up.eventType = aEventLeftUp;
  aDeliverEvent(shown->moveOnButton, &up);
  // Carries out the request left by the click: it destroys and deletes the screen, and the end of
  // the scenario must be reached once on that path.
  controller.closeRequestedResults();
  screen = nullptr; // deleted by the controller
  missionServices = saved;

  EXPECT_EQ(ends, 1);
  EXPECT_EQ(controller.resultsScreen, nullptr);
  EXPECT_FALSE(aObject::isLive(shown));
  EXPECT_EQ(controller.gameState, logisticsPhase);
  EXPECT_EQ(EventsToMissionResultsScreen, 0);
  lastScenario = 0;
}

TEST_F(MissionResultsScreenTest, DestroyTakesTheScreenDownAndEndsNothingWithoutAScenario) {
  MissionResultsScreen* shown = showScreen();
  EXPECT_EQ(EventsToMissionResultsScreen, 1);
  EXPECT_EQ(shown->parent(), screenWindow);
  // A running state is set first, so that a destroy which wrongly moved the controller on would be
  // noticed.
  controller.gameState = scenarioRunning;
  scenario = nullptr;
  shown->destroy();
  EXPECT_EQ(EventsToMissionResultsScreen, 0);
  EXPECT_EQ(shown->numberOfChildren(), 0);
  EXPECT_EQ(shown->parent(), nullptr);
  EXPECT_EQ(shown->moveOnButton, nullptr);
  EXPECT_EQ(shown->salvageView, nullptr);
  EXPECT_TRUE(shown->pilotResults.empty());
  EXPECT_EQ(controller.gameState, scenarioRunning);
  EXPECT_EQ(shown->scenarioEnded, 0);
  // A screen that was never shown, made or not, ends no scenario either.
  scenario = fakeScenario;
  // This one is initialised but never activated, the next not even initialised. Both are destroyed
  // while a scenario exists, and it must still be there afterwards.
  MissionResultsScreen unshown;
  ASSERT_EQ(unshown.init(), 0);
  unshown.destroy();
  delete new MissionResultsScreen;
  EXPECT_EQ(scenario, fakeScenario);
  EXPECT_EQ(controller.gameState, scenarioRunning);
}

} // namespace
} // namespace resultstest
