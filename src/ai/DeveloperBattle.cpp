// The developer's battle: the sample skirmish under the script debugger, a battle frame each
// program frame.

#include "ai/DeveloperBattle.h"

#include <memory>
#include <string>

#include "ai/Battle.h"
#include "app/GameLayerHooks.h"
#include "app/SystemConfig.h"

namespace {

// The sample skirmish with the seed the golden traces use.
constexpr const char* developerBattleFile = "skirmish";
constexpr uint32_t developerBattleSeed = 5;

// Holds the single battle in a static made on first use. Null means none is running, and the
// functions below all test for that.
std::unique_ptr<Battle>& developerBattle() {
  static std::unique_ptr<Battle> battle;
  return battle;
}

} // namespace

bool developerBattleRunning() { return developerBattle() != nullptr; }

void endDeveloperBattle() {
  // Taken off before the battle is torn down, so no program frame can step one that is ending.
  // Without a battle this is the only step that runs.
  removeGameFrameCallback(stepDeveloperBattle);
  if (developerBattle()) {
    developerBattle()->end();
    developerBattle().reset();
  }
}

void stepDeveloperBattle() {
  Battle* battle = developerBattle().get();
  if (!battle)
    return;
  battle->step();
  if (battle->outcome() != battleGoesOn) {
    QelDebuggerPrintCallback(battleOutcomeName(battle->outcome()));
    // Destroys the battle, so the local pointer is dead after this call; the outcome has to be
    // printed first.
    endDeveloperBattle();
  }
}

bool startDeveloperBattle(const std::string& folder) {
  if (developerBattle())
    return false;
  BattleOptions options;
  options.folder = folder;
  options.file = developerBattleFile;
  options.seed = developerBattleSeed;
  if (QelDebuggerEnabled == 1)
    options.scriptDebugger = QelDebuggerPrintCallback;
  // Kept local until start succeeds: a failed start leaves no battle recorded and no frame
  // callback behind.
  auto battle = std::make_unique<Battle>();
  std::string failure;
  if (battle->start(options, failure) != 0) {
    QelDebuggerPrintCallback(failure.c_str());
    battle->end();
    return false;
  }
  developerBattle() = std::move(battle);
  addGameFrameCallback(stepDeveloperBattle);
  return true;
}
