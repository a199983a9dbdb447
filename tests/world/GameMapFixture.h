#pragma once
// A small game map in memory for the map tests: a terrain of one block of 8 x 8 vertices,
// 128 metres apart (cells of 42.67 m), the map origin at its centre so tile (r, c) has its
// north-west corner at (128c - 512, 512 - 128r). Every cell starts open and clear at height
// class 0; tests draw what they need. The terrain's statics and the world's globals are put
// back afterwards.

#include <gtest/gtest.h>

#include <cstdint>

#include "world/ObjectMap.h"
#include "world/ScenarioMap.h"

namespace worldtest {

inline constexpr int32_t mapSide = 8;
inline constexpr float vertexMeters = 128.0f;
inline constexpr float cellMeters = vertexMeters * 0.33333334f;

// The open, clear tile of the given height class.
_MapTile openTile(int32_t heightClass = 0);

class GameMapTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Starts GameMap and GameObjectMap on `tiles` (mapSide x mapSide) at base level `base`.
  void startMap(const std::vector<_MapTile>& tiles, int32_t base = 0);
  _MapTile& tile(int32_t row, int32_t col) { return *GameMap->tileAt(row, col); }
  // The centre of cell (cellRow, cellCol) of a tile, z = 0.
  static vector_3d cellCentre(int32_t tileRow, int32_t tileCol, int32_t cellRow = 1,
                              int32_t cellCol = 1);
  // Closes cell i of a tile for movement and sight.
  void wall(int32_t row, int32_t col, int32_t cell);

private:
  int32_t savedVerticesBlockSide = 0, savedBlocksMapSide = 0;
  float savedMetersPerVertex = 0.0f, savedCellMeters = 0.0f, savedMapSide = 0.0f,
        savedElevLevel = 0.0f;
};

} // namespace worldtest
