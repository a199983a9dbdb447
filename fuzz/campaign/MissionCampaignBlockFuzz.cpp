// Arbitrary bytes as a mission file's "Campaign" block, read as a single-player and as a
// multiplayer mission: an accepted block never names more zones or slots than there are.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CampaignFuzzInput.h"
#include "campaign/LogisticsFiles.h"
#include "core/VarEzaFile.h"

namespace {

void checkAccepted(const MissionCampaignBlock& block, bool multiplayer) {
  // Multiplayer reads both sides' zones; single player only its own.
  if (block.numDropZones < 0 ||
      block.numDropZones > (multiplayer ? missionZoneCount : dropZoneCount) ||
      std::memchr(block.briefingFileName, 0, sizeof block.briefingFileName) == nullptr ||
      std::memchr(block.mapFileName, 0, sizeof block.mapFileName) == nullptr)
    std::abort();
  for (int32_t s = 0; s < dropSlotCount; ++s)
    if (block.slotEnabled[s] != 0 && (multiplayer || s / dropZoneSlots >= block.numDropZones))
      std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = writeFuzzInput("campaignblock", ".ovt", data, size);
  if (path.empty())
    return 0;
  for (int32_t players : {-1, 0, 1, 4}) {
    VarEzaFile file;
    if (file.open(path.c_str()) != 0)
      break;
    const bool multiplayer = players != 1;
    MissionCampaignBlock block;
    if (readMissionCampaignBlock(file, multiplayer, players, players & 1, block) == 0)
      checkAccepted(block, multiplayer);
  }
  std::remove(path.c_str());
  return 0;
}
