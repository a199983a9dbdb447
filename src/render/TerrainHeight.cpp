// Ground height, normal and slope from the game map's height classes: each tile cell is split
// along its north-west to south-east diagonal into two flat triangles.

#include <algorithm>
#include <cmath>

#include "core/Failure.h"
#include "render/MapBlockManager.h"
#include "render/Terrain.h"
#include "render/TerrainMath.h"

namespace {

struct Cell {
  int32_t row = 0, column = 0; // game-map tile of the north-west corner
  int32_t east = 0, south = 0; // the neighbours' column and row
  double dx = 0, dy = 0;       // the point from the cell's north-west corner
  bool inside = false;         // all four tiles on the game map
};

Cell cellAt(const GameMapView& map, const vector_3d& p, bool useExisting) {
  const double m = Terrain::metersPerVertex;
  const double x0 = std::floor(p.x / m) * m;
  const double y0 = (std::floor(p.y / m) + 1.0) * m;
  Cell cell;
  cell.column = saturatedFloor(x0 / m) + Terrain::verticesMapSide;
  cell.row = Terrain::verticesMapSide - saturatedFloor(y0 / m);
  cell.east = cell.column + 1;
  cell.south = cell.row + 1;
  cell.dx = std::fabs(p.x - x0);
  cell.dy = std::fabs(y0 - p.y);
  if (useExisting && map.inside(cell.row, cell.column)) {
    // A unit on the last tile row or column: the tiles beyond do not exist, use its own.
    if (!map.inside(cell.row, cell.east))
      cell.east = cell.column;
    if (!map.inside(cell.south, cell.column))
      cell.south = cell.row;
  }
  cell.inside = map.inside(cell.row, cell.column) && map.inside(cell.row, cell.east) &&
                map.inside(cell.south, cell.column) && map.inside(cell.south, cell.east);
  return cell;
}

// The upward normal of the cell's triangle under the point, and the corner height z0.
vector_3d triangleNormal(const GameMapView& map, const Cell& cell, double& z0) {
  const double m = Terrain::metersPerVertex;
  const double level = Terrain::metersPerElevLevel;
  const double base = map.baseLevel;
  z0 = (base + map.heightClass(cell.row, cell.column)) * level;
  const double zSE = (base + map.heightClass(cell.south, cell.east)) * level - z0;
  vector_3d a;
  const vector_3d b(static_cast<float>(m), static_cast<float>(-m), static_cast<float>(zSE));
  if (cell.dx <= cell.dy)
    a = vector_3d(
        0.0f, static_cast<float>(-m),
        static_cast<float>((base + map.heightClass(cell.south, cell.column)) * level - z0));
  else
    a = vector_3d(static_cast<float>(m), 0.0f,
                  static_cast<float>((base + map.heightClass(cell.row, cell.east)) * level - z0));
  a.normalize();
  vector_3d bn = b;
  bn.normalize();
  vector_3d n = a & bn;
  if (n.z == 0.0f)
    Fatal(0, " Vertical Terrain ");
  if (n.z < 0.0f)
    n = n * -1.0f;
  return n;
}

} // namespace

float MapBlockManager::terrainElevation(const vector_3d& p) const {
  const GameMapView* map = Terrain::gameMap();
  if (map == nullptr)
    return 0.0f;
  const Cell cell = cellAt(*map, p, false);
  if (!cell.inside)
    return 0.0f;
  const int32_t kind = map->overlayKind(cell.row, cell.column);
  if (kind >= 37 && kind <= 40) {
    const int32_t nw = map->heightClass(cell.row, cell.column);
    const int32_t ne = map->heightClass(cell.row, cell.east);
    const int32_t se = map->heightClass(cell.south, cell.east);
    const int32_t sw = map->heightClass(cell.south, cell.column);
    const int32_t level = (nw == ne && ne == se && se == sw) ? nw + 1 : std::max({nw, ne, se, sw});
    return static_cast<float>((map->baseLevel + level) *
                              static_cast<double>(Terrain::metersPerElevLevel));
  }
  double z0 = 0;
  const vector_3d n = triangleNormal(*map, cell, z0);
  return static_cast<float>(z0 - (n.x * cell.dx - n.y * cell.dy) / n.z);
}

vector_3d MapBlockManager::terrainNormal(const vector_3d& p) const {
  const GameMapView* map = Terrain::gameMap();
  if (map == nullptr)
    return UnitZ;
  const Cell cell = cellAt(*map, p, true);
  if (!cell.inside) {
    Assert(0, 0, " Map Tile out of bounds ");
    return UnitZ;
  }
  double z0 = 0;
  vector_3d n = triangleNormal(*map, cell, z0);
  n.normalize();
  return n;
}

float MapBlockManager::terrainAngle(const vector_3d& p, vector_3d* normal) const {
  const vector_3d n = terrainNormal(p);
  if (normal != nullptr)
    *normal = n;
  return static_cast<float>(my_acos(n.z) * 57.2957795132);
}
