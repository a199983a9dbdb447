// The developer's battle run under the script debugger frame by frame.

#include <gtest/gtest.h>

#include "../support/SampleData.h"
#include "ai/DeveloperBattle.h"
#include "app/SystemConfig.h"
#include "qel/QelDebugger.h"
#include "qel/QelDebuggerConsole.h"
#include "qel/QelEngine.h"

namespace {

TEST(DeveloperBattle, RunsTheSkirmishUnderTheDebuggerUntilEnded) {
  // The flag is global, so its value is kept and put back at the end for other tests.
  uint32_t savedEnabled = QelDebuggerEnabled;
  QelDebuggerEnabled = 1;
  ASSERT_TRUE(startDeveloperBattle(testsupport::sampleDataFolder().string()));
  EXPECT_TRUE(developerBattleRunning());
  // A second start while a battle runs is refused and must leave the first running, as the 40
  // frames below confirm.
  EXPECT_FALSE(startDeveloperBattle(testsupport::sampleDataFolder().string()));
  ASSERT_NE(QELi_getDebugger(), nullptr);
  for (int32_t frame = 0; frame < 40; ++frame)
    stepDeveloperBattle();
  EXPECT_TRUE(developerBattleRunning());
  endDeveloperBattle();
  EXPECT_FALSE(developerBattleRunning());
  // Ending the battle also removes the debugger that was present while it ran.
  EXPECT_EQ(QELi_getDebugger(), nullptr);

  // A folder without the battle: nothing runs.
  EXPECT_FALSE(startDeveloperBattle("/nonexistent-folder"));
  EXPECT_FALSE(developerBattleRunning());
  QelDebuggerEnabled = savedEnabled;
}

} // namespace
