// The program's game layers: what registerGameLayers installs, and the developer's battle run
// under the script debugger frame by frame.

#include <gtest/gtest.h>

#include "../support/SampleData.h"
#include "ai/DeveloperBattle.h"
#include "app/DebuggerWindow.h"
#include "app/GameLayers.h"
#include "app/Subsystems.h"
#include "app/SystemConfig.h"
#include "gui/GuiInput.h"
#include "qel/QelDebugger.h"
#include "qel/QelDebuggerConsole.h"
#include "qel/QelEngine.h"

namespace {

TEST(GameLayers, InstallTheDebuggerWindowItsNetworkTestsAndTheDeveloperKey) {
  aSubsystemHooks savedSubsystems = subsystemHooks;
  void (*savedBattle)() = guiHooks.developerBattle;
  QelDebuggerNetCommands savedNet = qelDebuggerNetCommands();
  registerGameLayers();
  EXPECT_NE(subsystemHooks.openDebugWindows, nullptr);
  EXPECT_NE(subsystemHooks.closeDebugWindows, nullptr);
  EXPECT_NE(guiHooks.developerBattle, nullptr);
  const QelDebuggerNetCommands& net = qelDebuggerNetCommands();
  for (auto entry : {net.createSession, net.openConnection, net.hostSession, net.joinSession,
                     net.startGame, net.processMessages})
    EXPECT_NE(entry, nullptr);
  subsystemHooks = savedSubsystems;
  guiHooks.developerBattle = savedBattle;
  qelDebuggerNetCommands() = savedNet;
}

TEST(DeveloperBattle, RunsTheSkirmishUnderTheDebuggerUntilEnded) {
  uint32_t savedEnabled = QelDebuggerEnabled;
  QelDebuggerEnabled = 1;
  ASSERT_TRUE(startDeveloperBattle(testsupport::sampleDataFolder().string()));
  EXPECT_TRUE(developerBattleRunning());
  EXPECT_FALSE(startDeveloperBattle(testsupport::sampleDataFolder().string()));
  ASSERT_NE(QELi_getDebugger(), nullptr);
  for (int32_t frame = 0; frame < 40; ++frame)
    stepDeveloperBattle();
  EXPECT_TRUE(developerBattleRunning());
  endDeveloperBattle();
  EXPECT_FALSE(developerBattleRunning());
  EXPECT_EQ(QELi_getDebugger(), nullptr);

  // A folder without the battle: nothing runs.
  EXPECT_FALSE(startDeveloperBattle("/nonexistent-folder"));
  EXPECT_FALSE(developerBattleRunning());
  QelDebuggerEnabled = savedEnabled;
}

} // namespace
