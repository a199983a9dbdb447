// The door search: held to a Dijkstra over the same doors on seeded graphs, every route walked
// and summed, and the edges of the search (neighbours, one area, closed doors and areas, no-way
// links, the 80-step limit) on small graphs.

#include <gtest/gtest.h>

#include <vector>

#include "ai/GlobalMap.h"
#include "ai/PathLog.h"
#include "support/DoorGraph.h"

namespace {

struct Route {
  int32_t count = 0;
  std::vector<_GlobalPathStep> steps;
};

Route route(GlobalMap& map, int32_t start, int32_t goal) {
  Route found;
  found.steps.resize(maxGlobalPathSteps);
  found.count = map.calcPath(start, goal, found.steps.data());
  return found;
}

// Walks a route: it starts at a door of the start area entered from it, each door is entered
// from the area the previous one left into, the costs to goal are the sums of the links
// crossed, and it ends on the goal record. Returns the route's whole cost (its first link, to
// the start's door, costs 1).
int32_t walk(const GlobalMap& map, int32_t start, int32_t goal, const Route& found) {
  int32_t area = start;
  int32_t previous = -1, previousSide = -1;
  std::vector<int32_t> linkCosts;
  for (int32_t i = 0; i < found.count; ++i) {
    const _GlobalPathStep& step = found.steps[i];
    EXPECT_EQ(step.area, area) << "step " << i;
    if (i + 1 == found.count) {
      EXPECT_EQ(step.door, map.numDoors + 1);
      EXPECT_EQ(area, goal);
      linkCosts.push_back(1);
      break;
    }
    const GlobalMapDoor* door = map.getDoor(step.door);
    EXPECT_NE(door, nullptr);
    if (door == nullptr)
      return -1;
    const int32_t entered = door->area[1] == area ? 1 : 0;
    EXPECT_EQ(door->area[entered], area);
    if (previous < 0) {
      linkCosts.push_back(1);
    } else {
      int32_t cost = -1;
      for (int32_t k = 0; map.getDoorLink(previous, previousSide, k) != nullptr; ++k)
        if (map.getDoorLink(previous, previousSide, k)->doorIndex == step.door)
          cost = map.getDoorLink(previous, previousSide, k)->cost;
      EXPECT_GE(cost, 0) << "no link from door " << previous << " to " << step.door;
      EXPECT_LT(cost, globalMapNoWayCost);
      linkCosts.push_back(cost);
    }
    previous = step.door;
    previousSide = 1 - entered;
    area = door->area[previousSide];
  }
  int32_t later = 0;
  for (int32_t i = found.count - 1; i >= 0; --i) {
    EXPECT_EQ(found.steps[i].costToGoal, later) << "step " << i;
    later += linkCosts[i];
  }
  return later;
}

std::vector<int32_t> linkCounts(const GlobalMap& map) {
  std::vector<int32_t> counts;
  for (int32_t door = 0; door < map.numDoors; ++door)
    for (const int32_t count : map.getDoor(door)->numLinks)
      counts.push_back(count);
  return counts;
}

struct GraphCase {
  const char* name;
  int32_t rows, cols;
  uint32_t seed;
  int32_t doorsPerPair;
  int32_t blockedPercent;
  int32_t noWayPercent;
  bool someUnreachable; // the case must also hold pairs without a route
};

TEST(GlobalMapSearch, MatchesDijkstraOverTheSameDoors) {
  const GraphCase cases[] = {
      {"open grid", 6, 6, 1, 1, 0, 0, false},
      {"two doors a pair", 6, 7, 2, 2, 0, 0, false},
      {"blocked sectors", 8, 8, 3, 1, 25, 0, false},
      {"no-way links", 7, 7, 4, 2, 10, 20, false},
      {"sparse and long", 12, 12, 5, 1, 35, 10, true},
  };
  for (const GraphCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<bool> blocked(static_cast<size_t>(c.rows * c.cols), false);
    for (size_t s = 1; s < blocked.size(); ++s)
      blocked[s] = static_cast<int32_t>((s * 2654435761u + c.seed * 97u) % 100) < c.blockedPercent;
    GlobalMap map;
    buildSectorGraph(map, c.rows, c.cols, blocked, neighbourPairs(c.rows, c.cols, blocked),
                     seededLinkCosts(c.seed, 20, 400, c.noWayPercent), c.doorsPerPair);
    const std::vector<int32_t> before = linkCounts(map);
    int32_t routes = 0, none = 0;
    for (int32_t start = 0; start < map.numAreas; start += 3)
      for (int32_t goal = 0; goal < map.numAreas; goal += 2) {
        if (start == goal)
          continue;
        const Route found = route(map, start, goal);
        const int32_t expected = referenceDoorRouteCost(map, start, goal);
        SCOPED_TRACE(testing::Message() << "from " << start << " to " << goal);
        if (expected < 0) {
          EXPECT_EQ(found.count, 0);
          ++none;
          continue;
        }
        ASSERT_GT(found.count, 1);
        EXPECT_EQ(walk(map, start, goal, found), expected);
        EXPECT_EQ(map.getPathCost(start, goal), found.count);
        ++routes;
      }
    // The start and goal links are gone again after every search.
    EXPECT_EQ(linkCounts(map), before);
    EXPECT_GT(routes, 0);
    if (c.someUnreachable) {
      EXPECT_GT(none, 0);
    }
  }
}

// 2 x 2 sectors, areas 0 1 / 2 3, a door between each pair of neighbours.
class SquareOfFour : public testing::Test {
protected:
  void SetUp() override {
    buildSectorGraph(map, 2, 2, {}, neighbourPairs(2, 2, {}),
                     [](int32_t, int32_t, int32_t) { return 50; });
    for (int32_t door = 0; door < map.numDoors; ++door) {
      const GlobalMapDoor* d = map.getDoor(door);
      doorBetween[d->area[0]][d->area[1]] = doorBetween[d->area[1]][d->area[0]] = door;
    }
  }
  GlobalMap map;
  int32_t doorBetween[4][4] = {};
};

TEST_F(SquareOfFour, NeighboursTakeTheirDoorAndTheGoal) {
  const Route found = route(map, 0, 1);
  ASSERT_EQ(found.count, 2);
  EXPECT_EQ(found.steps[0].door, doorBetween[0][1]);
  EXPECT_EQ(found.steps[0].area, 0);
  EXPECT_EQ(found.steps[0].costToGoal, 1);
  EXPECT_EQ(found.steps[1].door, map.numDoors + 1);
  EXPECT_EQ(found.steps[1].area, 1);
  EXPECT_EQ(map.getPathCost(0, 1), 2);
  // Diagonal: two doors and the goal, one link of 50 between the doors.
  const Route across = route(map, 0, 3);
  ASSERT_EQ(across.count, 3);
  EXPECT_EQ(walk(map, 0, 3, across), 1 + 50 + 1);
}

TEST_F(SquareOfFour, OneAreaIsTheGoalAlone) {
  const Route found = route(map, 2, 2);
  ASSERT_EQ(found.count, 1);
  EXPECT_EQ(found.steps[0].door, map.numDoors + 1);
  EXPECT_EQ(found.steps[0].area, 2);
  EXPECT_EQ(found.steps[0].costToGoal, 0);
  EXPECT_EQ(map.getPathCost(2, 2), 0);
}

TEST_F(SquareOfFour, NoAreaAnswersMinusOneAndLeavesTheTable) {
  const std::vector<uint8_t> table = map.pathCostTable;
  EXPECT_EQ(route(map, -1, 2).count, -1);
  EXPECT_EQ(route(map, 1, -1).count, -1);
  EXPECT_EQ(map.pathCostTable, table);
  const int32_t logged = pathLogCount();
  EXPECT_EQ(route(map, 0, 4).count, 0); // past the last area
  EXPECT_GT(pathLogCount(), logged);
}

TEST_F(SquareOfFour, ClosedDoorsAreGoneAround) {
  map.closeDoor(doorBetween[0][1]);
  Route found = route(map, 0, 1);
  ASSERT_EQ(found.count, 4); // 0 -> 2 -> 3 -> 1
  EXPECT_EQ(found.steps[0].door, doorBetween[0][2]);
  EXPECT_EQ(walk(map, 0, 1, found), 1 + 50 + 50 + 1);
  map.closeDoor(doorBetween[1][3]);
  EXPECT_EQ(route(map, 0, 1).count, 0);
  map.openDoor(doorBetween[0][1]);
  EXPECT_EQ(route(map, 0, 1).count, 2);
}

TEST_F(SquareOfFour, ClosedAreaIsGoneAroundAndCostsNothing) {
  for (int32_t a = 0; a < 4; ++a)
    for (int32_t b = 0; b < 4; ++b)
      if (a != b)
        route(map, a, b);
  ASSERT_EQ(map.getPathCost(0, 3), 3);
  map.closeArea(1);
  for (int32_t other = 0; other < 4; ++other) {
    EXPECT_EQ(map.getPathCost(1, other), 0);
    EXPECT_EQ(map.getPathCost(other, 1), 0);
  }
  EXPECT_EQ(map.getPathCost(0, 3), 3);
  const Route found = route(map, 0, 3);
  ASSERT_EQ(found.count, 3);
  EXPECT_EQ(found.steps[1].area, 2); // through area 2, never 1
  EXPECT_EQ(route(map, 0, 1).count, 0);
  EXPECT_EQ(map.getPathCost(-1, 2), 0);
}

TEST(GlobalMapSearch, NoWayLinksAreNoRoute) {
  // Three sectors in a row: crossing the middle one costs what each row says.
  struct Case {
    int32_t middleCost;
    int32_t expected;
  } cases[] = {{9998, 3}, {globalMapNoWayCost, 0}, {10000, 0}};
  for (const Case& c : cases) {
    GlobalMap map;
    buildSectorGraph(map, 1, 3, {}, neighbourPairs(1, 3, {}),
                     [&](int32_t, int32_t area, int32_t) { return area == 1 ? c.middleCost : 10; });
    EXPECT_EQ(route(map, 0, 2).count, c.expected) << c.middleCost;
  }
}

TEST(GlobalMapSearch, RoutesOfEightyStepsAreRefused) {
  // A snake through 9 x 10 sectors: the area at snake position n lies n doors from area 0.
  const int32_t rows = 9, cols = 10;
  std::vector<int32_t> snake;
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t i = 0; i < cols; ++i)
      snake.push_back(r * cols + (r % 2 == 0 ? i : cols - 1 - i));
  std::vector<SectorPair> pairs;
  for (size_t n = 0; n + 1 < snake.size(); ++n)
    pairs.push_back({std::min(snake[n], snake[n + 1]), std::max(snake[n], snake[n + 1])});
  GlobalMap map;
  buildSectorGraph(map, rows, cols, {}, pairs, [](int32_t, int32_t, int32_t) { return 30; });
  struct Case {
    int32_t position;
    int32_t expected;
  } cases[] = {{1, 2}, {78, 79}, {79, 0}, {89, 0}};
  for (const Case& c : cases) {
    const int32_t logged = pathLogCount();
    const Route found = route(map, 0, snake[c.position]);
    EXPECT_EQ(found.count, c.expected) << c.position;
    if (c.expected == 0) {
      EXPECT_GT(pathLogCount(), logged) << "the refusal is reported";
      EXPECT_EQ(map.getPathCost(0, snake[c.position]), 0);
    } else {
      EXPECT_EQ(walk(map, 0, snake[c.position], found), 1 + 30 * (c.position - 1) + 1);
    }
  }
}

TEST(GlobalMapSearch, AnImprovedClosedDoorPassesItOn) {
  // A 1 x 4 row with doubled doors: the heuristic is no help in one sector row, so the search
  // must take the cheap crossing even where a dear one closed its door first.
  GlobalMap map;
  buildSectorGraph(
      map, 1, 4, {}, neighbourPairs(1, 4, {}),
      [](int32_t door, int32_t area, int32_t other) {
        return (door + other + area) % 3 == 0 ? 15 : 200 + door * 7;
      },
      2);
  for (int32_t goal = 1; goal < 4; ++goal)
    EXPECT_EQ(walk(map, 0, goal, route(map, 0, goal)), referenceDoorRouteCost(map, 0, goal));
}

} // namespace
