// What the game's layers add to the program, from the highest layer: the script debugger's
// window and its network tests, the developer key that runs the sample battle under the
// debugger, and mission play (the controller and its answers to the input router).

#include <cstdio>

#include "ai/DeveloperBattle.h"
#include "app/GameLayerHooks.h"
#include "app/Subsystems.h"
#include "gui/GuiInput.h"
#include "mission/InterfaceObject.h"
#include "mission/Mission.h"
#include "mission/MissionHooks.h"
#include "mission/MissionLayerHooks.h"
#include "mission/MissionResultsScreen.h"
#include "mission/MissionServices.h"
#include "mission/Scenario.h"
#include "mission/TacticalMap.h"
#include "net/DebuggerNetCommands.h"
#include "render/RenderHooks.h"
#include "world/WorldState.h"

namespace {

// The developer key: the program runs in its data folder.
void startDeveloperBattleHere() { startDeveloperBattle("."); }

// The global is set before either init runs, so code reached from them already finds the mission.
// The answer is that of init(file); on failure the object stays in place until destroyMission. An
// earlier mission must be destroyed first, or its pointer is lost.
int32_t createMission(const char* file) {
  mission = new Mission;
  mission->init();
  return mission->init(file);
}

void destroyResultsScreen() {
  if (mission == nullptr || mission->resultsScreen == nullptr)
    return;
  MissionResultsScreen* screen = mission->resultsScreen;
  // Cleared before the screen is closed, so anything that asks resultsScreen() meanwhile gets null
  // and not a screen on its way out.
  mission->resultsScreen = nullptr;
  missionServices.closeResultsScreen(screen);
}

void destroyMission() {
  if (mission == nullptr)
    return;
  // The global still points at the mission while it tears itself down; it becomes null only after
  // the delete, which also makes a second call harmless.
  mission->destroy();
  delete mission;
  mission = nullptr;
}

// Both outputs are written in every case: without a scenario the caller reads 0 and 0, the same as
// after the start delay has been cleared.
void scenarioStartUp(int* flag, int32_t* countdown) {
  *flag = 0;
  *countdown = 0;
  if (scenario == nullptr)
    return;
  *flag = scenario->inStartDelay;
  *countdown = scenario->startCountdown;
}

// -1 tells the caller that no scenario is loaded.
int32_t scenarioTurn() { return scenario != nullptr ? turn : -1; }
float missionTime() { return scenarioTime; }
bool pastStartUp() { return missionServices.scenarioPastStartDelay(); }
// With no multiplayer hook installed the game counts as single player.
bool inMultiplayerGame() {
  return missionHooks.multiplayer != nullptr && missionHooks.multiplayer();
}

aObject* resultsScreen() { return mission != nullptr ? mission->resultsScreen : nullptr; }

// Only raises a flag on the mission; nothing is destroyed here.
void endMission() {
  if (mission != nullptr)
    mission->endMissionFlag = 1;
}

void setScenarioResult(uint32_t result) { scenarioResult = result; }

// Resets the two fields that scenarioStartUp reports, so its next answer is 0 and 0.
void clearScenarioStartUp() {
  if (scenario == nullptr)
    return;
  scenario->inStartDelay = 0;
  scenario->startCountdown = 0;
}

// Without an announcer hook the sample is silently dropped.
void playAnnouncer(int32_t sample) {
  if (missionHooks.playAnnouncer != nullptr)
    missionHooks.playAnnouncer(sample);
}

// The in-mission interface, made once for the whole run. A settings file that cannot be read
// leaves its defaults: the application goes on whatever init answers, so only the allocation
// decides.
bool createInterface() {
  // A second call finds the object, skips init and the hooks, and still answers true.
  if (theInterface == nullptr) {
    theInterface = new InterfaceObject;
    if (theInterface == nullptr)
      return false;
    const int32_t result = theInterface->init();
    if (result != 0)
      std::fprintf(stderr, " Interface settings not read (0x%08X): defaults used\n",
                   static_cast<uint32_t>(result));
    // Installed only once the object exists and has been through init, even when the settings
    // could not be read.
    installInterfaceHooks();
  }
  return true;
}

void destroyInterface() {
  if (theInterface == nullptr)
    return;
  // The hooks go first, so that they are out of place before the object they serve is destroyed.
  // The null pointer afterwards lets createInterface build a new one.
  removeInterfaceHooks();
  theInterface->destroy();
  delete theInterface;
  theInterface = nullptr;
}

} // namespace

// Every pointer assigned here is set back to null in removeMissionHooks, so a hook added to one
// must be added to the other.
void installMissionHooks() {
  subsystemHooks.createInterface = createInterface;
  subsystemHooks.destroyInterface = destroyInterface;
  subsystemHooks.createMission = createMission;
  subsystemHooks.destroyResultsScreen = destroyResultsScreen;
  subsystemHooks.destroyMission = destroyMission;
  subsystemHooks.scenarioStartUp = scenarioStartUp;
  guiHooks.scenarioTurn = scenarioTurn;
  guiHooks.scenarioTime = missionTime;
  guiHooks.scenarioPastStartUp = pastStartUp;
  guiHooks.multiplayerGame = inMultiplayerGame;
  guiHooks.resultsScreen = resultsScreen;
  guiHooks.endMission = endMission;
  guiHooks.setScenarioResult = setScenarioResult;
  guiHooks.clearScenarioStartUp = clearScenarioStartUp;
  guiHooks.playAnnouncer = playAnnouncer;
  installTacticalMapHooks();
}

// Only disconnects: a mission or interface that still exists is not destroyed. Whoever destroys
// them through subsystemHooks has to do so before this, since those pointers are null afterwards.
void removeMissionHooks() {
  subsystemHooks.createInterface = nullptr;
  subsystemHooks.destroyInterface = nullptr;
  subsystemHooks.createMission = nullptr;
  subsystemHooks.destroyResultsScreen = nullptr;
  subsystemHooks.destroyMission = nullptr;
  subsystemHooks.scenarioStartUp = nullptr;
  guiHooks.scenarioTurn = nullptr;
  guiHooks.scenarioTime = nullptr;
  guiHooks.scenarioPastStartUp = nullptr;
  guiHooks.multiplayerGame = nullptr;
  guiHooks.resultsScreen = nullptr;
  guiHooks.endMission = nullptr;
  guiHooks.setScenarioResult = nullptr;
  guiHooks.clearScenarioStartUp = nullptr;
  guiHooks.playAnnouncer = nullptr;
  renderHooks.createTacticalMap = nullptr;
  renderHooks.destroyTacticalMap = nullptr;
}

// removeMissionHooks undoes only the last of these steps; the debugger hooks, its network commands
// and the developer key stay registered.
void registerMissionLayers() {
  installDebuggerWindowHooks();
  registerDebuggerNetCommands(qelDebuggerNetCommands());
  setDeveloperBattleKey(startDeveloperBattleHere);
  installMissionHooks();
}
