// A scenario file of arbitrary bytes through the sides' start (its "Teams" and
// "PotentialContactManager" blocks), then the contact pool filled, emptied and run a frame.

#include "WorldFuzz.h"
#include "world/PotentialContactManager.h"
#include "world/Sides.h"
#include "world/Team.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = world_fuzz::putFile("scenario.ovt", data, size);
  VarEzaFile file;
  if (file.open(path.c_str()) != 0)
    return 0;
  try {
    if (startSides(&file, SidesSetup{}) == 0) {
      world_fuzz::FuzzObject objects[8];
      _PotentialContact* records[8] = {};
      for (int32_t i = 0; i < 8; ++i) {
        objects[i].alignment = i % 3 - 1;
        objects[i].team = TeamTable[i % 3];
        records[i] = potentialContactManager->add(i % 3, &objects[i], 1 + i % 3);
        objects[i].contact = records[i];
      }
      updateSides();
      for (int32_t i = 0; i < 8; ++i) {
        potentialContactManager->remove(records[i]);
        objects[i].contact = nullptr;
      }
    }
  } catch (const world_fuzz::Raised&) {
  }
  endSides();
  return 0;
}
