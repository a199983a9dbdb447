/*
 * Connects the mission controller to the running game by filling a table of function pointers with
 * small adapters over global objects: the scenario, the application, the tactical map, the palette
 * and the movie windows. Mission calls through the table and does not touch those objects for
 * these jobs. The adapters keep no state of their own; they look at the globals on each call, so
 * an object may appear or go between calls. A scenario is started, polled frame by frame and then
 * ended, and its name must be read before the end.
 */
#include "mission/MissionServices.h"

#include "app/aSystem.h"
#include "draw/AlphaTable.h"
#include "gui/ScreenUpdate.h"
#include "gui/aObject.h"
#include "mission/MissionResultsScreen.h"
#include "mission/Scenario.h"
#include "mission/TacticalMap.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/SystemFile.h"
#include "render/Palette.h"
#include "render/PaletteBlock.h"
#include "sound/renderer/aIndeoWindow.h"
#include "world/WorldState.h"

namespace {

int32_t startRealScenario(const char* name) {
  // The global is set before init runs and stays set when init fails. The caller learns of the
  // failure only from the non-zero code, which Mission::StartScenario passes to Fatal.
  scenario = new Scenario;
  scenario->timeLimit = -1;
  return scenario->init(name);
}

uint32_t runRealScenarioFrame() {
  return scenario != nullptr ? static_cast<uint32_t>(scenario->run()) : 0u;
}

bool realScenarioExists() { return scenario != nullptr; }

// The start delay is over once the scenario has cleared its flag at the end of the delay's
// turns.
bool realScenarioPastStartDelay() {
  // Both tests must hold. With startTurn 100 and startDelayTurns 30, the answer is false through
  // turn 129 and can be true from turn 130, once the flag is 0. Until then Mission::run holds back
  // a result already reached.
  return scenario != nullptr && scenario->inStartDelay == 0 &&
         turn >= scenario->startTurn + scenario->startDelayTurns;
}

void realSetupBonus() {
  if (scenario != nullptr)
    scenario->setupBonus();
}

std::string realScenarioName() { return scenario != nullptr ? scenario->scenarioName : ""; }

void endRealScenario() {
  if (scenario == nullptr)
    return;
  // destroy runs while the global still points at the scenario; clearing it afterwards makes
  // scenarioExists false and a second end harmless.
  scenario->destroy();
  delete scenario;
  scenario = nullptr;
}

float realScenarioTime() { return scenarioTime; }

int32_t startRealSmacker(const char* path) {
  return application != nullptr ? application->startSmackerMovie(path, 0xFE000u, nullptr, 1) : -1;
}

int32_t startRealAvi(const char* path) {
  // The -1 matters here: Mission::runAviStart takes any non-zero value as a failure and plays the
  // Smacker version instead.
  return application != nullptr ? application->startIndeoMovie(path, 0xFE000u, nullptr, 1, 0) : -1;
}

bool realMovieWindow() { return smackerWindow != nullptr; }
bool realVideoWindow() { return indeoWindow != nullptr; }
bool realFileExists(const char* path) { return SystemFile::exists(path); }

void resetRealDisplay() {
  if (application != nullptr)
    application->resetDirectDraw(application->width(), application->height(), 8);
}

void activateRealGamePalette() {
  if (gamePalette == nullptr || gamePalette->colors == nullptr)
    return;
  gamePalette->activate();
  VFX_RGB colours[paletteEntries];
  for (int32_t i = 0; i < paletteEntries; ++i) {
    // The palette is a flat array of three values per entry, so entry 2 comes from elements 6, 7
    // and 8.
    colours[i].r = gamePalette->colors[i * 3];
    colours[i].g = gamePalette->colors[i * 3 + 1];
    colours[i].b = gamePalette->colors[i * 3 + 2];
  }
  InitAlphaLookup(colours);
}

void showRealCursor(bool show) {
  if (application != nullptr)
    application->showCursor(show ? 1 : 0);
}

// The main loop ends on the close message, as when the window's close box is used.
void postRealQuit() { inputPostMessage(msgQuit, 0, 0); }

void redrawRealWindows() {
  if (screenWindow != nullptr)
    screenWindow->draw();
}

// The tactical map panel; without one (headless) it counts as shown, its palette too.
bool realTacticalMapHidden() {
  return terrainTacticalMap != nullptr && terrainTacticalMap->IsHidden() != 0;
}
bool realPaletteShowing() {
  return terrainTacticalMap == nullptr || terrainTacticalMap->palette == nullptr ||
         terrainTacticalMap->palette->IsShowing() != 0;
}
void showRealTacticalMap() {
  if (terrainTacticalMap != nullptr)
    terrainTacticalMap->HideMe(0);
}
void showRealPalette(bool show) {
  // The panel only offers a toggle, so the present state is compared first; asking twice for the
  // same state changes nothing.
  if (terrainTacticalMap != nullptr && realPaletteShowing() != show)
    terrainTacticalMap->TogglePalette();
}

MissionResultsScreen* createRealResultsScreen() {
  auto* screen = new MissionResultsScreen;
  if (screen == nullptr)
    return nullptr;
  screen->init();
  return screen;
}

void activateRealResultsScreen(MissionResultsScreen* screen) {
  if (screen == nullptr)
    return;
  // The screen shows the panel's salvage list (made before the mission's terrain, it could not
  // borrow it earlier) and gives the view back when it goes.
  if (terrainTacticalMap != nullptr && terrainTacticalMap->salvageView != nullptr &&
      terrainTacticalMap->chatWindow == nullptr)
    screen->lendSalvageView(terrainTacticalMap->salvageView, terrainTacticalMap);
  screen->activate();
}

// The caller's own pointer is not cleared here, so Mission::StartScenario sets its member to null
// before calling.
void closeRealResultsScreen(MissionResultsScreen* screen) {
  if (screen == nullptr)
    return;
  screen->destroy();
  delete screen;
}

MissionServices realMissionServices() {
  // Entries start as null and Mission calls them unchecked, so a new table member also needs a
  // line below.
  MissionServices services{};
  services.startScenario = startRealScenario;
  services.runScenarioFrame = runRealScenarioFrame;
  services.scenarioExists = realScenarioExists;
  services.scenarioPastStartDelay = realScenarioPastStartDelay;
  services.setupBonus = realSetupBonus;
  services.scenarioName = realScenarioName;
  services.endScenario = endRealScenario;
  services.scenarioTime = realScenarioTime;
  services.clockMilliseconds = ::clockMilliseconds;
  services.startSmackerMovie = startRealSmacker;
  services.startAviMovie = startRealAvi;
  services.movieWindowExists = realMovieWindow;
  services.videoWindowExists = realVideoWindow;
  services.fileExists = realFileExists;
  services.resetDisplay = resetRealDisplay;
  services.activateGamePalette = activateRealGamePalette;
  services.showCursor = showRealCursor;
  services.postQuit = postRealQuit;
  services.redrawWindows = redrawRealWindows;
  services.tacticalMapHidden = realTacticalMapHidden;
  services.paletteShowing = realPaletteShowing;
  services.showTacticalMap = showRealTacticalMap;
  services.showPalette = showRealPalette;
  services.createResultsScreen = createRealResultsScreen;
  services.activateResultsScreen = activateRealResultsScreen;
  services.closeResultsScreen = closeRealResultsScreen;
  return services;
}

} // namespace

MissionServices missionServices = realMissionServices();

// Replaces the whole table, so a test must install first and put its fakes in afterwards.
void installMissionServices() { missionServices = realMissionServices(); }
