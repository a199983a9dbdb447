#pragma once
// The multiplayer fuzz targets' controller: the campaign stage's sample copy, a controller
// whose multiplayer state has the local player (number 0) and a teammate (1) on the Aurel
// Pact side against two opponents (2, 3), in a game that counts as multiplayer.

#include "CampaignFileFuzzStage.h"
#include "campaign/MultiplayerDeployment.h"
#include "mission/MissionHooks.h"

namespace campaignfuzz {

inline constexpr uint32_t fuzzPlayerIds[5] = {100, 200, 300, 400, 999};

inline DeploySession fuzzSession() {
  DeploySession session;
  session.localId = fuzzPlayerIds[0];
  session.onTeam = true;
  session.teammates = {{fuzzPlayerIds[0], 0, "Local"}, {fuzzPlayerIds[1], 1, "Mate"}};
  session.opponents = {{fuzzPlayerIds[2], 2, "Foe"}, {fuzzPlayerIds[3], 3, "Other"}};
  return session;
}

// Starts the controller and its multiplayer state, runs `run`, ends both and checks the heap.
template <typename Run> void runMultiplayer(Run run) {
  missionHooks.multiplayer = [] { return true; };
  Logistics log;
  if (log.init() != 0)
    fuzzFinding("the controller cannot start on the sample data");
  if (log.initializeMultiplayer(fuzzSession()) != 0)
    fuzzFinding("the multiplayer state cannot be made on the sample data");
  log.teamResourcePoints[0] = 400000;
  run(log);
  log.destroy();
  if (log.heapFreeAtRelease != log.heapFreeAtStart)
    fuzzFinding("the logistics heap is not empty after the input");
}

} // namespace campaignfuzz
