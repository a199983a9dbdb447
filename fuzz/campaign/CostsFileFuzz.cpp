// Arbitrary bytes as the costs file "purchase" of the missions folder, read with the sample
// campaign offer (the multiplayer offer "qypur" as the last packet of a campaign file) for
// each of the three missions. Findings: any crash, sanitizer report, Fatal, or a heap not
// empty after.

#include <cstddef>
#include <cstdint>

#include "OfferFuzzStage.h"
#include "core/PacketFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& root = offerfuzz::stageFolder("costs-file-fuzz");
  if (root.empty())
    return 0;
  writeFuzzFileOrStop(missionPath + "fzcosts.ovt", data, size);
  static const std::string campaign = [&root] {
    const std::string path = root + "/fzcampaign.pak";
    std::FILE* in = std::fopen((missionPath + "qypur.ovt").c_str(), "rb");
    std::string offer;
    if (in != nullptr) {
      char buffer[4096];
      size_t got = 0;
      while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        offer.append(buffer, got);
      std::fclose(in);
    }
    PacketFile file;
    if (file.create(path.c_str()) == 0 && file.reserve(1) == 0)
      file.writePacket(0, reinterpret_cast<const uint8_t*>(offer.data()),
                       static_cast<int32_t>(offer.size()), packetRaw);
    file.close();
    return path;
  }();
  offerfuzz::Stage stage;
  PacketFile file;
  if (file.open(campaign.c_str()) != 0)
    return 0;
  for (int32_t mission = 0; mission < 3; ++mission) {
    stage.log.currentMissionIndex = mission;
    char* changeFile = nullptr;
    if (stage.log.setUpCampaignPurchasing("fzcosts", &file, &changeFile) == 0 &&
        changeFile == nullptr)
      fuzzFinding("an accepted costs file gave no change file name");
    logFree(changeFile);
  }
  file.close();
  return 0;
}
