// Arbitrary bytes as an offer: a multiplayer side's offer file and a campaign offer text,
// over the sample data's profiles and a roster holding some of its pilots. Findings: any
// crash, sanitizer report, Fatal, a refused offer that changes the lists, or a heap not empty
// after.

#include <cstddef>
#include <cstdint>

#include "OfferFuzzStage.h"
#include "core/VarEzaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& root = offerfuzz::stageFolder("offer-file-fuzz");
  if (root.empty())
    return 0;
  writeFuzzFileOrStop(missionPath + "fzoffer.ovt", data, size);
  offerfuzz::Stage stage;
  stage.log.roster->addWarrior("lp01", 1);
  stage.log.assignedWarriors->addWarrior("lp04", 1);
  if (stage.log.setUpMPPurchasing("fzoffer") != 0 &&
      (stage.log.vornOffer != nullptr || stage.log.pilotOffer != nullptr))
    fuzzFinding("a refused offer replaced the lists");
  VarEzaFile offer;
  if (offer.open((missionPath + "fzoffer.ovt").c_str()) == 0)
    stage.log.setUpPurchasing(&offer);
  return 0;
}
