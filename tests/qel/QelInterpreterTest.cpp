/*
 * Runs short scripts through the interpreter and checks what they print, what they return or which
 * run-time error stops them. Many tests hand declarations and a body to runBody, or to
 * runtimeErrorOf, which gives -1 when the script ends normally. Tests that need several
 * independent runs call TearDown and SetUp in between to get a fresh engine, and those that need
 * other limits close the engine and start it again. The replaced routine, the work budget and the
 * trace hooks are set outside the engine's limits, so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QelRunFixture.h"
#include "qel/QelInterpreter.h"
#include "qel/QelRun.h"

namespace {

using Lines = std::vector<std::string>;

class QelInterpreterTest : public QelRunFixture {};

// Exactly one of the two outcomes is checked: the printed text if there is one, otherwise the
// error number. Rows with a text carry -1 as a filler.
struct ValueCase {
  const char* expression;
  const char* printed; // null when the expression raises `error`
  int32_t error;
};

// Integer division cuts towards zero and the remainder takes the sign of the left operand: -7 is
// -3 * 2 - 1. Overflow wraps in 32 bits, so 65536 * 65536 gives 0. The smallest integer divided by
// -1 has no 32-bit result and is undefined in C++, yet scripts must get the smallest integer back,
// and 0 for mod. "not" fits 1 - x, hence -4 for 5.
TEST_F(QelInterpreterTest, ExpressionsGiveTheirValuesOrRunTimeErrors) {
  const ValueCase cases[] = {
      {"7 / 2", "3", -1},
      {"-7 / 2", "-3", -1},
      {"-7 mod 2", "-1", -1},
      {"7 mod (-2)", "1", -1},
      {"1 + 2 * 3 - 4", "3", -1},
      {"(1 + 2) * 3", "9", -1},
      {"7 / 2.0", "3.5000", -1},
      {"1 + 0.5", "1.5000", -1},
      {"-2.5 * 2", "-5.0000", -1},
      {"not 0", "1", -1},
      {"not 5", "-4", -1},
      {"2147483647 + 1", "-2147483648", -1},
      {"-2147483647 - 2", "2147483647", -1},
      {"65536 * 65536", "0", -1},
      {"(-2147483647 - 1) / (-1)", "-2147483648", -1},
      {"(-2147483647 - 1) mod (-1)", "0", -1},
      {"-(-2147483647 - 1)", "-2147483648", -1},
      {"1 / 0", nullptr, reDivisionByZero},
      {"1 mod 0", nullptr, reDivisionByZero},
      {"1.0 / 0.0", nullptr, reDivisionByZero},
      {"1 / 0.0", nullptr, reDivisionByZero},
      {"cells[3]", nullptr, reValueOutOfRange},
      {"cells[-1]", nullptr, reValueOutOfRange},
      {"cells[2]", "0", -1},
      {"grid[1, 2] + grid[2][3]", "0", -1},
      {"grid[3, 0]", nullptr, reValueOutOfRange},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.expression);
    TearDown();
    SetUp();
    // Valid indices are 0 to 2 for cells, and 0 to 2 by 0 to 3 for grid. That makes cells[3] and
    // grid[3, 0] the first ones past the end, while grid[2][3] is the last valid element.
    std::string declarations = "var integer[3] cells; integer[3, 4] grid;";
    std::string body = std::string("print(") + c.expression + ");";
    if (c.printed)
      EXPECT_EQ(runBody(declarations, body), Lines{c.printed});
    else
      EXPECT_EQ(runtimeErrorOf(declarations, body), c.error);
  }
}

// mark appends its digit to calls, so the number spells out the order of the calls. The left side
// of the first line is false and mark(3) is true, yet the remaining operands still run: 12, then
// 1234.
TEST_F(QelInterpreterTest, OperandsAreEvaluatedLeftToRightWithoutShortCircuit) {
  const char* declarations = "var integer calls; boolean b;"
                             "function mark(integer v) : boolean; code calls = calls * 10 + v; "
                             "return(true); endfunction;";
  EXPECT_EQ(runBody(declarations, "b = (1 == 2) and mark(1) and mark(2); print(calls);"
                                  "b = mark(3) or mark(4); print(calls);"),
            (Lines{"12", "1234"}));
}

// Each kind of comparison prints its own number, and 99 must never appear. Enumeration values rank
// by their place in the declaration, an integer is compared with a real by value, and texts are
// compared by content.
TEST_F(QelInterpreterTest, ComparisonsOfEveryKind) {
  const char* declarations = "type colour = (red, green, blue); var colour c; char x; "
                             "char[8] s; char[8] t;";
  std::string body = "c = blue; x = \"z\"; s = \"abc\"; t = \"abd\";"
                     "if c > green then print(1); endif;"
                     "if x > \"a\" then print(2); endif;"
                     "if 3 < 3.5 then print(3); endif;"
                     "if s < t then print(4); endif;"
                     "if s == t then print(99); endif;"
                     "t = s; if s == t then print(5); endif;";
  EXPECT_EQ(runBody(declarations, body), (Lines{"1", "2", "3", "4", "5"}));
}

// Prints the number of passes and then the variable, which keeps the last value used and not one
// past it. The case that ends at 2147483647 would go wrong if the loop stepped the variable beyond
// its end.
TEST_F(QelInterpreterTest, ForLoopsLeaveTheirControlVariable) {
  struct Case {
    const char* from;
    const char* to;
    const char* printed;
  };
  const Case cases[] = {
      {"1", "3", "3 3"},
      {"5", "1", "0 42"}, // no pass: the variable keeps its value
      {"2147483646", "2147483647", "2 2147483647"},
      {"-2", "-2", "1 -2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    TearDown();
    SetUp();
    // The 42 shows whether a loop without a pass touches its variable.
    std::string body = std::string("i = 42; for i = ") + c.from + " to " + c.to +
                       " do n = n + 1; endfor; concat(text, n); concat(text, \" \"); "
                       "concat(text, i); print(text);";
    EXPECT_EQ(runBody("var integer i, n; char[40] text;", body), Lines{c.printed});
  }
}

// The limit is read once, so raising last to 10 changes nothing. Each pass also sets i afresh from
// a count of its own: the third sets it to 3, the body adds 5, and 8 remains.
TEST_F(QelInterpreterTest, ForLoopPassesAreFixedAtTheStart) {
  EXPECT_EQ(runBody("var integer i, last, n;",
                    "last = 3; for i = 1 to last do last = 10; i = i + 5; n = n + 1; endfor; "
                    "print(n); print(i);"),
            (Lines{"3", "8"}));
}

// From green to blue is two passes, and afterwards c compares equal to blue, the last value, just
// as an integer variable would.
TEST_F(QelInterpreterTest, ForLoopOverAnEnumerationStoresItsLowByte) {
  EXPECT_EQ(runBody("type colour = (red, green, blue); var colour c; integer n;",
                    "for c = green to blue do n = n + 1; endfor; print(n); "
                    "if c == blue then print(1); endif;"),
            (Lines{"2", "1"}));
}

// With a maximum of 4, a loop of four passes ends normally and one that needs five raises the
// error. All three kinds of loop have to agree on that boundary.
TEST_F(QelInterpreterTest, LoopLimitTripsOnThePassThatReachesIt) {
  const char* const loops[] = {
      "while n < limit do n = n + 1; endwhile;",
      "repeat n = n + 1; until n >= limit;",
      "for i = 1 to limit do n = n + 1; endfor;",
  };
  for (const char* loop : loops) {
    for (int32_t limit : {4, 5}) {
      SCOPED_TRACE(std::string(loop) + " limit " + std::to_string(limit));
      TearDown();
      SetUp();
      std::string body =
          "setmaxloops(4); limit = " + std::to_string(limit) + "; " + loop + " print(n);";
      int32_t error = runtimeErrorOf("var integer i, n, limit;", body);
      if (limit == 4) {
        EXPECT_EQ(error, -1);
        EXPECT_EQ(printed(), Lines{"4"});
      } else {
        EXPECT_EQ(error, reInfiniteLoop);
      }
    }
  }
}

// The same boundary without setmaxloops: exactly 100000 passes are fine and one more is an error.
TEST_F(QelInterpreterTest, DefaultLoopLimitAllowsOneHundredThousandPasses) {
  EXPECT_EQ(runtimeErrorOf("var integer n;", "while n < 100000 do n = n + 1; endwhile;"), -1);
  TearDown();
  SetUp();
  EXPECT_EQ(runtimeErrorOf("var integer n;", "while n < 100001 do n = n + 1; endwhile;"),
            reInfiniteLoop);
}

// execute returns the number of statements run, not the script's result, which is left in
// returnVal. x goes from 2 through 3 and 5 to 8, and the assignment after return neither runs nor
// counts.
TEST_F(QelInterpreterTest, StatementCountCountsEveryStatementRun) {
  QelModule* module = load("module m : integer; var integer i, x; code "
                           "x = 1; if x == 1 then x = 2; else x = 3; endif; "
                           "for i = 1 to 3 do ; x = x + i; endfor; return(x); x = 0; endmodule.");
  // x = 1, if, x = 2, for, three passes of two statements (one empty), return
  EXPECT_EQ(module->execute(nullptr), 11);
  EXPECT_EQ(module->returnVal, 8);
}

// fact is declared ahead and defined after plusBase. Each level needs its own n and k once the
// inner call is back, while base must be found in the module's frame from both functions. Adding
// and subtracting base cancels out, so any mix-up of frames would spoil 10! = 3628800.
TEST_F(QelInterpreterTest, RecursionAndSiblingCallsShareTheModuleFrame) {
  const char* declarations = "var integer base, result;"
                             "function fact(integer n) : integer; forward;"
                             "function plusBase(integer v) : integer; code return(v + base); "
                             "endfunction;"
                             "function fact; var integer k; code if n <= 1 then return(1); endif;"
                             " k = n - 1; return(plusBase(n * fact(k)) - base); endfunction;";
  EXPECT_EQ(runBody(declarations, "base = 1000; result = fact(10); print(result);"),
            Lines{"3628800"});
}

// bump changes the caller's variable, so n ends at 5 + 1 = 6. It also works on a single element:
// cells[1] becomes 4, fill sets cells[2] to 7, and the sum is 11. shout changes only its own copy,
// so text still prints "same".
TEST_F(QelInterpreterTest, ParametersByValueAndByReference) {
  const char* declarations = "type triple = integer[3]; text8 = char[8];"
                             "var integer n; real r; text8 text; triple cells;"
                             "function half(real x) : real; code return(x / 2); endfunction;"
                             "function bump(@integer v, integer by); code v = v + by; endfunction;"
                             "function fill(@triple a); code a[2] = 7; endfunction;"
                             "function shout(text8 s) : integer; code s = \"changed\"; "
                             "return(1); endfunction;";
  EXPECT_EQ(runBody(declarations, "r = half(3); print(r); bump(n, 5); bump(n, 1); print(n); "
                                  "bump(cells[1], 4); fill(cells); print(cells[1] + cells[2]);"
                                  "text = \"same\"; n = shout(text); print(text);"),
            (Lines{"1.5000", "6", "11", "same"}));
}

TEST_F(QelInterpreterTest, IfTakesItsThenPartOnlyOnExactlyOne) {
  // A routine may hand back any value as a boolean.
  QelRunFunction previous =
      setQelRunFunction(72, [](const QelRunArgs&, StackItem& result) { result.integer = 2; });
  const char* declarations = "function spin : integer; var integer n; code "
                             "while hasmovegoal do n = n + 1; if n == 3 then return(n); endif; "
                             "endwhile; return(0); endfunction;";
  EXPECT_EQ(runBody(declarations, "if hasmovegoal then print(1); else print(0); endif;"
                                  "print(spin);"),
            (Lines{"0", "3"}));
  // Restores the routine that was there, since the replacement would otherwise stay in place for
  // later tests.
  setQelRunFunction(72, previous);
}

// One case may carry several labels. The value 7 matches none, which prints nothing and is no
// error. The switch on k passes over the empty statement under red and reaches blue.
TEST_F(QelInterpreterTest, SwitchTakesTheFirstMatchingLabelOnly) {
  const char* declarations = "type colour = (red, green, blue); var integer n; char c; colour k;";
  EXPECT_EQ(runBody(declarations, "switch n case 1, 2: print(12); endcase; "
                                  "case 0: print(0); endcase; endswitch;"
                                  "n = 7; switch n case 1: print(1); endcase; endswitch;"
                                  "c = \"b\"; switch c case \"a\": print(97); endcase; "
                                  "case \"b\": print(98); endcase; endswitch;"
                                  "k = blue; switch k case red: ; endcase; case blue: print(2); "
                                  "endcase; endswitch;"),
            (Lines{"0", "98", "2"}));
}

// Nothing is assigned before it is read here. Each call of f must see zeroed locals and return 1,
// so f + f is 2; a frame left over from the first call would make it 3.
TEST_F(QelInterpreterTest, FreshFramesStartCleared) {
  const char* declarations = "var boolean b; integer[4] cells; char[6] text;"
                             "function f : integer; var integer[4] local; code "
                             "local[0] = local[0] + 1; return(local[0] + local[3]); endfunction;";
  EXPECT_EQ(runBody(declarations, "if b == false then print(1); endif; print(cells[3]);"
                                  "print(f + f); text = \"ab\"; concat(text, \"c\"); "
                                  "print(text);"),
            (Lines{"1", "0", "2", "abc"}));
}

// brief is completely filled by xyz and its end mark, so copying just those four characters into
// the longer array still gives a text that ends after xyz.
TEST_F(QelInterpreterTest, ArrayAssignmentCopiesTheShorterLength) {
  EXPECT_EQ(runBody("var char[10] long; char[4] brief;",
                    "long = \"abcdefghi\"; brief = \"xyz\"; long = brief; print(long);"
                    "long = \"pq\"; print(long);"),
            (Lines{"xyz", "pq"}));
}

// s belongs to the frame of greet, which is gone once the call returns, so the result must be kept
// elsewhere. Two calls in a row show that the second does not overwrite what a received.
TEST_F(QelInterpreterTest, ArrayResultsGetRoomOfTheirOwn) {
  const char* declarations = "type name = char[12]; var name a, b;"
                             "function greet(integer n) : name; var name s; code s = \"hi \"; "
                             "concat(s, n); return(s); endfunction;";
  EXPECT_EQ(runBody(declarations, "a = greet(1); b = greet(22); print(a); print(b);"),
            (Lines{"hi 1", "hi 22"}));
}

// The recursion never ends and contains no loop, so only the stack check can stop it. It must end
// as a script error and not as a crash.
TEST_F(QelInterpreterTest, StackOverflowIsARunTimeError) {
  EXPECT_EQ(runtimeErrorOf("var integer x; function deep(integer n) : integer; code "
                           "return(deep(n + 1)); endfunction;",
                           "x = deep(0);"),
            reRuntimeStackOverflow);
}

// With a run-time stack this large, the script's own stack check comes too late to protect the
// interpreter, which also uses native stack for nested calls. The call depth therefore needs a
// bound of its own, and it reports the same error.
TEST_F(QelInterpreterTest, NativeStackIsBoundedWhateverTheRuntimeStackSize) {
  QELi_close();
  QelEngineLimits limits;
  limits.runTimeStackSize = 64u << 20; // room for millions of frames
  limits.stackHeapSize = 65u << 20;
  start(limits);
  EXPECT_EQ(runtimeErrorOf("var integer x; function deep(integer n) : integer; code "
                           "return(deep(n + 1)); endfunction;",
                           "x = deep(0);"),
            reRuntimeStackOverflow);
}

// A function declared forward but never defined and two routines without an implementation end the
// same way: through FailureRaised with code 0, not through a run-time error of the script.
TEST_F(QelInterpreterTest, UndefinedRoutinesEndTheProgram) {
  for (const char* body : {"x = never(1);", "setmode(1);", "getmodulename;"}) {
    SCOPED_TRACE(body);
    TearDown();
    SetUp();
    try {
      runBody("var integer x; function never(integer v) : integer; forward;", body);
      FAIL() << "ran";
    } catch (const FailureRaised& failure) {
      EXPECT_EQ(failure.code, 0u);
      EXPECT_NE(std::string(failure.what()).find(" Qel: Undefined Qel RoutineKey in test:-1"),
                std::string::npos)
          << failure.what();
    }
  }
}

TEST_F(QelInterpreterTest, RunTimeErrorNamesFileAndLineOfTheStatement) {
  QELi_close();
  QelEngineLimits limits;
  limits.debugInfo = true;
  start(limits);
  add("lib.qlx", "library lib;\nfunction crash : integer;\ncode\nreturn(1 / 0);\nendfunction;\n"
                 "code endlibrary.");
  ASSERT_EQ(loadLibrary("lib.qlx"), 0);
  try {
    runBody("var integer x;", "x = crash;");
    FAIL() << "ran";
  } catch (const QelScriptError& error) {
    EXPECT_EQ(error.file, "lib.qlx");
    EXPECT_EQ(error.line, 4);
    EXPECT_STREQ(error.what(), "Qel RUNTIME ERROR lib.qlx [line 4] - (type 5) Division by zero\n");
  }
}

// hidden is a plain variable in the library's own frame, which is not part of the calling module's
// frames. Reading it raises the error both from inside a library function and by its full name
// from the module.
TEST_F(QelInterpreterTest, LibraryFrameVariablesAreOutOfReach) {
  add("lib.qlx", "library lib; var integer hidden; static integer kept;"
                 "function get : integer; code return(kept); endfunction;"
                 "function peek : integer; code return(hidden); endfunction; code endlibrary.");
  ASSERT_EQ(loadLibrary("lib.qlx"), 0);
  EXPECT_EQ(runtimeErrorOf("var integer x;", "x = get; x = peek;"), reNestedFunctionCall);
  TearDown();
  SetUp();
  add("lib.qlx", "library lib; var integer hidden; code endlibrary.");
  ASSERT_EQ(loadLibrary("lib.qlx"), 0);
  EXPECT_EQ(runtimeErrorOf("var integer x;", "x = lib.hidden;"), reNestedFunctionCall);
}

// A budget of 50 is enough for 40 passes but not for 60, far below the usual loop limit. Calls use
// it up too: f(10) has no loop and nests only 11 deep, but would make 2047 calls.
TEST_F(QelInterpreterTest, WorkBudgetBoundsLoopsAndCalls) {
  setQelWorkBudget(50);
  EXPECT_EQ(runtimeErrorOf("var integer n;", "while n < 40 do n = n + 1; endwhile;"), -1);
  TearDown();
  SetUp();
  EXPECT_EQ(runtimeErrorOf("var integer n;", "while n < 60 do n = n + 1; endwhile;"),
            reInfiniteLoop);
  TearDown();
  SetUp();
  EXPECT_EQ(runtimeErrorOf("var integer n; function f(integer d) : integer; code if d == 0 then "
                           "return(0); endif; return(f(d - 1) + f(d - 1)); endfunction;",
                           "n = f(10);"),
            reInfiniteLoop);
  // The budget outlives TearDown and SetUp, as the runs above rely on, so it has to be taken back
  // before other tests run.
  setQelWorkBudget(0);
}

// The hooks below are lambdas without captures, so they can count only in variables outside the
// test.
int tracedStatements = 0;
int tracedStores = 0;

// The script leaves n at 7, adds the squares 0 + 1 + 4 + 9 + 16 = 30 to reach a total of 37, and
// doubles it to 74. Output, statement count and result must be the same with and without hooks.
TEST_F(QelInterpreterTest, TracedRunsBehaveLikePlainRuns) {
  const std::string source =
      "module m : integer; type row = integer[5]; var integer i, n, total; real r; row cells;"
      "function sum(@row a) : integer; var integer k, s; code for k = 0 to 4 do s = s + a[k]; "
      "endfor; return(s); endfunction;"
      "function twice(real x) : real; code return(x * 2); endfunction;"
      "code for i = 0 to 4 do cells[i] = i * i; endfor; n = 10; n = n - 3; total = total + n;"
      "total = total + sum(cells); r = twice(total); print(r); return(trunc(r)); endmodule.";
  QelModule* plain = load(source);
  int32_t count = plain->execute(nullptr);
  Lines plainLines = printed();
  int32_t plainResult = plain->returnVal;

  // Both runs load the same source, whose module name is a global symbol, so the second needs a
  // fresh engine.
  TearDown();
  SetUp();
  tracedStatements = 0;
  tracedStores = 0;
  QelTraceHooks hooks{};
  hooks.statement = [] { ++tracedStatements; };
  hooks.dataStore = [](_SymTableNode*, const _Type*, const void*, const _Type*) { ++tracedStores; };
  setQelTraceHooks(&hooks);
  QelModule* traced = load(source);
  EXPECT_EQ(traced->execute(nullptr), count);
  // hooks is a local variable, so the interpreter must let go of it before the test returns.
  setQelTraceHooks(nullptr);
  EXPECT_EQ(printed(), plainLines);
  EXPECT_EQ(traced->returnVal, plainResult);
  EXPECT_EQ(plainResult, 74);
  // The statement hook fires once for each statement that execute counts. The sum below is 18, in
  // script order: five cells, three assignments to n and total, five additions in sum, its return,
  // total, the return of twice, r and the final return. The loops' own changes to i and k are not
  // among them.
  EXPECT_EQ(tracedStatements, count);
  // every assignment and every return with a value
  EXPECT_EQ(tracedStores, 5 + 3 + 5 + 1 + 1 + 1 + 1 + 1);
}

} // namespace
