// The "Mine" block of the game-system file.

#include <gtest/gtest.h>

#include <fstream>

#include "core/VarEzaFile.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"
#include "world/Mines.h"

namespace {

// The loader writes its results into globals, so the rules are reset before the load and again at
// the end. Without the last reset the sample's values would still be set for whichever test runs
// next.
TEST(MinesTest, TheSampleBlockLoads) {
  resetMineRules();
  VarEzaFile file;
  ASSERT_EQ(file.open((testsupport::sampleDataFolder() / "data/missions/gamesys.ovt").c_str()), 0);
  ASSERT_EQ(loadMineGameSystem(&file), 0);
  EXPECT_EQ(MineExplosion, 652);
  EXPECT_GT(MineSplashRange, 0.0f);
  EXPECT_GT(MineSplashDamage, 0.0f);
  EXPECT_GT(MineWaitTime, 0.0f);
  resetMineRules();
}

// A key that is left out either stops the load or falls back to a default. The first row omits
// both throttles and still loads; the other two omit a required key and must fail.
TEST(MinesTest, RequiredKeysAndTheThrottlesDefault) {
  struct Case {
    const char* what;
    const char* keys;
    bool loads;
  };
  const Case cases[] = {{"without throttles",
                         "f BaseDamage=20.0\r\nf SplashDamage=5.0\r\nf SplashRange=4.0\r\n"
                         "l Explosion=11\r\nf MineWaitTime=2.0\r\n",
                         true},
                        {"without the wait time",
                         "f BaseDamage=20.0\r\nf SplashDamage=5.0\r\nf SplashRange=4.0\r\n"
                         "l Explosion=11\r\n",
                         false},
                        {"without the explosion",
                         "f BaseDamage=20.0\r\nf SplashDamage=5.0\r\nf SplashRange=4.0\r\n"
                         "f MineWaitTime=2.0\r\n",
                         false}};
  testsupport::TempFolder folder{"ironvale-mines-"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetMineRules();
    // The 7 is planted after the reset, so a 50 afterwards proves that the load itself stored the
    // default.
    MineLayThrottle = 7;
    const std::string path = (folder.path / "gamesys.ovt").string();
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is opened below.
    std::ofstream(path, std::ios::binary) << "VAReza \r\n[Mine]\r\n" << c.keys << "OVTend \r\n";
    VarEzaFile file;
    ASSERT_EQ(file.open(path.c_str()), 0);
    EXPECT_EQ(loadMineGameSystem(&file) == 0, c.loads);
    if (c.loads) {
      EXPECT_EQ(MineLayThrottle, 50);
      EXPECT_EQ(MineSweepThrottle, 50);
      EXPECT_EQ(MineExplosion, 11);
    }
  }
  resetMineRules();
}

} // namespace
