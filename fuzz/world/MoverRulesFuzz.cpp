// A game-system file of arbitrary bytes through the mover rules loader.

#include "WorldFuzz.h"
#include "world/MoverRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = world_fuzz::putFile("gamesys.ovt", data, size);
  VarEzaFile file;
  if (file.open(path.c_str()) != 0)
    return 0;
  try {
    loadMoverGameSystem(&file);
  } catch (const world_fuzz::Raised&) {
  }
  return 0;
}
