#pragma once
// The game's global hook tables as a test found them: mission play's, the world's, the pilots',
// the subsystems', the logistics screens', and the multiplayer object. A fixture that installs
// any hook (the multiplayer link's, the campaign's, or one entry of its own) saves them in SetUp
// and puts them back in TearDown, so no later test in the program meets an entry or the
// multiplayer object left pointing into a fixture that no longer exists.

#include "ai/PilotHooks.h"
#include "app/Subsystems.h"
#include "campaign/LogisticsScreenHooks.h"
#include "mission/MissionHooks.h"
#include "net/MultiPlayer.h"
#include "qel/QelFacets.h"
#include "world/WorldState.h"

namespace testsupport {

class GameHookTables {
public:
  void save() {
    mission_ = missionHooks;
    world_ = worldHooks;
    pilots_ = pilotHooks;
    subsystems_ = subsystemHooks;
    screens_ = logisticsScreenHooks;
    multiplayer_ = MPlayer;
  }

  // The script side of the multiplayer game cannot be read back: no test starts with one
  // installed, so it is removed.
  void restore() const {
    missionHooks = mission_;
    worldHooks = world_;
    pilotHooks = pilots_;
    subsystemHooks = subsystems_;
    logisticsScreenHooks = screens_;
    MPlayer = multiplayer_;
    setQelMultiplayer(nullptr);
  }

private:
  MissionHooks mission_;
  WorldHooks world_;
  PilotHooks pilots_;
  aSubsystemHooks subsystems_;
  LogisticsScreenHooks screens_;
  MultiPlayer* multiplayer_ = nullptr;
};

} // namespace testsupport
