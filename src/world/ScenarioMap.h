#pragma once
// The movement and visibility grid of a running mission: one tile per terrain vertex, each
// split into 3 x 3 cells, every tile packed into two little-endian 32-bit words (the same
// layout in memory and in the ".dat" file). It also owns the world-to-map conversions, the
// terrain height under a position, the sight, fire and sensor line tests and the overlay
// movement costs. `GameMap` is the running mission's one map. Main thread only.
//
// Tile row 0 is the north edge and column 0 the west edge. Inside a tile, cell i = cell row x 3
// + cell column (0 north-west, 4 centre, 8 south-east); an absolute cell is tile x 3 + cell.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Vector3d.h"

class File;
class GameObject;
class ObjectQueueNode;

inline constexpr int32_t mapCellDim = 3;
// The conversion tables are fixed: a map side is at most this many tiles.
inline constexpr int32_t maxMapTiles = 240;
inline constexpr int32_t maxMapCells = maxMapTiles * mapCellDim;
inline constexpr int32_t maxTileType = 58;
inline constexpr int32_t maxOverlayType = 74;
inline constexpr int32_t maxPreservedTiles = 300;
// The cost of a gate closed to the unit's side.
inline constexpr int32_t closedOverlayCost = 20000;

// Refusals of init(File*); the scenario start reports them as " could not start Game Map ".
inline constexpr const char* gameMapStartText = " could not start Game Map ";
inline constexpr int32_t gameMapBadSize = static_cast<int32_t>(0xBADA0901u);
inline constexpr int32_t gameMapBadTile = static_cast<int32_t>(0xBADA0902u);
inline constexpr int32_t gameMapNoFile = static_cast<int32_t>(0xBADA0903u);

// Directions 0 (north) to 7, clockwise.
extern const int32_t rowShift[8];
extern const int32_t colShift[8];
// Mine states x cells: 1 where a mine lies.
extern const int32_t mineLayout[4][9];
// Rows by alignment + 1, columns by overlay - 67; -1 is a gate closed to that side.
extern const int32_t GateOverlayTable[3][8];

bool isBridgeOverlay(int32_t overlay);
bool isGateOverlay(int32_t overlay);

struct _MapTile {
  uint32_t word0 = 0;
  uint32_t word1 = 0;

  int32_t getTileType() const { return static_cast<int32_t>(word0 & 0x7F); }
  int32_t getHeightClass() const { return static_cast<int32_t>((word0 >> 7) & 0x3F); }
  bool getPreserved() const { return (word0 >> 13) & 1; }
  int32_t getPassable(int32_t cell) const { return (word0 >> (14 + 2 * cell)) & 1; }
  int32_t getLOS(int32_t cell) const { return (word0 >> (15 + 2 * cell)) & 1; }
  void setPassable(int32_t cell, int32_t value);
  void setLOS(int32_t cell, int32_t value);
  int32_t getOverlay() const { return static_cast<int32_t>(word1 & 0x7F); }
  void setOverlay(int32_t overlay) {
    word1 = (word1 & ~0x7Fu) | (static_cast<uint32_t>(overlay) & 0x7Fu);
  }
  int32_t getAurelPactMineState() const { return static_cast<int32_t>((word1 >> 11) & 3); }
  int32_t getKeshMineState() const { return static_cast<int32_t>((word1 >> 13) & 3); }
  int32_t getCellPathLocked(int32_t cellRow, int32_t cellCol) const {
    return (word1 >> (15 + cellRow * mapCellDim + cellCol)) & 1;
  }
  void setCellPathLocked(int32_t cellRow, int32_t cellCol, int32_t value);
  bool getSensorBlocking() const { return (word1 >> 24) & 1; }
};
static_assert(sizeof(_MapTile) == 8);

// One tile whose word 0 was saved before units closed its cells.
struct PreservedTile {
  int16_t row = 0;
  int16_t col = 0;
  uint32_t word0 = 0;
};

class ScenarioMap {
public:
  ScenarioMap() = default;
  ~ScenarioMap() { destroy(); }
  ScenarioMap(const ScenarioMap&) = delete;
  ScenarioMap& operator=(const ScenarioMap&) = delete;

  // Reads the movement grid file at the file's position: 0, or gameMapNoFile, gameMapBadSize
  // (the header does not match the running terrain or the file's length), gameMapBadTile (a
  // tile type or overlay out of range). Nothing is kept on a refusal.
  int32_t init(File* file);
  // Builds the map from words already in memory (tools and tests): the same checks.
  int32_t init(int32_t rows, int32_t columns, int32_t base, const std::vector<_MapTile>& from);
  // An empty map of this size for tools that make maps (no terrain needed): the conversion
  // tables, zeroed tiles (every cell closed) and path counts. 0, or gameMapBadSize for a side
  // that is not 1..maxMapTiles.
  int32_t init(int32_t rows, int32_t columns);
  // Writes the map in the ".dat" layout (rows, columns, base level, two words per tile): 0, or
  // the file's write error.
  int32_t write(File* file) const;
  // Computes the conversion tables for the running terrain and a map of this size.
  static void initTables(int32_t rows, int32_t columns);
  void destroy();

  void worldToMapPos(const vector_3d& position, int32_t& tileRow, int32_t& tileCol,
                     int32_t& cellRow, int32_t& cellCol) const;
  void worldToMapTilePos(const vector_3d& position, int32_t& tileRow, int32_t& tileCol) const;

  bool inBounds(int32_t row, int32_t col) const {
    return row >= 0 && row < height && col >= 0 && col < width;
  }
  _MapTile getTile(int32_t row, int32_t col) const;
  _MapTile* tileAt(int32_t row, int32_t col) {
    return inBounds(row, col) ? &tiles[static_cast<size_t>(row) * width + col] : nullptr;
  }

  // Off the map every cell is closed and blocks sight.
  int32_t cellPassable(const vector_3d& position) const;
  int32_t getLOS(const vector_3d& position) const;
  int32_t getLOF(const vector_3d& position) const;
  int32_t getAurelPactMine(int32_t tileRow, int32_t tileCol, int32_t cellRow,
                           int32_t cellCol) const;
  int32_t getKeshMine(int32_t tileRow, int32_t tileCol, int32_t cellRow, int32_t cellCol) const;
  int32_t getCellPathLocked(int32_t tileRow, int32_t tileCol, int32_t cellRow,
                            int32_t cellCol) const;
  void setCellPathLocked(int32_t tileRow, int32_t tileCol, int32_t cellRow, int32_t cellCol,
                         int32_t value);

  float getTerrainElevation(const vector_3d& position) const;

  int32_t lineOfSight(const vector_3d& from, const vector_3d& to) const;
  int32_t lineOfFire(const vector_3d& from, const vector_3d& to) const;
  void lineOfSensor(const vector_3d& from, const vector_3d& to, int32_t& terrainBlocks,
                    int32_t& objectBlocks) const;

  // The unit's cost to enter the cell's overlay; closedOverlayCost for a gate closed to it.
  int32_t getOverlayWeight(int32_t tileRow, int32_t tileCol, int32_t cellRow, int32_t cellCol,
                           GameObject* mover) const;
  // The same from the unit's alignment and weight class.
  int32_t overlayWeight(int32_t tileRow, int32_t tileCol, int32_t cellRow, int32_t cellCol,
                        int32_t alignment, int32_t weightClass) const;

  // Closing cells under units, saved first while PreserveMapTiles is set.
  void spreadState(int32_t cellRow, int32_t cellCol, int32_t depth);
  int32_t placeObject(const vector_3d& position, float radius);
  int32_t placeObjects(ObjectQueueNode* list);
  void updateMovingObjects();
  void restorePreservedMap();

  // One text line per tile row of the window: "." a tile with a passable cell, "X" none.
  int32_t print(const char* fileName, int32_t row, int32_t col, int32_t rows, int32_t cols) const;

  std::vector<_MapTile> tiles;
  int32_t height = 0;
  int32_t width = 0;
  int32_t baseLevel = 0;
  int32_t numPreserved = 0;
  std::vector<PreservedTile> preserved;
  std::vector<uint8_t> pathMap;

private:
  int32_t clearWalk(const vector_3d& from, const vector_3d& to, float stepLength) const;
  float inversePerCell = 0.0f;
};

extern ScenarioMap* GameMap;
extern int32_t PreserveMapTiles;
extern GameObject* MovingObject;
extern float HalfMapCell;
extern float MapCellDiagonal;
extern float VerticesMapSideDivTwo;
extern float MetersMapSideDivTwo;

extern float tileRowToWorldCoord[maxMapTiles];
extern float tileColToWorldCoord[maxMapTiles];
extern float cellRowToWorldCoord[maxMapCells];
extern float cellColToWorldCoord[maxMapCells];
extern float cellToWorldCoord[mapCellDim];
extern int32_t tileMulMAPCELL_DIM[maxMapTiles];

// The free conversions truncate toward zero; on the map they agree with the member forms.
void worldCoordToMapCoord(const vector_3d& position, int32_t& tileRow, int32_t& tileCol,
                          int32_t& cellRow, int32_t& cellCol);
void worldCoordToMapTile(const vector_3d& position, int32_t& tileRow, int32_t& tileCol);
void worldCoordToMapCell(const vector_3d& position, int32_t& cellRow, int32_t& cellCol);
// Centre of a cell, z = 0.
void mapTileCellToWorldPos(int32_t tileRow, int32_t tileCol, int32_t cellRow, int32_t cellCol,
                           vector_3d& position);
void mapCellToWorldPos(int32_t cellRow, int32_t cellCol, vector_3d& position);
// The passable point nearest the far end of a walk between a position and the point
// `distance` metres away at `angle` degrees (flag 2: outward from the position).
vector_3d relativePositionToPoint(const vector_3d& position, float angle, float distance,
                                  uint32_t flags);

// The walk behind both relative-position operations: from the position toward the target
// (flag 2) or from the target back toward the position, in half-cell steps; the last sample
// before the passability changes. False, with the position's x and y and z = 0, when the walk
// has no direction.
bool walkToPassable(const vector_3d& position, const vector_3d& target, uint32_t flags,
                    vector_3d& answer);

// The scenario start's share: reads "<terrainPath><terrainName>.dat" into a new GameMap, makes
// GameObjectMap on it and fills the world's and the terrain's hooks. 0, or the map's refusal.
int32_t startScenarioMaps(const char* datPath);
// Frees both maps and clears the hooks.
void endScenarioMaps();

// The number of weapons a unit carries (0 for anything that is not a unit).
int32_t weaponCountOf(GameObject* unit);
