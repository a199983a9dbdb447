// The terrain's projection into its own screen space, the sensors' marks on the fog of war,
// and the block lists the object system reads.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/ByteFlag.h"
#include "core/Failure.h"
#include "render/Terrain.h"
#include "render/TerrainMath.h"

// Block numbers in order of arrival, ended by the first -1. The arrays start as zeros, with no -1
// in them, so each must be cleared before its first use or additions are lost.
int32_t usedBlockList[blockListEntries];
int32_t moverBlockList[blockListEntries];
int32_t blockMemSize = blockListEntries * 4;

// Fills both zoom sizes in one call. East moves a point right and down, south moves it left and
// down, and height lifts it: with a = 100, b = 40 and z = 7.9, the x offset is floor(60 x cos) and
// the y offset floor(140 x sin) - 7.
void Terrain::projectTerrain(const vector_3d& p, vector_2d& s100, vector_2d& s50) const {
  // Whole pixels in 32 bits: a map of 64 blocks spans more than 16 bits of screen space.
  const double a = static_cast<double>(p.x) - mapTopLeft3d100.x;
  const double b = static_cast<double>(mapTopLeft3d100.y) - p.y;
  s100.x = static_cast<float>(saturatedFloor((a - b) * projectionCos)) + mapTopLeft2d100.x;
  s100.y = mapTopLeft2d100.y - static_cast<float>(saturatedFloor(p.z)) +
           static_cast<float>(saturatedFloor((a + b) * projectionSin));
  const double a50 = static_cast<double>(p.x) * 0.5 - mapTopLeft3d50.x;
  const double b50 = static_cast<double>(mapTopLeft3d50.y) - static_cast<double>(p.y) * 0.5;
  s50.x = static_cast<float>(saturatedFloor((a50 - b50) * projectionCos)) + mapTopLeft2d50.x;
  s50.y = mapTopLeft2d50.y - static_cast<float>(saturatedFloor(static_cast<double>(p.z) * 0.5)) +
          static_cast<float>(saturatedFloor((a50 + b50) * projectionSin));
}

namespace {

ByteFlag* sideMap(uint8_t side) {
  return side == 1 ? Terrain::terrainVisibleBits : Terrain::KeshVisibleBits;
}

// Rows count south and columns east from the map's top left corner. Flooring keeps points just
// outside apart from tile 0: 10 metres west of the edge at 128 metres a vertex gives column -1,
// where truncation would give 0.
void vertexOf(const vector_3d& p, int32_t& row, int32_t& column) {
  column = saturatedFloor((static_cast<double>(p.x) - Terrain::mapTopLeft3d100.x) *
                          Terrain::OneOvermetersPerVertex);
  row = saturatedFloor((static_cast<double>(Terrain::mapTopLeft3d100.y) - p.y) *
                       Terrain::OneOvermetersPerVertex);
}

} // namespace

// Marks a circle whose radius comes from the visual range table, indexed by the highest corner of
// the sensor's cell. Anything but a full 360 degree arc is ignored.
void Terrain::markSeen(const vector_3d& p, int32_t, float arc, float, uint8_t side) {
  if (arc != 360.0f)
    return;
  ByteFlag* map = sideMap(side);
  const GameMapView* gm = gameMap();
  if (map == nullptr || gm == nullptr)
    return;
  int32_t r = 0, c = 0;
  vertexOf(p, r, c);
  if (!gm->inside(r, c)) {
    Assert(0, 0, " Map Tile out of bounds ");
    return;
  }
  // A sensor on the last tile row or column has no tiles south or east: use those that exist.
  const int32_t r1 = gm->inside(r + 1, c) ? r + 1 : r;
  const int32_t c1 = gm->inside(r, c + 1) ? c + 1 : c;
  const int32_t highest = std::max({gm->heightClass(r, c), gm->heightClass(r, c1),
                                    gm->heightClass(r1, c1), gm->heightClass(r1, c)});
  int32_t radius = 0;
  if (renderHooks.visualRangeTable != nullptr) {
    int32_t count = 0;
    const int32_t* table = renderHooks.visualRangeTable(&count);
    // Heights past the table's end use its last entry: class 9 in a table of 5 reads entry 4.
    if (table != nullptr && count > 0)
      radius = table[std::min(highest, count - 1)];
  }
  map->setCircle(c, r, radius);
}

void Terrain::markRadiusSeen(const vector_3d& p, int32_t, float arc, float radius, uint8_t side) {
  if (arc != 360.0f)
    return;
  ByteFlag* map = sideMap(side);
  if (map == nullptr)
    return;
  int32_t r = 0, c = 0;
  vertexOf(p, r, c);
  const float unitsPerMeter =
      renderHooks.worldUnitsPerMeter != nullptr ? renderHooks.worldUnitsPerMeter() : 1.0f;
  // Metres become world units, then whole vertices, rounded down: 100 metres at 5 units a metre
  // and 128 a vertex is 500 / 128, so 3. The centre is passed on without a map check.
  const int32_t vertices =
      saturatedInt(static_cast<double>(radius) * unitsPerMeter * OneOvermetersPerVertex);
  map->setCircle(c, r, vertices);
}

// Marks the first side's map only, and the next TerrainWindow::update clears it unless the map is
// always revealed.
void RevealAll() {
  if (land != nullptr)
    land->markRadiusSeen(vector_3d(0, 0, 0), 0, 360.0f, 10000.0f, 1);
}

namespace {

// Adds a block once: 5, 9, 5 leaves 5, 9, -1. When the list is full, a new block is dropped
// without notice.
void addToList(int32_t* list, int32_t block) {
  for (int32_t i = 0; i < blockListEntries; ++i) {
    if (list[i] == block)
      return;
    if (list[i] == -1) {
      list[i] = block;
      return;
    }
  }
}

} // namespace

void addBlockToList(int32_t block) { addToList(usedBlockList, block); }
void addMoverToList(int32_t block) { addToList(moverBlockList, block); }

void clearList() {
  if (blockMemSize == 0)
    blockMemSize = blockListEntries * 4;
  // Bytes of 0xFF make each 32-bit entry -1, the end mark addToList looks for.
  std::memset(usedBlockList, 0xFF, sizeof usedBlockList);
}

void clearMoverList() {
  if (blockMemSize == 0)
    blockMemSize = blockListEntries * 4;
  std::memset(moverBlockList, 0xFF, sizeof moverBlockList);
}
