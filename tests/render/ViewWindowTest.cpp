// View windows and the main holder over the sample cameras: sizes, swoop, colours, input
// routing, view swaps, the zoom toggle and the mission clock.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "CameraListTestSupport.h"
#include "draw/KitPane.h"
#include "gui/EventRouter.h"

namespace {

using namespace camera_list_test;

// Sends clicks, keys, resizes and zoom toggles to the windows of three cameras from the sample
// scene, then reads the result back from the cameras. SetUp finds the cameras by number for each
// test. Much of the state is global: the pause flags, Terrain::forceRedraw and the two hook
// tables, so tests set what they depend on just before the call they check. The lambdas placed in
// the hooks capture nothing, so what they record or return lives in namespace-scope or static
// variables.
class ViewWindows : public CameraListScene {
protected:
  void SetUp() override {
    CameraListScene::SetUp();
    ASSERT_EQ(load("sample"), 0);
    main = cameraList->findCameraFromIDNumber(1);
    second = cameraList->findCameraFromIDNumber(2);
    floating = cameraList->findCameraFromIDNumber(3);
    // A fatal failure in SetUp keeps the test body from running, so tests dereference these three
    // without checking.
    ASSERT_TRUE(main != nullptr && second != nullptr && floating != nullptr);
    gamePaused = gameAsked = 0;
  }
  void TearDown() override {
    // These globals outlive the fixture; a test that stops halfway through a paused case must not
    // leave the next one paused.
    gamePaused = gameAsked = 0;
    CameraListScene::TearDown();
  }

  Camera* main = nullptr;
  Camera* second = nullptr;
  Camera* floating = nullptr;
};

TEST_F(ViewWindows, ResizeSnapsAndSetsTheSwoop) {
  viewWindow* view = floating->window;
  // Snapping can move a size either way: 39 goes up to 40 and 85 down to 80.
  view->setSnap(1);
  view->resize(39, 85);
  EXPECT_EQ(view->width(), 40);
  EXPECT_EQ(view->height(), 80);
  EXPECT_EQ(floating->swoop, 0);
  EXPECT_FLOAT_EQ(floating->windowWidth, 40.0f);
  // The cases need exact sizes: 249 has to stay just under the limit of 250.
  view->setSnap(0);
  struct Case {
    int32_t width, height, leaveOff, swoopBefore, swoop;
  };
  // Both sides must reach 250 to set swoop, and one short side clears it. With leaveSwoopyOff set
  // the old value stays, whatever the size: 300 x 300 keeps 0 and 100 x 100 keeps 1. Where swoop
  // should change, swoopBefore is the opposite of the result, so a resize that did nothing would
  // fail.
  const Case cases[] = {{250, 250, 0, 0, 1},
                        {249, 400, 0, 1, 0},
                        {400, 249, 0, 1, 0},
                        {300, 300, 1, 0, 0},
                        {100, 100, 1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " off " << c.leaveOff);
    leaveSwoopyOff = c.leaveOff;
    floating->swoop = c.swoopBefore;
    Terrain::forceRedraw = 0;
    view->resize(c.width, c.height);
    EXPECT_EQ(floating->swoop, c.swoop);
    EXPECT_EQ(Terrain::forceRedraw, 1);
    EXPECT_FLOAT_EQ(floating->halfHeight, c.height * 0.5f);
  }
}

TEST_F(ViewWindows, BackColourFollowsTheCameraId) {
  viewWindow* view = floating->window;
  const int32_t before = view->backColor();
  // Ends on 3, the number this camera was looked up by, so the loop leaves it with its own id.
  for (const auto& [id, colour] :
       std::vector<std::pair<int32_t, int32_t>>{{1, 239}, {2, 248}, {3, 248}}) {
    floating->idNumber = id;
    view->setWindowCamera(floating);
    EXPECT_EQ(view->backColor(), colour) << id;
  }
  (void)before;
}

std::vector<int32_t> interfaceEvents;

TEST_F(ViewWindows, MainViewInputGoesToTheInterfaceExceptKeys) {
  interfaceEvents.clear();
  guiHooks.interfaceEvent = [](aEvent* event) { interfaceEvents.push_back(event->eventType); };
  for (int32_t type : {aEventLeftDown, aEventKeyDown, aEventKeyUp, aEventMouseMove}) {
    aEvent event;
    event.eventType = type;
    main->window->handleEvent(&event);
    // Keys are held back from the interface, but the window still records them as its last event.
    EXPECT_EQ(main->window->lastEvent.eventType, type);
  }
  EXPECT_EQ(interfaceEvents, (std::vector<int32_t>{aEventLeftDown, aEventMouseMove}));
  // A floating window is not a main view: a click there swaps, nothing goes to the interface.
  interfaceEvents.clear();
  aEvent click;
  click.eventType = aEventLeftDown;
  floating->window->handleEvent(&click);
  EXPECT_TRUE(interfaceEvents.empty());
  EXPECT_EQ(second->window->mainView, 1);
}

TEST_F(ViewWindows, AClickOnAnotherViewSwapsViews) {
  struct Case {
    const char* what;
    bool activeFollows, clickedFollows;
  };
  const Case cases[] = {{"no targets", false, false},
                        {"active pane follows", true, false},
                        {"clicked view follows", false, true},
                        {"both follow", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both targets are set afresh for each row, because the previous row's click has already
    // exchanged them.
    main->changeTarget(c.activeFollows ? asObject(standing) : nullptr, 1);
    floating->changeTarget(c.clickedFollows ? asObject(otherTarget) : nullptr, 1);
    main->setPosition(vector_3d(100, 200, 0));
    if (!c.clickedFollows)
      floating->setPosition(vector_3d(-300, 400, 0));
    // Read back from the cameras after the setup calls, so the checks compare with where each view
    // really stood before the click.
    const vector_3d mainBefore = main->position;
    const vector_3d floatingBefore = floating->position;
    aEvent click;
    click.eventType = aEventLeftDown;
    floating->window->handleEvent(&click);
    EXPECT_EQ(main->target, c.clickedFollows ? asObject(otherTarget) : nullptr);
    EXPECT_EQ(floating->target, c.activeFollows ? asObject(standing) : nullptr);
    // A position is compared only for a view that ends up without a target. When both follow, only
    // the exchanged targets are checked.
    if (!c.clickedFollows) {
      EXPECT_FLOAT_EQ(main->position.x, floatingBefore.x);
    }
    if (!c.activeFollows) {
      EXPECT_FLOAT_EQ(floating->position.y, mainBefore.y);
    }
  }
}

TEST_F(ViewWindows, ZoomingTheActivePane) {
  struct Case {
    const char* what;
    int32_t paused, asked;
    bool multiplayer, small;
    int32_t before, after;
  };
  // Only 100 goes to 1; other values, such as 7, go to 100. The paused, multiplayer and
  // small-sprite rows start at 1, where a plain toggle would give 100, so ending at 1 shows that
  // full zoom was refused.
  const Case cases[] = {
      {"full to out", 0, 0, false, false, 100, 1},   {"out to full", 0, 0, false, false, 1, 100},
      {"other to full", 0, 0, false, false, 7, 100}, {"paused", 1, 0, false, false, 1, 1},
      {"asked", 0, 1, false, false, 100, 1},         {"multiplayer", 0, 0, true, false, 1, 1},
      {"small sprites", 0, 0, false, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gamePaused = c.paused;
    gameAsked = c.asked;
    // Hooks stay installed from one row to the next, so each row clears them before setting its
    // own.
    guiHooks.multiplayerGame = nullptr;
    if (c.multiplayer)
      guiHooks.multiplayerGame = [] { return true; };
    renderHooks.smallSpritesOnly = nullptr;
    if (c.small)
      renderHooks.smallSpritesOnly = [] { return true; };
    main->zoom = c.before;
    main->terrainUpdate = 0;
    Terrain::forceRedraw = 0;
    ToggleZoom();
    EXPECT_EQ(main->zoom, c.after);
    // The terrain update and redraw are requested even in rows where the zoom stays at 1.
    EXPECT_EQ(main->terrainUpdate, 1);
    EXPECT_EQ(Terrain::forceRedraw, 1);
  }
}

TEST_F(ViewWindows, MissingHoldersPanesAndCamerasAreIgnored) {
  // A pane without a camera: the swap, tiling and zoom do nothing.
  second->window->camera = nullptr;
  mainHolder->SetActivePaneNumber(1);
  aEvent click;
  click.eventType = aEventLeftDown;
  floating->window->handleEvent(&click);
  mainHolder->SetTiled(1);
  ToggleZoom();
  mainHolder->SetTiled(0);
  // The camera goes back first, so that the calls below lack only the holder.
  second->window->camera = second;
  destroyMainHolder();
  ToggleZoom();
  floating->window->handleEvent(&click);
  // There is no value to compare; getting here without a crash is the result.
  SUCCEED();
}

TEST_F(ViewWindows, TilingActivatesAndDeactivatesTheInactivePane) {
  ASSERT_EQ(cameraList->activateAllReady(), main);
  // Tiling must find this pane inactive, or the check after it would prove nothing.
  second->deactivate();
  mainHolder->SetTiled(1);
  EXPECT_EQ(second->active, 1);
  EXPECT_EQ(second->window->IsShowing(), -1);
  mainHolder->SetTiled(0);
  EXPECT_EQ(second->active, 0);
}

int32_t statsSize = 0;
int32_t statsCalls = 0;

TEST_F(ViewWindows, TheStatisticsLineIsAskedForWithItsBufferSize) {
  statsSize = 0;
  statsCalls = 0;
  guiHooks.multiplayerGame = [] { return true; };
  // A session layer that fills every byte it is given, without a terminator.
  renderHooks.networkStats = [](char* buffer, int32_t size) {
    statsSize = size;
    ++statsCalls;
    std::memset(buffer, 'x', static_cast<size_t>(size));
    return true;
  };
  ASSERT_EQ(cameraList->activateAllReady(), main);
  main->window->display();
  second->window->display(); // not the first camera's window: no statistics
  EXPECT_EQ(statsCalls, 1);
  // The hook writes as many bytes as it is told, so the size passed must not exceed the caller's
  // real buffer.
  EXPECT_GT(statsSize, 0);
}

TEST_F(ViewWindows, ClockTexts) {
  struct Case {
    float remaining;
    const char* text;
    int32_t colour;
  };
  // Part seconds are dropped, and minutes run past 99 instead of turning into hours: 6061.5 is 101
  // x 60 + 1.5, giving 101:01. Below zero the text stays at 00:00 and only the colour changes;
  // exactly zero is not yet late.
  const Case cases[] = {
      {-0.5f, "00:00", mainClockLateColour}, {0.0f, "00:00", mainClockColour},
      {59.9f, "00:59", mainClockColour},     {125.0f, "02:05", mainClockColour},
      {6000.0f, "100:00", mainClockColour},  {6061.5f, "101:01", mainClockColour}};
  for (const Case& c : cases) {
    char text[16];
    EXPECT_EQ(mainClockText(c.remaining, text, sizeof text), c.colour) << c.remaining;
    EXPECT_STREQ(text, c.text) << c.remaining;
  }
}

TEST_F(ViewWindows, TheClockShowsOnlyForAPositiveLimit) {
  aObject* clock = mainHolder->clockObject();
  ASSERT_NE(clock, nullptr);
  screenWindow->addChild(mainHolder);
  mainHolder->ShowGUIWindow(-1);
  // Static, so the captureless hook can read it while the test changes it between two displays.
  static float limit = -1.0f;
  renderHooks.timeLimit = [] { return limit; };
  renderHooks.actualTime = [] { return 30.0f; };
  // Index width + 1 is the second pixel of the second row, just inside the top left corner.
  auto clockPixel = [&] { return clock->port()->bits()[clock->width() + 1]; };
  // Fills the clock with a marker colour, so that an untouched clock can be told from a drawn one.
  VFX_pane_wipe(clock->port()->frame(), 7);
  mainHolder->display();
  EXPECT_EQ(clockPixel(), 7) << "no limit: the clock is left alone";
  limit = 600.0f;
  mainHolder->display();
  EXPECT_EQ(clockPixel(), mainClockBackColour);
  // The clock's right edge sits 2 pixels short of 640.
  EXPECT_EQ(clock->x(), 640 - 2 - clock->width());
  screenWindow->removeChild(mainHolder);
}

} // namespace
