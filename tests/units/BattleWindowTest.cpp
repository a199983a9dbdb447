// The battle runner's window: the skirmish drawn through camera 1 (on SDL's dummy display)
// prints the lines of the headless run with the same seed, frame for frame.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BattleRun.h"

#ifdef IRONVALE_BATTLE

namespace {

using unitstest::linesOf;

TEST(BattleWindow, PrintsTheLinesOfTheHeadlessRun) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("battle-window-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(folder);
  const std::string run = "--battle skirmish --seed 5 --frames 300 --hash-every 30";
  ASSERT_EQ(unitstest::runBattle(run, folder / "headless.log", true), 0);
  // The limit is above the run's frames: it must not cut the window's run short.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("IRONVALE_EXIT_AFTER_FRAMES", "1000", 1);
  const int status = unitstest::runBattle(run + " --window", folder / "window.log", true);
  unsetenv("IRONVALE_EXIT_AFTER_FRAMES");
  ASSERT_EQ(status, 0) << linesOf(folder / "window.log").back();
  const std::vector<std::string> headless = linesOf(folder / "headless.log");
  ASSERT_GE(headless.size(), 2u);
  EXPECT_EQ(linesOf(folder / "window.log"), headless);

  // A limit below the run's frames ends the window's run there.
  setenv("IRONVALE_EXIT_AFTER_FRAMES", "45", 1);
  ASSERT_EQ(unitstest::runBattle(run + " --window", folder / "short.log", true), 0);
  unsetenv("IRONVALE_EXIT_AFTER_FRAMES");
  const std::vector<std::string> cut = linesOf(folder / "short.log");
  ASSERT_EQ(cut.size(), 3u);
  EXPECT_EQ(cut[0], headless[0]);
  EXPECT_EQ(cut[2].rfind("winner: ", 0), 0u);
  EXPECT_NE(cut[2].find("after 45 frames"), std::string::npos) << cut[2];
  std::filesystem::remove_all(folder);
}

} // namespace

#endif
