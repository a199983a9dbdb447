#include "BattleScene.h"

#include <cinttypes>

#include "BattleWindow.h"
#include "ai/Battle.h"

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
  std::string failure;
  if (const int32_t result = battle.start(start, failure); result != 0) {
    std::fprintf(stderr, "battle: %s (%08X)\n", failure.c_str(), static_cast<uint32_t>(result));
    return result;
  }
  BattleOutcome outcome = battle.outcome();
  while (outcome == battleGoesOn && battle.frame() < options.frames &&
         (goOn == nullptr || goOn(battle.frame()))) {
    battle.step();
    if (options.hashEvery > 0 && battle.frame() % options.hashEvery == 0)
      std::fprintf(out, "frame %d hash %016" PRIx64 "\n", battle.frame(), battle.hash());
    outcome = battle.outcome();
  }
  std::fprintf(out, "frame %d hash %016" PRIx64 "\n", battle.frame(), battle.hash());
  std::fprintf(out, "winner: %s after %d frames\n", battleOutcomeName(outcome), battle.frame());
  return 0;
}
