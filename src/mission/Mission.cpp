/*
 * Sets up, ticks and tears down the mission controller. init registers RunMission with the
 * application, and each call of it runs the mission and then, outside a scenario, works out the
 * frame length. playScenario advances the scenario for as long as scenarioResult is 0. destroy
 * releases the scenario and interface callbacks first, then ends the scenario, then releases
 * RunMission's own callback and calls the logistics hook last.
 */
#include "mission/Mission.h"

#include <cctype>

#include "app/MainLoop.h"
#include "app/aSystem.h"
#include "core/VarEzaFile.h"
#include "gui/aCallback.h"
#include "mission/MissionHooks.h"
#include "mission/MissionResultsScreen.h"
#include "mission/MissionServices.h"
#include "mission/Scenario.h"

Mission* mission = nullptr;
uint32_t nextGameState = 0;
int32_t gameOver = 0;
int32_t InDemo = 0;
uint32_t lastScenario = 0;
int32_t playingLogisticsMusic = 0;
int32_t featureMusicPlaying = 0;
float totalLogisticsTime = 0.0f;
float totalScenarioTime = 0.0f;
aCallback* scenarioCallback = nullptr;
aCallback* interfaceUpdateCallback = nullptr;
int64_t logisticsStart = 0;
int64_t logisticsEnd = 0;
std::string windowStatusFolder;

// "Intro.OVT" has 9 characters and its last 4 match, so 5 remain: "Intro". A null name gives an
// empty string, and a name shorter than the extension comes back whole.
std::string missionFileBase(const char* name) {
  std::string base = name != nullptr ? name : "";
  static constexpr const char extension[] = ".ovt";
  constexpr size_t length = sizeof extension - 1;
  if (base.size() >= length) {
    bool matches = true;
    // tolower is undefined for negative values, hence the cast to unsigned char below.
    for (size_t i = 0; i < length; ++i)
      if (std::tolower(static_cast<unsigned char>(base[base.size() - length + i])) != extension[i])
        matches = false;
    if (matches)
      base.resize(base.size() - length);
  }
  return base;
}

void releaseMissionCallback(aCallback*& callback) {
  if (callback == nullptr)
    return;
  // The table entry goes before the object is freed, or the application could call through a
  // dangling pointer.
  if (application != nullptr)
    application->removeCallback(callback);
  callback->destroy();
  delete callback;
  callback = nullptr;
}

int32_t Mission::init() {
  gameState = 0;
  resultsScreen = nullptr;
  campaignIni = nullptr;
  // A repeated init keeps the callback it has, so RunMission is not registered twice.
  if (runCallback == nullptr) {
    runCallback = new aCallback;
    if (runCallback != nullptr) {
      runCallback->setExec(RunMission);
      if (application != nullptr)
        application->addCallback(runCallback);
    }
  }
  return 0;
}

void Mission::closeRequestedResults() {
  if (!closeResultsRequested)
    return;
  // Cleared even when no screen is up, so an old request cannot close a later screen.
  closeResultsRequested = false;
  MissionResultsScreen* screen = resultsScreen;
  if (screen == nullptr)
    return;
  // The screen's destroy ends the scenario and chooses the next state; the pointer goes
  // first so that nothing reached from there sees a screen half taken down.
  resultsScreen = nullptr;
  missionServices.closeResultsScreen(screen);
}

void Mission::destroy() {
  movieNames.clear();
  scenarioNames.clear();
  if (campaignIni != nullptr) {
    campaignIni->close();
    delete campaignIni;
    campaignIni = nullptr;
  }
  releaseMissionCallback(scenarioCallback);
  releaseMissionCallback(interfaceUpdateCallback);
  if (missionServices.scenarioExists()) {
    // The layout is saved while the scenario still exists, so this stays ahead of endScenario.
    saveWindowStatus();
    missionServices.endScenario();
  }
  releaseMissionCallback(runCallback);
  if (missionHooks.destroyLogistics != nullptr)
    missionHooks.destroyLogistics();
  gameState = 0;
}

void RunMission() {
  if (mission != nullptr)
    mission->run();
  // Outside a scenario nothing clamps the frame: the frame's own length stands.
  if (!missionServices.scenarioExists() && countsPerSecond != 0 && stopTime >= prevStart)
    frameLength = static_cast<float>(static_cast<double>(stopTime - prevStart) /
                                     static_cast<double>(countsPerSecond));
}

void playScenario() {
  // The first nonzero result is kept and stops further scenario frames, while the update hook
  // below still runs on every call.
  if (scenarioResult == 0)
    scenarioResult = missionServices.runScenarioFrame();
  if (missionHooks.update != nullptr)
    missionHooks.update();
}
