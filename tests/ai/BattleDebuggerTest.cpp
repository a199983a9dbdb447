// The sample skirmish under the script debugger: every brain gets its managers, the scenario
// script and a brain stepped from the console stop before their statements, and the debugger
// changes nothing of the battle.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SampleBattle.h"
#include "qel/QelDebugger.h"
#include "qel/QelDebuggerConsole.h"
#include "qel/QelEngine.h"

namespace {

std::vector<std::string>& printed() {
  static std::vector<std::string> lines;
  return lines;
}

void collect(const char* text) { printed().push_back(text); }

// The instances the battle stopped in, in order.
std::vector<std::string>& stoppedIn() {
  static std::vector<std::string> names;
  return names;
}

// At each stop the developer turns stepping off for the instance that stopped and continues.
void stepOffAtEachStop(Debugger& debugger) {
  stoppedIn().push_back(debugger.module != nullptr ? debugger.module->name : "");
  runQelConsoleLine(debugger, "s-");
  runQelConsoleLine(debugger, "c");
}

constexpr int32_t frames = 60; // two brain passes of every pilot

std::vector<uint64_t> hashes(QelPrintCallback debuggerPrint) {
  Battle battle;
  std::vector<uint64_t> result;
  if (startSampleBattle(battle, 5, "skirmish", debuggerPrint) != 0)
    return result;
  for (int32_t frame = 0; frame < frames; ++frame) {
    battle.step();
    result.push_back(battle.hash());
  }
  battle.end();
  return result;
}

TEST(BattleDebugger, BrainsStopWhereTheConsoleAsksAndTheBattleStaysTheSame) {
  printed().clear();
  stoppedIn().clear();
  QelDebugLoop previous = setQelDebugLoop(stepOffAtEachStop);
  Battle battle;
  ASSERT_EQ(startSampleBattle(battle, 5, "skirmish", collect), 0);
  Debugger* debugger = QELi_getDebugger();
  ASSERT_NE(debugger, nullptr);
  ASSERT_GT(NumModuleInstances, 0);
  for (int32_t i = 0; i < NumModuleInstances; ++i) {
    EXPECT_NE(QELi_getModule(i)->watchManager, nullptr);
    EXPECT_NE(QELi_getModule(i)->breakPointManager, nullptr);
  }
  runQelConsoleLine(*debugger, "m 0");
  runQelConsoleLine(*debugger, "s+");
  QelModule* stepped = QELi_getModule(0);
  EXPECT_EQ(stepped->step, 1);
  for (int32_t frame = 0; frame < frames; ++frame)
    battle.step();
  // The scenario script starts stepping by itself; the brain because the console asked.
  ASSERT_EQ(stoppedIn().size(), 2u);
  EXPECT_NE(std::find(stoppedIn().begin(), stoppedIn().end(), "Scenario"), stoppedIn().end());
  EXPECT_NE(std::find(stoppedIn().begin(), stoppedIn().end(), stepped->name), stoppedIn().end());
  EXPECT_EQ(stepped->step, 0);
  battle.end();
  setQelDebugLoop(previous);
  EXPECT_EQ(QELi_getDebugger(), nullptr);
  // The stop showed the statement about to run.
  bool shown = false;
  for (const std::string& line : printed())
    shown = shown || (line.size() > 2 && line[0] == ' ' && line.back() == ';');
  EXPECT_TRUE(shown);

  EXPECT_EQ(hashes(collect), hashes(nullptr));
}

} // namespace
