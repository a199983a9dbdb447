// Terrain settings of arbitrary bytes into Terrain::init over the fuzz world's elevation and
// tiles; a terrain that loads is then run under a camera.

#include <cstdint>

#include "TerrainFuzzWorld.h"
#include "TerrainRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  terrain_fuzz::makeWorld();
  terrain_fuzz::prepareDrawList();
  terrain_fuzz::putFile("s.ovt", data, size);
  // The settings name the elevation file by the terrain's name: "s" reads the world's.
  terrain_fuzz::writePackets("s.elv", 37, terrain_fuzz::elevation());
  terrain_fuzz::loadAndRun("s");
  return 0;
}
