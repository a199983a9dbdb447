#pragma once
// Game maps made from a seed for the cell search's tests and benchmark: open ground, scattered
// blocks, rooms, a maze, roads over dearer ground. A MapStage sets the terrain up for a map of
// that size (128-metre tiles), starts GameMap on the tiles and puts everything back after.

#include <cstdint>
#include <vector>

#include "world/ScenarioMap.h"

namespace celltest {

enum class WindowKind : int32_t {
  open,
  blocks10,
  blocks25,
  blocks40,
  rooms,
  maze,
  road,      // roads of cost 2 over ground of cost 5
  cheapRoad, // roads of cost 1 over ground of cost 5: the heuristic overestimates there
};
const char* kindName(WindowKind kind);

// Overlays the procedural maps use for dearer ground and roads (their costs are in the
// map's own cost table).
inline constexpr int32_t roughOverlay = 1;
inline constexpr int32_t roadOverlay = 2;

struct ProceduralMap {
  int32_t side = 0; // tiles
  std::vector<_MapTile> tiles;
  // One weight class: overlay x 9 cells.
  std::vector<int32_t> costTable;
  int32_t clearCost = 2;
};

// A side x side map of that kind from the seed.
ProceduralMap makeProceduralMap(WindowKind kind, int32_t side, uint32_t seed);
// The open tile.
_MapTile openMapTile();
// A cost table of zeros (overlay 0 and everything else cost nothing extra).
std::vector<int32_t> flatCostTable();

class MapStage {
public:
  explicit MapStage(int32_t side);
  ~MapStage();
  MapStage(const MapStage&) = delete;
  MapStage& operator=(const MapStage&) = delete;
  // Starts GameMap on the tiles (side x side): 0, or the map's refusal.
  int32_t start(const std::vector<_MapTile>& tiles);
  _MapTile& tile(int32_t row, int32_t col) { return *GameMap->tileAt(row, col); }
  // Closes or opens the cell at an absolute (row, column).
  void setCell(int32_t row, int32_t col, bool open);

  const int32_t side;

private:
  int32_t savedVerticesBlockSide = 0, savedBlocksMapSide = 0;
  float savedMetersPerVertex = 0.0f, savedCellMeters = 0.0f, savedMapSide = 0.0f;
  float savedUnitsPerMeter = 1.0f, savedMetersPerUnit = 1.0f, savedMetersPerCell = 0.0f;
};

} // namespace celltest
