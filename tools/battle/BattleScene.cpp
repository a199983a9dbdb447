#include "BattleScene.h"

#include <cinttypes>
#include <cstdlib>

#include "BattleWindow.h"
#include "ai/Battle.h"
#include "core/VarEzaFile.h"
#include "gui/EventRouter.h"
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

} // namespace

int32_t runBattleScene(const BattleSceneOptions& options, std::FILE* out) {
  if (options.window)
    return runBattleWindow(options, out);
  return playBattleScene(options, out, nullptr, nullptr);
}

int32_t playBattleScene(const BattleSceneOptions& options, std::FILE* out,
                        void (*painter)(Camera& camera), bool (*goOn)(long framesRun)) {
  Battle battle;
  BattleOptions start;
  start.folder = options.folder;
  start.file = options.file;
  start.seed = options.seed;
  battle.view.painter = painter;
  battle.view.secondView = options.secondView;
  std::string failure;
  if (const int32_t result = battle.start(start, failure); result != 0) {
    std::fprintf(stderr, "battle: %s (%08X)\n", failure.c_str(), static_cast<uint32_t>(result));
    return result;
  }
  BattleOutcome outcome = battle.outcome();
  while (outcome == battleGoesOn && battle.frame() < options.frames &&
         (goOn == nullptr || goOn(battle.frame()))) {
    callStrikes(options, battle.frame());
    // The interface's developer key that shuts every gate reaches the battlefield here.
    gatesForcedClosed = forceGatesClosed;
    battle.step();
    if (options.hashEvery > 0 && battle.frame() % options.hashEvery == 0)
      std::fprintf(out, "frame %d hash %016" PRIx64 "\n", battle.frame(), battle.hash());
    outcome = battle.outcome();
  }
  std::fprintf(out, "frame %d hash %016" PRIx64 "\n", battle.frame(), battle.hash());
  std::fprintf(out, "winner: %s after %d frames\n", battleOutcomeName(outcome), battle.frame());
  return 0;
}
