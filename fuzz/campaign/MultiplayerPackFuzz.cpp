// Arbitrary bytes as a multiplayer mission packet with its quick start: a refusal is a code
// that leaves the campaign as it was, and what loads stays within the local share of slots.

#include <cstddef>
#include <cstdint>

#include "MultiplayerStage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (campaignfuzz::stage("multiplayer-pack-fuzz").empty())
    return 0;
  writeFuzzFileOrStop(savePath + "fuzz.mpk", data, size);
  campaignfuzz::runMultiplayer([](Logistics& log) {
    const std::string before = dumpCampaignState(log);
    if (log.loadCampaign("fuzz", ".mpk", 0, 0) != 0) {
      if (dumpCampaignState(log) != before)
        fuzzFinding("a refused packet changed the campaign");
      return;
    }
    for (int32_t s = 0; s < dropSlotCount; ++s)
      if (log.dropSlots[s].enabled == 0 &&
          (log.dropSlots[s].vorn != nullptr || log.dropSlots[s].vehicle != nullptr))
        fuzzFinding("a quick-start unit outside the local share");
  });
  return 0;
}
