// Arbitrary bytes as the mission file of a launch, copied into the bridge with the sample
// campaign's units deployed. Findings: any crash, sanitizer report or Fatal; lent units left
// in the lists after the launch; a heap not empty when the controller ends.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "CampaignFileFuzzStage.h"
#include "campaign/ScenarioBridge.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (campaignfuzz::stage("bridge-fuzz").empty())
    return 0;
  writeFuzzFileOrStop(missionPath + "fuzzmission.ovt", data, size);
  {
    Logistics log;
    if (log.init() != 0 || log.loadCampaign("start0", ".pkk", 0, 0) != 0)
      fuzzFinding("the controller cannot start on the sample data");
    log.currentMissionIndex = 0;
    log.dropSlots[0].vorn = log.readyVorns->head;
    log.dropSlots[5].vehicle = log.readyVehicles->head;
    log.refreshDropSlots();
    const int32_t vorns = log.readyVorns->getVornCount();
    const int32_t vehicles = log.readyVehicles->getVehicleCount();
    const int32_t pilots = log.assignedWarriors->getWarriorCount();
    int32_t lent = 0;
    writeScenarioBridge(log, "fuzzmission", "bridge", lent);
    removeLentUnits(log);
    if (log.readyVorns->getVornCount() != vorns ||
        log.readyVehicles->getVehicleCount() != vehicles ||
        log.assignedWarriors->getWarriorCount() != pilots)
      fuzzFinding("lent units stayed in the lists");
    log.destroy();
    if (log.heapFreeAtRelease != log.heapFreeAtStart)
      fuzzFinding("the heap was not empty at the end");
  }
  std::remove((saveTempPath + "bridge.ovt").c_str());
  return 0;
}
