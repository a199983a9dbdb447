// A unit profile of arbitrary bytes read into a ground vehicle. The component list comes from
// the sample data that the fuzz script writes beside the seeds (without it every item is
// refused early, which still exercises the reader's first blocks).

#include "UnitsFuzz.h"
#include "units/GroundVehicle.h"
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
  auto* vehicle = new GroundVehicle;
  if (vehicle == nullptr)
    return 0;
  try {
    if (vehicle->init() == 0)
      vehicle->init(&file);
  } catch (const world_fuzz::Raised&) {
  }
  delete vehicle;
  return 0;
}
