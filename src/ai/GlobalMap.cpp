/*
 * Answers questions about the area and door graph held in memory and closes parts of it during
 * play. A tile leads to an area index, and that index leads to the area's record, its slice of the
 * door list and its row in the path cost table; doors lead on to their links. Indices out of range
 * are answered with -1, 0 or null, or ignored. Closing an area reaches its doors and its path
 * costs, while opening or closing a door changes that door's flag alone.
 */
#include "ai/GlobalMap.h"

#include "ai/PathLog.h"
#include "world/ScenarioMap.h"

// The cast gives null both when no map is set and when the one set is of another class.
GlobalMap* activeGlobalMap() { return dynamic_cast<GlobalMap*>(GlobalMoveMap); }

void GlobalMap::destroy() {
  smallAreaMap.clear();
  largeAreaMap.clear();
  areas.clear();
  doors.clear();
  doorInfos.clear();
  doorLinks.clear();
  pathCostTable.clear();
  doorBuildList.clear();
  // The counts must fall with the arrays, since several methods check an index against the count
  // and then use it directly.
  numAreas = numDoors = numDoorInfos = numDoorLinks = 0;
  height = width = sectorRows = sectorCols = 0;
}

int32_t GlobalMap::areaAt(int32_t row, int32_t col) const {
  if (row < 0 || row >= height || col < 0 || col >= width)
    return -1;
  // Tiles are stored row by row: row 2, column 3 of a map 100 wide is entry 203.
  const size_t at = static_cast<size_t>(row) * static_cast<size_t>(width) + col;
  if (!smallAreaMap.empty() && at < smallAreaMap.size())
    return smallAreaMap[at] == 255 ? -1 : smallAreaMap[at];
  if (at < largeAreaMap.size())
    return largeAreaMap[at] < 0 ? -1 : largeAreaMap[at];
  return -1;
}

int32_t GlobalMap::calcArea(int32_t row, int32_t col) { return areaAt(row, col); }

int32_t GlobalMap::getPathCost(int32_t a, int32_t b) {
  // The 0 given for a bad index is also what closeArea writes, so the two cases look alike to the
  // caller.
  if (a < 0 || b < 0 || a >= numAreas || b >= numAreas)
    return 0;
  const size_t at = static_cast<size_t>(a) * static_cast<size_t>(numAreas) + b;
  return at < pathCostTable.size() ? pathCostTable[at] : 0;
}

void GlobalMap::openDoor(int32_t door) {
  // Bounded by numDoors, so the start and goal records behind the real doors cannot be changed
  // here, though getDoor does return them.
  if (door >= 0 && door < numDoors)
    doors[door].open = 1;
}

void GlobalMap::closeDoor(int32_t door) {
  if (door >= 0 && door < numDoors)
    doors[door].open = 0;
}

void GlobalMap::closeArea(int32_t area) {
  if (area < 0 || area >= numAreas)
    return;
  GlobalMapArea& closing = areas[area];
  closing.closed = 1;
  // The area's doors are one slice of doorInfos: with firstDoorInfo 12 and numDoors 3, entries 12
  // to 14. A door is shared by two areas, so it closes for the neighbour too.
  for (int32_t k = 0; k < closing.numDoors; ++k) {
    const size_t at = static_cast<size_t>(closing.firstDoorInfo) + k;
    if (at < doorInfos.size())
      closeDoor(doorInfos[at].doorIndex);
  }
  if (pathCostTable.size() < static_cast<size_t>(numAreas) * numAreas)
    return;
  // Clears the area's row and column, so neither direction keeps a cost: with 5 areas, closing
  // area 2 zeroes entries 10 to 14 and 2, 7, 12, 17 and 22.
  for (int32_t other = 0; other < numAreas; ++other) {
    pathCostTable[static_cast<size_t>(area) * numAreas + other] = 0;
    pathCostTable[static_cast<size_t>(other) * numAreas + area] = 0;
  }
}

int32_t GlobalMap::getAreaSector(int32_t area, int32_t& sectorRow, int32_t& sectorCol) {
  if (area < 0 || area >= numAreas)
    return -1;
  sectorRow = areas[area].sectorR;
  sectorCol = areas[area].sectorC;
  return 0;
}

// Door and side are ignored; the cell alone fixes the position.
vector_3d GlobalMap::getDoorWorldPos(int32_t, int32_t, const int32_t cell[2]) {
  vector_3d position;
  mapCellToWorldPos(cell[0], cell[1], position);
  position.z = GameMap != nullptr ? GameMap->getTerrainElevation(position) : 0.0f;
  return position;
}

// The goal comes first here, but the overload called at the end takes the start area first. A
// point off the map or on a tile without an area is passed on as -1.
int32_t GlobalMap::calcPath(const vector_3d& goal, const vector_3d& start, _GlobalPathStep* steps) {
  int32_t row = 0, col = 0;
  worldCoordToMapTile(goal, row, col);
  const int32_t goalArea = areaAt(row, col);
  worldCoordToMapTile(start, row, col);
  const int32_t startArea = areaAt(row, col);
  return calcPath(startArea, goalArea, steps);
}

const GlobalMapDoor* GlobalMap::getDoor(int32_t door) const {
  return door >= 0 && static_cast<size_t>(door) < doors.size() ? &doors[door] : nullptr;
}

const GlobalMapArea* GlobalMap::getArea(int32_t area) const {
  return area >= 0 && static_cast<size_t>(area) < areas.size() ? &areas[area] : nullptr;
}

const GlobalMapDoorLink* GlobalMap::getDoorLink(int32_t door, int32_t side, int32_t k) const {
  const GlobalMapDoor* record = getDoor(door);
  if (record == nullptr || side < 0 || side > 1 || k < 0 || k >= record->numLinks[side])
    return nullptr;
  // The record's own link count was checked above; this second check covers a list that would run
  // past the link block.
  const size_t at = static_cast<size_t>(record->linkStart[side]) + k;
  return at < doorLinks.size() ? &doorLinks[at] : nullptr;
}

int32_t GlobalMap::exitDirection(int32_t door, int32_t area) const {
  const GlobalMapDoor* record = getDoor(door);
  if (record == nullptr)
    return -1;
  if (record->area[0] == area)
    return record->direction[0];
  if (record->area[1] == area)
    return record->direction[1];
  return -1;
}
