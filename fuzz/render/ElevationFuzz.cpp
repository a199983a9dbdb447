// An elevation file of arbitrary bytes into the map block manager of a 6 x 6 map; a file that
// loads has its lists made and drawn under a camera.

#include <cstdint>

#include "TerrainFuzzWorld.h"
#include "TerrainRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  terrain_fuzz::makeWorld();
  terrain_fuzz::prepareDrawList();
  terrain_fuzz::putText("e.ovt", terrain_fuzz::settings());
  terrain_fuzz::putFile("e.elv", data, size);
  terrain_fuzz::loadAndRun("e");
  return 0;
}
