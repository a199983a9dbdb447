// A movement grid file of arbitrary bytes through the game map's loader, for a terrain of the
// sample's size (120 vertices a side, 128 m apart). A map that loads is then walked: heights,
// the three line tests and the cell closing across it, so a tile that passed the checks cannot
// lead a later reader out of bounds.

#include "WorldFuzz.h"
#include "core/File.h"
#include "render/Terrain.h"
#include "world/ObjectMap.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Terrain::verticesBlockSide = 20;
  Terrain::blocksMapSide = 6;
  Terrain::metersPerVertex = 128.0f;
  Terrain::metersPerVertexDivMAPCELL_DIM = 128.0f * 0.33333334f;
  Terrain::metersMapSide = 128.0f * 120.0f;
  Terrain::metersPerElevLevel = 8.0f;
  const std::string path = world_fuzz::putFile("map.dat", data, size);
  try {
    if (startScenarioMaps(path.c_str()) == 0) {
      const vector_3d a(-7000.0f, 6500.0f, 30.0f), b(7200.0f, -7100.0f, 90.0f);
      GameMap->getTerrainElevation(a);
      GameMap->getTerrainElevation(b);
      GameMap->lineOfSight(a, b);
      GameMap->lineOfFire(b, a);
      int32_t terrain = 0, objects = 0;
      GameMap->lineOfSensor(a, b, terrain, objects);
      for (int32_t row = 0; row < GameMap->height; row += 7)
        for (int32_t col = 0; col < GameMap->width; col += 5)
          GameMap->overlayWeight(row, col, 1, 1, row % 3 - 1, col % 5);
      PreserveMapTiles = 1;
      GameMap->placeObject(a, 400.0f);
      PreserveMapTiles = 0;
      GameMap->restorePreservedMap();
    }
  } catch (const world_fuzz::Raised&) {
  }
  endScenarioMaps();
  return 0;
}
