// The long-range map's builder, second half: doors and the area door lists. Wherever a tile of
// one area touches (east or south) a tile of another that may be walked into from it, the cell
// pairs open on both sides of the common edge are gathered into runs; each run is a door, two
// cells thick, the first cells in the first (west or north) area.

#include <algorithm>

#include "ai/GlobalMap.h"
#include "ai/PathLog.h"
#include "world/ScenarioMap.h"

namespace {

constexpr int32_t east = 1, south = 2;

// Plain ground meets plain ground; bridges are entered and left only along their length.
bool joinable(int32_t kindA, int32_t kindB, int32_t direction) {
  const int32_t along = direction == east ? 2 : 1;
  if (kindA == 0)
    return kindB == 0 || kindB == along;
  return kindA == along && (kindB == 0 || kindB == along);
}

} // namespace

int32_t GlobalMap::beginDoorProcessing() {
  doorBuildList.clear();
  doorBuildList.reserve(256);
  return 0;
}

int32_t GlobalMap::addDoor(const GlobalMapDoor& door) {
  for (const GlobalMapDoor& listed : doorBuildList)
    if (listed.row == door.row && listed.col == door.col && listed.cellRow == door.cellRow &&
        listed.cellCol == door.cellCol && listed.length == door.length &&
        listed.direction[0] == door.direction[0])
      return 0;
  if (static_cast<int32_t>(doorBuildList.size()) >= globalMapMaxDoors) {
    pathLog("GlobalMap build: more than %d doors", globalMapMaxDoors);
    return globalMapBuildTooManyDoors;
  }
  doorBuildList.push_back(door);
  return 0;
}

int32_t GlobalMap::endDoorProcessing() {
  numDoors = static_cast<int32_t>(doorBuildList.size());
  doors = doorBuildList;
  // The search's start and goal records.
  doors.resize(static_cast<size_t>(numDoors) + 2, GlobalMapDoor{});
  doorBuildList.clear();
  return 0;
}

int32_t GlobalMap::calcGlobalDoors() {
  beginDoorProcessing();
  const int32_t cells = mapCellDim;
  for (int32_t sectorR = 0; sectorR < sectorRows; ++sectorR)
    for (int32_t sectorC = 0; sectorC < sectorCols; ++sectorC) {
      minTileR = sectorR * SectorDim;
      maxTileR = minTileR + SectorDim - 1;
      minTileC = sectorC * SectorDim;
      maxTileC = minTileC + SectorDim - 1;
      for (const int32_t direction : {east, south}) {
        const int32_t dr = direction == south ? 1 : 0, dc = direction == east ? 1 : 0;
        // The candidate on a's side at cell k of tile line `line` (a tile column for east
        // doors, walked down its cells; a tile row for south doors, walked along them):
        // the neighbouring area, or -1 when the pair is not a door cell.
        auto candidate = [&](int32_t line, int32_t k, int32_t& areaA) {
          const int32_t tileAlong = k / cells, cellAlong = k % cells;
          const int32_t row = direction == east ? minTileR + tileAlong : line;
          const int32_t col = direction == east ? line : minTileC + tileAlong;
          areaA = areaAt(row, col);
          const int32_t areaB = areaAt(row + dr, col + dc);
          if (areaA < 0 || areaB < 0 || areaA == areaB || row + dr >= height || col + dc >= width ||
              !joinable(areas[areaA].bridgeKind, areas[areaB].bridgeKind, direction))
            return -1;
          const int32_t cellA = direction == east ? cellAlong * cells + 2 : 2 * cells + cellAlong;
          const int32_t cellB = direction == east ? cellAlong * cells : cellAlong;
          if (buildMap->getTile(row, col).getPassable(cellA) == 0 ||
              buildMap->getTile(row + dr, col + dc).getPassable(cellB) == 0)
            return -1;
          return areaB;
        };
        const int32_t firstLine = direction == east ? minTileC : minTileR;
        const int32_t lastLine = direction == east ? maxTileC : maxTileR;
        const int32_t runCells = SectorDim * cells;
        for (int32_t line = firstLine; line <= lastLine; ++line) {
          int32_t k = 0;
          while (k < runCells) {
            int32_t areaA = -1;
            const int32_t areaB = candidate(line, k, areaA);
            if (areaB < 0) {
              ++k;
              continue;
            }
            int32_t length = 1, nextA = -1;
            while (k + length < runCells && candidate(line, k + length, nextA) == areaB &&
                   nextA == areaA)
              ++length;
            GlobalMapDoor door;
            const int32_t tileAlong = k / cells, cellAlong = k % cells;
            door.row = direction == east ? minTileR + tileAlong : line;
            door.col = direction == east ? line : minTileC + tileAlong;
            door.cellRow = direction == east ? cellAlong : 2;
            door.cellCol = direction == east ? 2 : cellAlong;
            door.length = length;
            door.area[0] = areaA;
            door.area[1] = areaB;
            door.open = 1;
            door.word1 = door.word2 = 1;
            door.direction[0] = direction;
            door.direction[1] = (direction + 2) % 4;
            if (const int32_t refused = addDoor(door); refused != 0)
              return refused;
            k += length;
          }
        }
      }
    }
  return endDoorProcessing();
}

int32_t GlobalMap::numAreaDoors(int32_t area) {
  int32_t count = 0;
  for (int32_t door = 0; door < numDoors; ++door)
    count += (doors[door].area[0] == area) + (doors[door].area[1] == area);
  return count;
}

int32_t GlobalMap::getAreaDoors(int32_t area, GlobalMapDoorInfo* list) {
  int32_t count = 0;
  for (int32_t door = 0; door < numDoors; ++door)
    for (int32_t side = 0; side < 2; ++side)
      if (doors[door].area[side] == area) {
        if (list != nullptr)
          list[count] = GlobalMapDoorInfo{door, side};
        ++count;
      }
  return count;
}

void GlobalMap::calcAreaDoors() {
  std::vector<std::vector<GlobalMapDoorInfo>> lists(static_cast<size_t>(numAreas));
  for (int32_t door = 0; door < numDoors; ++door)
    for (int32_t side = 0; side < 2; ++side)
      lists[static_cast<size_t>(doors[door].area[side])].push_back(GlobalMapDoorInfo{door, side});
  doorInfos.clear();
  for (int32_t area = 0; area < numAreas; ++area) {
    areas[area].firstDoorInfo = static_cast<int32_t>(doorInfos.size());
    areas[area].numDoors = static_cast<int32_t>(lists[area].size());
    doorInfos.insert(doorInfos.end(), lists[area].begin(), lists[area].end());
  }
  numDoorInfos = static_cast<int32_t>(doorInfos.size());
}
