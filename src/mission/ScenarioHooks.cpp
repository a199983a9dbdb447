// What the lower layers ask of the running scenario, answered while it exists: the world's part
// and pilot records, the render layer's scenario render, end turn and clocks, and the game
// routines' mission facet.

#include "ai/QelWorldFacets.h"
#include "ai/VornRider.h"
#include "app/MainLoop.h"
#include "mission/Scenario.h"
#include "mission/ScenarioQelMission.h"
#include "qel/QelDebuggerConsole.h"
#include "qel/QelFacets.h"
#include "render/RenderHooks.h"
#include "world/BigGameObject.h"
#include "world/WorldRenderHooks.h"
#include "world/WorldState.h"

namespace {

// Part numbers count from 1 and slot 0 of `parts` is unused, so with 3 parts the numbers 1 to 3
// are valid and 0 and 4 are not.
bool validPart(int32_t part) {
  return scenario != nullptr && part >= 1 && part <= static_cast<int32_t>(scenario->numParts);
}

int32_t partCount() { return scenario != nullptr ? static_cast<int32_t>(scenario->numParts) : 0; }

// Null also comes back for a valid part whose object is missing or is not a `BigGameObject`.
BigGameObject* partObject(int32_t part) {
  return validPart(part)
             ? dynamic_cast<BigGameObject*>(scenario->parts[static_cast<size_t>(part)].object)
             : nullptr;
}

// The 0 given for a bad number is also a real team id, so callers cannot tell the two apart.
int32_t partTeam(int32_t part) {
  return validPart(part) ? scenario->parts[static_cast<size_t>(part)].teamId : 0;
}

int32_t pilotCount() {
  return scenario != nullptr ? static_cast<int32_t>(scenario->numWarriors) : 0;
}

// `warriors` has one entry more than there are pilots, with slot 0 left null. The size test also
// covers a list shorter than `numWarriors` claims.
Pilot* pilot(int32_t number) {
  if (scenario == nullptr || number < 1 || number > pilotCount() ||
      static_cast<size_t>(number) >= scenario->warriors.size())
    return nullptr;
  return scenario->warriors[static_cast<size_t>(number)];
}

QelModule* scenarioScript() { return scenario != nullptr ? scenario->scenarioBrain : nullptr; }

void renderScenario(viewWindow* window) {
  if (scenario != nullptr)
    scenario->render(window);
}

// Reads a global rather than the scenario, so it answers even when none exists.
int32_t endTurn() { return scenarioEndTurn; }

// Gives -1 when there is no scenario.
float limit() { return scenario != nullptr ? static_cast<float>(scenario->timeLimit) : -1.0f; }

float missionTime() { return actualTime; }

float currentFrameLength() { return frameLength; }

int32_t scenarioRuns() { return scenario != nullptr ? 1 : 0; }

} // namespace

void Scenario::installHooks() {
  installWorldRenderHooks();
  renderHooks.frameLength = currentFrameLength;
  renderHooks.scenarioExists = scenarioRuns;
  renderHooks.scenarioRender = renderScenario;
  renderHooks.scenarioEndTurn = endTurn;
  renderHooks.timeLimit = limit;
  renderHooks.actualTime = missionTime;
  worldHooks.partCount = partCount;
  worldHooks.partObject = partObject;
  worldHooks.partTeam = partTeam;
  worldHooks.pilotCount = pilotCount;
  worldHooks.pilot = pilot;
  // Frees the facet of an earlier install, so calling this twice does not leak one.
  delete qelMission;
  qelMission = new ScenarioQelMission(*this);
  setQelMission(qelMission);
  // Passes the function, not the module, so the script is looked up from the current `scenario` on
  // each call.
  setQelScenarioInstance(scenarioScript);
  setQelMultiplayer(worldQelMultiplayer());
}

// A non-null `qelMission` marks that this scenario installed the hooks. Without it nothing is
// touched, so a repeated call is harmless and hooks set by another scenario stay in place.
void Scenario::removeHooks() {
  if (qelMission == nullptr)
    return;
  removeWorldRenderHooks();
  renderHooks.frameLength = nullptr;
  renderHooks.scenarioExists = nullptr;
  renderHooks.scenarioRender = nullptr;
  renderHooks.scenarioEndTurn = nullptr;
  renderHooks.timeLimit = nullptr;
  renderHooks.actualTime = nullptr;
  worldHooks.partCount = nullptr;
  worldHooks.partObject = nullptr;
  worldHooks.partTeam = nullptr;
  worldHooks.pilotCount = nullptr;
  worldHooks.pilot = nullptr;
  // Detached before the facet is deleted below, so the game routines are not left with a dangling
  // pointer.
  setQelMission(nullptr);
  setQelScenarioInstance(nullptr);
  setQelMultiplayer(nullptr);
  delete qelMission;
  // Makes the next call return at the top instead of deleting twice.
  qelMission = nullptr;
}
