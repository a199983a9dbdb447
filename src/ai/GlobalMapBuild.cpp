// The long-range map's builder, first half: the area map. The game map is cut into square
// sectors of SectorDim tiles; inside each sector the passable tiles are flood-filled into areas
// (4-connected, never across a sector edge), and each straight run of bridge tiles becomes an
// area of its own so that a destroyed bridge can be closed alone.

#include <utility>
#include <vector>

#include "ai/GlobalMap.h"
#include "ai/PathLog.h"
#include "world/ScenarioMap.h"

int32_t BlockWallTiles = 1;

namespace {

// Both marks mean no area, but only an unassigned tile can still be taken by a fill. A blocked one
// has been examined and is not tried again.
constexpr int16_t unassigned = -1;
constexpr int16_t blockedTile = -2;
constexpr int32_t builderSectorDim = 10;

// Overlays that start a bridge fill (north-south and east-west, road and railroad).
constexpr int32_t northSouthBridge = 37, eastWestBridge = 39;
constexpr int32_t northSouthRailroadBridge = 55, eastWestRailroadBridge = 57;
constexpr int32_t wallOverlay = 60, closedOverlay = 62;
constexpr int32_t closedTileTypeA = 41, closedTileTypeB = 42;

// Ground fills stop at these overlays and leave the tiles unassigned, so that the sector scan can
// give each bridge its own area.
bool startsBridgeFill(int32_t overlay) {
  return overlay == northSouthBridge || overlay == eastWestBridge ||
         overlay == northSouthRailroadBridge || overlay == eastWestRailroadBridge;
}

// One passable cell among the nine is enough to make the tile ground.
bool anyCellPassable(const _MapTile& tile) {
  for (int32_t cell = 0; cell < 9; ++cell)
    if (tile.getPassable(cell) != 0)
      return true;
  return false;
}

} // namespace

int32_t GlobalMap::init(int32_t side1, int32_t side2) {
  // Clears any earlier graph before the checks, so a refusal leaves the map empty.
  destroy();
  // The sector counts come from one side, so only square maps cut cleanly.
  if (side1 != side2)
    return globalMapBuildNotSquare;
  // The side must be a whole number of sectors: 100 tiles give 10 sectors a side, while 105 are
  // refused.
  if (side1 <= 0 || side1 > maxMapTiles || side1 % builderSectorDim != 0)
    return globalMapBuildBadSide;
  // Which side becomes the width makes no difference, as the two were just found equal.
  width = side1;
  height = side2;
  SectorDim = builderSectorDim;
  sectorRows = sectorCols = side1 / SectorDim;
  largeAreaMap.assign(static_cast<size_t>(side1) * static_cast<size_t>(side2), unassigned);
  return 0;
}

int32_t GlobalMap::init(ScenarioMap* map, int32_t value0, int32_t value1, int32_t side1,
                        int32_t side2) {
  if (map == nullptr)
    return globalMapBuildBadSide;
  if (side1 == -1)
    side1 = map->height;
  if (side2 == -1)
    side2 = map->width;
  if (map->height != map->width)
    return globalMapBuildNotSquare;
  int32_t result = init(side1, side2);
  // The grid must match the game map exactly, because the later passes read game tiles by the
  // grid's own rows and columns.
  if (result == 0 && (side1 != map->height || side2 != map->width))
    result = globalMapBuildBadSide;
  if (result != 0) {
    destroy();
    return result;
  }
  buildMap = map;
  builderValue0 = value0;
  builderValue1 = value1;
  // The order matters: calcBridges writes into the area records that calcAreas sizes, and the door
  // passes work on the finished areas. Failing to make the areas or the doors skips everything
  // after it.
  if ((result = calcAreas()) == 0) {
    calcBridges();
    if ((result = calcGlobalDoors()) == 0) {
      calcAreaDoors();
      calcDoorLinks();
      calcPathCostTable();
    }
  }
  // The spare record serves the build only; the file holds numAreas records.
  if (areas.size() > static_cast<size_t>(numAreas))
    areas.resize(static_cast<size_t>(numAreas));
  // With fewer than 256 areas the highest index is 254, which leaves 255 free to mean no area. The
  // 16-bit map is then emptied, so only one form stays filled.
  if (result == 0 && numAreas < 256) {
    smallAreaMap.resize(largeAreaMap.size());
    for (size_t at = 0; at < largeAreaMap.size(); ++at)
      smallAreaMap[at] = largeAreaMap[at] < 0 ? 255 : static_cast<uint8_t>(largeAreaMap[at]);
    largeAreaMap.clear();
  }
  // The game map is borrowed for the build alone, so the pointer is dropped on success and failure
  // alike.
  buildMap = nullptr;
  // A failed build leaves an empty map, never half a graph.
  if (result != 0)
    destroy();
  return result;
}

int32_t GlobalMap::calcAreas() {
  numAreas = 0;
  for (int32_t sectorR = 0; sectorR < sectorRows; ++sectorR)
    for (int32_t sectorC = 0; sectorC < sectorCols; ++sectorC)
      if (calcSectorAreas(sectorR, sectorC) != 0) {
        pathLog("GlobalMap build: more than %d areas", globalMapMaxAreas);
        return globalMapBuildTooManyAreas;
      }
  // One spare record after the last area (setTempArea).
  areas.assign(static_cast<size_t>(numAreas) + 1, GlobalMapArea{});
  for (int32_t row = 0; row < height; ++row)
    for (int32_t col = 0; col < width; ++col) {
      // An area's tiles each write its sector again. They agree, because no fill leaves the sector
      // it began in.
      const int32_t area = largeAreaMap[static_cast<size_t>(row) * width + col];
      if (area >= 0) {
        areas[area].sectorR = row / SectorDim;
        areas[area].sectorC = col / SectorDim;
      }
    }
  return 0;
}

// Sets the tile bounds that the fills check, then scans the sector row by row, starting a fill at
// each tile not yet taken or blocked. Areas are therefore numbered in the order their first tile
// is met.
int32_t GlobalMap::calcSectorAreas(int32_t sectorR, int32_t sectorC) {
  minTileR = sectorR * SectorDim;
  maxTileR = minTileR + SectorDim - 1;
  minTileC = sectorC * SectorDim;
  maxTileC = minTileC + SectorDim - 1;
  for (int32_t row = minTileR; row <= maxTileR; ++row)
    for (int32_t col = minTileC; col <= maxTileC; ++col) {
      if (largeAreaMap[static_cast<size_t>(row) * width + col] != unassigned)
        continue;
      // Checked before the fill, so an index never exceeds what the limit allows and fits the
      // signed 16-bit entries.
      if (numAreas >= globalMapMaxAreas)
        return -1;
      // The overlay of the first tile alone picks the fill, so fillArea never begins on a bridge.
      switch (buildMap->getTile(row, col).getOverlay()) {
      case northSouthBridge:
        fillNorthSouthBridgeArea(row, col, numAreas);
        break;
      case eastWestBridge:
        fillEastWestBridgeArea(row, col, numAreas);
        break;
      case northSouthRailroadBridge:
        fillNorthSouthRailroadBridgeArea(row, col, numAreas);
        break;
      case eastWestRailroadBridge:
        fillEastWestRailroadBridgeArea(row, col, numAreas);
        break;
      default:
        fillArea(row, col, numAreas);
        break;
      }
      // A ground fill may only have marked its first tile as blocked. The number is then unused
      // and goes to the next candidate: after such a tile, area 7 is still to be given out.
      if (largeAreaMap[static_cast<size_t>(row) * width + col] == numAreas)
        ++numAreas;
    }
  return 0;
}

void GlobalMap::fillArea(int32_t row, int32_t col, int32_t area) {
  // An explicit stack: a sector's fill may run through every one of its tiles.
  std::vector<std::pair<int32_t, int32_t>> pending{{row, col}};
  while (!pending.empty()) {
    const auto [r, c] = pending.back();
    pending.pop_back();
    // Neighbours are pushed unchecked and dropped here. The sectors cover the map exactly, so this
    // test also keeps the index below inside the map.
    if (r < minTileR || r > maxTileR || c < minTileC || c > maxTileC)
      continue;
    int16_t& entry = largeAreaMap[static_cast<size_t>(r) * width + c];
    // A tile can be pushed by several neighbours; all but the first visit end here.
    if (entry != unassigned)
      continue;
    const _MapTile tile = buildMap->getTile(r, c);
    const int32_t overlay = tile.getOverlay();
    // Left unassigned rather than blocked, since a blocked tile would be passed over by the scan
    // and the bridge would get no area.
    if (startsBridgeFill(overlay))
      continue;
    if (!anyCellPassable(tile) || overlay == closedOverlay ||
        tile.getTileType() == closedTileTypeA || tile.getTileType() == closedTileTypeB ||
        (BlockWallTiles != 0 && overlay == wallOverlay)) {
      entry = blockedTile;
      continue;
    }
    // Written before the neighbours are pushed, so the tile is refused when they push it back.
    entry = static_cast<int16_t>(area);
    // Pushed in reverse so that north is taken first, then east, south and west.
    pending.emplace_back(r, c - 1);
    pending.emplace_back(r + 1, c);
    pending.emplace_back(r, c + 1);
    pending.emplace_back(r - 1, c);
  }
}

namespace {

// One straight run of the same bridge overlay inside the sector: along the rows (north-south)
// or along the columns (east-west).
void fillBridgeRun(GlobalMap& map, ScenarioMap& game, int32_t row, int32_t col, int32_t area,
                   bool northSouth) {
  const int32_t overlay = game.getTile(row, col).getOverlay();
  // Claims one tile and tells whether the run goes on. The sector edge, a tile already taken or a
  // different overlay ends it, so a bridge crossing a sector edge becomes two areas.
  auto take = [&](int32_t r, int32_t c) {
    if (r < map.minTileR || r > map.maxTileR || c < map.minTileC || c > map.maxTileC)
      return false;
    int16_t& entry = map.largeAreaMap[static_cast<size_t>(r) * map.width + c];
    if (entry != unassigned || game.getTile(r, c).getOverlay() != overlay)
      return false;
    entry = static_cast<int16_t>(area);
    return true;
  };
  // The first tile is taken without a passability test, so a bridge tile always forms an area and
  // calcSectorAreas counts it.
  map.largeAreaMap[static_cast<size_t>(row) * map.width + col] = static_cast<int16_t>(area);
  const int32_t dr = northSouth ? 1 : 0, dc = northSouth ? 0 : 1;
  // Walks back from the first tile, then forward; the bodies are empty because take does the work.
  // From row 14 going north-south, rows 13, 12 and so on are tried, then 15, 16 and so on.
  for (int32_t k = 1; take(row - k * dr, col - k * dc); ++k) {
  }
  for (int32_t k = 1; take(row + k * dr, col + k * dc); ++k) {
  }
}

} // namespace

void GlobalMap::fillNorthSouthBridgeArea(int32_t row, int32_t col, int32_t area) {
  fillBridgeRun(*this, *buildMap, row, col, area, true);
}

void GlobalMap::fillEastWestBridgeArea(int32_t row, int32_t col, int32_t area) {
  fillBridgeRun(*this, *buildMap, row, col, area, false);
}

// Runs exactly like the road version. The overlay is read from the first tile, so road and
// railroad bridges stay separate areas even where they touch.
void GlobalMap::fillNorthSouthRailroadBridgeArea(int32_t row, int32_t col, int32_t area) {
  fillBridgeRun(*this, *buildMap, row, col, area, true);
}

void GlobalMap::fillEastWestRailroadBridgeArea(int32_t row, int32_t col, int32_t area) {
  fillBridgeRun(*this, *buildMap, row, col, area, false);
}

// Needs the area records to exist already. Ground fills never take a bridge overlay, so a tile
// carrying one can only mark its own bridge's area; the others keep kind 0.
void GlobalMap::calcBridges() {
  for (int32_t row = 0; row < height; ++row)
    for (int32_t col = 0; col < width; ++col) {
      const int32_t area = largeAreaMap[static_cast<size_t>(row) * width + col];
      if (area < 0)
        continue;
      const int32_t overlay = buildMap->getTile(row, col).getOverlay();
      if (overlay == northSouthBridge || overlay == northSouthRailroadBridge)
        areas[area].bridgeKind = 1;
      else if (overlay == eastWestBridge || overlay == eastWestRailroadBridge)
        areas[area].bridgeKind = 2;
    }
}

// Prepares the spare record behind the real areas and returns its index: with 12 areas, index 12.
// Methods that check against numAreas refuse that index. Each call wipes the previous use, and
// init trims the record off at the end of the build.
int32_t GlobalMap::setTempArea(int32_t row, int32_t col) {
  // Growing the array may move it, so references to area records taken earlier do not outlive this
  // call.
  if (areas.size() <= static_cast<size_t>(numAreas))
    areas.resize(static_cast<size_t>(numAreas) + 1);
  GlobalMapArea& spare = areas[numAreas];
  spare = GlobalMapArea{};
  spare.sectorR = SectorDim > 0 ? row / SectorDim : 0;
  spare.sectorC = SectorDim > 0 ? col / SectorDim : 0;
  return numAreas;
}
