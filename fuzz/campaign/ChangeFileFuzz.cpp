// Arbitrary bytes as a change file applied to the sample multiplayer offer "qypur". Findings:
// any crash, sanitizer report, Fatal, a count driven below 0, or a heap not empty after.

#include <cstddef>
#include <cstdint>

#include "OfferFuzzStage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& root = offerfuzz::stageFolder("change-file-fuzz");
  if (root.empty())
    return 0;
  writeFuzzFileOrStop(missionPath + "fzchange.ovt", data, size);
  offerfuzz::Stage stage;
  if (stage.log.setUpMPPurchasing("qypur") != 0)
    return 0;
  stage.log.setUpOldPurchasing("fzchange");
  for (const PurVehicle* v = stage.log.vehicleOffer->head; v != nullptr; v = v->next)
    if (v->data->available < 0)
      fuzzFinding("a vehicle count went below 0");
  for (const PurVorn* m = stage.log.vornOffer->head; m != nullptr; m = m->next)
    for (const PurVornData* variant : m->variants)
      if (variant != nullptr && variant->available < 0)
        fuzzFinding("a walking-machine count went below 0");
  return 0;
}
