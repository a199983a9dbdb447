/*
 * Builds small door graphs for path tests and works out reference route costs over them.
 * neighbourPairs lists the open sectors that touch, buildSectorGraph turns each open sector into
 * an area and each pair into doors with links between them, and seededLinkCosts supplies
 * repeatable link costs. referenceDoorRouteCost then runs a plain cheapest-first search over the
 * finished map, giving a figure to compare with another search's answer.
 */
#include "support/DoorGraph.h"

#include <algorithm>
#include <queue>

#include "ai/GlobalMap.h"

namespace {
constexpr int32_t sectorDim = 10;

// Spreads the bits of the input so that nearby values give unrelated results. Each step can be
// undone, so two different inputs cannot give the same output.
uint32_t mix(uint32_t value) {
  value ^= value >> 16;
  value *= 0x7FEB352Du;
  value ^= value >> 15;
  value *= 0x846CA68Bu;
  value ^= value >> 16;
  return value;
}
} // namespace

std::vector<SectorPair> neighbourPairs(int32_t rows, int32_t cols,
                                       const std::vector<bool>& blocked) {
  std::vector<SectorPair> pairs;
  // Sectors past the end of the vector count as open, so an empty vector blocks nothing.
  auto open = [&](int32_t sector) {
    return static_cast<size_t>(sector) >= blocked.size() || !blocked[sector];
  };
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < cols; ++c) {
      const int32_t here = r * cols + c;
      if (!open(here))
        continue;
      // Looking only east and south lists each pair once, lower sector first. An open 2 x 2 grid
      // gives 0-1, 0-2, 1-3 and 2-3.
      if (c + 1 < cols && open(here + 1))
        pairs.push_back({here, here + 1});
      if (r + 1 < rows && open(here + cols))
        pairs.push_back({here, here + cols});
    }
  return pairs;
}

LinkCostFunction seededLinkCosts(uint32_t seed, int32_t low, int32_t high, int32_t noWayPercent) {
  // The settings are captured by value, so the function can outlive this call. The cost depends
  // only on the seed and the three arguments, not on the order of calls.
  return [=](int32_t door, int32_t area, int32_t other) {
    const uint32_t roll =
        mix(seed * 7919u + static_cast<uint32_t>(door) * 104729u +
            static_cast<uint32_t>(area) * 1299709u + static_cast<uint32_t>(other) * 15485863u);
    if (static_cast<int32_t>(roll % 100) < noWayPercent)
      return globalMapNoWayCost;
    // Both ends are included and high must not be below low: 5 and 9 give 5 plus a remainder of
    // 0..4.
    return low + static_cast<int32_t>((roll >> 8) % static_cast<uint32_t>(high - low + 1));
  };
}

void buildSectorGraph(GlobalMap& map, int32_t rows, int32_t cols, const std::vector<bool>& blocked,
                      const std::vector<SectorPair>& pairs, const LinkCostFunction& cost,
                      int32_t doorsPerPair) {
  map.destroy();
  map.SectorDim = sectorDim;
  map.sectorRows = rows;
  map.sectorCols = cols;
  map.height = rows * sectorDim;
  map.width = cols * sectorDim;
  // Areas are numbered over the open sectors only, and blocked ones keep -1. With sector 1 of four
  // blocked, the areas are 0, -1, 1, 2.
  std::vector<int32_t> areaOf(static_cast<size_t>(rows * cols), -1);
  for (int32_t sector = 0; sector < rows * cols; ++sector) {
    if (static_cast<size_t>(sector) < blocked.size() && blocked[sector])
      continue;
    areaOf[sector] = static_cast<int32_t>(map.areas.size());
    GlobalMapArea area;
    area.sectorR = sector / cols;
    area.sectorC = sector % cols;
    map.areas.push_back(area);
  }
  map.numAreas = static_cast<int32_t>(map.areas.size());
  std::vector<int16_t> tiles(static_cast<size_t>(map.height) * map.width, -1);
  for (int32_t row = 0; row < map.height; ++row)
    for (int32_t col = 0; col < map.width; ++col)
      tiles[static_cast<size_t>(row) * map.width + col] =
          static_cast<int16_t>(areaOf[(row / sectorDim) * cols + col / sectorDim]);
  // At most 255 areas have numbers up to 254, which leaves 255 free to mean no area in the byte
  // map.
  if (map.numAreas < 256) {
    for (const int16_t area : tiles)
      map.smallAreaMap.push_back(area < 0 ? 255 : static_cast<uint8_t>(area));
  } else {
    map.largeAreaMap = tiles;
  }

  for (const SectorPair& pair : pairs) {
    const bool east = pair[1] == pair[0] + 1;
    const int32_t r = pair[0] / cols, c = pair[0] % cols;
    for (int32_t k = 0; k < doorsPerPair; ++k) {
      GlobalMapDoor door;
      // The first three doors of a pair start at tiles 1, 5 and 9 of the edge.
      const int32_t along = (k * 4 + 1) % sectorDim; // tiles apart along the edge
      door.row = east ? r * sectorDim + along : r * sectorDim + sectorDim - 1;
      door.col = east ? c * sectorDim + sectorDim - 1 : c * sectorDim + along;
      door.cellRow = east ? 0 : 2;
      door.cellCol = east ? 2 : 0;
      door.length = 3;
      // Both sectors of a pair must be open: a blocked one would store -1 here, and the link step
      // below uses this value as an index.
      door.area[0] = areaOf[pair[0]];
      door.area[1] = areaOf[pair[1]];
      door.direction[0] = east ? 1 : 2;
      door.direction[1] = east ? 3 : 0;
      map.doors.push_back(door);
    }
  }
  map.numDoors = static_cast<int32_t>(map.doors.size());

  // Door lists, area after area.
  for (int32_t area = 0; area < map.numAreas; ++area) {
    // Each area's doors lie together in doorInfos, so a start and a count are enough to find them.
    map.areas[area].firstDoorInfo = static_cast<int32_t>(map.doorInfos.size());
    for (int32_t door = 0; door < map.numDoors; ++door)
      for (int32_t side = 0; side < 2; ++side)
        if (map.doors[door].area[side] == area)
          map.doorInfos.push_back(GlobalMapDoorInfo{door, side});
    map.areas[area].numDoors =
        static_cast<int32_t>(map.doorInfos.size()) - map.areas[area].firstDoorInfo;
  }
  map.numDoorInfos = static_cast<int32_t>(map.doorInfos.size());
  int32_t mostDoors = 0;
  for (const GlobalMapArea& area : map.areas)
    mostDoors = std::max(mostDoors, area.numDoors);

  // Links: from each side of a door to every other door of the area on that side.
  for (GlobalMapDoor& door : map.doors) {
    // The index comes from the address, so doors must not grow inside this loop; the extra records
    // are added after it.
    const int32_t index = static_cast<int32_t>(&door - map.doors.data());
    for (int32_t side = 0; side < 2; ++side) {
      const GlobalMapArea& area = map.areas[door.area[side]];
      door.linkStart[side] = static_cast<int32_t>(map.doorLinks.size());
      for (int32_t k = 0; k < area.numDoors; ++k) {
        const GlobalMapDoorInfo& info = map.doorInfos[area.firstDoorInfo + k];
        // A door gets no link to itself. An area with four doors gives each of them three links on
        // that side.
        if (info.doorIndex != index)
          map.doorLinks.push_back(
              {info.doorIndex, info.doorSide, cost(index, door.area[side], info.doorIndex)});
      }
      door.numLinks[side] = static_cast<int32_t>(map.doorLinks.size()) - door.linkStart[side];
      // Two spare places follow the links of each side, so three links get room for five. The next
      // linkStart lies beyond the spares.
      door.linkRoom[side] = door.numLinks[side] + 2;
      map.doorLinks.resize(map.doorLinks.size() + 2);
    }
  }
  // Two more records go behind the real doors and are not counted in numDoors. Side 0 has room for
  // as many links as the busiest area has doors, plus two.
  for (int32_t record = 0; record < 2; ++record) {
    GlobalMapDoor search;
    search.numLinks[0] = mostDoors;
    for (int32_t side = 0; side < 2; ++side) {
      search.linkStart[side] = static_cast<int32_t>(map.doorLinks.size());
      search.linkRoom[side] = search.numLinks[side] + 2;
      map.doorLinks.resize(map.doorLinks.size() + static_cast<size_t>(search.linkRoom[side]));
    }
    map.doors.push_back(search);
  }
  // This total includes the spare places and the room of the two extra records.
  map.numDoorLinks = static_cast<int32_t>(map.doorLinks.size());
  map.pathCostTable.assign(static_cast<size_t>(map.numAreas) * map.numAreas, 0);
}

int32_t referenceDoorRouteCost(const GlobalMap& map, int32_t startArea, int32_t goalArea) {
  if (startArea < 0 || goalArea < 0)
    return -1;
  const int32_t doors = map.numDoors;
  std::vector<int32_t> best(static_cast<size_t>(doors), INT32_MAX);
  // The side from which the cheapest known route enters each door; the search leaves by the other
  // one.
  std::vector<int32_t> entered(static_cast<size_t>(doors), -1);
  std::vector<bool> done(static_cast<size_t>(doors), false);
  using Item = std::pair<int32_t, int32_t>; // cost, door
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  const GlobalMapArea& start = map.areas[startArea];
  for (int32_t k = 0; k < start.numDoors; ++k) {
    const GlobalMapDoorInfo& info = map.doorInfos[start.firstDoorInfo + k];
    // Closed doors cannot start a route, and a door already queued at cost 1 is not queued again.
    if (map.doors[info.doorIndex].open == 0 || best[info.doorIndex] <= 1)
      continue;
    best[info.doorIndex] = 1;
    entered[info.doorIndex] = info.doorSide;
    open.push({1, info.doorIndex});
  }
  while (!open.empty()) {
    const auto [g, door] = open.top();
    open.pop();
    // Skips doors already settled and entries that a cheaper one has replaced.
    if (done[door] || g != best[door])
      continue;
    done[door] = true;
    const GlobalMapDoor& record = map.doors[door];
    const int32_t side = 1 - entered[door];
    const int32_t area = record.area[side];
    // The first door costs 1 and reaching the goal area adds 1, so one door between two areas
    // gives 2, and two doors joined by a link of 7 give 9.
    if (area == goalArea)
      return g + 1;
    for (int32_t k = 0; k < record.numLinks[side]; ++k) {
      const GlobalMapDoorLink& link = map.doorLinks[record.linkStart[side] + k];
      // The index test keeps the extra records out of the search. Closed doors and links at or
      // above the no-way cost are passed over too.
      if (link.doorIndex >= doors || map.doors[link.doorIndex].open == 0 ||
          link.cost >= globalMapNoWayCost || done[link.doorIndex])
        continue;
      if (g + link.cost < best[link.doorIndex]) {
        best[link.doorIndex] = g + link.cost;
        // The next door is entered from the side that faces the current area.
        entered[link.doorIndex] = map.doors[link.doorIndex].area[1] == area ? 1 : 0;
        open.push({best[link.doorIndex], link.doorIndex});
      }
    }
  }
  return -1;
}
