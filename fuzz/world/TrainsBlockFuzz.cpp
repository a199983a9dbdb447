// A scenario file of arbitrary bytes through the trains' start (its "Trains" block) over six
// fake parts: five train cars without a type (the first part's rotation 45 and velocity 12, the
// third's rotation 30) and one object that is no car. Whatever was joined then runs frames,
// splits and derails before the trains end.

#include "WorldFuzz.h"
#include "world/Train.h"
#include "world/TrainCar.h"
#include "world/Trains.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = world_fuzz::putFile("trains.ovt", data, size);
  VarEzaFile file;
  if (file.open(path.c_str()) != 0)
    return 0;
  TrainCar cars[5];
  world_fuzz::FuzzObject other;
  std::vector<TrainPart> parts(7);
  for (int32_t p = 0; p < 5; ++p)
    parts[static_cast<size_t>(p) + 1].object = &cars[p];
  parts[6].object = &other;
  parts[1].rotation = 45.0f;
  parts[1].velocity = 12.0f;
  parts[3].rotation = 30.0f;
  try {
    std::string failure;
    startTrains(&file, parts, failure);
    for (int32_t frame = 0; frame < 3; ++frame)
      updateTrains();
    if (cars[1].train != nullptr)
      cars[1].train->RemoveCar(&cars[1], 0);
    cars[3].derail(0.0f);
    updateTrains();
  } catch (const world_fuzz::Raised&) {
  }
  endTrains();
  return 0;
}
