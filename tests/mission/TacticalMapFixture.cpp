/*
 * Builds and takes down the tactical map panel for the tests, and drives it with events and time.
 * SetUp puts the fake clock, timer manager, fonts, art folder and sound hook in place before it
 * makes the panel. The clock and the sound list are file statics, so the captureless functions
 * given to the hooks can reach them. Tests then send events in panel coordinates, move the clock
 * with runUntil and collect the sounds played.
 */
#include "TacticalMapFixture.h"

#include <cstring>

#include "app/AppFonts.h"
#include "gui/EventRouter.h"
#include "gui/GuiClock.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/MouseCursor.h"
#include "mission/MissionHooks.h"
#include "render/RenderHooks.h"
#include "world/WorldState.h"

namespace {

int64_t clockNow = 0;
int64_t fakeClock() { return clockNow; }
std::vector<int32_t> sounds;

} // namespace

void TacticalMapFixture::SetUp() {
  // The panel is made below, as the terrain would make it, so that the art folder is set.
  renderHooks.createTacticalMap = nullptr;
  renderHooks.destroyTacticalMap = nullptr;
  ASSERT_NO_FATAL_FAILURE(InterfaceFixture::SetUp());
  clockNow = 0;
  setGuiClock(fakeClock);
  guiHooks.addFrameCallback = [](void (*)()) { return int32_t(0); };
  guiHooks.removeFrameCallback = [](void (*)()) { return int32_t(0); };
  timers = new aTimerManager;
  ASSERT_EQ(timers->Init(), 0);
  guiTimerManager = timers;
  openFontFolder();
  useFonts(fonts->table);
  blueFont = fonts->table[fontRowBlue][0];
  greyFont = fonts->table[fontRowGrey][0];
  whiteFont = fonts->table[fontRowWhite][0];
  savedArtPath = artPath;
  const std::string art = (folder.path / "data" / "art").string() + "/";
  // Strictly less, to leave room for the terminating zero that strcpy writes.
  ASSERT_LT(art.size(), guiPathSize);
  std::strcpy(artPath, art.c_str());
  sounds.clear();
  missionHooks.playEffect = [](int32_t effect) { sounds.push_back(effect); };
  turn = 0;
  ASSERT_EQ(createTerrainTacticalMap(), 0);
  panel = terrainTacticalMap;
  ASSERT_NE(panel, nullptr);
  panel->ShowGUIWindow(1);
}

void TacticalMapFixture::TearDown() {
  // The panel goes first, while the timer manager it was made with is still installed and alive.
  destroyTerrainTacticalMap();
  guiTimerManager = nullptr;
  delete timers;
  setGuiClock(nullptr);
  missionHooks.playEffect = nullptr;
  missionHooks.multiplayer = nullptr;
  blueFont = greyFont = whiteFont = nullptr;
  std::strcpy(artPath, savedArtPath.c_str());
  gamePaused = 0;
  turn = 0;
  InterfaceFixture::TearDown();
}

void TacticalMapFixture::send(aObject* target, int32_t type, int32_t x, int32_t y, uint8_t key) {
  aEvent event;
  event.eventType = type;
  event.eventTarget = target;
  event.x = panel->globalX() + x;
  event.y = panel->globalY() + y;
  event.keyCode = key;
  AG_mouseX = event.x;
  AG_mouseY = event.y;
  aDeliverEvent(target, &event);
}

void TacticalMapFixture::runUntil(int64_t end) {
  while (clockNow < end) {
    // One millisecond at a time, so timers with different intervals fire in time order. An end
    // already reached does nothing.
    ++clockNow;
    TimerCallback();
  }
}

int64_t TacticalMapFixture::now() const { return clockNow; }

std::vector<int32_t> TacticalMapFixture::takeSounds() {
  std::vector<int32_t> taken;
  taken.swap(sounds);
  return taken;
}
