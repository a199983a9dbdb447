#include "BattleScene.h"

#include <cinttypes>
#include <cstdlib>

#include "BattleWindow.h"
#include "CampaignEnd.h"
#include "ai/Battle.h"
#include "ai/BattleJudge.h"
#include "ai/BattleView.h"
#include "core/VarEzaFile.h"
#include "gui/EventRouter.h"
#include "mission/Scenario.h"
#include "render/Camera.h"
#include "render/CameraList.h"
#include "render/Terrain.h"
#include "world/Artillery.h"
#include "world/WorldState.h"

bool parseSceneStrike(const char* text, SceneStrike& strike) {
  char* end = nullptr;
  const long commander = std::strtol(text, &end, 10);
  if (end == text || *end != ',')
    return false;
  const char* at = end + 1;
  const long type = std::strtol(at, &end, 10);
  if (end == at || *end != ',')
    return false;
  at = end + 1;
  const float x = std::strtof(at, &end);
  if (end == at || *end != ',')
    return false;
  at = end + 1;
  const float y = std::strtof(at, &end);
  if (end == at || *end != ',')
    return false;
  at = end + 1;
  const long seconds = std::strtol(at, &end, 10);
  if (end == at || *end != '@')
    return false;
  at = end + 1;
  const long frame = std::strtol(at, &end, 10);
  if (end == at || *end != '\0' || frame < 0 || commander < 0 || commander > 7 || type < 0 ||
      type > 7 || seconds < -1 || seconds > 62)
    return false;
  strike = SceneStrike{static_cast<int32_t>(commander),
                       static_cast<int32_t>(type),
                       x,
                       y,
                       static_cast<int32_t>(seconds),
                       frame};
  return true;
}

namespace {

void callStrikes(const BattleSceneOptions& options, long frame) {
  for (const SceneStrike& strike : options.strikes) {
    if (strike.frame != frame)
      continue;
    vector_3d target(strike.x, strike.y, 0.0f);
    if (land != nullptr)
      target.z = land->getTerrainElevation(target);
    CallArtillery(strike.commander, strike.strikeType, target, strike.seconds, 0);
  }
}

// The frame length of the battle runs: fifteen frames a second.
constexpr float battleFrameLength = 1.0f / 15.0f;

BattleOutcome judge(const Scenario& scenario) {
  std::vector<JudgedPart> parts;
  for (int32_t p = 1; p <= static_cast<int32_t>(scenario.numParts); ++p)
    parts.push_back(JudgedPart{dynamic_cast<GameObject*>(scenario.partObject(p)),
                               scenario.parts[static_cast<size_t>(p)].side});
  return judgeBattle(parts);
}

uint64_t hash(const Scenario& scenario) {
  std::vector<GameObject*> units;
  for (int32_t p = 1; p <= static_cast<int32_t>(scenario.numParts); ++p)
    units.push_back(dynamic_cast<GameObject*>(scenario.partObject(p)));
  return battlefieldHash(units);
}

} // namespace

int32_t runBattleScene(const BattleSceneOptions& options, std::FILE* out) {
  if (options.window)
    return runBattleWindow(options, out);
  return playBattleScene(options, out, nullptr, nullptr);
}

int32_t playBattleScene(const BattleSceneOptions& options, std::FILE* out,
                        void (*painter)(Camera& camera), bool (*goOn)(long framesRun)) {
  Scenario scenario;
  ScenarioOptions start;
  start.folder = options.folder;
  start.fixedFrameLength = battleFrameLength;
  start.seed = options.seed;
  if (const int32_t result = scenario.init(options.file.c_str(), nullptr, start); result != 0) {
    std::fprintf(stderr, "battle: Couldnt init scenario (%08X)\n", static_cast<uint32_t>(result));
    return result;
  }
  // A camera without a window of its own takes the size of the pane current at its start:
  // here every such camera has the main view's size, with a window on screen or none.
  for (uint32_t id = 1; cameraList != nullptr && id <= cameraListLimit; ++id)
    if (Camera* camera = cameraList->findCameraFromIDNumber(static_cast<int32_t>(id));
        camera != nullptr && camera->window == nullptr)
      camera->setProjection(static_cast<float>(battleViewWidth),
                            static_cast<float>(battleViewHeight));
  // The run goes on until the scenario's script decides the mission (or, for a file without a
  // script that can, until one side has no unit left in the fight); the units left name the
  // winner.
  long frames = 0;
  BattleOutcome outcome = judge(scenario);
  while (outcome == battleGoesOn && scenarioResult == 0 && frames < options.frames &&
         (goOn == nullptr || goOn(frames))) {
    callStrikes(options, frames);
    // The interface's developer key that shuts every gate reaches the battlefield here.
    gatesForcedClosed = forceGatesClosed;
    scenario.run();
    // Camera 1's pass after every frame, drawn in a window or headless alike.
    runMainCameraPass(painter, options.secondView);
    ++frames;
    if (options.hashEvery > 0 && frames % options.hashEvery == 0)
      std::fprintf(out, "frame %ld hash %016" PRIx64 "\n", frames, hash(scenario));
    outcome = judge(scenario);
  }
  std::fprintf(out, "frame %ld hash %016" PRIx64 "\n", frames, hash(scenario));
  std::fprintf(out, "winner: %s after %ld frames\n", battleOutcomeName(outcome), frames);
  if (!options.results.empty())
    endCampaignMission(options.folder, options.results, out);
  scenario.destroy();
  return 0;
}
