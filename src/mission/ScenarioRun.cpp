// The scenario's frame: the clock, the world's passes in their order, the script and the
// result; the render of a view window; the script's message handler; the combat flag the music
// reads; the resource points and the bonus objective.

#include "ai/BattleCollisions.h"
#include "ai/MovePathManager.h"
#include "ai/VornRider.h"
#include "app/MainLoop.h"
#include "gui/EventRouter.h"
#include "mission/GameSystemFile.h"
#include "mission/Mission.h"
#include "mission/MissionHooks.h"
#include "mission/Scenario.h"
#include "mission/ScenarioClock.h"
#include "qel/QelContext.h"
#include "qel/QelEngine.h"
#include "render/CameraList.h"
#include "render/CraterManager.h"
#include "render/Terrain.h"
#include "world/ObjectQueue.h"
#include "world/PathSearch.h"
#include "world/Sides.h"
#include "world/Trains.h"
#include "world/WorldState.h"

namespace {

// With no hook installed the mission counts as single-player.
bool multiplayerMission() {
  return missionHooks.multiplayer != nullptr && missionHooks.multiplayer();
}

} // namespace

int32_t Scenario::update() {
  // The fixed length must be in place before the clock update below; zero or less leaves
  // frameLength as it was.
  if (options.fixedFrameLength > 0.0f)
    frameLength = options.fixedFrameLength;
  return updateScenarioClock(*this);
}

int32_t Scenario::run() {
  const bool multiplayer = multiplayerMission();
  // Until a network game starts, a frame only takes in messages: no clock, no world passes, no
  // script.
  if (multiplayer && (missionHooks.gameStarted == nullptr || !missionHooks.gameStarted())) {
    if (missionHooks.receive != nullptr)
      missionHooks.receive();
    return 0;
  }
  // A paused frame skips everything below, the network exchange included, and repeats the last
  // result.
  if (gamePaused != 0)
    return static_cast<int32_t>(scenarioResult);

  update();
  if (cameraList != nullptr)
    cameraList->update();
  if (land != nullptr)
    land->update();
  if (craterManager != nullptr)
    craterManager->update();
  if (PathManager != nullptr)
    PathManager->update();
  updateTrains();
  if (objectList != nullptr)
    objectList->update();
  updateSides();
  checkBattleCollisions();
  // This precedes the script, so its first run already finds the objective timers started.
  if (turn <= 1)
    objectives.startObjectiveTimers();

  // The script acts for the mission, not for the pilot whose brain ran last.
  if (scenarioBrain != nullptr) {
    resetQelContext();
    // An ordinary run must not see an alarm or message code left from earlier;
    // handleMultiplayMessage sets the codes just for its own call.
    CurAlarm = 0;
    CurMultiplayCode = 0;
    CurMultiplayParam = 0;
    scenarioBrain->execute(brainParams);
    const auto result = static_cast<uint32_t>(scenarioBrain->returnVal);
    if (!multiplayer) {
      // The result is replaced on each run, not latched: a script that returns 3 and then 0 leaves
      // 0.
      scenarioResult = result;
    } else {
      // Cleared again because the script may have changed them while it ran.
      CurMultiplayCode = 0;
      CurMultiplayParam = 0;
      // A client takes the result the server sent and ignores its own script's.
      if (missionHooks.isServer != nullptr && missionHooks.isServer()) {
        scenarioResult = result;
        // This goes out on every server frame whose script result is non-zero, not just the first.
        if (result != 0 && missionHooks.sendEndScenario != nullptr)
          missionHooks.sendEndScenario(result);
      }
    }
  }
  if (multiplayer) {
    // The update follows the world passes and the script, so it is sent after this frame's
    // changes; incoming messages are taken last.
    if (missionHooks.isServer != nullptr && missionHooks.isServer() &&
        missionHooks.updateClients != nullptr)
      missionHooks.updateClients();
    if (missionHooks.receive != nullptr)
      missionHooks.receive();
  }
  return static_cast<int32_t>(scenarioResult);
}

int32_t Scenario::render(viewWindow* window) {
  // Nothing is drawn until turn passes 1, yet the return is still 0.
  if (turn > 1 && cameraList != nullptr)
    cameraList->renderView(window);
  return 0;
}

void Scenario::handleMultiplayMessage(int32_t code, int32_t param) {
  if (scenarioBrain == nullptr || handleMessage == nullptr)
    return;
  CurMultiplayCode = code;
  CurMultiplayParam = param;
  // Runs the script's handler instead of its main body, between setting and clearing the codes.
  // The script's return value is not read here, so a message does not set scenarioResult by this
  // path.
  scenarioBrain->execute(brainParams, handleMessage, nullptr);
  CurMultiplayCode = 0;
  CurMultiplayParam = 0;
}

void Scenario::checkAnyoneInCombat() {
  // Starting from 0 lets the flag fall once no pilot qualifies; the loop stops at the first with
  // status 0 and a last target. Slot 0 is skipped, and the table's size also limits the loop.
  inCombat = 0;
  for (uint32_t w = 1; w <= numWarriors && w < warriors.size(); ++w) {
    VornRider* pilot = warriors[w];
    if (pilot != nullptr && pilot->getStatus() == 0 && pilot->getLastTarget() != nullptr) {
      inCombat = 1;
      return;
    }
  }
}

int32_t Scenario::objectInArea(GameObject*, int32_t) {
  // The scenario keeps no table of areas.
  return 0;
}

int32_t Scenario::getResourcePoints() {
  // Without a mission the end flag passes as false.
  return objectives.resourcePoints(scenarioResult, mission != nullptr && mission->endMissionFlag);
}

void Scenario::setupBonus() {
  // A missing tonnage hook counts as 0 tons, and the bonus is still set up.
  const int32_t maxTonnage =
      missionHooks.maxDeployTonnage != nullptr ? missionHooks.maxDeployTonnage() : 0;
  const int32_t deployed =
      missionHooks.curDeployTonnage != nullptr ? missionHooks.curDeployTonnage() : 0;
  objectives.setupBonus(maxTonnage, deployed, tonnageDivisor, resourcesPerTonDivided);
}
