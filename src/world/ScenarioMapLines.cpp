// The terrain height under a position and the three line tests of the game map. The walks
// take samples at fixed steps from the start (start + k x step, so no error piles up) and read
// one bit per sample.

#include <algorithm>
#include <cmath>

#include "core/Failure.h"
#include "render/Terrain.h"
#include "world/ObjectMap.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

namespace {

// No walk takes more samples than this: a map side is at most 720 cells, so even the finest
// walk across the whole map stays far below it, and a distance that is not a number or far
// off the map cannot spin.
constexpr int64_t maxWalkSamples = 1 << 20;

int32_t clampIndex(double value, int32_t low, int32_t high) {
  if (!(value > low))
    return low; // also a value that is not a number
  if (!(value < high))
    return high;
  return static_cast<int32_t>(value);
}

} // namespace

float ScenarioMap::getTerrainElevation(const vector_3d& position) const {
  const float perVertex = Terrain::metersPerVertex;
  const int32_t side = Terrain::mapVertexSide();
  const int32_t half = side / 2;
  const double fx = std::floor(static_cast<double>(position.x) / perVertex);
  const double fy = std::floor(static_cast<double>(position.y) / perVertex);
  const int32_t col = clampIndex(fx + half, 0, side - 2);
  const int32_t row = clampIndex(half - (fy + 1.0), 0, side - 2);
  if (!inBounds(row, col) || !inBounds(row + 1, col + 1)) {
    Assert(0, 0, " move:terrelev MapTile Out of Bounds ");
    return static_cast<float>(baseLevel) * Terrain::metersPerElevLevel;
  }
  auto corner = [&](int32_t r, int32_t c) {
    return static_cast<float>(baseLevel +
                              tiles[static_cast<size_t>(r) * width + c].getHeightClass()) *
           Terrain::metersPerElevLevel;
  };
  const float northWest = corner(row, col), northEast = corner(row, col + 1);
  const float southEast = corner(row + 1, col + 1), southWest = corner(row + 1, col);
  // Off the map the square is the nearest edge square, and the point its nearest point: the
  // height never comes from a plane stretched far past the tiles.
  const double west = static_cast<double>(col - half) * perVertex;
  const double north = static_cast<double>(half - row) * perVertex;
  const float dx = static_cast<float>(std::clamp(position.x - west, 0.0, double{perVertex}));
  const float dy = static_cast<float>(std::clamp(north - position.y, 0.0, double{perVertex}));
  // The square is cut along its north-west to south-east diagonal; a point on the diagonal
  // takes the south-west triangle. The plane is taken with the north-west corner at the
  // origin (x east, y north).
  const vector_3d a(0.0f, 0.0f, northWest);
  const vector_3d c(perVertex, -perVertex, southEast);
  const vector_3d b =
      dx > dy ? vector_3d(perVertex, 0.0f, northEast) : vector_3d(0.0f, -perVertex, southWest);
  vector_3d normal = (b - a) & (c - a);
  if (normal.z < 0.0f)
    normal = normal * -1.0f;
  if (normal.z == 0.0f) {
    Fatal(0, " Vertical Terrain ");
    return northWest;
  }
  return northWest - (normal.x * dx - normal.y * dy) / normal.z;
}

namespace {

// Walks from `from` toward `to` in steps of `stepLength`, calling blocked(sample) for each
// sample short of the end; 0 at the first blocked sample, else 1.
template <typename Blocked>
int32_t walkLine(const vector_3d& from, const vector_3d& to, float stepLength, Blocked blocked) {
  vector_3d direction = to - from;
  const float total = direction.magnitude();
  if (!std::isfinite(total) || !std::isfinite(stepLength))
    return 0;
  if (total == 0.0f || stepLength <= 0.0f)
    return 1;
  direction = direction * (1.0f / total);
  const vector_3d step = direction * stepLength;
  // The sample's distance from the start is k steps: no square root per sample.
  for (int64_t k = 1; k < maxWalkSamples; ++k) {
    if (!(static_cast<float>(k) * stepLength < total))
      return 1;
    const vector_3d sample = from + step * static_cast<float>(k);
    if (blocked(sample))
      return 0;
  }
  return 0;
}

} // namespace

// Sight and fire read one clear bit per sample, thousands of samples a frame: the walk runs in
// absolute cell units (cell = floor((x + half side) / cell size), row likewise from the north
// edge), so a sample costs two multiply-adds and no division. Cell edges land where the
// tile-relative conversion puts them to within a thousandth of a metre.
int32_t ScenarioMap::clearWalk(const vector_3d& from, const vector_3d& to, float stepLength) const {
  vector_3d direction = to - from;
  const float total = direction.magnitude();
  if (!std::isfinite(total) || !std::isfinite(stepLength))
    return 0;
  if (total == 0.0f || stepLength <= 0.0f)
    return 1;
  direction = direction * (1.0f / total);
  const float startColumn = (from.x + MetersMapSideDivTwo) * inversePerCell;
  const float startRow = (MetersMapSideDivTwo - from.y) * inversePerCell;
  const float columnStep = direction.x * stepLength * inversePerCell;
  const float rowStep = -direction.y * stepLength * inversePerCell;
  const float columns = static_cast<float>(mapCellDim * width);
  const float rows = static_cast<float>(mapCellDim * height);
  for (int64_t k = 1; k < maxWalkSamples; ++k) {
    const float walked = static_cast<float>(k);
    if (!(walked * stepLength < total))
      return 1;
    const float column = startColumn + walked * columnStep;
    const float row = startRow + walked * rowStep;
    if (!(column >= 0.0f && row >= 0.0f && column < columns && row < rows))
      return 0;
    const int32_t cellColumn = static_cast<int32_t>(column), cellRow = static_cast<int32_t>(row);
    const int32_t tileColumn = cellColumn / mapCellDim, tileRow = cellRow / mapCellDim;
    const int32_t cell =
        (cellRow - tileRow * mapCellDim) * mapCellDim + (cellColumn - tileColumn * mapCellDim);
    if (tiles[static_cast<size_t>(tileRow) * width + tileColumn].getLOS(cell) == 0)
      return 0;
  }
  return 0;
}

int32_t ScenarioMap::lineOfSight(const vector_3d& from, const vector_3d& to) const {
  // Only this walk's step carries the world-unit factor: it sets how densely sight samples.
  return clearWalk(from, to, 0.33f * MetersPerCell * metersPerWorldUnit);
}

int32_t ScenarioMap::lineOfFire(const vector_3d& from, const vector_3d& to) const {
  return clearWalk(vector_3d(from.x, from.y, 0.0f), vector_3d(to.x, to.y, 0.0f),
                   0.33f * MetersPerCell);
}

void ScenarioMap::lineOfSensor(const vector_3d& from, const vector_3d& to, int32_t& terrainBlocks,
                               int32_t& objectBlocks) const {
  terrainBlocks = 0;
  objectBlocks = 0;
  int32_t lastRow, lastCol;
  worldToMapTilePos(from, lastRow, lastCol);
  walkLine(from, to, 2.0f * MetersPerCell * metersPerWorldUnit, [&](const vector_3d& sample) {
    int32_t row, col;
    worldToMapTilePos(sample, row, col);
    if (row != lastRow || col != lastCol) {
      if (getTerrainElevation(sample) > sample.z)
        ++terrainBlocks;
      if (inBounds(row, col)) {
        if (GameObjectMap != nullptr)
          objectBlocks += GameObjectMap->getNumSensorBlockingObjects(row, col);
        if (tiles[static_cast<size_t>(row) * width + col].getSensorBlocking())
          ++objectBlocks;
      }
      lastRow = row;
      lastCol = col;
    }
    return false;
  });
}
