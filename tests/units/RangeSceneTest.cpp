// The battle runner's range scene on the sample data: it disables or destroys its target, every
// frame's damage adds up to what the target lost, and a second run with the same seed writes the
// same log.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BattleRun.h"

#ifdef IRONVALE_BATTLE

namespace {

// Runs the scene and answers its exit status; the output goes to `log`.
int runRange(const std::filesystem::path& log) {
  return unitstest::runBattle("6000 --range", log, true);
}

using unitstest::linesOf;

TEST(RangeScene, TakesItsTargetOutWithBalancedDamageAndReplaysTheSameLog) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("range-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(folder);
  const auto first = folder / "first.log";
  const auto second = folder / "second.log";
  ASSERT_EQ(runRange(first), 0) << linesOf(first).back();
  ASSERT_EQ(runRange(second), 0);
  const std::vector<std::string> lines = linesOf(first);
  EXPECT_EQ(lines, linesOf(second));

  int32_t damageLines = 0;
  bool destroyed = false;
  for (const std::string& line : lines) {
    float damage = 0, armour = 0, structure = 0, vented = 0, discarded = 0;
    long frame = 0;
    if (std::sscanf(line.c_str(),
                    "frame %ld: damage %f = armour %f + structure %f + vented %f + discarded %f",
                    &frame, &damage, &armour, &structure, &vented, &discarded) == 6) {
      ++damageLines;
      EXPECT_GT(damage, 0.0f) << line;
      EXPECT_NEAR(damage, armour + structure + vented + discarded, 0.021f) << line;
    }
    destroyed = destroyed || line.find("target destroyed") != std::string::npos ||
                line.find("target disabled") != std::string::npos ||
                line.find("target removed") != std::string::npos;
  }
  EXPECT_GT(damageLines, 0);
  EXPECT_TRUE(destroyed);
  std::filesystem::remove_all(folder);
}

} // namespace

#endif
