// What mission play registers for the program: the debugger window, its network
// tests, the developer key and mission play's entries in the application's and the router's
// hook tables.

#include <gtest/gtest.h>

#include "app/DebuggerWindow.h"
#include "app/Subsystems.h"
#include "gui/GuiInput.h"
#include "mission/Mission.h"
#include "mission/MissionLayerHooks.h"
#include "mission/Scenario.h"
#include "net/DebuggerNetCommands.h"
#include "qel/QelDebugger.h"

namespace {

TEST(GameLayers, InstallTheDebuggerTheDeveloperKeyAndMissionPlay) {
  aSubsystemHooks savedSubsystems = subsystemHooks;
  aGuiHooks savedGui = guiHooks;
  QelDebuggerNetCommands savedNet = qelDebuggerNetCommands();
  registerMissionLayers();
  EXPECT_NE(subsystemHooks.openDebugWindows, nullptr);
  EXPECT_NE(subsystemHooks.closeDebugWindows, nullptr);
  EXPECT_NE(guiHooks.developerBattle, nullptr);
  const QelDebuggerNetCommands& net = qelDebuggerNetCommands();
  for (auto entry : {net.createSession, net.openConnection, net.hostSession, net.joinSession,
                     net.startGame, net.processMessages})
    EXPECT_NE(entry, nullptr);
  for (auto entry : {subsystemHooks.destroyResultsScreen, subsystemHooks.destroyMission})
    EXPECT_NE(entry, nullptr);
  ASSERT_NE(subsystemHooks.createMission, nullptr);
  ASSERT_NE(subsystemHooks.scenarioStartUp, nullptr);

  // Without a scenario the router hears "none".
  ASSERT_NE(guiHooks.scenarioTurn, nullptr);
  EXPECT_EQ(guiHooks.scenarioTurn(), -1);
  EXPECT_FALSE(guiHooks.scenarioPastStartUp());
  EXPECT_EQ(guiHooks.resultsScreen(), nullptr);
  int flag = 1;
  int32_t countdown = 1;
  subsystemHooks.scenarioStartUp(&flag, &countdown);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(countdown, 0);
  guiHooks.setScenarioResult(5);
  EXPECT_EQ(scenarioResult, 5u);
  scenarioResult = 0;
  guiHooks.endMission(); // no controller: nothing

  removeMissionHooks();
  EXPECT_EQ(subsystemHooks.createMission, nullptr);
  EXPECT_EQ(guiHooks.scenarioTurn, nullptr);
  subsystemHooks = savedSubsystems;
  guiHooks = savedGui;
  qelDebuggerNetCommands() = savedNet;
}

} // namespace
