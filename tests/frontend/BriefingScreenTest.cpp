// The briefing screen on the sample campaign: the slots a mission does not offer, the start
// button's rules (nothing deployed, the unit limit, the drop weight and hammer-down), the
// drop-weight bar, the map's scale and zone marks, the operation page's announcer wait and
// movie, Esc during the movie, and a golden frame of the screen.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "LogScreensFixture.h"
#include "app/aSystem.h"
#include "frontend/BriefingScreen.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/ReusableDialog.h"
#include "frontend/ScrollPane.h"
#include "frontend/Ticker.h"
#include "frontend/VornBriefBlock.h"
#include "gui/ScreenUpdate.h"
#include "mission/Mission.h"
#include "platform/KeyCodes.h"
#include "support/GoldenText.h"

namespace {

std::vector<int32_t> announcers;
int32_t starts = 0;
bool announcerBusy = false;

void recordAnnouncer(int32_t bite) { announcers.push_back(bite); }
bool busy() { return announcerBusy; }
void recordStart() { ++starts; }

class BriefingScreenTest : public screentest::LogScreens {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LogScreens::SetUp());
    announcers.clear();
    starts = 0;
    announcerBusy = false;
    savedStart = briefingStartScenario;
    briefingAnnouncerHook = recordAnnouncer;
    briefingAnnouncerBusyHook = busy;
    briefingStartScenario = recordStart;
    savedMovies = moviePath;
    moviePath = folder.path.string() + "/data/movies/";
    movieOver = 0;
    resetCheatCodes();
  }

  void TearDown() override {
    if (ownScreen && screen != nullptr) {
      screen->destroy();
      delete screen;
      logView.briefingScreen = nullptr;
    }
    if (started)
      logView.currentScreen = previousScreen;
    briefingAnnouncerHook = nullptr;
    briefingAnnouncerBusyHook = nullptr;
    briefingStartScenario = savedStart;
    moviePath = savedMovies;
    cheatsOn = 0;
    movieOver = 0;
    LogScreens::TearDown();
  }

  // The sample campaign's briefing of scenario `scenario` (0: every zone; 1: two zones), the
  // screen current and shown on its mission page.
  void openBriefing(int32_t scenario = 0) {
    ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
    play.scenarioId = scenario;
    ASSERT_EQ(log.getCurrentMission(), 0) << logisticsErrorText();
    screen = logView.briefingScreen;
    if (screen == nullptr) {
      screen = new BriefingScreen;
      ASSERT_EQ(screen->init(), 0) << logisticsErrorText();
      logView.briefingScreen = screen;
      ownScreen = true;
    }
    previousScreen = logView.currentScreen;
    if (previousScreen != nullptr && previousScreen != screen)
      previousScreen->ShowGUIWindow(0);
    logView.currentScreen = screen;
    log.currentScreenId = logScreenBriefing;
    screen->drawBackground();
    screen->calcTonnages();
    screen->setUpDeploy();
    screen->ShowGUIWindow(1);
  }

  // The first Ready Area walking machine into slot 0.
  void deployFirst() {
    ASSERT_NE(log.readyVorns, nullptr);
    ASSERT_NE(log.readyVorns->head, nullptr);
    log.dropSlots[0].vorn = log.readyVorns->head;
    log.readyVorns->head->deployed = 1;
    log.refreshDropSlots();
    screen->calcTonnages();
  }

  int32_t units() const {
    return log.ownedVorns->count + log.ownedVehicles->count + log.readyVorns->count +
           log.readyVehicles->count;
  }

  // Copies of the first owned or Ready Area walking machine into the owned list until the
  // controller holds `wanted` units.
  void ownUnits(int32_t wanted) {
    ASSERT_NE(log.vornOffer, nullptr);
    ASSERT_NE(log.vornOffer->head, nullptr);
    const PurVornData* model = log.vornOffer->head->variants[0];
    ASSERT_NE(model, nullptr);
    const std::string profile = model->profileName;
    while (units() < wanted)
      ASSERT_EQ(log.ownedVorns->addVorn(profile.c_str(), 0, 0, 0), 0) << logisticsErrorText();
  }

  void pressStart() { fronttest::deliver(screen, aEventLeftDown, 560, 338); }

  void keyUp(uint8_t key, uint16_t scan) {
    aEvent event = fronttest::makeEvent(aEventKeyUp);
    event.keyCode = key;
    event.scanCode = scan;
    aDeliverEvent(screen, &event);
  }
  void timer(int32_t id) {
    aEvent event = fronttest::makeEvent(aEventTimer);
    event.data1 = id;
    aDeliverEvent(screen, &event);
  }

  // Whether the port shows the art file at (x, y) (its first `columns` columns when given).
  bool showsArt(const char* name, int32_t x, int32_t y, int32_t columns = 0) {
    lPort art;
    if (art.init((std::string("logart\\") + name).c_str()) != 0)
      return false;
    const lPort* port = screen->lport();
    const int32_t width = columns > 0 ? columns : art.width();
    for (int32_t row = 0; row < art.height(); ++row)
      for (int32_t col = 0; col < width; ++col)
        if (port->bits()[size_t(y + row) * size_t(port->width()) + size_t(x + col)] !=
            art.bits()[size_t(row) * size_t(art.width()) + size_t(col)])
          return false;
    return true;
  }

  // Columns of the bar's fill shown from its left end.
  int32_t barFilled() {
    lPort fill;
    EXPECT_EQ(fill.init("logart\\lsbdf05.tga"), 0);
    const lPort* port = screen->lport();
    int32_t columns = 0;
    while (columns < fill.width() &&
           port->bits()[size_t(341 + 7) * size_t(port->width()) + size_t(347 + columns)] ==
               fill.bits()[size_t(7) * size_t(fill.width()) + size_t(columns)])
      ++columns;
    return columns;
  }

  BriefingScreen* screen = nullptr;
  bool ownScreen = false;
  aObject* previousScreen = nullptr;
  void (*savedStart)() = nullptr;
  std::string savedMovies;
};

TEST_F(BriefingScreenTest, AZoneTheMissionDoesNotOfferIsCoveredAndUnlabelled) {
  ASSERT_NO_FATAL_FAILURE(openBriefing(1));
  // The second scenario offers two force groups: the third's slots are covered.
  for (int32_t slot = 8; slot < 12; ++slot) {
    EXPECT_EQ(log.dropSlots[slot].enabled, 0);
    EXPECT_TRUE(
        showsArt("lsbdf06.tga", briefingSlotRects[slot].left + 1, briefingSlotRects[slot].top + 1))
        << slot;
    EXPECT_EQ(screen->slotAt(briefingSlotRects[slot].left, briefingSlotRects[slot].top), -1);
    EXPECT_EQ(screen->slotAt(briefingSlotRects[slot].left, briefingSlotRects[slot].top, false),
              slot);
  }
  // The offered groups' labels (their left part: the tonnage is written over the right).
  EXPECT_TRUE(showsArt("lsbdf02.tga", 214, 24, 60));
  EXPECT_TRUE(showsArt("lsbdf03.tga", 214, 136, 60));
  // The third group's label is not drawn: the background shows there.
  lPort background;
  ASSERT_EQ(background.init("logart\\lsbbk00.tga"), 0);
  const lPort* port = screen->lport();
  for (int32_t y = 248; y < 262; ++y)
    for (int32_t x = 214; x < 320; ++x)
      ASSERT_EQ(port->bits()[size_t(y) * 640 + size_t(x)], background.bits()[size_t(y) * 640 + x])
          << x << "," << y;
}

TEST_F(BriefingScreenTest, NothingDeployedKeepsTheStartGreyAndThePressIsRefused) {
  ASSERT_NO_FATAL_FAILURE(openBriefing());
  EXPECT_EQ(curDeployTonnage, 0);
  EXPECT_TRUE(showsArt("lsbdf00a.tga", 525, 328));
  pressStart();
  EXPECT_EQ(announcers, std::vector<int32_t>{27});
  EXPECT_EQ(starts, 0);
}

TEST_F(BriefingScreenTest, ADeployedForceStartsTheScenario) {
  ASSERT_NO_FATAL_FAILURE(openBriefing());
  ASSERT_NO_FATAL_FAILURE(deployFirst());
  EXPECT_GT(curDeployTonnage, 0);
  EXPECT_TRUE(showsArt("lsbdf00.tga", 525, 328));
  dialogtest::sounds.clear();
  pressStart();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(dialogtest::sounds, std::vector<int32_t>{58});
  EXPECT_TRUE(announcers.empty());
  // By default the mission controller starts the scenario on its next frame.
  briefingStartScenario = savedStart;
  briefingStartScenario();
  EXPECT_EQ(play.gameState, uint32_t(startScenarioState));
}

// In multiplayer the start makes the player ready and tells the others in the chat.
TEST_F(BriefingScreenTest, AMultiplayerStartMakesThePlayerReady) {
  ASSERT_NO_FATAL_FAILURE(openBriefing());
  ASSERT_NO_FATAL_FAILURE(deployFirst());
  struct SeventhPlayer : fronttest::FakeNet {
    int32_t localPlayerId() override { return 7; }
  } net;
  frontEndNet = &net;
  screen->multiplayer = 1;
  pressStart();
  EXPECT_EQ(screen->ready, -1);
  EXPECT_EQ(starts, 0);
  ASSERT_EQ(net.sent.size(), 1u);
  EXPECT_EQ(net.sent[0].text, "Seventh Pilot has entered the mission.");
  EXPECT_FALSE(net.sent[0].teamOnly);
  // Ready: the screen buttons and the start button no longer answer.
  pressStart();
  EXPECT_EQ(net.sent.size(), 1u);
  frontEndNet = nullptr;
}

// The deploy pane: the undeployed walking machines with a pilot, then the undeployed vehicles,
// three a row; a deployed unit leaves it.
TEST_F(BriefingScreenTest, TheDeployPaneHoldsTheUndeployedUnitsThreeARow) {
  ASSERT_NO_FATAL_FAILURE(openBriefing());
  auto paneBlocks = [&] {
    std::vector<std::pair<int32_t, int32_t>> places;
    for (LogVorn* unit = log.readyVorns->head; unit != nullptr; unit = unit->next)
      if (auto* block = dynamic_cast<VornBriefBlock*>(unit->furtherWidget);
          block != nullptr && unit->deployed == 0)
        places.emplace_back(block->paneX, block->paneY);
    for (LogVehicle* unit = log.readyVehicles->head; unit != nullptr; unit = unit->next)
      if (auto* block = dynamic_cast<VornBriefBlock*>(unit->furtherWidget);
          block != nullptr && unit->deployed == 0)
        places.emplace_back(block->paneX, block->paneY);
    return places;
  };
  const int32_t units = screen->deployCount + log.readyVehicles->count;
  ASSERT_GE(units, 2);
  std::vector<std::pair<int32_t, int32_t>> expected;
  for (int32_t i = 0; i < units; ++i)
    expected.emplace_back(i % 3 * 56 + 4, i / 3 * 52 + 3);
  EXPECT_EQ(paneBlocks(), expected);
  ASSERT_NE(screen->deployPane->getDisplayPort(), nullptr);
  EXPECT_EQ(screen->deployPane->getDisplayPort()->height(), screen->deployPane->height());

  const int32_t before = screen->deployCount;
  ASSERT_NO_FATAL_FAILURE(deployFirst());
  screen->setUpDeploy();
  EXPECT_EQ(screen->deployCount, before - 1);
  expected.pop_back();
  EXPECT_EQ(paneBlocks(), expected);
}

TEST_F(BriefingScreenTest, FiftyOneUnitsAreTooManyToStart) {
  ASSERT_NO_FATAL_FAILURE(openBriefing());
  ASSERT_NO_FATAL_FAILURE(deployFirst());
  ASSERT_NO_FATAL_FAILURE(ownUnits(51));
  ASSERT_EQ(units(), 51);
  dialogtest::sounds.clear();
  pressStart();
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(dialogtest::sounds, std::vector<int32_t>{51});
  ReusableDialog* box = controllerWidgets.messageBox;
  ASSERT_NE(box, nullptr);
  EXPECT_NE(box->IsShowing(), 0);
  EXPECT_STREQ(box->text(), "Current inventory of 'Vorns and Vehicles is 51. Maximum is 50. You "
                            "must sell back at least 1 units before deployment.");
}

TEST_F(BriefingScreenTest, HammerDownLiftsTheDropWeightLimit) {
  ASSERT_NO_FATAL_FAILURE(openBriefing());
  ASSERT_NO_FATAL_FAILURE(deployFirst());
  const int32_t tons = curDeployTonnage;
  ASSERT_GT(tons, 1);
  maxDeployTonnage = tons - 1;
  screen->calcTonnages();
  EXPECT_FALSE(screen->startAllowed());
  EXPECT_TRUE(showsArt("lsbdf00a.tga", 525, 328));
  const std::string limited = screentest::hexImage(screen->lport(), 400, 319, 74, 10);
  log.hammerDown = 1;
  screen->calcTonnages();
  EXPECT_TRUE(screen->startAllowed());
  EXPECT_TRUE(showsArt("lsbdf00.tga", 525, 328));
  // The maximum changes font (red) with hammer-down.
  EXPECT_NE(screentest::hexImage(screen->lport(), 400, 319, 74, 10), limited);
  pressStart();
  EXPECT_EQ(starts, 1);
}

TEST_F(BriefingScreenTest, TheDropWeightBarFillsByTheShareOfTheMaximum) {
  ASSERT_NO_FATAL_FAILURE(openBriefing());
  ASSERT_NO_FATAL_FAILURE(deployFirst());
  const int32_t tons = curDeployTonnage;
  struct Case {
    int32_t maximum;
    int32_t hammerDown;
    int32_t filled;
  };
  const Case cases[] = {
      {tons * 2, 0, 74},  // half
      {tons, 0, 149},     // full
      {tons / 2, 0, 149}, // above the maximum: full, never past the bar
      {0, 0, 0},          // no limit read: nothing to measure against
      {0, 1, 149},        // hammer-down: everything may drop
  };
  for (const Case& c : cases) {
    maxDeployTonnage = c.maximum;
    log.hammerDown = c.hammerDown;
    screen->calcTonnages();
    EXPECT_EQ(barFilled(), c.filled) << c.maximum << " " << c.hammerDown;
  }
}

TEST_F(BriefingScreenTest, TheMapScaleNeedsASideAndAVertexSize) {
  struct Case {
    int32_t side;
    float metres;
    bool valid;
  };
  const Case cases[] = {{120, 128.0f, true},   {0, 128.0f, false},  {120, 0.0f, false},
                        {-20, 128.0f, false},  {120, -1.0f, false}, {120, NAN, false},
                        {120, INFINITY, false}};
  for (const Case& c : cases) {
    float scale = -1.0f;
    const int32_t result = briefingMapScale(c.side, c.metres, &scale);
    EXPECT_EQ(result == 0, c.valid) << c.side << " " << c.metres;
    if (c.valid)
      EXPECT_FLOAT_EQ(scale, float(std::sqrt(2.0) * 120 * 128 / 566));
    else
      EXPECT_EQ(scale, 0.0f);
  }
  // The map's centre is the mark's origin; a corner lies on the square's diagonal.
  int32_t x = 0, y = 0;
  briefingMapPoint(0.0f, 0.0f, 1.0f, &x, &y);
  EXPECT_EQ(x, 490);
  EXPECT_EQ(y, 172);
  briefingMapPoint(1e30f, 1e30f, 1e-30f, &x, &y);
  EXPECT_LE(x, 10000);
}

TEST_F(BriefingScreenTest, ZoneMarksNeedAMapScale) {
  ASSERT_NO_FATAL_FAILURE(openBriefing());
  screen->multiplayer = 1;
  screen->drawBackground();
  const lPort* port = screen->lport();
  auto marked = [&] {
    int32_t count = 0;
    for (int32_t y : {36, 148, 260})
      count += port->bits()[size_t(y) * 640 + 343] == 31 ? 1 : 0;
    return count;
  };
  EXPECT_EQ(marked(), 3);
  // A terrain whose vertices have no size: a coded failure and no marks.
  const std::string terrain = folder.path.string() + "/data/terrain/sample.ovt";
  std::ofstream(terrain) << "VAReza\n[TerrainData]\nl VerticesBlockSide=20\nl BlocksMapSide=6\n"
                            "f MetersPerVertex=0.000000\nOVTend\n";
  screen->drawBackground();
  EXPECT_EQ(marked(), 0);
  EXPECT_NE(std::string(logisticsErrorText()).find("map size"), std::string::npos)
      << logisticsErrorText();
}

// The operation page: the picture of the mission's operation with the announcer, then the
// movie; without an operation the default picture and no announcer; without a movie the
// picture stays.
TEST_F(BriefingScreenTest, TheOperationPageShowsItsPictureThenItsMovie) {
  ASSERT_NO_FATAL_FAILURE(openBriefing());
  const char* const sampleMovie = log.operationMovieName;
  ASSERT_NE(sampleMovie, nullptr);
  struct Case {
    int32_t operation;
    bool movie;
    const char* picture;
    bool announcer;
  };
  const Case cases[] = {{1, true, "lsb_op1.tga", true},
                        {0, true, "lsb_op0.tga", false},
                        {1, false, "lsb_op1.tga", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    announcers.clear();
    log.operationNumber = c.operation;
    log.operationMovieName = c.movie ? const_cast<char*>(sampleMovie) : nullptr;
    screen->StopSmackerMovies();
    screen->movieStarted = 0;
    screen->setUpOperation();
    EXPECT_EQ(screen->page, 1);
    EXPECT_TRUE(showsArt("lsb_op0.tga", 12, 111));
    timer(6);
    EXPECT_NE(screen->movieStarted, 0);
    if (c.announcer)
      EXPECT_EQ(announcers, std::vector<int32_t>{26});
    else
      EXPECT_TRUE(announcers.empty());
    screen->display();
    EXPECT_EQ(screen->movieWindow != nullptr, c.movie);
    if (!c.movie) {
      EXPECT_TRUE(showsArt(c.picture, 12, 111));
    }
  }
  log.operationMovieName = const_cast<char*>(sampleMovie);
}

TEST_F(BriefingScreenTest, TheAnnouncerWaitIsCheckedEachFrameWithACap) {
  ASSERT_NO_FATAL_FAILURE(openBriefing());
  announcerBusy = true;
  screen->movieStarted = -1;
  screen->setUpOperation();
  EXPECT_NE(screen->waitingForAnnouncer, 0);
  // Frames pass and input is still handled while the announcer speaks.
  screen->display();
  screen->display();
  EXPECT_EQ(screen->movieWindow, nullptr);
  fronttest::deliver(screen, aEventMouseMove, 600, 336);
  ASSERT_NE(controllerWidgets.ticker, nullptr);
  EXPECT_STREQ(controllerWidgets.ticker->text(), "Deploy Force Groups into mission.");
  // It ends when the announcer does.
  announcerBusy = false;
  screen->display();
  EXPECT_EQ(screen->waitingForAnnouncer, 0);
  EXPECT_NE(screen->movieWindow, nullptr);

  // An announcer that never ends is waited for no longer than the cap.
  announcerBusy = true;
  timer(6);
  EXPECT_EQ(screen->movieWindow, nullptr);
  clock.advanceMilliseconds(announcerWaitCap - 1000);
  screen->display();
  EXPECT_EQ(screen->movieWindow, nullptr);
  clock.advanceMilliseconds(1000);
  screen->display();
  EXPECT_NE(screen->movieWindow, nullptr);

  // Esc skips the wait.
  timer(6);
  ASSERT_NE(screen->waitingForAnnouncer, 0);
  keyUp(vkEscape, 0x01);
  EXPECT_EQ(screen->waitingForAnnouncer, 0);
  EXPECT_NE(screen->movieWindow, nullptr);
}

TEST_F(BriefingScreenTest, EscStopsTheMovieWithoutReachingTheDeveloperKeys) {
  ASSERT_NO_FATAL_FAILURE(openBriefing());
  cheatsOn = 1;
  screen->movieStarted = -1;
  screen->setUpOperation();
  screen->display();
  ASSERT_NE(screen->movieWindow, nullptr);
  // A developer word typed up to its last key, Esc, then the last key: Esc was not a key of
  // the word, so the word completes.
  const std::string word = cheatSequenceWords[6];
  for (size_t i = 0; i + 1 < word.size(); ++i)
    keyUp(0, letterScanCode(word[i]));
  WindowTitle = "before";
  keyUp(vkEscape, 0x01);
  EXPECT_EQ(screen->movieWindow, nullptr);
  EXPECT_EQ(screen->movieStarted, 0);
  EXPECT_TRUE(showsArt("lsb_op6.tga", 12, 111));
  keyUp(0, letterScanCode(word.back()));
  EXPECT_EQ(WindowTitle.rfind("FreeMemory: ", 0), 0u) << WindowTitle;
}

TEST_F(BriefingScreenTest, TheHelpLineFollowsTheMouse) {
  ASSERT_NO_FATAL_FAILURE(openBriefing());
  struct Case {
    int32_t x, y;
    const char* text;
  };
  const Case cases[] = {
      {230, 45, "Drag a unit here from the Ready Area."},
      {530, 335, "Deploy Force Groups into mission."},
      {100, 400, "Drag into a Force Group to deploy."},
      {300, 420, "Displays selected unit's information."},
      {200, 150, "Review current operation briefing."},
      {200, 250, nullptr}, // the mission page's own tab
      {100, 60, "Purchase from Battalion Inventory."},
  };
  for (const Case& c : cases) {
    fronttest::deliver(screen, aEventMouseMove, c.x, c.y);
    const char* shown = controllerWidgets.ticker->text();
    if (c.text == nullptr)
      EXPECT_TRUE(shown == nullptr || shown[0] == '\0') << c.x << "," << c.y << " " << shown;
    else
      EXPECT_STREQ(shown, c.text) << c.x << "," << c.y;
  }
}

TEST_F(BriefingScreenTest, DeveloperKeysOnlyWithTheSwitchOnAndNotInMultiplayer) {
  ASSERT_NO_FATAL_FAILURE(openBriefing());
  auto type = [&](const char* word) {
    for (const char* c = word; *c != '\0'; ++c)
      keyUp(0, letterScanCode(*c));
  };
  ResourcePoints = 1000;
  type(cheatSequenceWords[2]);
  EXPECT_EQ(ResourcePoints, 1000);
  cheatsOn = 1;
  log.multiplayerInitialised = 1;
  type(cheatSequenceWords[2]);
  EXPECT_EQ(ResourcePoints, 1000);
  log.multiplayerInitialised = 0;
  type(cheatSequenceWords[2]);
  EXPECT_EQ(ResourcePoints, 1001000);
  EXPECT_EQ(announcers, std::vector<int32_t>{4});

  // Hammer-down: the start is allowed above the maximum at once.
  ASSERT_NO_FATAL_FAILURE(deployFirst());
  maxDeployTonnage = 1;
  screen->calcTonnages();
  EXPECT_TRUE(showsArt("lsbdf00a.tga", 525, 328));
  type(cheatSequenceWords[4]);
  EXPECT_EQ(log.hammerDown, 1);
  EXPECT_TRUE(showsArt("lsbdf00.tga", 525, 328));

  // A copy more of every stock component.
  ASSERT_NE(log.inventory->firstItem, nullptr);
  std::vector<int32_t> counts;
  for (_LogInventoryItem* item = log.inventory->firstItem; item != nullptr; item = item->next)
    counts.push_back(item->count);
  type(cheatSequenceWords[1]);
  size_t i = 0;
  for (_LogInventoryItem* item = log.inventory->firstItem; item != nullptr; item = item->next)
    EXPECT_EQ(item->count, counts[i++] + 1) << item->name;

  // Every Ready Area walking machine whole again.
  LogVorn* unit = log.readyVorns->head;
  unit->armor[1][1] = 0;
  unit->internal[2][1] = 1;
  type(cheatSequenceWords[0]);
  EXPECT_EQ(unit->armor[1][1], unit->armor[1][0]);
  EXPECT_EQ(unit->internal[2][1], unit->internal[2][0]);
}

// The purchase and repair screens pass their key releases to the developer keys too.
TEST_F(BriefingScreenTest, ThePurchaseAndRepairScreensTakeDeveloperKeys) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  cheatsOn = 1;
  ResourcePoints = 0;
  for (int32_t (*show)(int32_t) : {setUpPurchaseScreen, setUpRepairScreen}) {
    ASSERT_EQ(show(0), 0);
    for (const char* c = cheatSequenceWords[2]; *c != '\0'; ++c) {
      aEvent event = fronttest::makeEvent(aEventKeyUp);
      event.scanCode = letterScanCode(*c);
      aDeliverEvent(logView.currentScreen, &event);
    }
  }
  EXPECT_EQ(ResourcePoints, 2000000);
}

// Autoplay: the first frame shows the screen, the next starts the operation page.
TEST_F(BriefingScreenTest, AutoplayStartsTheOperationPageOnTheSecondFrame) {
  ASSERT_NO_FATAL_FAILURE(openBriefing());
  log.movieAutoPlay = 1;
  screen->display();
  EXPECT_EQ(screen->page, 2);
  EXPECT_NE(screen->autoplayArmed, 0);
  screen->display();
  EXPECT_EQ(screen->page, 1);
  EXPECT_EQ(log.movieAutoPlay, 0);
}

TEST_F(BriefingScreenTest, TheSampleBriefing) {
  ASSERT_NO_FATAL_FAILURE(openBriefing());
  // The first unit of the deploy pane dragged into the first slot.
  aObject* block = nullptr;
  for (LogVorn* unit = log.readyVorns->head; unit != nullptr && block == nullptr; unit = unit->next)
    block = dynamic_cast<aObject*>(unit->furtherWidget);
  ASSERT_NE(block, nullptr);
  aEvent press = fronttest::makeEvent(aEventLeftDown, block->globalX() + 10, block->globalY() + 10);
  press.leftButton = 1;
  aDeliverEvent(block, &press);
  fronttest::deliver(block, aEventMouseMove, 240, 60);
  fronttest::deliver(block, aEventLeftUp, 240, 60);
  ASSERT_NE(log.dropSlots[0].vorn, nullptr);
  EXPECT_GT(curDeployTonnage, 0);
  screenWindow->display();
  EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", "briefing_screen",
                                             testsupport::sampledFrameText(pixels)));
}

} // namespace
