// Door goals read the running long-range map's doors.

#include "ai/GlobalMap.h"
#include "ai/MoveMap.h"
#include "world/ScenarioMap.h"

int32_t globalMapDoor(int32_t index, MoveMapDoor& out) {
  GlobalMap* global = activeGlobalMap();
  // Only real doors: the start and goal records behind them are the door search's own.
  if (global == nullptr || index < 0 || index >= global->numDoors)
    return -1;
  const GlobalMapDoor* door = global->getDoor(index);
  if (door == nullptr)
    return -1;
  out.cellRow = door->row * mapCellDim + door->cellRow;
  out.cellCol = door->col * mapCellDim + door->cellCol;
  out.length = door->length;
  out.area[0] = door->area[0];
  out.area[1] = door->area[1];
  out.orientation = door->direction[0];
  return 0;
}
