// A game-system file of arbitrary bytes through the walking machines' rules loader.

#include "UnitsFuzz.h"
#include "units/VornRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = world_fuzz::putFile("gamesys.ovt", data, size);
  VarEzaFile file;
  if (file.open(path.c_str()) != 0)
    return 0;
  try {
    if (loadVornGameSystem(&file) == 0) {
      // A table that loaded must be one the damage model can walk.
      for (int32_t start = 0; start < vornBodyLocations; ++start) {
        int32_t location = start;
        for (int32_t step = 0; location != -1; ++step) {
          if (step > vornBodyLocations || location < 0 || location >= vornBodyLocations)
            std::abort();
          location = VornTransferHitTable[location];
        }
      }
    }
  } catch (const world_fuzz::Raised&) {
  }
  resetVornGameSystem();
  return 0;
}
