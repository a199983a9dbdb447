// Taking the scenario down: the objective timers, then the world in an order where nothing is
// freed while something still holds it, then the pilots, the script and the script engine.

#include "ai/BattleCollisions.h"
#include "ai/BattlePilots.h"
#include "ai/BattleTerrain.h"
#include "ai/BattlefieldEnd.h"
#include "ai/Pathfinding.h"
#include "ai/VornRider.h"
#include "core/Failure.h"
#include "mission/Scenario.h"
#include "mission/ScenarioFolders.h"
#include "mission/ScenarioViews.h"
#include "qel/QelEngine.h"
#include "qel/QelFacets.h"
#include "qel/QelMission.h"
#include "render/Camera.h"
#include "render/CameraList.h"
#include "render/CraterManager.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/Palette.h"
#include "render/SpriteSystem.h"
#include "world/Fire.h"
#include "world/MasterComponent.h"
#include "world/ObjectQueue.h"
#include "world/ScenarioMap.h"
#include "world/Sides.h"
#include "world/SmokeManager.h"
#include "world/Trains.h"
#include "world/WorldRenderHooks.h"
#include "world/WorldState.h"

Scenario::~Scenario() {
  if (started)
    destroy();
  // Whoever made the scenario clears the global once it is gone; a scenario on the stack (a
  // tool, a test) leaves none behind.
  if (scenario == this)
    scenario = nullptr;
}

void Scenario::destroy() {
  // A scenario destroyed twice (or never started) has nothing left to free.
  Assert(started, 0, " collisionSystem already NULL ");
  if (!started)
    return;
  objectives.removeTimers();
  endingScenario = 1;
  removeHooks();
  // The cameras leave before the terrain windows they hold and the objects they follow; their
  // panes leave the screen first.
  hideScenarioViews();
  if (cameraList != nullptr) {
    cameraList->destroy();
    delete cameraList;
    cameraList = nullptr;
  }
  eye = nullptr;
  delete craterManager;
  craterManager = nullptr;
  // Held objects never joined the world's lists: they go first. The trains let go of their cars
  // before the cars go; the block lists leave the queue with their objects before it goes.
  delete heldObjects;
  heldObjects = nullptr;
  endTrains();
  endObjectBlocks();
  endObjects();
  endFires();
  for (PartRecord& part : parts)
    part.object = nullptr;
  parts.clear();
  numParts = 0;
  createdPartRoster.clear();
  destroyWarriors();
  // The script's instance goes before the engine closes.
  if (brainParams != nullptr) {
    QELi_deleteParamList(brainParams);
    brainParams = nullptr;
  }
  if (scenarioBrain != nullptr) {
    scenarioBrain->destroy();
    delete scenarioBrain;
    scenarioBrain = nullptr;
  }
  handleMessage = nullptr;
  handleMessageFunction = -1;
  scriptHandle = -1;
  if (scriptEngineStarted) {
    setQelBattlefield(QelBattlefield{});
    QELi_close();
    scriptEngineStarted = false;
  }
  endBattlefieldSystems();
  if (ownsComponentList) {
    freeMasterComponentList();
    ownsComponentList = false;
  }
  if (spritesOpen) {
    stopSpriteSystem();
    spritesOpen = false;
  }
  delete ElementList;
  ElementList = nullptr;
  ElementPool::free();
  for (std::vector<uint8_t>& shape : sensorShapes) {
    shape.clear();
    shape.shrink_to_fit();
  }
  connectShape.clear();
  if (gamePalette != oldPalette) {
    delete gamePalette;
    gamePalette = oldPalette;
  }
  oldPalette = nullptr;
  restoreFolders(savedFolders);
  savedFolders.clear();
  started = false;
}

void Scenario::destroyWarriors() {
  for (VornRider*& rider : warriors) {
    Pilot* pilot = rider;
    freeBattlePilot(pilot);
    rider = nullptr;
  }
  warriors.clear();
  numWarriors = 0;
}
