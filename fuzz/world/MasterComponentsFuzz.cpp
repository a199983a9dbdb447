// A component list of arbitrary bytes: every row is read, then every id looked up.

#include "WorldFuzz.h"
#include "world/MasterComponent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = world_fuzz::putFile("compbas.csv", data, size);
  try {
    initMasterComponentListEXCEL(path.c_str(), 255, 1.5f, 500.0f);
  } catch (const world_fuzz::Raised&) {
  }
  for (int32_t id = -2; id < 300; ++id)
    if (const MasterComponent* row = masterComponent(id))
      if (row->masterID != id)
        std::abort();
  multiplyMasterWeaponRanges(1.25f);
  freeMasterComponentList();
  return 0;
}
