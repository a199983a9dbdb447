// The battle runner's vehicle scene on the sample data: the tank reaches its goal without
// entering a closed cell, keeps its turret on its target and then fights it, the sweeper
// clears the Kesh minefield in its way, the layer arms tiles of its own side, the jump squad
// lands where its jump steps said and crosses the wall, the destroyed scout's crew comes out,
// no unit leaves path locks behind, and a second run with the same seed prints the same
// lines.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BattleRun.h"

#ifdef IRONVALE_BATTLE

namespace {

using unitstest::linesOf;

// The scene's line that starts with `name`, or an empty one.
std::string lineOf(const std::vector<std::string>& lines, const std::string& name) {
  for (const std::string& line : lines)
    if (line.rfind(name + ":", 0) == 0)
      return line;
  return {};
}

TEST(VehicleScene, UnitsDoTheirJobsAndReplayTheSame) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("vehicles-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(folder);
  ASSERT_EQ(unitstest::runBattle("--vehicles", folder / "first.log", false), 0);
  ASSERT_EQ(unitstest::runBattle("--vehicles", folder / "second.log", false), 0);
  const std::vector<std::string> lines = linesOf(folder / "first.log");
  EXPECT_EQ(lines, linesOf(folder / "second.log"));

  float left = 0, pathEnd = 0, margin = 0, travelled = 0, aim = 0, lost = 0;
  long arrived = 0;
  int closed = -1;
  ASSERT_EQ(std::sscanf(lineOf(lines, "tank").c_str(),
                        "tank: %f from its goal, %f from its path's end (margin %f) at frame %ld "
                        "after %f travelled, %d closed cells entered, turret %f degrees off the "
                        "target; then the target lost %f",
                        &left, &pathEnd, &margin, &arrived, &travelled, &closed, &aim, &lost),
            8)
      << lineOf(lines, "tank");
  EXPECT_LT(left, margin);
  EXPECT_LT(pathEnd, margin);
  EXPECT_GT(travelled, 1000.0f);
  EXPECT_EQ(closed, 0);
  EXPECT_LE(std::abs(aim), 2.5f);
  // Ordered to attack once there, the tank fights.
  EXPECT_GT(lost, 0.0f);

  int spent = -1, armed = -1;
  char role[40] = {};
  float front = 0;
  ASSERT_EQ(std::sscanf(lineOf(lines, "sweeper").c_str(),
                        "sweeper: %d Kesh mine tiles spent, %d still armed, front armour %f, "
                        "%39[^,], %d closed cells entered",
                        &spent, &armed, &front, role, &closed),
            5)
      << lineOf(lines, "sweeper");
  EXPECT_GE(spent, 1);
  EXPECT_EQ(closed, 0);

  int laid = 0;
  ASSERT_EQ(
      std::sscanf(lineOf(lines, "layer").c_str(), "layer: %d Aurel Pact mine tiles armed", &laid),
      1);
  EXPECT_GE(laid, 3);

  int jumps = 0, crossing = -1;
  float landing = 0, fromGoal = 0;
  ASSERT_EQ(std::sscanf(lineOf(lines, "squad").c_str(),
                        "squad: %d jumps, landed at most %f from a jump goal, %f from its goal, "
                        "crossed the wall at column %d",
                        &jumps, &landing, &fromGoal, &crossing),
            4)
      << lineOf(lines, "squad");
  EXPECT_GE(jumps, 1);
  EXPECT_LT(landing, margin);
  EXPECT_LT(fromGoal, margin);
  EXPECT_NE(crossing, -1);

  long destroyedAt = -1, crewAt = -1;
  int crewPart = 0;
  ASSERT_EQ(std::sscanf(lineOf(lines, "scout").c_str(),
                        "scout: destroyed at frame %ld, crew part id %d out at frame %ld",
                        &destroyedAt, &crewPart, &crewAt),
            3);
  EXPECT_GE(destroyedAt, 0);
  EXPECT_EQ(crewPart, 4095);
  EXPECT_GT(crewAt, destroyedAt);

  int foreign = -1;
  ASSERT_EQ(std::sscanf(lineOf(lines, "locks").c_str(), "locks: %d", &foreign), 1);
  EXPECT_EQ(foreign, 0);
}

} // namespace

#endif
