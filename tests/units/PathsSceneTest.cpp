// The battle runner's paths scene on the sample data: every printed route is a walk of
// neighbouring cells from its start, the legs of a long route join up, the pocket has no way
// in, and a second run prints the same routes.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BattleRun.h"

#ifdef IRONVALE_BATTLE

namespace {

int runPaths(const std::filesystem::path& log) {
  return unitstest::runBattle("10 --paths", log, false);
}

using unitstest::linesOf;

struct Cell {
  int row, col;
};

// The "(r,c)" cells after the line's last colon.
std::vector<Cell> cellsOf(const std::string& line) {
  std::vector<Cell> cells;
  std::istringstream in(line.substr(line.rfind(':') + 1));
  for (std::string word; in >> word;) {
    Cell cell{};
    if (std::sscanf(word.c_str(), "(%d,%d)", &cell.row, &cell.col) == 2)
      cells.push_back(cell);
  }
  return cells;
}

bool neighbours(const Cell& a, const Cell& b) {
  return std::abs(a.row - b.row) <= 1 && std::abs(a.col - b.col) <= 1 &&
         (a.row != b.row || a.col != b.col);
}

TEST(PathsScene, RoutesAreWalksOfNeighbouringCellsAndReplayTheSame) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("paths-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(folder);
  ASSERT_EQ(runPaths(folder / "first.log"), 0);
  ASSERT_EQ(runPaths(folder / "second.log"), 0);
  const std::vector<std::string> lines = linesOf(folder / "first.log");
  EXPECT_EQ(lines, linesOf(folder / "second.log"));

  Cell from{}, last{};
  std::string route;
  int routes = 0, walks = 0, noWay = 0;
  for (const std::string& line : lines) {
    char name[64] = {};
    Cell to{}, goal{};
    if (std::sscanf(line.c_str(), "route %63[^:]: from (%d,%d) to (%d,%d), move goal (%d,%d)", name,
                    &from.row, &from.col, &to.row, &to.col, &goal.row, &goal.col) == 7) {
      route = name;
      last = from;
      ++routes;
      continue;
    }
    if (line.find("long: no route") != std::string::npos) {
      EXPECT_EQ(route, "into the pocket");
      ++noWay;
      continue;
    }
    int steps = 0, cost = 0;
    const bool local = std::sscanf(line.c_str(), "  local: %d steps, cost %d", &steps, &cost) == 2;
    const size_t stepsAt = line.find(" steps, cost ");
    const bool leg = line.rfind("  leg ", 0) == 0 && stepsAt != std::string::npos;
    if (!local && !leg)
      continue;
    if (leg) {
      const size_t colon = line.rfind(": ", stepsAt);
      std::sscanf(line.c_str() + colon + 2, "%d steps, cost %d", &steps, &cost);
    }
    const std::vector<Cell> cells = cellsOf(line);
    ASSERT_EQ(static_cast<int>(cells.size()), steps) << line;
    if (steps == 0)
      continue;
    ++walks;
    EXPECT_GT(cost, 0) << line;
    // A local path starts beside the route's start, a leg beside where the last leg ended.
    Cell previous = local ? from : last;
    for (const Cell& cell : cells) {
      EXPECT_TRUE(neighbours(previous, cell))
          << route << ": (" << previous.row << "," << previous.col << ") to (" << cell.row << ","
          << cell.col << ")";
      previous = cell;
    }
    if (leg)
      last = cells.back();
  }
  EXPECT_EQ(routes, 6);
  EXPECT_EQ(noWay, 1);
  EXPECT_GE(walks, 10);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "paths: 3 local routes, 5 long routes"),
            lines.end());
  std::filesystem::remove_all(folder);
}

} // namespace

#endif
