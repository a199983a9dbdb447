// Arbitrary bytes as a campaign file: loaded as a saved game, and as the start file after a
// won mission whose results file holds the same bytes (so the merge reads them too).

#include <cstddef>
#include <cstdint>

#include "CampaignFileFuzzStage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (campaignfuzz::stage("campaign-file-fuzz").empty())
    return 0;
  writeFuzzFileOrStop(savePath + "fuzz.sav", data, size);
  writeFuzzFileOrStop(savePath + "fuzz.pkk", data, size);
  writeFuzzFileOrStop(savePath + "sample1.pkk", data, size);
  campaignfuzz::runLoad([](Logistics& log) { return log.loadCampaign("fuzz", ".sav", 0, 1); });
  campaignfuzz::runLoad([](Logistics& log) { return log.loadCampaign("fuzz", ".pkk", 0, 0); });
  return 0;
}
