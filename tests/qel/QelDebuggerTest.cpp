// The script debugger on a real engine: managers, console commands, stops and their texts.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qel/QelCompileFixture.h"
#include "qel/QelDebugger.h"
#include "qel/QelDebuggerConsole.h"
#include "qel/QelInterpreter.h"

namespace {

using Lines = std::vector<std::string>;

Lines& output() {
  static Lines lines;
  return lines;
}

// What the modal loop does at each stop: the console lines typed there, in turn. When they run
// out the loop continues by itself, so a fault can never hang the test.
struct StopScript {
  // Counts the stops so far and also serves as the index into perStop, so reusing a script for a
  // second run means resetting it.
  int32_t stops = 0;
  std::vector<Lines> perStop;
  // Runs before the typed lines of the stop, when stops is already raised: it sees 1 at the first
  // stop.
  std::function<void()> atStop;
};
// The loop callback receives only the debugger, so it finds its script here. It must be set before
// anything can stop, because scriptedLoop dereferences it without a check.
StopScript* activeScript = nullptr;

// Stands in for the interactive loop. It is entered once for each stop and returns as soon as the
// typed lines are used up.
void scriptedLoop(Debugger& debugger) {
  StopScript& script = *activeScript;
  // The post-increment gives the zero-based number of this stop: the first stop takes perStop[0]
  // and leaves stops at 1.
  size_t index = static_cast<size_t>(script.stops++);
  if (script.atStop)
    script.atStop();
  if (index < script.perStop.size())
    for (const std::string& line : script.perStop[index])
      runQelConsoleLine(debugger, line.c_str());
  // Cleared at every stop, even when no line typed there was "c".
  debugger.inDebugMode = false;
}

// Runs each test with the debugger on, a scripted stop loop and printed text collected in
// output(). Tests make modules through instance(), type commands through console() and execute the
// module, then compare the collected lines and the stop count.
class QelDebuggerTest : public QelCompileFixture {
protected:
  // The base fixture comes first, then the engine is started again with the debugger. Output is
  // cleared after that, so whatever the start printed is not taken for a test's own text.
  void SetUp() override {
    QelCompileFixture::SetUp();
    startWithDebugger();
    output().clear();
    activeScript = &script_;
    previousLoop_ = setQelDebugLoop(scriptedLoop);
  }
  // Reverse order of SetUp: the instances go while the engine is still there, and the process-wide
  // loop is put back before activeScript becomes null, so the scripted loop can't be entered
  // without a script.
  void TearDown() override {
    destroyInstances();
    setQelDebugLoop(previousLoop_);
    activeScript = nullptr;
    QelCompileFixture::TearDown();
  }

  // Instances belong to the test: they go before the engine that made them.
  void destroyInstances() {
    for (QelModule* instance : instances_) {
      instance->destroy();
      delete instance;
    }
    // Some tests call this themselves and TearDown calls it again. Emptying the list keeps the
    // second call from deleting the same instances twice.
    instances_.clear();
  }

  // Starts the engine afresh, so it first destroys the instances of the earlier one; references
  // returned by instance() before this call are dead afterwards. The last argument of QELi_init
  // turns the debugger on, and the lambda captures nothing because it reaches the lines through
  // output().
  void startWithDebugger(uint32_t maxStatics = qelDefaultMaxStaticVariables) {
    destroyInstances();
    // Every instance's managers come from the stack heap too.
    QELi_init(
        qelDefaultSymbolTableHeapSize, 2 * qelDefaultStackHeapSize, qelDefaultCodeHeapSize,
        qelDefaultRunTimeStackSize, qelDefaultMaxCodeBlockSize, qelDefaultMaxRegisteredModules,
        maxStatics, [](const char* text) { output().push_back(text); }, false, true);
  }

  // Compiles `source` as module "test" and makes its instance the console's module.
  QelModule& instance(const std::string& source) {
    int32_t handle = compileText(source);
    EXPECT_GE(handle, 0);
    auto* made = new QelModule;
    EXPECT_EQ(made->init(handle), 0);
    made->setName("test");
    // The fixture owns the instance from here on. The returned reference lasts until
    // destroyInstances() or startWithDebugger().
    instances_.push_back(made);
    QELi_getDebugger()->debugModule = made;
    return *made;
  }

  // Returns a copy of only what these lines printed, since earlier output is dropped first.
  // Commands that act print a line holding a single blank before their text, which is why many
  // expected lists begin with " ".
  Lines console(const Lines& lines) {
    output().clear();
    for (const std::string& line : lines)
      runQelConsoleLine(*QELi_getDebugger(), line.c_str());
    return output();
  }

  StopScript script_;
  std::vector<QelModule*> instances_;
  QelDebugLoop previousLoop_ = nullptr;
};

const char* const counterSource = "module test;\n"
                                  "var integer x, y; integer[4] a;\n"
                                  "code\n"
                                  "x = 1;\n"
                                  "y = x + 2;\n"
                                  "a[2] = 7;\n"
                                  "endmodule.\n";

TEST_F(QelDebuggerTest, TheEngineMakesTheDebuggerAndGivesEachInstanceItsManagers) {
  ASSERT_NE(QELi_getDebugger(), nullptr);
  QelModule& made = instance(counterSource);
  EXPECT_NE(made.watchManager, nullptr);
  EXPECT_NE(made.breakPointManager, nullptr);
  // The instance must be gone before QELi_close, since it belongs to the engine being closed.
  destroyInstances();
  QELi_close();
  EXPECT_EQ(QELi_getDebugger(), nullptr);
  EXPECT_EQ(qelTraceHooks(), nullptr);
}

TEST_F(QelDebuggerTest, BreakPointsStayOrderedAndUnique) {
  QelModule& made = instance(counterSource);
  auto& manager = *static_cast<BreakPointManager*>(made.breakPointManager);
  // Set as 12 then 5, yet held as 5, 12: the manager sorts on insertion.
  EXPECT_EQ(console({"b+ 12", "b+ 5"}), (Lines{" ", "SET BP: test (12)", " ", "SET BP: test (5)"}));
  auto lines = [&] {
    std::vector<int32_t> result;
    for (int32_t i = 0; i < manager.count(); ++i)
      result.push_back(manager.line(i));
    return result;
  };
  EXPECT_EQ(lines(), (std::vector<int32_t>{5, 12}));
  // Removing a line that has no break point still prints the removal text, but the list stays as
  // it was.
  EXPECT_EQ(console({"b- 7"}), (Lines{" ", "REMOVE BP: test (7)"}));
  EXPECT_EQ(lines(), (std::vector<int32_t>{5, 12}));

  struct Case {
    int32_t line;
    int32_t result;
  };
  // Result 0 covers both a new line and one already held, so the second 12 adds no duplicate.
  // Result 2 refuses lines below 1.
  const Case adds[] = {{12, 0}, {0, 2}, {-3, 2}, {1, 0}};
  for (const Case& c : adds)
    EXPECT_EQ(manager.add(c.line), c.result) << c.line;
  EXPECT_EQ(lines(), (std::vector<int32_t>{1, 5, 12}));
  for (int32_t line = 100; manager.count() < defaultMaxBreakPointsPerModule; ++line)
    EXPECT_EQ(manager.add(line), 0);
  EXPECT_EQ(manager.add(50), 1);
  EXPECT_EQ(manager.removeAll(), defaultMaxBreakPointsPerModule);
}

TEST_F(QelDebuggerTest, ABreakPointStopsBeforeItsLineWithItsText) {
  QelModule& made = instance(counterSource);
  console({"b+ 5"});
  // Drops the text of the "b+" command, so that only what the run prints is compared.
  output().clear();
  made.execute(nullptr);
  EXPECT_EQ(script_.stops, 1);
  // The statement text is put together from tokens with a blank before each, so "y = x + 2;" in
  // the source shows as " y = x + 2 ;".
  EXPECT_EQ(output(), (Lines{"HIT BP: (0) test [5]", " y = x + 2 ;"}));
}

// The dot in "ws+." asks for a break with the watch. The value shown is already the stored one, 1
// + 2 = 3, and the marker pushed by atStop proves that both lines come out before the loop is
// entered.
TEST_F(QelDebuggerTest, AStoreWatchWithBreakPrintsTheStoreThenStops) {
  QelModule& made = instance(counterSource);
  EXPECT_EQ(console({"ws+. y"}), (Lines{" ", "SET WATCH: test.y (s)"}));
  script_.atStop = [] { output().push_back("<stop>"); };
  output().clear();
  made.execute(nullptr);
  EXPECT_EQ(script_.stops, 1);
  EXPECT_EQ(output(), (Lines{"STORE: (0) test [5] -> y = 3\n", " y = x + 2 ;", "<stop>"}));
}

TEST_F(QelDebuggerTest, WatchedStoresAndFetchesShowTheValueInTheVariablesType) {
  QelModule& made = instance("module test;\n"
                             "var real r; integer i; boolean b; char[4] s;\n"
                             "code\n"
                             "r = 2; i = 5; b = true; s = \"ab\"; i = i + 1;\n"
                             "endmodule.\n");
  console({"ws+ r", "w+ i", "ws+ b", "ws+ s"});
  output().clear();
  made.execute(nullptr);
  EXPECT_EQ(script_.stops, 0);
  EXPECT_EQ(output(), (Lines{"STORE: (0) test [4] -> r = 2.000000\n",
                             "STORE: (0) test [4] -> i = 5\n", "STORE: (0) test [4] -> b = true\n",
                             "STORE: (0) test [4] -> s[#] = CHAR ARRAY\n",
                             "FETCH: (0) test [4] - i = 5\n", "STORE: (0) test [4] -> i = 6\n"}));
}

TEST_F(QelDebuggerTest, ARuntimeErrorShowsItsLinesAndStopsBeforeTheReport) {
  QelModule& made =
      instance("module test;\nvar integer x;\ncode\nx = 0;\nx = 1 / x;\nendmodule.\n");
  script_.atStop = [] { output().push_back("<stop>"); };
  output().clear();
  // The exception comes from the error report, which follows the stop. That is why "<stop>" is
  // already the last line when the test catches it.
  EXPECT_THROW(made.execute(nullptr), QelScriptError);
  EXPECT_EQ(script_.stops, 1);
  ASSERT_EQ(output().size(), 6u);
  // rfind with position 0 can match only at the start, so this tests a prefix and leaves the
  // message wording open.
  EXPECT_EQ(output()[0].rfind("RUNTIME ERROR:  [5] ", 0), 0u) << output()[0];
  EXPECT_EQ(output()[1], "MODULE test");
  EXPECT_EQ(output()[3], "LINE 5");
  EXPECT_EQ(output()[5], "<stop>");
}

TEST_F(QelDebuggerTest, AStatementTooLongForTheLineIsCut) {
  // 5 characters plus 300 times 4 give a statement of 1205 characters, more than the message
  // buffer has to hold.
  std::string sum = "x = 1";
  for (int32_t i = 0; i < 300; ++i)
    sum += " + 1";
  QelModule& made = instance("module test;\nvar integer x;\ncode\n" + sum + ";\nendmodule.\n");
  // Step mode makes the single statement stop, and the stop prints its text; that is the one line
  // expected.
  made.setStep(1);
  made.execute(nullptr);
  ASSERT_EQ(output().size(), 1u);
  // One place of the buffer is kept for the terminating null.
  EXPECT_EQ(output()[0].size(), Debugger::messageSize - 1);
  EXPECT_EQ(output()[0].rfind(" x = 1 + 1 +", 0), 0u);
}

TEST_F(QelDebuggerTest, TheScenarioInstanceStepsAndBecomesTheCurrentModule) {
  QelModule& scenario = instance(counterSource);
  // With the debugger on, preparing the scenario instance switches its step mode on. The end of
  // this test shows the same call leaving step at 0 when the debugger is off.
  prepareQelScenarioInstance(scenario);
  EXPECT_EQ(scenario.step, 1);
  // Static because the lambda passed to setQelScenarioInstance captures nothing and still has to
  // return this instance.
  static QelModule* chosen = nullptr;
  chosen = &scenario;
  QelScenarioInstance previous = setQelScenarioInstance([] { return chosen; });
  // Cleared because instance() has already made this module current; otherwise the selection would
  // prove nothing.
  QELi_getDebugger()->debugModule = nullptr;
  output().clear();
  selectQelScenarioModule(*QELi_getDebugger());
  EXPECT_EQ(QELi_getDebugger()->debugModule, &scenario);
  EXPECT_EQ(output(), (Lines{" ", "SET MODULE: test"}));
  // Put back before the instance is destroyed, so the engine can't ask the lambda for a deleted
  // module.
  setQelScenarioInstance(previous);

  // Without the debugger the scenario runs straight through.
  destroyInstances();
  QELi_init(qelDefaultSymbolTableHeapSize, qelDefaultStackHeapSize, qelDefaultCodeHeapSize,
            qelDefaultRunTimeStackSize, qelDefaultMaxCodeBlockSize, qelDefaultMaxRegisteredModules,
            qelDefaultMaxStaticVariables, nullptr, false, false);
  QelModule plain;
  prepareQelScenarioInstance(plain);
  EXPECT_EQ(plain.step, 0);
}

TEST_F(QelDebuggerTest, WatchCommandsSetAndRemoveTheirKinds) {
  QelModule& made = instance(counterSource);
  auto& manager = *static_cast<WatchManager*>(made.watchManager);
  struct Case {
    const char* line;
    Lines printed;
  };
  // The cases build on one another and must stay in this order. "w+ x" gives x both kinds, "wf- x"
  // leaves only the store watch, and "ws- x" takes the last kind, which removes the watch
  // altogether. A kind is therefore added to or taken from an existing watch, not set anew.
  const Case cases[] = {
      {"w+ x", {" ", "SET WATCH: test.x (sf)"}},
      {"wf- x", {" ", "SET WATCH: test.x (s)"}},
      {"ws- x", {" ", "REMOVE WATCH: test.x"}},
      {"wf+ a", {" ", "SET WATCH: test.a (f)"}},
      {"w+. nope", {" ", "Unknown identifier in current scope.\n"}},
      {"w- a", {" ", "REMOVE WATCH: test.a"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(console({c.line}), c.printed) << c.line;
  EXPECT_EQ(manager.count(), 0);

  // "w-" with a name takes only that watch; alone it clears them all.
  console({"w+ x", "w+ y", "w+ a"});
  console({"w- y"});
  EXPECT_EQ(manager.count(), 2);
  // The temporary string gives a writable name buffer that lives until the whole expression is
  // done.
  EXPECT_EQ(manager.find(made.findSymbol(std::string("y").data(), nullptr, false)), nullptr);
  // Clearing all watches prints nothing, not even the leading blank line.
  EXPECT_EQ(console({"w-"}), Lines{});
  EXPECT_EQ(manager.count(), 0);
}

TEST_F(QelDebuggerTest, AFullWatchManagerRefusesANewWatch) {
  std::string source = "module test;\nvar integer";
  // The loop runs up to and including the limit, so there is one variable more than the manager
  // can watch: v0 up to v followed by the limit itself.
  for (int32_t i = 0; i <= defaultMaxWatchesPerModule; ++i)
    source += (i ? ", v" : " v") + std::to_string(i);
  source += ";\ncode\nv0 = 1;\nendmodule.\n";
  instance(source);
  for (int32_t i = 0; i < defaultMaxWatchesPerModule; ++i)
    console({"ws+ v" + std::to_string(i)});
  std::string last = "v" + std::to_string(defaultMaxWatchesPerModule);
  EXPECT_EQ(console({"wf+ " + last}),
            (Lines{" ", "Reached max watch limit--unable to set watch.\n"}));
  // An existing watch can still change.
  EXPECT_EQ(console({"wf+ v0"}), (Lines{" ", "SET WATCH: test.v0 (sf)"}));
}

TEST_F(QelDebuggerTest, PrintShowsValuesElementsAndItsFailures) {
  // The variables are static so that their values are still there after execute() returns, when
  // the console reads them.
  QelModule& made = instance("module test;\n"
                             "const limit = 9; name = \"abc\";\n"
                             "var static integer[4] a; static char[6] word; static real r;\n"
                             "static char c; static boolean b;\n"
                             "code\n"
                             "a[2] = 7; word = \"hi\"; r = 1.5; c = \"q\"; b = true;\n"
                             "endmodule.\n");
  made.execute(nullptr);
  struct Case {
    const char* line;
    const char* printed;
  };
  // The array has 4 elements, so 3 is the last valid subscript, and it reads 0 because it was
  // never stored. Print formats differ from those of watches: a real gets four decimals instead of
  // six, and true shows as 1.
  const Case cases[] = {
      {"p a[2]", "7"},
      {"p a [3]", "0"},
      {"p a", "ARRAY"},
      {"p a[4]", "Subscript out of range."},
      {"p a[-1]", "Subscript out of range."},
      {"p word", "ARRAY"},
      {"p word[0]", "\"h\""},
      {"p r", "1.5000"},
      {"p c", "\"q\""},
      {"p b", "1"},
      {"p limit", "9"},
      {"p name", "\"abc\""},
      {"p nope", "Unknown identifier in current scope."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(console({c.line}), (Lines{" ", c.printed})) << c.line;
}

TEST_F(QelDebuggerTest, ModuleInfoMeasuresStaticsOnlyUpTo256) {
  // Raises the limit on statics so that a module with 300 of them fits.
  startWithDebugger(400);
  std::string source = "module test;\nvar static integer";
  for (int32_t i = 0; i < 300; ++i)
    source += (i ? ", s" : " s") + std::to_string(i);
  source += ";\ncode\ns0 = 1;\nendmodule.\n";
  instance(source);
  // 300 integers of 4 bytes make 1200. The largest size stays 0 because individual sizes are not
  // measured beyond 256 variables.
  EXPECT_EQ(console({"??"}),
            (Lines{" ", "CURRENT MODULE: test", "300 static vars, 1200 bytes, 0 largest"}));
  startWithDebugger();
  instance("module test;\nvar static integer x; static integer[10] a;\ncode\nx = 1;\nendmodule.\n");
  // Each static has a 4-byte cell, and the array has a block of 10 * 4 bytes besides: 2 * 4 + 40 =
  // 48, with 40 the largest.
  EXPECT_EQ(console({"??"}),
            (Lines{" ", "CURRENT MODULE: test", "2 static vars, 48 bytes, 40 largest"}));
}

TEST_F(QelDebuggerTest, StepModeStopsBeforeEveryStatementUntilTurnedOff) {
  QelModule& made = instance(counterSource);
  made.setStep(1);
  made.execute(nullptr);
  EXPECT_EQ(script_.stops, 3);
  EXPECT_EQ(output(), (Lines{" x = 1 ;", " y = x + 2 ;", " a [ 2 ] = 7 ;"}));

  // "s-" then "c" at the first stop: the script runs on without stopping again.
  script_ = StopScript{};
  script_.perStop = {{"s-", "c"}};
  made.setStep(1);
  made.execute(nullptr);
  EXPECT_EQ(script_.stops, 1);
  EXPECT_EQ(made.step, 0);
}

TEST_F(QelDebuggerTest, TraceShowsRoutineEntriesAndTurnsStepOff) {
  QelModule& made = instance("module test;\n"
                             "function f;\ncode\nreturn;\nendfunction;\n"
                             "code\nf;\nendmodule.\n");
  made.setStep(1);
  script_.perStop = {{"t+", "c"}};
  made.execute(nullptr);
  EXPECT_EQ(script_.stops, 1);
  EXPECT_EQ(made.step, 0);
  EXPECT_EQ(made.trace, 1);
  // The first line is the statement text of the stop. Tracing starts only there, when the module
  // has already been entered, so its EXIT appears without an ENTER; f shows both.
  Lines traced(output().begin() + 1, output().end());
  EXPECT_EQ(traced, (Lines{"ENTER (0) test:f", "EXIT (0) test:f", "EXIT (0) test:test"}));
}

TEST_F(QelDebuggerTest, AnExecuteInsideAStopIsRefused) {
  QelModule& made = instance(counterSource);
  made.setStep(1);
  int32_t nested = 0;
  script_.atStop = [&] {
    // Tries only once: stops is already 1 during the first stop. The refusal must not disturb the
    // outer run, which still makes its three stops.
    if (script_.stops == 1)
      nested = made.execute(nullptr);
  };
  made.execute(nullptr);
  EXPECT_EQ(nested, qelNestedExecution);
  EXPECT_EQ(script_.stops, 3);
  EXPECT_EQ(output()[1], "Qel: A module was executed while another runs");
}

TEST_F(QelDebuggerTest, TheConsoleOutsideARunListsAndHelps) {
  instance(counterSource);
  // The refusal is a single line without the leading blank.
  EXPECT_EQ(console({"z"}), Lines{"No script running."});
  Lines listing = console({"m"});
  ASSERT_EQ(listing.size(), 3u);
  EXPECT_EQ(listing[1], "(00) test                 ");
  EXPECT_EQ(listing[2], "CURRENT MODULE: test");
  EXPECT_EQ(console({"m 0"}), (Lines{" ", "SET MODULE: test"}));
  EXPECT_EQ(console({"?"}).size(), 9u);
}

// One console line with the command expected from it. The meaning of number depends on the
// command: a line, a module index, on or off, or the sum of watch bits.
struct ParseCase {
  const char* line;
  QelConsoleAction action;
  int32_t code;
  int32_t number;
  const char* text;
};

TEST(QelDebuggerConsoleTest, LinesBecomeCommands) {
  using A = QelConsoleAction;
  // Watch numbers are sums: 2 adds a store watch, 8 a fetch watch, 1 and 4 remove them, and 16
  // adds the break. So "w+ x" is 2 + 8 = 10, "w+. x" is 26, and "w- x" is 1 + 4 = 5. "f3" works
  // without a blank but "b+12" does not, and 99999999999 is refused because it exceeds a 32-bit
  // integer.
  const ParseCase cases[] = {
      {"?", A::command, dcHelp, 0, ""},
      {"??", A::command, dcModuleInfo, 0, ""},
      {"b+ 12", A::command, dcSetBreakPoint, 12, ""},
      {"b-   7", A::command, dcRemoveBreakPoint, 7, ""},
      {"c", A::command, dcContinue, 0, ""},
      {"c\r\n", A::command, dcContinue, 0, ""},
      {"m", A::listModules, 0, 0, ""},
      {"m 3", A::setModule, dcModule, 3, ""},
      {"p speed", A::command, dcPrint, 0, "speed"},
      {"p  a[1,2] ", A::command, dcPrint, 0, "a[1,2]"},
      {"po", A::pilotOrders, 0, 0, ""},
      {"f 12", A::pilotFlags, 0, 12, ""},
      {"f3", A::pilotFlags, 0, 3, ""},
      {"s+", A::command, dcStep, 1, ""},
      {"s-", A::command, dcStep, 0, ""},
      {"t+", A::command, dcTrace, 1, ""},
      {"t-", A::command, dcTrace, 0, ""},
      {"w+ x", A::command, dcWatch, 10, "x"},
      {"w+. x", A::command, dcWatch, 26, "x"},
      {"w-", A::command, dcClearWatches, 0, ""},
      {"w- x", A::command, dcWatch, 5, "x"},
      {"wf+ x", A::command, dcWatch, 8, "x"},
      {"wf+. x", A::command, dcWatch, 24, "x"},
      {"wf- x", A::command, dcWatch, 4, "x"},
      {"ws+ x", A::command, dcWatch, 2, "x"},
      {"ws+. x", A::command, dcWatch, 18, "x"},
      {"ws- x", A::command, dcWatch, 1, "x"},
      {"z", A::stop, 0, 0, ""},
      {"ns", A::network, 0, 0, ""},
      {"nt hello all", A::network, 0, 0, "hello all"},
      // Malformed: nothing happens.
      {"", A::none, 0, 0, ""},
      {"   ", A::none, 0, 0, ""},
      {"b+", A::none, 0, 0, ""},
      {"b+ x", A::none, 0, 0, ""},
      {"b+ 12x", A::none, 0, 0, ""},
      {"b+ 99999999999", A::none, 0, 0, ""},
      {"b+12", A::none, 0, 0, ""},
      {"m x", A::none, 0, 0, ""},
      {"p", A::none, 0, 0, ""},
      {"px", A::none, 0, 0, ""},
      {"f", A::none, 0, 0, ""},
      {"w+", A::none, 0, 0, ""},
      {"wx+ a", A::none, 0, 0, ""},
      {"nq", A::none, 0, 0, ""},
      {"ns extra", A::none, 0, 0, ""},
      {"q", A::none, 0, 0, ""},
      {"cc", A::none, 0, 0, ""},
  };
  for (const ParseCase& c : cases) {
    // Names the line in a failure, since all cases share the same checks.
    SCOPED_TRACE(std::string("\"") + c.line + "\"");
    QelConsoleCommand command = parseQelConsoleLine(c.line);
    EXPECT_EQ(command.action, c.action);
    // For a refused line only the action is checked; nothing is promised about the other fields.
    if (c.action == A::none)
      continue;
    EXPECT_EQ(command.code, c.code);
    EXPECT_EQ(command.number, c.number);
    EXPECT_STREQ(command.text, c.text);
  }
  EXPECT_EQ(parseQelConsoleLine(nullptr).action, A::none);
  // A name too long for the command is cut, never overrun.
  std::string longName = "p " + std::string(500, 'a');
  EXPECT_EQ(std::string(parseQelConsoleLine(longName.c_str()).text).size(),
            QelConsoleCommand::textSize - 1);
}

} // namespace
