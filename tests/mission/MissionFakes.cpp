/*
 * Stands in for the scenario, movies, display, campaign and music that the mission controller
 * reaches through its two function tables. The fakes answer from one shared FakeWorld and append
 * what they are asked to its list of calls, so a test sets a field, runs the controller and
 * compares the list. FakeMissionScope puts the tables, paths and globals in place before it makes
 * the mission, and takes the mission down before it puts them back. MissionTest keeps one scope
 * per test, and the text builders at the end write the settings files that the controller reads.
 */
#include "MissionFakes.h"

#include <cstdio>
#include <fstream>

#include "../support/SampleData.h"
#include "app/CommandLine.h"
#include "app/Subsystems.h"
#include "app/SystemConfig.h"
#include "gui/EventRouter.h"
#include "gui/ScreenUpdate.h"
#include "mission/MissionResultsScreen.h"
#include "mission/Scenario.h"
#include "world/MasterComponent.h"

namespace missiontest {

// One object serves the whole process, because the tables hold plain function pointers that cannot
// carry a test's own state. A new scope assigns a fresh FakeWorld into it, so a reference taken
// earlier, such as MissionTest::world, stays valid.
FakeWorld& fakeWorld() {
  static FakeWorld world;
  return world;
}

namespace {

void note(const std::string& call) { fakeWorld().calls.push_back(call); }

// The call is recorded even when the start is made to fail. With a scenarioInitResult other than 0
// no scenario exists afterwards, and the controller gets that code back.
int32_t startScenario(const char* name) {
  note(std::string("scenario start ") + name);
  fakeWorld().scenario = fakeWorld().scenarioInitResult == 0;
  return fakeWorld().scenarioInitResult;
}
uint32_t runScenarioFrame() { return fakeWorld().frameResult; }
bool scenarioExists() { return fakeWorld().scenario; }
bool pastStartDelay() { return fakeWorld().pastStartDelay; }
void setupBonus() { note("bonus"); }
std::string scenarioName() { return fakeWorld().scenarioName; }
void endScenario() {
  note("scenario end");
  fakeWorld().scenario = false;
}
float scenarioTime() { return fakeWorld().scenarioTime; }
int64_t clock() { return fakeWorld().now; }

// Opens the window and reports success. Nothing here closes it again: the movie plays until the
// test sets movieWindow to false.
int32_t fakeSmacker(const char* path) {
  note(std::string("smk ") + path);
  fakeWorld().movieWindow = true;
  return 0;
}
// The window opens only for a result of 0, so a test that sets aviResult sees both the failure
// code and no video window.
int32_t startAvi(const char* path) {
  note(std::string("avi ") + path);
  fakeWorld().videoWindow = fakeWorld().aviResult == 0;
  return fakeWorld().aviResult;
}
bool movieWindow() { return fakeWorld().movieWindow; }
bool videoWindow() { return fakeWorld().videoWindow; }
// Looks the path up in FakeWorld::files, not on disk, and the whole string must match, folder
// included.
bool fileExists(const char* path) { return fakeWorld().files.count(path) != 0; }
void resetDisplay() { note("display reset"); }
// Does nothing and leaves no entry, like the cursor, redraw and tactical map fakes below, so lists
// that are compared whole hold only the steps worth checking.
void activatePalette() {}
void showCursor(bool) {}
void postQuit() { note("quit"); }
void redraw() {}
bool tacticalMapHidden() { return false; }
bool paletteShowing() { return true; }
void showTacticalMap() {}
void showPalette(bool) {}

// The caller gets a screen made with new. It is freed by closeResults below, or by the scope's
// destructor if a test ends with the screen still open.
MissionResultsScreen* createResults() {
  note("results made");
  return new MissionResultsScreen;
}
void activateResults(MissionResultsScreen*) { note("results shown"); }

// What the real screen's destroy does once: the scenario's end, then the next state.
void closeResults(MissionResultsScreen* screen) {
  note("results closed");
  // Without this test, closing the screen after the scenario has ended would end it and choose the
  // next state a second time.
  if (fakeWorld().scenario) {
    mission->EndScenario();
    moveOnAfterResults(*mission);
  }
  delete screen;
}

void getCurrentMission() { note("current mission"); }
void setMissionIndex(int32_t index) { note("mission index " + std::to_string(index)); }
int32_t prepareScenario(const char* name, const char* copy) {
  note(std::string("prepare ") + name + " as " + copy);
  return fakeWorld().prepareCode;
}
void loadCampaign(const char* file, int32_t failed) {
  note(std::string("load ") + file + (failed != 0 ? " failed" : ""));
}
int32_t writeResults(const char* name) {
  note(std::string("results of ") + name);
  return fakeWorld().writeResultsCode;
}
bool createLogistics() {
  note("logistics made");
  return true;
}
void destroyLogistics() { note("logistics gone"); }
void showBriefing() { note("briefing"); }
bool currentScreenIsMainMenu() { return fakeWorld().mainMenu; }
bool multiplayer() { return fakeWorld().multiplayer; }
// Tune 8 is noted as "tune 8" when played once and as "tune 8 looped" when repeated, so the exact
// text tells the two apart.
void playTune(int32_t tune, bool looped) {
  note("tune " + std::to_string(tune) + (looped ? " looped" : ""));
}
void stopMusic() { note("music off"); }
const char* multiplayerMissionName() { return "mp1"; }
void endGame() { note("game ended"); }
void playAnnouncer(int32_t bite) { note("announcer " + std::to_string(bite)); }

MissionServices fakeServices() {
  MissionServices services{};
  services.startScenario = startScenario;
  services.runScenarioFrame = runScenarioFrame;
  services.scenarioExists = scenarioExists;
  services.scenarioPastStartDelay = pastStartDelay;
  services.setupBonus = setupBonus;
  services.scenarioName = scenarioName;
  services.endScenario = endScenario;
  services.scenarioTime = scenarioTime;
  services.clockMilliseconds = clock;
  services.startSmackerMovie = fakeSmacker;
  services.startAviMovie = startAvi;
  services.movieWindowExists = movieWindow;
  services.videoWindowExists = videoWindow;
  services.fileExists = fileExists;
  services.resetDisplay = resetDisplay;
  services.activateGamePalette = activatePalette;
  services.showCursor = showCursor;
  services.postQuit = postQuit;
  services.redrawWindows = redraw;
  services.tacticalMapHidden = tacticalMapHidden;
  services.paletteShowing = paletteShowing;
  services.showTacticalMap = showTacticalMap;
  services.showPalette = showPalette;
  services.createResultsScreen = createResults;
  services.activateResultsScreen = activateResults;
  services.closeResultsScreen = closeResults;
  return services;
}

MissionHooks fakeHooks() {
  MissionHooks hooks;
  hooks.createLogistics = createLogistics;
  hooks.destroyLogistics = destroyLogistics;
  hooks.getCurrentMission = getCurrentMission;
  hooks.setMissionIndex = setMissionIndex;
  hooks.prepareScenario = prepareScenario;
  hooks.loadCampaign = loadCampaign;
  hooks.writeResults = writeResults;
  hooks.showBriefing = showBriefing;
  hooks.currentScreenIsMainMenu = currentScreenIsMainMenu;
  hooks.multiplayer = multiplayer;
  hooks.playTune = playTune;
  hooks.stopMusic = stopMusic;
  hooks.multiplayerMissionName = multiplayerMissionName;
  hooks.endGame = endGame;
  hooks.playAnnouncer = playAnnouncer;
  return hooks;
}

// Runs before the mission is made and again after it is freed, so no test sees values left by
// another. A global that a test needs must therefore be set after SetUp.
void resetMissionGlobals() {
  nextGameState = 0;
  gameOver = 0;
  InDemo = 0;
  cheatsOn = 0;
  lastScenario = 0;
  playingLogisticsMusic = 0;
  featureMusicPlaying = 0;
  totalLogisticsTime = 0.0f;
  totalScenarioTime = 0.0f;
  logisticsStart = logisticsEnd = 0;
  scenarioResult = 0;
  escapedSmackerMovie = 0;
  movieOver = 0;
  globalGameSegment = 0;
  launchedFromLobby = 0;
}

} // namespace

// MissionFilesTest makes its faulty files by replacing pieces of this text, such as
// "MaxWeaponRange=600.0", so a change of wording here must be made there too.
const char* const gameSystemText = "VAReza\r\n[General]\r\nf MaxVisualRange=600.0\r\n"
                                   "f MaxWeaponRange=600.0\r\nf BaseSensorRange=500.0\r\n";

// The old values are saved before anything is replaced, and the mission is made last, so that its
// init already runs against the fakes and the test folder.
FakeMissionScope::FakeMissionScope(const std::filesystem::path& folder) {
  fakeWorld() = FakeWorld{};
  savedServices = missionServices;
  savedHooks = missionHooks;
  savedMissionPath = missionPath;
  savedObjectPath = objectPath;
  savedMoviePath = CDmoviePath;
  savedFullScreen = gFullScreen;
  missionServices = fakeServices();
  missionHooks = fakeHooks();
  missionPath = folder.string() + "/";
  objectPath = (testsupport::sampleDataFolder() / "data" / "objects").string() + "/";
  std::ofstream(folder / "gamesys.ovt", std::ios::binary) << gameSystemText;
  CDmoviePath = "movies/";
  windowStatusFolder = folder.string();
  gFullScreen = 1;
  resetMissionGlobals();
  mission = new Mission;
  mission->init();
}

FakeMissionScope::~FakeMissionScope() {
  if (mission != nullptr) {
    // An open screen is deleted directly and not through closeResults, which could end the
    // scenario and move the state on during the clean-up. The pointer is cleared before destroy
    // runs.
    if (mission->resultsScreen != nullptr) {
      delete mission->resultsScreen;
      mission->resultsScreen = nullptr;
    }
    mission->destroy();
    delete mission;
    mission = nullptr;
  }
  freeMasterComponentList();
  // Put back only now, so that the mission's destroy still reaches the fakes.
  missionServices = savedServices;
  missionHooks = savedHooks;
  missionPath = savedMissionPath;
  objectPath = savedObjectPath;
  CDmoviePath = savedMoviePath;
  gFullScreen = savedFullScreen;
  windowStatusFolder.clear();
  resetMissionGlobals();
}

void MissionTest::SetUp() {
  // Stops before the scope is made: with an empty folder, missionPath would become "/" and the
  // files would go to the root.
  ASSERT_FALSE(folder.path.empty());
  scope = std::make_unique<FakeMissionScope>(folder.path);
}

// Also called inside tests, followed by SetUp, to get a fresh mission for each case. The folder is
// a member of the fixture and keeps its files meanwhile.
void MissionTest::TearDown() { scope.reset(); }

void MissionTest::writeMissionFile(const std::string& name, const std::string& text) {
  folder.writeText(name + ".ovt", text);
}

void MissionTest::runFrames(int32_t frames) {
  for (int32_t i = 0; i < frames; ++i)
    mission->run();
}

// The swap leaves the world's list empty, so the next take holds only later calls.
std::vector<std::string> MissionTest::takeCalls() {
  std::vector<std::string> calls;
  calls.swap(world.calls);
  return calls;
}

void MissionTest::closeResults() { mission->closeResultsRequested = true; }

std::string segmentText(int32_t number, int32_t state, int32_t movie, int32_t scenarioIndex,
                        int32_t next) {
  // The fixed text takes 81 characters and five numbers of at most 11 each add 55, so 136 and the
  // closing zero fit in 200.
  char text[200];
  std::snprintf(text, sizeof text,
                "[GameSegment%d]\r\nl GameState=%d\r\nl SmackerMovieId=%d\r\nl ScenarioId=%d\r\n"
                "l NextGameState=%d\r\n",
                number, state, movie, scenarioIndex, next);
  return text;
}

// The counts come from the lists and names are numbered from 0: {"m0", "m1"} gives NumMovies=2,
// Movie0 and Movie1. The index lastScenario is written unchecked, which lets a test name one past
// the list.
std::string campaignText(const std::vector<std::string>& movies,
                         const std::vector<std::string>& scenarios, int32_t lastScenario,
                         const std::string& segments) {
  std::string text = "VAReza\r\n[HeapInfo]\r\nl HeapSize=100000\r\n[Movies]\r\n";
  text += "l NumMovies=" + std::to_string(movies.size()) + "\r\n";
  for (size_t i = 0; i < movies.size(); ++i)
    text += "st Movie" + std::to_string(i) + "=\"" + movies[i] + "\"\r\n";
  text += "[Scenarios]\r\nl NumScenarios=" + std::to_string(scenarios.size()) + "\r\n";
  text += "l LastScenario=" + std::to_string(lastScenario) + "\r\n";
  for (size_t i = 0; i < scenarios.size(); ++i)
    text += "st Scenario" + std::to_string(i) + "=\"" + scenarios[i] + "\"\r\n";
  return text + segments;
}

} // namespace missiontest
