// A game-system file of arbitrary bytes through the ground vehicles' rules loader.

#include "UnitsFuzz.h"
#include "units/GroundVehicleRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = world_fuzz::putFile("gamesys.ovt", data, size);
  VarEzaFile file;
  if (file.open(path.c_str()) != 0)
    return 0;
  try {
    loadGroundVehicleGameSystem(&file);
  } catch (const world_fuzz::Raised&) {
  }
  resetGroundVehicleGameSystem();
  return 0;
}
