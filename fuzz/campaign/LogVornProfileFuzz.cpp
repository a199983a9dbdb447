// Arbitrary bytes as a walking-machine profile through the logistics reader. A refusal is a
// coded error; a crash, an out-of-bounds read, a unit linked with a name index, variant or
// readiness outside its tables, or heap bytes kept after the list is destroyed is the finding.

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "CampaignFuzzInput.h"
#include "campaign/LogVorn.h"
#include "core/VarEzaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = stageUnitProfileFuzz("logvorn");
  if (!ready)
    return 0;
  runUnitProfileInput("logvorn", data, size, [](VarEzaFile& profile) {
    auto* list = new LogVornList;
    if (list == nullptr)
      return;
    LogVorn* unit = nullptr;
    if (list->addVorn(&profile, 0, 1, 0, &unit) == 0) {
      if (unit == nullptr || unit->nameIndex < 0 || unit->nameIndex >= vornNameIndexCount ||
          unit->nameVariant < 0 || unit->nameVariant >= vornNameVariantCount ||
          list->getVornCount() != 1)
        std::abort();
      unit->calcVornCost(1);
      unit->calcBR();
      unit->pilotIndex = 0;
      const float readiness = unit->calcStatus();
      if (!std::isfinite(readiness))
        std::abort();
    } else if (list->getVornCount() != 0 || unit != nullptr) {
      std::abort();
    }
    delete list;
  });
  return 0;
}
