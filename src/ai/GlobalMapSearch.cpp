// The door search: A* over the doors of the long-range map. A door is entered from one of its
// two areas and left into the other; the links of that side give the cost of crossing the area
// to each of its other doors. The search's start and goal are two extra door records linked,
// for one search, to every door of the start and goal areas.

#include <algorithm>
#include <cstdlib>

#include "ai/GlobalMap.h"
#include "ai/PathLog.h"
#include "ai/PathOpenList.h"

namespace {
// A door that costs this much to reach, or more, is no way at all.
constexpr int32_t noWay = globalMapNoWayCost;
} // namespace

// Gives the side of the door that lies in the area, the side by which a search crossing that area
// enters it. The start and goal records have the same area on both sides, so for them the answer
// is 1 and they are left through side 0, where linkRecord puts their links.
int32_t GlobalMap::enteredSide(int32_t door, int32_t area) const {
  return doors[door].area[1] == area ? 1 : 0;
}

// The heuristic is the row distance plus the column distance, in sectors, from the point midway
// between the door's two areas to the goal area. With areas at sectors (2, 3) and (5, 4) the
// midpoint rounds down to (3, 3), and a goal at (6, 1) gives 3 + 2 = 5. setGoalDoor must have
// stored the goal's sector first.
int32_t GlobalMap::calcHPrime(int32_t door) {
  if (door < 0 || door >= numDoors + 2 || static_cast<size_t>(door) >= doors.size()) {
    pathLog("GlobalMap.calcHPrime: bad door %d of %d", door, numDoors + 2);
    return 0;
  }
  GlobalMapDoor& record = doors[door];
  const GlobalMapArea* first = getArea(record.area[0]);
  const GlobalMapArea* second = getArea(record.area[1]);
  if (first == nullptr || second == nullptr)
    return 0;
  const int32_t row = (first->sectorR + second->sectorR) / 2;
  const int32_t col = (first->sectorC + second->sectorC) / 2;
  record.hPrime = std::abs(row - goalSectorR) + std::abs(col - goalSectorC);
  return record.hPrime;
}

// Appends a link of cost 1 from a door's side to the start or goal record. It goes after the
// door's own links, because removeExtraLink takes links off the end. The array is never grown:
// without room the link is logged and dropped, and the search goes on without it.
void GlobalMap::addExtraLink(int32_t door, int32_t side, int32_t record) {
  GlobalMapDoor& target = doors[door];
  // A side with no stated room is taken to have two spare places, one for each of the search's two
  // records; the end of the array is still checked below.
  const int32_t room =
      target.linkRoom[side] > 0 ? target.linkRoom[side] : target.numLinks[side] + 2;
  const size_t at = static_cast<size_t>(target.linkStart[side]) + target.numLinks[side];
  if (target.numLinks[side] >= room || at >= doorLinks.size()) {
    pathLog("GlobalMap: no room to link door %d side %d to the search", door, side);
    return;
  }
  doorLinks[at] = GlobalMapDoorLink{record, 0, 1};
  ++target.numLinks[side];
}

// Takes back one link made by addExtraLink by shortening the side's count; the old entry stays in
// the array until it is overwritten. If addExtraLink had no room, the last link is one of the
// door's own, with an index below numDoors, and is kept.
void GlobalMap::removeExtraLink(int32_t door, int32_t side) {
  GlobalMapDoor& target = doors[door];
  if (target.numLinks[side] <= 0)
    return;
  const size_t at = static_cast<size_t>(target.linkStart[side]) + target.numLinks[side] - 1;
  // Only a link this search added goes; the door's own list stays whole.
  if (at < doorLinks.size() && doorLinks[at].doorIndex >= numDoors)
    --target.numLinks[side];
}

namespace {
// Puts a start or goal record on an area, linked to each of its doors.
void linkRecord(GlobalMapDoor& record, int32_t area, const GlobalMapArea& from,
                const std::vector<GlobalMapDoorInfo>& infos,
                std::vector<GlobalMapDoorLink>& links) {
  // The same area on both sides makes enteredSide answer 1 for this record, so only the links of
  // side 0 matter.
  record.area[0] = record.area[1] = area;
  record.row = record.col = record.cellRow = record.cellCol = record.length = 0;
  record.open = 1;
  record.word1 = record.word2 = 1;
  record.direction[0] = record.direction[1] = 255;
  // The room must be worked out before the link count is cleared below. It is then kept in
  // linkRoom, so later searches get the same room whatever count the last one left.
  const int32_t room = record.linkRoom[0] > 0 ? record.linkRoom[0] : record.numLinks[0] + 2;
  if (record.linkRoom[0] == 0)
    record.linkRoom[0] = room;
  record.numLinks[0] = 0;
  record.numLinks[1] = 0;
  // Doors beyond the record's room, or past the end of either array, are left unlinked, so the
  // search cannot start or end through them.
  for (int32_t k = 0; k < from.numDoors && k < room; ++k) {
    const size_t info = static_cast<size_t>(from.firstDoorInfo) + k;
    const size_t at = static_cast<size_t>(record.linkStart[0]) + k;
    if (info >= infos.size() || at >= links.size())
      break;
    links[at] = GlobalMapDoorLink{infos[info].doorIndex, infos[info].doorSide, 1};
    ++record.numLinks[0];
  }
}
} // namespace

// Puts the start record, at index numDoors, on the area and links the area's doors back to it. The
// loop walks the links linkRecord has just made, so resetStartDoor can later find the same doors
// from the same list.
void GlobalMap::setStartDoor(int32_t area) {
  if (area < 0 || area >= numAreas)
    return;
  GlobalMapDoor& start = doors[numDoors];
  linkRecord(start, area, areas[area], doorInfos, doorLinks);
  start.fromSide = 1; // so that it leaves through side 0, into its area
  for (int32_t k = 0; k < start.numLinks[0]; ++k) {
    const GlobalMapDoorLink& link = doorLinks[start.linkStart[0] + k];
    addExtraLink(link.doorIndex, link.doorSide, numDoors);
  }
}

void GlobalMap::setGoalDoor(int32_t area) {
  if (area < 0 || area >= numAreas)
    return;
  // leaveDoor needs this sector for each heuristic it works out, so the goal must be set before
  // the first door is left.
  goalSectorR = areas[area].sectorR;
  goalSectorC = areas[area].sectorC;
  GlobalMapDoor& goal = doors[numDoors + 1];
  linkRecord(goal, area, areas[area], doorInfos, doorLinks);
  for (int32_t k = 0; k < goal.numLinks[0]; ++k) {
    const GlobalMapDoorLink& link = doorLinks[goal.linkStart[0] + k];
    addExtraLink(link.doorIndex, link.doorSide, numDoors + 1);
  }
}

// Undoes setStartDoor by walking the start record's own links, so it must run before another
// search rewrites them. A link left behind would lead a later search to a record that by then lies
// on another area.
void GlobalMap::resetStartDoor(int32_t area) {
  if (area < 0 || area >= numAreas)
    return;
  const GlobalMapDoor& start = doors[numDoors];
  for (int32_t k = 0; k < start.numLinks[0]; ++k) {
    const GlobalMapDoorLink& link = doorLinks[start.linkStart[0] + k];
    removeExtraLink(link.doorIndex, link.doorSide);
  }
}

void GlobalMap::resetGoalDoor(int32_t area) {
  if (area < 0 || area >= numAreas)
    return;
  const GlobalMapDoor& goal = doors[numDoors + 1];
  for (int32_t k = 0; k < goal.numLinks[0]; ++k) {
    const GlobalMapDoorLink& link = doorLinks[goal.linkStart[0] + k];
    removeExtraLink(link.doorIndex, link.doorSide);
  }
}

// Also covers the start and goal records, so it must run before setStartDoor, whose fromSide it
// would wipe. An hPrime of -1 means not yet worked out, and flags of 0 mean neither open nor
// closed.
void GlobalMap::resetSearch() {
  for (GlobalMapDoor& door : doors) {
    door.cost = 1;
    door.parent = -1;
    door.fromSide = -1;
    door.flags = 0;
    door.g = 0;
    door.hPrime = -1;
    door.fPrime = 0;
  }
}

// Lowers a door's g and carries the gain onward. An open door only needs its place in the list
// changed; a closed one has already passed its old g on, so the doors it leads to are lowered in
// turn. If a closed door falls from 12 to 6 + 3 = 9, a child over a link of cost 4 falls from 16
// to 13. Only a strictly lower g goes further, which ends the recursion.
void GlobalMap::propogateCost(int32_t door, int32_t cost, int32_t side, int32_t parentG) {
  if (door < 0 || door >= numDoors + 2 || side < 0 || side > 1 || parentG < 0) {
    pathLog("GlobalMap.propogateCost: bad door %d, side %d, g %d", door, side, parentG);
    return;
  }
  GlobalMapDoor& record = doors[door];
  if (cost + parentG >= record.g)
    return;
  record.g = cost + parentG;
  record.fPrime = record.g + record.hPrime;
  if ((record.flags & doorSearchOpen) != 0) {
    changeKey(door);
    return;
  }
  if ((record.flags & doorSearchClosed) == 0)
    return;
  const int32_t leave = 1 - side;
  const int32_t area = record.area[leave];
  for (int32_t k = 0; k < record.numLinks[leave]; ++k) {
    const GlobalMapDoorLink link = doorLinks[record.linkStart[leave] + k];
    if (link.doorIndex < 0 || link.doorIndex >= numDoors + 2)
      continue;
    GlobalMapDoor& next = doors[link.doorIndex];
    // Doors the search has not met still have an hPrime of -1. They have no g to improve, and
    // leaveDoor sets them up when it reaches them.
    if (next.open == 0 || link.cost >= noWay || next.hPrime < 0)
      continue;
    const int32_t entered = enteredSide(link.doorIndex, area);
    if (next.parent == door) {
      propogateCost(link.doorIndex, link.cost, entered, record.g);
    } else if (link.cost + record.g < next.g) {
      next.cost = link.cost;
      next.parent = door;
      next.fromSide = entered;
      propogateCost(link.doorIndex, link.cost, entered, record.g);
    }
  }
}

// Moves an open door to the place its new fPrime gives it, so the caller must store fPrime first.
// An index of 0 means the door is not in the list; leaveDoor then gives up the search.
bool GlobalMap::changeKey(int32_t door) {
  const int32_t index = searchList != nullptr ? searchList->find(door) : 0;
  if (index == 0) {
    const GlobalMapDoor& record = doors[door];
    pathLog("GlobalMap: cannot find door [%d, %d, %d, %d] for change", door, record.g,
            record.fPrime, record.flags);
    return false;
  }
  searchList->change(index, doors[door].fPrime);
  return true;
}

// Expands one door: it is left by the side opposite the one it was entered from, and the links of
// that side are tried. False means the open list failed, which makes calcPath stop without a
// route.
bool GlobalMap::leaveDoor(int32_t door) {
  const GlobalMapDoor& current = doors[door];
  const int32_t side = 1 - current.fromSide;
  const int32_t area = current.area[side];
  for (int32_t k = 0; k < current.numLinks[side]; ++k) {
    const GlobalMapDoorLink link = doorLinks[current.linkStart[side] + k];
    const int32_t next = link.doorIndex;
    if (next < 0 || next >= numDoors + 2) {
      pathLog("GlobalMap.calcPath: bad door index %d", next);
      continue;
    }
    GlobalMapDoor& target = doors[next];
    // A no-way link (the builder's 9999) is skipped with the closed ones: the cell search
    // would find nothing there either.
    if (target.open == 0 || link.cost >= noWay)
      continue;
    // Worked out once per search and door, since the goal does not move while the search runs.
    if (target.hPrime < 0)
      calcHPrime(next);
    const int32_t newG = doors[door].g + link.cost;
    const int32_t entered = enteredSide(next, area);
    if ((target.flags & (doorSearchOpen | doorSearchClosed)) == 0) {
      target.fromSide = entered;
      target.parent = door;
      target.g = newG;
      target.cost = link.cost;
      target.fPrime = newG + target.hPrime;
      if (searchList->insert(_PQNode{target.fPrime, next, 0, 0}) != 0) {
        pathLog("GlobalMap.calcPath: open list overflow");
        return false;
      }
      // Marked open only once the list has taken it, so the flag and the list agree.
      target.flags = doorSearchOpen;
    } else if ((target.flags & doorSearchOpen) != 0) {
      if (newG < target.g) {
        target.fromSide = entered;
        target.g = newG;
        target.cost = link.cost;
        target.parent = door;
        target.fPrime = newG + target.hPrime;
        if (!changeKey(next))
          return false;
      }
    } else if (newG < target.g) {
      // The new g is not stored here: propogateCost compares against the old one and would see no
      // gain, leaving the doors beyond with their old costs.
      target.cost = link.cost;
      target.parent = door;
      target.fromSide = entered;
      propogateCost(next, link.cost, entered, doors[door].g);
    }
  }
  return true;
}

// Returns the number of steps written, 0 when there is no route or the search fails, and -1 when
// either area is -1. The steps array is filled only once the whole route is known to fit, with at
// most maxGlobalPathSteps - 1 steps.
int32_t GlobalMap::calcPath(int32_t startArea, int32_t goalArea, _GlobalPathStep* steps) {
  if (startArea == -1 || goalArea == -1)
    return -1;
  if (startArea < 0 || startArea >= numAreas || goalArea < 0 || goalArea >= numAreas ||
      doors.size() != static_cast<size_t>(numDoors) + 2) {
    pathLog("GlobalMap.calcPath: bad area (%d, %d of %d)", startArea, goalArea, numAreas);
    return 0;
  }
  if (startArea == goalArea) {
    // The start's links lead out of the area and the goal's face in, so the search would have to
    // leave and come back. The one step is the goal itself: the last leg walks there.
    steps[0].area = goalArea;
    steps[0].door = numDoors + 1;
    steps[0].costToGoal = 0;
    return 1;
  }
  searchList = pathOpenList(numDoors + 2);
  if (searchList == nullptr)
    return 0;
  resetSearch();
  setStartDoor(startArea);
  setGoalDoor(goalArea);
  const int32_t start = numDoors, goal = numDoors + 1;
  bool found = false;
  if (searchList->insert(_PQNode{0, start, 0, 0}) == 0) {
    doors[start].flags = doorSearchOpen;
    while (!searchList->isEmpty()) {
      _PQNode best;
      searchList->remove(best);
      const int32_t door = best.id;
      doors[door].flags = doorSearchClosed;
      // The search ends when the goal leaves the list, not when it is first reached, because a
      // cheaper way may still turn up while it is open.
      if (door == goal) {
        found = true;
        break;
      }
      if (!leaveDoor(door))
        break;
    }
  }
  searchList->clear();
  searchList = nullptr;
  // The extra links come off whether or not a route was found. The parents and costs stay in the
  // records, so the route can still be read below.
  resetStartDoor(startArea);
  resetGoalDoor(goalArea);
  if (!found)
    return 0;

  // The route, goal first; the start record is not a step.
  int32_t count = 0;
  for (int32_t door = goal; door != start; door = doors[door].parent) {
    if (door < 0 || door >= numDoors + 2) {
      pathLog("GlobalMap.calcPath: broken route from area %d to %d", startArea, goalArea);
      return 0;
    }
    // A count above the number of records means the parents run in a circle.
    if (++count >= maxGlobalPathSteps || count > numDoors + 2) {
      pathLog("GlobalMap.calcPath: route from area %d to %d has %d or more steps", startArea,
              goalArea, maxGlobalPathSteps);
      return 0;
    }
  }
  int32_t costToGoal = 0;
  int32_t door = goal;
  // Filled from the goal back, so each step gets the cost of what follows it. For a route over
  // door 4 (cost 1) and door 9 (cost 5) to the goal (cost 1), costToGoal is 0 at the goal, 1 at
  // door 9 and 6 at door 4. The area is the one crossed to reach the door.
  for (int32_t step = count - 1; step >= 0; --step) {
    const GlobalMapDoor& record = doors[door];
    steps[step].area = record.area[record.fromSide == 1 ? 1 : 0];
    steps[step].door = door;
    steps[step].costToGoal = costToGoal;
    costToGoal += record.cost;
    door = record.parent;
  }
  // One row per start area: with 10 areas, 3 to 7 is entry 37. The table keeps the number of
  // steps, not their cost, cut to 255 to fit its byte.
  const size_t at = static_cast<size_t>(startArea) * numAreas + goalArea;
  if (at < pathCostTable.size() && pathCostTable[at] != count)
    pathCostTable[at] = static_cast<uint8_t>(std::min(count, 255));
  return count;
}
