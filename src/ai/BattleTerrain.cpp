/*
 * Starts the two halves of a battlefield's ground: the map measurements with the scenario maps,
 * and the terrain object itself. Both report 0 or an error code, with a text for the failing step.
 * The battle variants only build the folder names and hand over to the general ones.
 */
#include "ai/BattleTerrain.h"

#include "core/VarEzaFile.h"
#include "render/RenderFolders.h"
#include "render/Terrain.h"
#include "render/TerrainSettings.h"
#include "world/ScenarioMap.h"

int32_t startBattleMap(const std::string& folder, const char* terrainName, std::string& what) {
  return startMap(folder + "/data/terrain/", terrainName, what);
}

int32_t startMap(const std::string& folder, const char* terrainName, std::string& what) {
  const std::string terrainPath = folder + terrainName;
  VarEzaFile file;
  TerrainSettings settings;
  // Each step runs only while the result is 0, so the first error is the one returned, and the
  // file is closed either way.
  int32_t result = file.open((terrainPath + ".ovt").c_str());
  if (result == 0)
    result = readTerrainSettings(file, settings);
  file.close();
  if (result == 0)
    result = checkTerrainSettings(settings);
  if (result != 0) {
    what = "cannot read the terrain settings";
    return result;
  }
  // The measurements the terrain's own start would set; the battle draws nothing.
  Terrain::verticesBlockSide = settings.verticesBlockSide;
  Terrain::blocksMapSide = settings.blocksMapSide;
  Terrain::metersPerElevLevel = settings.metersPerElevLevel;
  Terrain::metersPerVertex = settings.metersPerVertex;
  // With 128 metres per vertex and 20 vertices a side, a block is 2560 metres wide.
  Terrain::metersBlockSide =
      settings.metersPerVertex * static_cast<float>(settings.verticesBlockSide);
  // A third of the vertex spacing: 128 metres give about 42.67.
  Terrain::metersPerVertexDivMAPCELL_DIM = settings.metersPerVertex * 0.33333334f;
  Terrain::metersMapSide = static_cast<float>(settings.blocksMapSide) * Terrain::metersBlockSide;
  // The shift halves the whole product: 10 blocks of 20 vertices give 100.
  Terrain::verticesMapSide = (settings.blocksMapSide * settings.verticesBlockSide) >> 1;
  if ((result = startScenarioMaps((terrainPath + ".dat").c_str())) != 0)
    what = gameMapStartText;
  return result;
}

int32_t battleMapOpenCells() {
  int32_t open = 0;
  if (GameMap != nullptr)
    for (const _MapTile& tile : GameMap->tiles)
      for (int32_t cell = 0; cell < 9; ++cell)
        open += tile.getPassable(cell);
  return open;
}

int32_t startBattleLand(const std::string& folder, const char* terrainName, std::string& what) {
  return startLand(folder + "/data/terrain/", folder + "/data/tiles/", terrainName, what);
}

int32_t startLand(const std::string& terrains, const std::string& tiles, const char* terrainName,
                  std::string& what) {
  // The old terrain has to go first, since its only owner here, the global pointer, is overwritten
  // below.
  endBattleLand();
  terrainFolder = terrains;
  tileFolder = tiles;
  land = new Terrain;
  land->init();
  // On failure the new terrain stays in `land`; endBattleLand or the next startLand frees it.
  const int32_t result = land->init(terrainName);
  if (result != 0)
    what = " could not start Terrain System ";
  return result;
}

void endBattleLand() {
  // Deleting null does nothing, so this may be called twice or before any start.
  delete land;
  land = nullptr;
}
