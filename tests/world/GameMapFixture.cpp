/*
 * Swaps the terrain's statics for a one-block map before a test and puts them back after it. In
 * between, a test builds a tile list from openTile, calls startMap once and closes single cells
 * through wall. Both maps are globals, so TearDown frees and nulls them for the next test.
 */
#include "GameMapFixture.h"

#include "render/Terrain.h"
#include "world/WorldState.h"

namespace worldtest {

_MapTile openTile(int32_t heightClass) {
  _MapTile tile;
  // Assigns the whole word, so it has to come before the cell setters or it would wipe flags they
  // keep there; class 3 gives 3 << 7 = 384.
  tile.word0 = static_cast<uint32_t>(heightClass) << 7;
  for (int32_t cell = 0; cell < 9; ++cell) {
    tile.setPassable(cell, 1);
    tile.setLOS(cell, 1);
  }
  return tile;
}

void GameMapTest::SetUp() {
  savedVerticesBlockSide = Terrain::verticesBlockSide;
  savedBlocksMapSide = Terrain::blocksMapSide;
  savedMetersPerVertex = Terrain::metersPerVertex;
  savedCellMeters = Terrain::metersPerVertexDivMAPCELL_DIM;
  savedMapSide = Terrain::metersMapSide;
  savedElevLevel = Terrain::metersPerElevLevel;
  Terrain::verticesBlockSide = mapSide;
  Terrain::blocksMapSide = 1;
  Terrain::metersPerVertex = vertexMeters;
  Terrain::metersPerVertexDivMAPCELL_DIM = cellMeters;
  Terrain::metersMapSide = vertexMeters * mapSide;
  Terrain::metersPerElevLevel = 8.0f;
  resetWorldState();
}

void GameMapTest::TearDown() {
  endScenarioMaps();
  // Goes before GameMap, which it was initialised with. If startMap never ran and the pointer is
  // null, the delete does nothing.
  delete GameObjectMap;
  GameObjectMap = nullptr;
  delete GameMap;
  GameMap = nullptr;
  Terrain::verticesBlockSide = savedVerticesBlockSide;
  Terrain::blocksMapSide = savedBlocksMapSide;
  Terrain::metersPerVertex = savedMetersPerVertex;
  Terrain::metersPerVertexDivMAPCELL_DIM = savedCellMeters;
  Terrain::metersMapSide = savedMapSide;
  Terrain::metersPerElevLevel = savedElevLevel;
  resetWorldState();
}

void GameMapTest::startMap(const std::vector<_MapTile>& tiles, int32_t base) {
  GameMap = new ScenarioMap;
  ASSERT_EQ(GameMap->init(mapSide, mapSide, base, tiles), 0);
  GameObjectMap = new ObjectMap;
  GameObjectMap->init(GameMap);
}

vector_3d GameMapTest::cellCentre(int32_t tileRow, int32_t tileCol, int32_t cellRow,
                                  int32_t cellCol) {
  vector_3d at;
  mapTileCellToWorldPos(tileRow, tileCol, cellRow, cellCol, at);
  return at;
}

void GameMapTest::wall(int32_t row, int32_t col, int32_t cell) {
  tile(row, col).setPassable(cell, 0);
  tile(row, col).setLOS(cell, 0);
}

} // namespace worldtest
