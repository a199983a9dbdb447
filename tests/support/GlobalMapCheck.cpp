/*
 * Compares the records of a long-range map with each other and with the cells of the game map,
 * gathering mismatches as lines of text. The public check compares sizes, then hands one shared
 * list to five passes: door lists, links, door cells, area regions and the cost table. Array sizes
 * come first, and a mismatch there ends the check, because the passes index by the header's
 * counts. The cost table pass walks the door graph from each area and compares what it reaches
 * with the zero and nonzero entries.
 */
#include "support/GlobalMapCheck.h"

#include <cstdio>
#include <set>
#include <utility>

#include "ai/GlobalMap.h"
#include "world/ScenarioMap.h"

namespace testsupport {

namespace {

// Formats up to four integers; a format that names fewer ignores the rest, as printf does with
// surplus arguments. Text past 199 characters is cut off, not written beyond the buffer.
std::string line(const char* format, int32_t a, int32_t b = 0, int32_t c = 0, int32_t d = 0) {
  char text[200];
  std::snprintf(text, sizeof text, format, a, b, c, d);
  return text;
}

// Gives -1 both off the map and on a tile without an area, so callers can probe neighbours without
// a bounds test. A filled small map is preferred, where 255 marks no area; otherwise the large map
// is read, where a negative value does.
int32_t areaOf(const GlobalMap& map, int32_t row, int32_t col) {
  if (row < 0 || row >= map.height || col < 0 || col >= map.width)
    return -1;
  const size_t at = static_cast<size_t>(row) * map.width + col;
  if (!map.smallAreaMap.empty())
    return map.smallAreaMap[at] == 255 ? -1 : map.smallAreaMap[at];
  return map.largeAreaMap[at] < 0 ? -1 : map.largeAreaMap[at];
}

// The sign test is needed beside the bounds test because division truncates toward zero: cell row
// -1 gives tile row 0, which is on the map. Cell (7, 5) is tile (2, 1), cell 1 * 3 + 2 = 5 within
// it.
bool passableCell(const ScenarioMap& game, int32_t cellRow, int32_t cellCol) {
  if (!game.inBounds(cellRow / 3, cellCol / 3) || cellRow < 0 || cellCol < 0)
    return false;
  return game.getTile(cellRow / 3, cellCol / 3).getPassable((cellRow % 3) * 3 + cellCol % 3) != 0;
}

// Lists must lie back to back in area order, so the running total is also where the next list has
// to start: with 3 and 2 doors in areas 0 and 1, area 2 starts at 5. Valid door sides go into a
// set, which then shows the sides no area listed.
void checkDoorLists(const GlobalMap& map, std::vector<std::string>& problems) {
  int32_t listed = 0;
  std::set<std::pair<int32_t, int32_t>> seen;
  for (int32_t area = 0; area < map.numAreas; ++area) {
    const GlobalMapArea& record = map.areas[area];
    if (record.firstDoorInfo != listed)
      problems.push_back(
          line("area %d: door list starts at %d, not %d", area, record.firstDoorInfo, listed));
    for (int32_t k = 0; k < record.numDoors; ++k) {
      const GlobalMapDoorInfo& info = map.doorInfos[static_cast<size_t>(listed + k)];
      const GlobalMapDoor* door = map.getDoor(info.doorIndex);
      // The index is compared with numDoors as well because the door array holds two records
      // beyond that count.
      if (door == nullptr || info.doorIndex >= map.numDoors || info.doorSide < 0 ||
          info.doorSide > 1 || door->area[info.doorSide] != area)
        problems.push_back(
            line("area %d lists door %d side %d wrongly", area, info.doorIndex, info.doorSide));
      else
        seen.insert({info.doorIndex, info.doorSide});
    }
    listed += record.numDoors;
  }
  if (listed != map.numDoorInfos)
    problems.push_back(line("%d door infos listed, header says %d", listed, map.numDoorInfos));
  for (int32_t door = 0; door < map.numDoors; ++door)
    for (int32_t side = 0; side < 2; ++side)
      if (seen.count({door, side}) == 0)
        problems.push_back(line("door %d side %d is missing from its area's list", door, side));
}

// For each door side, builds the set of door sides its area lists, less this one, and the set its
// links lead to; the two must be equal. The link count is checked separately, since a repeated
// link would vanish in the set.
void checkLinks(const GlobalMap& map, std::vector<std::string>& problems) {
  for (int32_t index = 0; index < map.numDoors; ++index) {
    const GlobalMapDoor& door = map.doors[index];
    for (int32_t side = 0; side < 2; ++side) {
      const int32_t area = door.area[side];
      const GlobalMapArea& crossed = map.areas[area];
      if (door.numLinks[side] != crossed.numDoors - 1)
        problems.push_back(line("door %d side %d: %d links for %d other doors", index, side,
                                door.numLinks[side], crossed.numDoors - 1));
      std::set<std::pair<int32_t, int32_t>> want, got;
      for (int32_t k = 0; k < crossed.numDoors; ++k) {
        const GlobalMapDoorInfo& info =
            map.doorInfos[static_cast<size_t>(crossed.firstDoorInfo) + k];
        if (info.doorIndex != index || info.doorSide != side)
          want.insert({info.doorIndex, info.doorSide});
      }
      for (int32_t k = 0; k < door.numLinks[side]; ++k) {
        const GlobalMapDoorLink* link = map.getDoorLink(index, side, k);
        if (link == nullptr) {
          problems.push_back(line("door %d side %d: link %d missing", index, side, k));
          continue;
        }
        const GlobalMapDoor* to = map.getDoor(link->doorIndex);
        if (to == nullptr || link->doorIndex >= map.numDoors || link->doorSide < 0 ||
            link->doorSide > 1 || to->area[link->doorSide] != area)
          problems.push_back(line("door %d side %d: link to door %d leaves area %d", index, side,
                                  link->doorIndex, area));
        if (link->cost < 0 || link->cost > globalMapNoWayCost)
          problems.push_back(line("door %d side %d: link cost %d", index, side, link->cost));
        got.insert({link->doorIndex, link->doorSide});
      }
      if (got != want)
        problems.push_back(
            line("door %d side %d: links are not the other doors of area %d", index, side, area));
    }
  }
}

void checkDoorCells(const GlobalMap& map, const ScenarioMap& game,
                    std::vector<std::string>& problems) {
  for (int32_t index = 0; index < map.numDoors; ++index) {
    const GlobalMapDoor& door = map.doors[index];
    // The second direction is the first turned by half: 1 pairs with 3, and 2 with 0. A door
    // failing here is skipped, since the cell walk below takes its axis and length from these
    // fields.
    if ((door.direction[0] != 1 && door.direction[0] != 2) ||
        door.direction[1] != (door.direction[0] + 2) % 4 || door.length < 1) {
      problems.push_back(line("door %d: direction %d/%d, length %d", index, door.direction[0],
                              door.direction[1], door.length));
      continue;
    }
    // Direction 1 runs the door's cells down the rows, 2 along the columns; length counts the
    // cells on each side.
    const bool down = door.direction[0] == 1;
    for (int32_t j = 0; j < door.length; ++j)
      for (int32_t side = 0; side < 2; ++side) {
        const int32_t row = door.absRow(side) + (down ? j : 0);
        const int32_t col = door.absCol(side) + (down ? 0 : j);
        if (!passableCell(game, row, col))
          problems.push_back(line("door %d: cell %d side %d (%d) is closed", index, j, side, row));
        else if (areaOf(map, row / 3, col / 3) != door.area[side])
          problems.push_back(line("door %d: cell %d side %d lies outside area %d", index, j, side,
                                  door.area[side]));
      }
  }
}

void checkAreaRegions(const GlobalMap& map, std::vector<std::string>& problems) {
  std::vector<std::vector<std::pair<int32_t, int32_t>>> tiles(static_cast<size_t>(map.numAreas));
  for (int32_t row = 0; row < map.height; ++row)
    for (int32_t col = 0; col < map.width; ++col) {
      const int32_t area = areaOf(map, row, col);
      if (area >= map.numAreas)
        problems.push_back(line("tile (%d, %d): area %d out of range", row, col, area));
      else if (area >= 0)
        tiles[static_cast<size_t>(area)].push_back({row, col});
    }
  for (int32_t area = 0; area < map.numAreas; ++area) {
    const auto& own = tiles[static_cast<size_t>(area)];
    if (own.empty()) {
      problems.push_back(line("area %d has no tile", area));
      continue;
    }
    const GlobalMapArea& record = map.areas[area];
    for (const auto& [row, col] : own)
      if (row / map.SectorDim != record.sectorR || col / map.SectorDim != record.sectorC)
        problems.push_back(line("area %d: tile (%d, %d) outside its sector", area, row, col));
    // Flood fill from the area's first tile in the four directions. Insertion into the set tells
    // whether a tile is new, so each is queued once, and reaching fewer tiles than the area owns
    // means it is split.
    std::set<std::pair<int32_t, int32_t>> reached{own.front()};
    std::vector<std::pair<int32_t, int32_t>> pending{own.front()};
    while (!pending.empty()) {
      const auto [row, col] = pending.back();
      pending.pop_back();
      const int32_t next[4][2] = {{row - 1, col}, {row, col + 1}, {row + 1, col}, {row, col - 1}};
      for (const auto& n : next)
        if (areaOf(map, n[0], n[1]) == area && reached.insert({n[0], n[1]}).second)
          pending.push_back({n[0], n[1]});
    }
    if (reached.size() != own.size())
      problems.push_back(line("area %d is not one connected region", area));
  }
}

// The areas reachable from `start` over the door graph as the door search walks it.
std::vector<uint8_t> reachableAreas(const GlobalMap& map, int32_t start) {
  std::vector<uint8_t> areas(static_cast<size_t>(map.numAreas), 0);
  // Marks are per door side, at door * 2 + side, because entering a door by side 0 leads into the
  // area on side 1 and the reverse. Door 4 entered by side 1 is mark 9 and is left through side 0.
  std::vector<uint8_t> entered(static_cast<size_t>(map.numDoors) * 2, 0);
  std::vector<std::pair<int32_t, int32_t>> pending; // door, side it is left through
  const GlobalMapArea& first = map.areas[start];
  for (int32_t k = 0; k < first.numDoors; ++k) {
    const GlobalMapDoorInfo& info = map.doorInfos[static_cast<size_t>(first.firstDoorInfo) + k];
    if (map.doors[info.doorIndex].open != 0 && !entered[info.doorIndex * 2 + info.doorSide]) {
      entered[info.doorIndex * 2 + info.doorSide] = 1;
      pending.push_back({info.doorIndex, 1 - info.doorSide});
    }
  }
  while (!pending.empty()) {
    const auto [door, side] = pending.back();
    pending.pop_back();
    areas[static_cast<size_t>(map.doors[door].area[side])] = 1;
    for (int32_t k = 0; k < map.doors[door].numLinks[side]; ++k) {
      const GlobalMapDoorLink* link = map.getDoorLink(door, side, k);
      // A no-way link is skipped before the mark is set, so a usable link can still enter the same
      // door side later.
      if (link == nullptr || link->cost >= globalMapNoWayCost || link->doorIndex >= map.numDoors ||
          map.doors[link->doorIndex].open == 0)
        continue;
      uint8_t& mark = entered[static_cast<size_t>(link->doorIndex) * 2 + link->doorSide];
      if (mark == 0) {
        mark = 1;
        pending.push_back({link->doorIndex, 1 - link->doorSide});
      }
    }
  }
  return areas;
}

void checkCostTable(const GlobalMap& map, std::vector<std::string>& problems) {
  const size_t count = static_cast<size_t>(map.numAreas);
  if (map.pathCostTable.size() != count * count) {
    problems.push_back(line("path cost table holds %d entries", int32_t(map.pathCostTable.size())));
    return;
  }
  for (int32_t from = 0; from < map.numAreas; ++from) {
    const std::vector<uint8_t> reached = reachableAreas(map, from);
    for (int32_t to = 0; to < map.numAreas; ++to) {
      const int32_t entry = map.pathCostTable[from * count + to];
      // The walk can come back to its start, so the diagonal is excluded by hand and must hold 0.
      const bool route = from != to && reached[static_cast<size_t>(to)] != 0;
      if ((entry != 0) != route)
        problems.push_back(line("path cost [%d][%d] = %d, route %d", from, to, entry, route));
    }
  }
}

} // namespace

std::vector<std::string> checkGlobalMap(const GlobalMap& map, const ScenarioMap& game) {
  std::vector<std::string> problems;
  if (map.height != game.height || map.width != game.width)
    problems.push_back(
        line("area map %d x %d, game map %d x %d", map.height, map.width, game.height, game.width));
  if (map.areas.size() != static_cast<size_t>(map.numAreas) ||
      map.doors.size() != static_cast<size_t>(map.numDoors) + 2 ||
      map.doorInfos.size() != static_cast<size_t>(map.numDoorInfos)) {
    problems.push_back(line("record counts %d areas, %d doors do not match the header",
                            int32_t(map.areas.size()), int32_t(map.doors.size())));
    return problems;
  }
  checkDoorLists(map, problems);
  checkLinks(map, problems);
  checkDoorCells(map, game, problems);
  checkAreaRegions(map, problems);
  checkCostTable(map, problems);
  return problems;
}

} // namespace testsupport
