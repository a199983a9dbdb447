// The sample skirmish under the script debugger: every brain gets its managers, a brain stepped
// from the console stops before its statements, and the debugger changes nothing of the battle.

#include <gtest/gtest.h>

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

int32_t stops = 0;

// At the first stop the developer turns stepping off and continues.
void stepOffAtFirstStop(Debugger& debugger) {
  if (stops++ == 0)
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
  stops = 0;
  QelDebugLoop previous = setQelDebugLoop(stepOffAtFirstStop);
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
  EXPECT_EQ(stops, 1);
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
