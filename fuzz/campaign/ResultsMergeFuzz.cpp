// Arbitrary bytes as the results file of the first sample mission, merged into the sample
// start file as after a won mission. A results file that cannot be merged must leave the
// start file's state, reported.

#include <cstddef>
#include <cstdint>

#include "CampaignFileFuzzStage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (campaignfuzz::stage("results-merge-fuzz").empty())
    return 0;
  writeFuzzFileOrStop(savePath + "sample1.pkk", data, size);
  campaignfuzz::runLoad([](Logistics& log) {
    const int32_t result = log.loadCampaign("start0", ".pkk", 0, 0);
    if (result != 0 && !campaignfuzz::mergeReported())
      fuzzFinding("the sample start file was refused");
    return result;
  });
  return 0;
}
