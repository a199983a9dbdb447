// An infantry unit profile of arbitrary bytes read into a squad. The component list comes from
// the sample data that the fuzz script writes beside the seeds (without it every item is
// refused early, which still exercises the reader's first blocks).

#include "UnitsFuzz.h"
#include "units/Zozazudid.h"
#include "world/MasterComponent.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  units_fuzz::makeHeaps();
  world_fuzz::folder();
  try {
    initMasterComponentListEXCEL("build/fuzz/seeds/game/data/objects/compbas.csv", 255, 1.0f,
                                 500.0f);
  } catch (const world_fuzz::Raised&) {
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = world_fuzz::putFile("profile.ovt", data, size);
  VarEzaFile file;
  if (file.open(path.c_str()) != 0)
    return 0;
  auto* unit = new Zozazudid;
  if (unit == nullptr)
    return 0;
  try {
    if (unit->init() == 0) {
      // Both kinds of squad: the marines' combat value does not look at the items.
      unit->jumpCapable = static_cast<int32_t>(size & 1);
      if (unit->init(&file) == 0) {
        unit->calcCV(0);
        unit->calcCV(1);
      }
    }
  } catch (const world_fuzz::Raised&) {
  }
  delete unit;
  return 0;
}
