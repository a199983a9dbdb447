// The start and the end of a scenario: the hand-over from the logistics phase to the
// battlefield and back.

#include <cstdio>

#include "app/CommandLine.h"
#include "app/aSystem.h"
#include "core/Failure.h"
#include "gui/aCallback.h"
#include "mission/InterfaceObject.h"
#include "mission/Mission.h"
#include "mission/MissionHooks.h"
#include "mission/MissionServices.h"
#include "mission/MissionSettings.h"
#include "mission/Scenario.h"
#include "world/Fire.h"

namespace {

constexpr int32_t announcerScenarioStart = 19;
constexpr int64_t millisecondsPerDay = 24 * 60 * 60 * 1000;

bool directMode() { return globalGameSegment != 0; }
bool multiplayerGame() { return missionHooks.multiplayer != nullptr && missionHooks.multiplayer(); }

void addToApplication(aCallback* callback) {
  if (application != nullptr)
    application->addCallback(callback);
}

} // namespace

void Mission::StartScenario(const char* name) {
  if (missionHooks.playAnnouncer != nullptr)
    missionHooks.playAnnouncer(announcerScenarioStart);
  endMissionFlag = 0;
  // A screen left from a game that ended without it being closed (a multiplayer removal) goes
  // first; no scenario exists now, so its close ends nothing.
  if (resultsScreen != nullptr) {
    MissionResultsScreen* old = resultsScreen;
    resultsScreen = nullptr;
    missionServices.closeResultsScreen(old);
  }
  resultsScreen = missionServices.createResultsScreen();

  // A hand-over that failed leaves logistics as it was, the player on its screens with the
  // message; the mission does not start from a half-written bridge.
  if (!directMode() && missionHooks.prepareScenario != nullptr &&
      missionHooks.prepareScenario(name, bridgeFileName) != 0) {
    MissionResultsScreen* unused = resultsScreen;
    resultsScreen = nullptr;
    missionServices.closeResultsScreen(unused);
    gameState = logisticsPhase;
    if (missionHooks.showCurrentScreen != nullptr)
      missionHooks.showCurrentScreen();
    return;
  }
  if (missionHooks.destroyLogistics != nullptr)
    missionHooks.destroyLogistics();

  // Whole seconds of the phase on a clock that never runs back; as on the old wall clock, a
  // phase is counted within one day.
  logisticsEnd = missionServices.clockMilliseconds();
  const int64_t elapsed = logisticsEnd > logisticsStart ? logisticsEnd - logisticsStart : 0;
  totalLogisticsTime = static_cast<float>((elapsed % millisecondsPerDay) / 1000);

  missionServices.activateGamePalette();
  missionServices.showCursor(false);

  if (scenarioCallback == nullptr) {
    scenarioCallback = new aCallback;
    if (scenarioCallback == nullptr)
      Fatal(0, " No RAM for scenario Callback");
  }
  const int32_t result = missionServices.startScenario(directMode() ? name : bridgeFileName);
  if (result != 0)
    Fatal(static_cast<uint32_t>(result), " Couldnt init scenario ");

  if (theInterface != nullptr)
    theInterface->StartScenario();
  loadWindowStatus();

  scenarioResult = 0;
  gameState = scenarioRunning;
  missionServices.redrawWindows();

  scenarioCallback->setExec(playScenario);
  addToApplication(scenarioCallback);
  if (interfaceUpdateCallback == nullptr) {
    interfaceUpdateCallback = new aCallback;
    if (interfaceUpdateCallback == nullptr)
      Fatal(0, " No RAM for interface Callback");
    interfaceUpdateCallback->setExec(UpdateMouseStateCallback);
    addToApplication(interfaceUpdateCallback);
  }
}

void Mission::EndScenario() {
  totalScenarioTime = missionServices.scenarioTime();

  const bool multiplayer = multiplayerGame();
  if (!directMode() && !multiplayer && missionHooks.writeResults != nullptr) {
    // The scenario list's entry names the results file: the merge after the mission opens the
    // same name (the script's name may differ from it).
    const std::string name =
        scenarioId >= 0 && static_cast<size_t>(scenarioId) < scenarioNames.size()
            ? scenarioNames[static_cast<size_t>(scenarioId)]
            : missionServices.scenarioName();
    const int32_t result = missionHooks.writeResults(name.c_str());
    if (result != 0)
      Fatal(static_cast<uint32_t>(result), " Unable to write Mission to Logistics Bridge File ");
  }

  endMissionFlag = 0;
  releaseMissionCallback(scenarioCallback);
  if (theInterface != nullptr)
    theInterface->EndScenario();
  somethingOnFire = 0;
  if (missionHooks.purge != nullptr)
    missionHooks.purge();

  missionServices.endScenario();

  const bool won = scenarioResult > 3;
  if (won && scenarioId == static_cast<int32_t>(lastScenario))
    gameOver = 1;

  if (directMode() || gameOver != 0) {
    // The results screen then chooses the end: the closing movies, or the close message.
    gameState = quitGame;
    scenarioId = -1;
    return;
  }

  logisticsStart = missionServices.clockMilliseconds();
  if (missionHooks.createLogistics != nullptr)
    Assert(missionHooks.createLogistics(), 0, " Could not start logistics phase ");

  if (multiplayer) {
    gameState = logisticsPhase;
    if (missionHooks.endGame != nullptr)
      missionHooks.endGame();
    return;
  }

  const int32_t playedIndex = scenarioId;
  if (won)
    scenarioId += 1;
  if (missionHooks.setMissionIndex != nullptr)
    missionHooks.setMissionIndex(scenarioId);
  smackerMovieId = scenarioId + 1;
  if (missionHooks.getCurrentMission != nullptr)
    missionHooks.getCurrentMission();
  if (missionHooks.loadCampaign != nullptr) {
    char startFile[32];
    std::snprintf(startFile, sizeof startFile, "start%d.pkk", playedIndex + 1);
    missionHooks.loadCampaign(startFile, won ? 0 : 1);
  }
  if (missionHooks.showBriefing != nullptr)
    missionHooks.showBriefing();
}
