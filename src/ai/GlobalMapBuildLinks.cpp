// The long-range map's builder, last steps: the cost of crossing each area from each of its
// doors to each other one, measured with the cell search in a window over the area's sector,
// and the table of door steps between every two areas, from the door search itself.

#include <algorithm>
#include <memory>

#include "ai/GlobalMap.h"
#include "ai/MoveMap.h"
#include "world/MovePath.h"
#include "world/MoverRules.h"
#include "world/ScenarioMap.h"

namespace {

// The builder crosses ground with this cost per open cell, with no unit and no jumps.
constexpr int32_t builderClearCost = 10;

// Sets the search's module state for the builder and puts it back afterwards.
class BuilderSearchState {
public:
  BuilderSearchState()
      : clearBridge(ClearBridgeTiles), escape(FindingEscapePath), jump(JumpOnBlocked),
        moving(MovingObject), ram(RamObject) {
    ClearBridgeTiles = 1;
    FindingEscapePath = 0;
    JumpOnBlocked = 0;
    MovingObject = nullptr;
    RamObject = nullptr;
  }
  ~BuilderSearchState() {
    ClearBridgeTiles = clearBridge;
    FindingEscapePath = escape;
    JumpOnBlocked = jump;
    MovingObject = moving;
    RamObject = ram;
  }
  BuilderSearchState(const BuilderSearchState&) = delete;
  BuilderSearchState& operator=(const BuilderSearchState&) = delete;

private:
  int32_t clearBridge, escape, jump;
  GameObject *moving, *ram;
};

// The middle cell of a door on one of its sides (absolute).
void doorMiddle(const GlobalMapDoor& door, int32_t side, int32_t& row, int32_t& col) {
  row = door.absRow(side) + (door.direction[0] == 1 ? door.length / 2 : 0);
  col = door.absCol(side) + (door.direction[0] == 2 ? door.length / 2 : 0);
}

} // namespace

int32_t GlobalMap::calcLinkCost(int32_t from, int32_t area, int32_t to) {
  const GlobalMapDoor* fromDoor = getDoor(from);
  const GlobalMapDoor* toDoor = getDoor(to);
  if (fromDoor == nullptr || (fromDoor->area[0] != area && fromDoor->area[1] != area))
    return -1;
  if (toDoor == nullptr || (toDoor->area[0] != area && toDoor->area[1] != area))
    return -2;
  int32_t startRow = 0, startCol = 0, goalRow = 0, goalCol = 0;
  doorMiddle(*fromDoor, fromDoor->area[1] == area ? 1 : 0, startRow, startCol);
  doorMiddle(*toDoor, toDoor->area[1] == area ? 1 : 0, goalRow, goalCol);
  // Two doors can share their middle cell (a corner cell on an east and a south door).
  if (startRow == goalRow && startCol == goalCol)
    return 0;
  if (buildMap == nullptr)
    return globalMapNoWayCost;
  const int32_t ULr = areas[area].sectorR * SectorDim, ULc = areas[area].sectorC * SectorDim;
  std::unique_ptr<MoveMap> ownSearch;
  MoveMap* search = linkSearch;
  if (search == nullptr) {
    ownSearch = std::make_unique<MoveMap>();
    search = ownSearch.get();
  }
  const BuilderSearchState state;
  vector_3d start, goal;
  mapCellToWorldPos(startRow, startCol, start);
  mapCellToWorldPos(goalRow, goalCol, goal);
  const int32_t originR = ULr * mapCellDim, originC = ULc * mapCellDim;
  if (search->setUp(buildMap, ULr, ULc, SectorDim, SectorDim, &start, startRow - originR,
                    startCol - originC, goal, goalRow - originR, goalCol - originC,
                    OverlayWeightTable, builderClearCost, 0, 8, 0) != 0)
    return globalMapNoWayCost;
  auto path = std::make_unique<MovePath>();
  if (search->calcPath(path.get(), nullptr, nullptr) <= 0)
    return globalMapNoWayCost;
  return std::min(path->cost, globalMapNoWayCost);
}

int32_t GlobalMap::calcDoorLinks() {
  // One search window for every link, as large as a sector.
  auto search = std::make_unique<MoveMap>();
  search->init(SectorDim, SectorDim);
  linkSearch = search.get();
  doorLinks.clear();
  int32_t mostDoors = 0;
  for (int32_t area = 0; area < numAreas; ++area)
    mostDoors = std::max(mostDoors, areas[area].numDoors);
  for (int32_t index = 0; index < numDoors + 2; ++index) {
    GlobalMapDoor& door = doors[index];
    for (int32_t side = 0; side < 2; ++side) {
      door.linkStart[side] = static_cast<int32_t>(doorLinks.size());
      if (index >= numDoors) {
        // The start and goal records: room for the doors of any area on side 0.
        door.numLinks[side] = side == 0 ? mostDoors : 0;
        door.linkRoom[side] = door.numLinks[side] + 2;
        doorLinks.resize(doorLinks.size() + static_cast<size_t>(door.linkRoom[side]));
        continue;
      }
      const int32_t area = door.area[side];
      const GlobalMapArea& crossed = areas[area];
      door.numLinks[side] = crossed.numDoors - 1;
      door.linkRoom[side] = door.numLinks[side] + 2;
      for (int32_t k = 0; k < crossed.numDoors; ++k) {
        const GlobalMapDoorInfo& info = doorInfos[static_cast<size_t>(crossed.firstDoorInfo) + k];
        if (info.doorIndex == index && info.doorSide == side)
          continue;
        doorLinks.push_back(GlobalMapDoorLink{info.doorIndex, info.doorSide,
                                              calcLinkCost(index, area, info.doorIndex)});
      }
      doorLinks.resize(doorLinks.size() + 2, GlobalMapDoorLink{});
    }
  }
  numDoorLinks = static_cast<int32_t>(doorLinks.size());
  linkSearch = nullptr;
  return 0;
}

int32_t GlobalMap::calcPathCostTable() {
  pathCostTable.assign(static_cast<size_t>(numAreas) * static_cast<size_t>(numAreas), 0);
  _GlobalPathStep steps[maxGlobalPathSteps];
  // The door search stores each step count in the table as it answers.
  for (int32_t from = 0; from < numAreas; ++from)
    for (int32_t to = 0; to < numAreas; ++to)
      if (from != to && areas[from].numDoors > 0 && areas[to].numDoors > 0)
        calcPath(from, to, steps);
  return 0;
}
