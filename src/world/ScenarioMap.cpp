/*
 * Holds the battlefield as a grid of tiles, each split into three by three cells, and converts
 * between world points and grid places. Loading from a file ends in the init that takes tiles,
 * which checks them against the running terrain and has initTables fill the global coordinate
 * tables. The conversions and the cell queries rest on those tables, so the terrain must be set up
 * before init, and init must succeed before they are used. Rows count down from the north edge
 * while world y grows northward, so y is subtracted where x is added.
 */
#include "world/ScenarioMap.h"

#include <cmath>
#include <cstdio>

#include "core/Failure.h"
#include "core/File.h"
#include "platform/ByteOrder.h"
#include "render/Terrain.h"
#include "world/GameObject.h"
#include "world/MoverRules.h"
#include "world/ObjectMap.h"
#include "world/ObjectQueue.h"
#include "world/WorldState.h"

ScenarioMap* GameMap = nullptr;
int32_t PreserveMapTiles = 0;
GameObject* MovingObject = nullptr;
float HalfMapCell = 0.0f;
float MapCellDiagonal = 0.0f;
float VerticesMapSideDivTwo = 0.0f;
float MetersMapSideDivTwo = 0.0f;

float tileRowToWorldCoord[maxMapTiles];
float tileColToWorldCoord[maxMapTiles];
float cellRowToWorldCoord[maxMapCells];
float cellColToWorldCoord[maxMapCells];
float cellToWorldCoord[mapCellDim];
int32_t tileMulMAPCELL_DIM[maxMapTiles];

// Steps to the eight neighbours, clockwise from north: index 0 is one row up, index 2 one column
// right. The opposite of direction i is (i + 4) % 8.
const int32_t rowShift[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
const int32_t colShift[8] = {0, 1, 1, 1, 0, -1, -1, -1};

// Picked by a tile's mine state, then by cell index. Only state 2 has mines, in the four corner
// cells and the centre one.
const int32_t mineLayout[4][9] = {{0, 0, 0, 0, 0, 0, 0, 0, 0},
                                  {0, 0, 0, 0, 0, 0, 0, 0, 0},
                                  {1, 0, 1, 0, 1, 0, 1, 0, 1},
                                  {0, 0, 0, 0, 0, 0, 0, 0, 0}};

// The last row lists 67 to 74 in order and the first swaps the two groups of four, so column 0
// holds 71 in one and 67 in the other. The -1 entries lie outside what isGateOverlay accepts.
const int32_t GateOverlayTable[3][8] = {{71, 72, 73, 74, 67, 68, 69, 70},
                                        {-1, -1, -1, -1, -1, -1, -1, -1},
                                        {67, 68, 69, 70, 71, 72, 73, 74}};

bool isBridgeOverlay(int32_t overlay) {
  return (overlay >= 37 && overlay <= 40) || (overlay >= 55 && overlay <= 58);
}

bool isGateOverlay(int32_t overlay) { return overlay >= 67 && overlay <= 74; }

namespace {

// A tile or cell index from a float that may be far off the map or not a number: such a
// value lands outside every map instead of overflowing the conversion.
constexpr int32_t offMapIndex = -32768;

int32_t floorIndex(double value) {
  // Written as a negated test because comparisons with a NaN are false: NaN then takes this branch
  // too.
  if (!(value > -32768.0 && value < 32768.0))
    return offMapIndex;
  return static_cast<int32_t>(std::floor(value));
}

// Rounds toward zero, so -0.4 gives 0 where floorIndex gives -1.
int32_t truncIndex(double value) {
  if (!(value > -32768.0 && value < 32768.0))
    return offMapIndex;
  return static_cast<int32_t>(value);
}

// An index outside the table uses the same formula that initTables fills it with, so the grid
// continues evenly past the table's ends.
float tileWest(int32_t col) {
  return col >= 0 && col < maxMapTiles
             ? tileColToWorldCoord[col]
             : static_cast<float>(col) * Terrain::metersPerVertex - MetersMapSideDivTwo;
}

float tileNorth(int32_t row) {
  return row >= 0 && row < maxMapTiles
             ? tileRowToWorldCoord[row]
             : MetersMapSideDivTwo - static_cast<float>(row) * Terrain::metersPerVertex;
}

int32_t cellIndex(int32_t cellRow, int32_t cellCol) { return cellRow * mapCellDim + cellCol; }

// Must be checked before cellIndex is used: cell (0, 3) would give index 3, which is really cell
// (1, 0).
bool cellInTile(int32_t cellRow, int32_t cellCol) {
  return cellRow >= 0 && cellRow < mapCellDim && cellCol >= 0 && cellCol < mapCellDim;
}

} // namespace

// Passable and sight bits alternate in word0 from bit 14 up: cell 4 has its passable bit at 22 and
// its sight bit at 23.
void _MapTile::setPassable(int32_t cell, int32_t value) {
  const uint32_t bit = 1u << (14 + 2 * cell);
  word0 = value != 0 ? (word0 | bit) : (word0 & ~bit);
}

void _MapTile::setLOS(int32_t cell, int32_t value) {
  // Cell 8 reaches bit 31, so the shifted one has to be unsigned.
  const uint32_t bit = 1u << (15 + 2 * cell);
  word0 = value != 0 ? (word0 | bit) : (word0 & ~bit);
}

// The lock bits lie side by side in word1, from bit 15 for cell (0, 0) to bit 23 for cell (2, 2).
void _MapTile::setCellPathLocked(int32_t cellRow, int32_t cellCol, int32_t value) {
  const uint32_t bit = 1u << (15 + cellRow * mapCellDim + cellCol);
  word1 = value != 0 ? (word1 | bit) : (word1 & ~bit);
}

// The scalars come first because the loops below use MetersPerCell and MetersMapSideDivTwo. With a
// map side of 1200 and 12 per vertex, row 0 starts at y 600 and row 2 at 576, while column 2
// starts at x -576.
void ScenarioMap::initTables(int32_t rows, int32_t columns) {
  const float perVertex = Terrain::metersPerVertex;
  MetersPerCell = Terrain::metersPerVertexDivMAPCELL_DIM;
  // The cell's side times the square root of two, scaled by metersPerWorldUnit; HalfMapCell below
  // does not carry that scale.
  MapCellDiagonal = perVertex * 0.33333334f * metersPerWorldUnit * 1.4142f;
  HalfMapCell = perVertex * 0.33333334f * 0.5f;
  VerticesMapSideDivTwo =
      static_cast<float>((Terrain::blocksMapSide * Terrain::verticesBlockSide) / 2);
  MetersMapSideDivTwo = Terrain::metersMapSide * 0.5f;
  for (int32_t t = 0; t < maxMapTiles; ++t)
    tileMulMAPCELL_DIM[t] = mapCellDim * t;
  for (int32_t r = 0; r < rows && r < maxMapTiles; ++r)
    tileRowToWorldCoord[r] = MetersMapSideDivTwo - static_cast<float>(r) * perVertex;
  for (int32_t c = 0; c < columns && c < maxMapTiles; ++c)
    tileColToWorldCoord[c] = static_cast<float>(c) * perVertex - MetersMapSideDivTwo;
  for (int32_t k = 0; k < mapCellDim; ++k)
    cellToWorldCoord[k] = static_cast<float>(k) * perVertex * 0.33333334f;
  for (int32_t r = 0; r < mapCellDim * rows && r < maxMapCells; ++r)
    cellRowToWorldCoord[r] = MetersMapSideDivTwo - static_cast<float>(r) * MetersPerCell;
  for (int32_t c = 0; c < mapCellDim * columns && c < maxMapCells; ++c)
    cellColToWorldCoord[c] = static_cast<float>(c) * MetersPerCell - MetersMapSideDivTwo;
}

int32_t ScenarioMap::init(int32_t rows, int32_t columns, int32_t base,
                          const std::vector<_MapTile>& from) {
  // The old map goes before the checks, so a refused map leaves this one empty. For the same
  // reason the caller must not pass this object's own tiles.
  destroy();
  // The map must cover the running terrain vertex for vertex and fit the fixed tables.
  const int32_t side = Terrain::mapVertexSide();
  if (rows != side || columns != side || rows <= 0 || rows > maxMapTiles ||
      from.size() != static_cast<size_t>(rows) * static_cast<size_t>(columns))
    return gameMapBadSize;
  // One tile over either limit refuses the whole map, before any of it is stored.
  for (const _MapTile& tile : from)
    if (tile.getTileType() > maxTileType || tile.getOverlay() > maxOverlayType)
      return gameMapBadTile;
  initTables(rows, columns);
  height = rows;
  width = columns;
  baseLevel = base;
  tiles = from;
  // Needs the MetersPerCell that initTables has just set.
  inversePerCell = 1.0f / MetersPerCell;
  pathMap.assign(tiles.size(), 0);
  preserved.clear();
  numPreserved = 0;
  return 0;
}

// Reads from the file's current position: rows, columns and base level as 4-byte values, then 8
// bytes per tile. A failure found here leaves the earlier map in place, unlike one found by the
// init it ends in.
int32_t ScenarioMap::init(File* file) {
  if (file == nullptr || !file->isOpen())
    return gameMapNoFile;
  const int32_t start = file->getLogicalPosition();
  const int64_t available = static_cast<int64_t>(file->getLength()) - start;
  uint8_t header[12];
  if (available < 12 || file->read(header, 12) != 12)
    return gameMapBadSize;
  auto longAt = [&](int32_t offset) { return static_cast<int32_t>(readLE32(header + offset)); };
  const int32_t rows = longAt(0), columns = longAt(4), base = longAt(8);
  // Limits both sides before they size the buffers below.
  if (rows <= 0 || columns <= 0 || rows > maxMapTiles || columns > maxMapTiles)
    return gameMapBadSize;
  const int64_t count = static_cast<int64_t>(rows) * columns;
  // The length must match exactly, with nothing after the tiles: 100 by 100 tiles need 80,012
  // bytes.
  if (available != 12 + count * 8)
    return gameMapBadSize;
  std::vector<uint8_t> bytes(static_cast<size_t>(count * 8));
  if (file->read(bytes.data(), static_cast<int32_t>(bytes.size())) !=
      static_cast<int32_t>(bytes.size()))
    return gameMapBadSize;
  std::vector<_MapTile> read(static_cast<size_t>(count));
  for (size_t t = 0; t < read.size(); ++t) {
    const uint8_t* p = &bytes[t * 8];
    read[t].word0 = readLE32(p);
    read[t].word1 = readLE32(p + 4);
  }
  return init(rows, columns, base, read);
}

// Empties this map only; the global coordinate tables keep their values.
void ScenarioMap::destroy() {
  tiles.clear();
  tiles.shrink_to_fit();
  pathMap.clear();
  pathMap.shrink_to_fit();
  preserved.clear();
  numPreserved = 0;
  height = width = 0;
}

void ScenarioMap::worldToMapPos(const vector_3d& position, int32_t& tileRow, int32_t& tileCol,
                                int32_t& cellRow, int32_t& cellCol) const {
  worldToMapTilePos(position, tileRow, tileCol);
  // Without a tile there is no corner to measure from, so the cell is set to 0 and the tile
  // indexes alone tell that the point is off the map.
  if (tileRow == offMapIndex || tileCol == offMapIndex) {
    cellRow = cellCol = 0;
    return;
  }
  // Measured from the tile's north-west corner: 9 units east with cells of 4 gives 2.25, so column
  // 2. Rounding at a far edge may give 3, which is why the queries below also check cellInTile.
  cellCol = truncIndex((position.x - tileWest(tileCol)) / MetersPerCell);
  cellRow = truncIndex((tileNorth(tileRow) - position.y) / MetersPerCell);
}

void ScenarioMap::worldToMapTilePos(const vector_3d& position, int32_t& tileRow,
                                    int32_t& tileCol) const {
  const float perVertex = Terrain::metersPerVertex;
  // Rounds down, so a point just west of the map gets column -1 and not 0. With 120 vertices a
  // side, x 0 falls in column 60.
  tileCol = floorIndex(position.x / perVertex + VerticesMapSideDivTwo);
  tileRow = floorIndex((MetersMapSideDivTwo - position.y) / perVertex);
  // These two tests make the marker cover both indexes when either one is out of range.
  if (tileCol == offMapIndex)
    tileRow = offMapIndex;
  if (tileRow == offMapIndex)
    tileCol = offMapIndex;
}

// Returns a copy, so changing it does not change the map. Out of bounds it gives a default tile
// after the Assert.
_MapTile ScenarioMap::getTile(int32_t row, int32_t col) const {
  if (!inBounds(row, col)) {
    Assert(0, 0, " Map Tile out of bounds ");
    return _MapTile{};
  }
  return tiles[static_cast<size_t>(row) * width + col];
}

// A point off the map counts as not passable; getLOS answers 0 there in the same way.
int32_t ScenarioMap::cellPassable(const vector_3d& position) const {
  int32_t tileRow, tileCol, cellRow, cellCol;
  worldToMapPos(position, tileRow, tileCol, cellRow, cellCol);
  if (!inBounds(tileRow, tileCol) || !cellInTile(cellRow, cellCol))
    return 0;
  return tiles[static_cast<size_t>(tileRow) * width + tileCol].getPassable(
      cellIndex(cellRow, cellCol));
}

int32_t ScenarioMap::getLOS(const vector_3d& position) const {
  int32_t tileRow, tileCol, cellRow, cellCol;
  worldToMapPos(position, tileRow, tileCol, cellRow, cellCol);
  if (!inBounds(tileRow, tileCol) || !cellInTile(cellRow, cellCol))
    return 0;
  return tiles[static_cast<size_t>(tileRow) * width + tileCol].getLOS(cellIndex(cellRow, cellCol));
}

// A point below the ground is blocked, while one exactly at ground height goes on to the cell
// test. That test reads the passable bit, not the sight bit getLOS uses.
int32_t ScenarioMap::getLOF(const vector_3d& position) const {
  if (getTerrainElevation(position) > position.z)
    return 0;
  return cellPassable(position);
}

int32_t ScenarioMap::getAurelPactMine(int32_t tileRow, int32_t tileCol, int32_t cellRow,
                                      int32_t cellCol) const {
  if (!inBounds(tileRow, tileCol) || !cellInTile(cellRow, cellCol))
    return 0;
  const _MapTile& tile = tiles[static_cast<size_t>(tileRow) * width + tileCol];
  // With state 2, cell (1, 1) has index 4 and gives 1, while cell (0, 1) gives 0.
  return mineLayout[tile.getAurelPactMineState()][cellIndex(cellRow, cellCol)];
}

// Uses the same layouts as getAurelPactMine, but picks the row by the tile's other mine state.
int32_t ScenarioMap::getKeshMine(int32_t tileRow, int32_t tileCol, int32_t cellRow,
                                 int32_t cellCol) const {
  if (!inBounds(tileRow, tileCol) || !cellInTile(cellRow, cellCol))
    return 0;
  const _MapTile& tile = tiles[static_cast<size_t>(tileRow) * width + tileCol];
  return mineLayout[tile.getKeshMineState()][cellIndex(cellRow, cellCol)];
}

int32_t ScenarioMap::getCellPathLocked(int32_t tileRow, int32_t tileCol, int32_t cellRow,
                                       int32_t cellCol) const {
  if (!inBounds(tileRow, tileCol) || !cellInTile(cellRow, cellCol))
    return 0;
  return tiles[static_cast<size_t>(tileRow) * width + tileCol].getCellPathLocked(cellRow, cellCol);
}

// Writes outside the map or the tile are dropped without notice, and getCellPathLocked reads such
// places as unlocked.
void ScenarioMap::setCellPathLocked(int32_t tileRow, int32_t tileCol, int32_t cellRow,
                                    int32_t cellCol, int32_t value) {
  if (!inBounds(tileRow, tileCol) || !cellInTile(cellRow, cellCol))
    return;
  tiles[static_cast<size_t>(tileRow) * width + tileCol].setCellPathLocked(cellRow, cellCol, value);
}

// The preserve list and the map views use the tile words as they lie in memory.
static_assert(sizeof(_MapTile) == 2 * sizeof(uint32_t));

// Writes one character per tile, north at the top: a dot if at least one of its nine cells is
// passable, otherwise X. Tiles outside the map also print as X. An existing file of that name is
// overwritten.
int32_t ScenarioMap::print(const char* fileName, int32_t row, int32_t col, int32_t rows,
                           int32_t cols) const {
  std::FILE* out = std::fopen(fileName, "w");
  if (out == nullptr)
    return -1;
  for (int32_t r = row; r < row + rows; ++r) {
    for (int32_t c = col; c < col + cols; ++c) {
      bool open = false;
      if (inBounds(r, c))
        for (int32_t i = 0; i < 9; ++i)
          open = open || tiles[static_cast<size_t>(r) * width + c].getPassable(i) != 0;
      std::fputc(open ? '.' : 'X', out);
    }
    std::fputc('\n', out);
  }
  std::fputc('\n', out);
  std::fclose(out);
  return 0;
}

// Differs from worldToMapPos past the west and north edges, because its tile index rounds toward
// zero. With tiles of 12 and cells of 4, a point 5 west of the map gives tile column 0 and cell
// column -1; worldToMapPos gives -1 and 1.
void worldCoordToMapCoord(const vector_3d& position, int32_t& tileRow, int32_t& tileCol,
                          int32_t& cellRow, int32_t& cellCol) {
  worldCoordToMapTile(position, tileRow, tileCol);
  if (tileRow == offMapIndex || tileCol == offMapIndex) {
    cellRow = cellCol = 0;
    return;
  }
  cellCol = truncIndex((position.x - tileWest(tileCol)) / MetersPerCell);
  cellRow = truncIndex((tileNorth(tileRow) - position.y) / MetersPerCell);
}

void worldCoordToMapTile(const vector_3d& position, int32_t& tileRow, int32_t& tileCol) {
  const float perVertex = Terrain::metersPerVertex;
  tileCol = truncIndex(position.x / perVertex + VerticesMapSideDivTwo);
  tileRow = truncIndex((MetersMapSideDivTwo - position.y) / perVertex);
  if (tileCol == offMapIndex || tileRow == offMapIndex)
    tileRow = tileCol = offMapIndex;
}

// Counts cells across the whole map, not within a tile. With a side of 1200 and cells of 4, x -571
// gives 29 / 4, so column 7, which is cell 1 of tile 2.
void worldCoordToMapCell(const vector_3d& position, int32_t& cellRow, int32_t& cellCol) {
  cellCol = truncIndex((position.x + MetersMapSideDivTwo) / MetersPerCell);
  cellRow = truncIndex((MetersMapSideDivTwo - position.y) / MetersPerCell);
  if (cellCol == offMapIndex || cellRow == offMapIndex)
    cellRow = cellCol = offMapIndex;
}

// Gives the centre of the cell, half a cell east and south of its corner. With that same map, tile
// (0, 0) and cell (0, 0) give (-598, 598). The height is set to 0, so a caller that needs the
// ground's must add it.
void mapTileCellToWorldPos(int32_t tileRow, int32_t tileCol, int32_t cellRow, int32_t cellCol,
                           vector_3d& position) {
  // The 0 stands in for the other index, so each axis is checked against the table by itself.
  const float cellX = cellInTile(0, cellCol) ? cellToWorldCoord[cellCol]
                                             : static_cast<float>(cellCol) * MetersPerCell;
  const float cellY = cellInTile(cellRow, 0) ? cellToWorldCoord[cellRow]
                                             : static_cast<float>(cellRow) * MetersPerCell;
  position.x = tileWest(tileCol) + cellX + HalfMapCell;
  position.y = tileNorth(tileRow) - cellY - HalfMapCell;
  position.z = 0.0f;
}

// The way back from worldCoordToMapCell, again to the cell's centre: column 7 on that map gives
// -572 + 2 = -570, which converts to column 7 again.
void mapCellToWorldPos(int32_t cellRow, int32_t cellCol, vector_3d& position) {
  position.x = (cellCol >= 0 && cellCol < maxMapCells
                    ? cellColToWorldCoord[cellCol]
                    : static_cast<float>(cellCol) * MetersPerCell - MetersMapSideDivTwo) +
               HalfMapCell;
  position.y = (cellRow >= 0 && cellRow < maxMapCells
                    ? cellRowToWorldCoord[cellRow]
                    : MetersMapSideDivTwo - static_cast<float>(cellRow) * MetersPerCell) -
               HalfMapCell;
  position.z = 0.0f;
}
