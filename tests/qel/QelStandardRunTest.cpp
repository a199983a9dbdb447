/*
 * Compiles small Qel modules, runs them and checks what the standard routines print, raise or do
 * to the script's variables. A case passes declarations and statements to runBody, which returns
 * the printed lines, or to runtimeErrorOf, which returns the error number. Tests with several
 * cases call TearDown and SetUp between them, because the engine and the collected lines would
 * otherwise carry over from one case to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QelRunFixture.h"
#include "core/Random.h"
#include "qel/QelContext.h"
#include "qel/QelInterpreter.h"

namespace {

using Lines = std::vector<std::string>;

class QelStandardRunTest : public QelRunFixture {};

struct PrintCase {
  const char* call;
  const char* printed;
};

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3, and values beyond the integer
// range stop at its ends. 0.49999997 must give 0, which adding 0.5 in single precision and
// truncating would turn into 1. 16777216 + 1 must stay exact, which a single-precision float could
// not hold.
TEST_F(QelStandardRunTest, GenericFunctionsAndPrintFormats) {
  const PrintCase cases[] = {
      {"print(3.14159)", "3.1416"},
      {"print(-7)", "-7"},
      {"print(\"x\")", "x"},
      {"print(letter)", "q"},
      {"print(\"two words\")", "two words"},
      {"print(greeting)", "hello"},
      {"print(round(2.5))", "3"},
      {"print(round(-2.5))", "-3"},
      {"print(round(0.4))", "0"},
      {"print(round(-0.4))", "0"},
      {"print(round(0.49999997))", "0"},
      {"print(round(3e9))", "2147483647"},
      {"print(round(-3e9))", "-2147483648"},
      {"print(trunc(-3.7))", "-3"},
      {"print(trunc(5))", "5"},
      {"print(trunc(16777216 + 1))", "16777217"},
      {"print(trunc(1e10))", "2147483647"},
      {"print(abs(-0.0))", "0.0000"},
      {"print(abs(-2.25))", "2.2500"},
      {"print(sqrt(16))", "4.0000"},
      {"print(random(1))", "0"},
      {"print(random(0))", "0"},
      {"print(random(-5))", "0"},
      {"print(getmodulehandle)", "0"},
  };
  for (const PrintCase& c : cases) {
    SCOPED_TRACE(c.call);
    // runBody returns all lines collected since SetUp, so without a restart a row would also see
    // the output of the rows before it. The last SetUp is matched by the test's own TearDown.
    TearDown();
    SetUp();
    EXPECT_EQ(runBody("const greeting = \"hello\"; var char letter;",
                      std::string("letter = \"q\"; ") + c.call + ";"),
              Lines{c.printed});
  }
}

TEST_F(QelStandardRunTest, SqrtOfANegativeNumberIsAnInvalidArgument) {
  EXPECT_EQ(runtimeErrorOf("var real r;", "r = sqrt(-1);"), reInvalidFunctionArgument);
}

TEST_F(QelStandardRunTest, RandomStaysBelowItsBound) {
  seedRandom(7);
  // `bad` is not assigned before the loop, so the test relies on module variables starting at 0.
  // It counts the draws of random(3) that are not 0, 1 or 2.
  EXPECT_EQ(runBody("var integer i, bad;",
                    "for i = 1 to 200 do if random(3) >= 3 then bad = bad + 1; endif; endfor; "
                    "print(bad);"),
            Lines{"0"});
}

TEST_F(QelStandardRunTest, ConcatAppendsFormattedValuesWithinItsArray) {
  // The pieces are 2 + 2 + 6 + 1 characters, as a real is appended with four decimals. With the
  // terminator they take all 12 elements.
  EXPECT_EQ(runBody("var char[12] s; char c;",
                    "c = \"!\"; concat(s, \"ab\"); concat(s, 12); concat(s, 1.5); concat(s, c); "
                    "print(s);"),
            Lines{"ab121.5000!"});
  TearDown();
  SetUp();
  // "ab121.5000!" and its terminator fill the array: one more character does not fit.
  EXPECT_EQ(runtimeErrorOf("var char[12] s;", "concat(s, \"ab121.5000!\"); concat(s, \"x\");"),
            reValueOutOfRange);
}

TEST_F(QelStandardRunTest, AssertAndFatalWithoutDebuggerEndTheProgram) {
  // An assertion that holds has no effect, so the next statement runs and prints.
  EXPECT_EQ(runBody("", "assert(true, 1, \"xy\"); print(1);"), Lines{"1"});
  struct Case {
    const char* call;
    const char* message;
  };
  const Case cases[] = {
      {"assert(false, 7, \"Bad\");", "00000000 - Qel ASSERT: [7] Bad"},
      {"fatal(3, msg);", "00000000 - Qel FATAL: [3] stopped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    TearDown();
    SetUp();
    try {
      runBody("const msg = \"stopped\";", c.call);
      FAIL() << "ran on";
    } catch (const FailureRaised& failure) {
      // Both routines fail with code 0, shown as eight zeros in front of the text; the script's
      // own number stands in the square brackets.
      EXPECT_EQ(failure.code, 0u);
      EXPECT_EQ(std::string(failure.what()), c.message);
    }
  }
}

// The trace hooks are lambdas without captures, so what they record must live outside the test
// body.
std::vector<std::string>& debuggerOutput() {
  static std::vector<std::string> lines;
  return lines;
}

int stops = 0;

TEST_F(QelStandardRunTest, WithTheDebuggerPrintFatalAndAssertGoToItsWindow) {
  debuggerOutput().clear();
  stops = 0;
  QelTraceHooks hooks{};
  hooks.print = [](const char* text) { debuggerOutput().push_back(text); };
  hooks.stop = [] { ++stops; };
  setQelTraceHooks(&hooks);
  // With hooks installed, print goes to the hook and runBody returns no lines. fatal and assert
  // each call stop and then return, so the script reaches print(6).
  EXPECT_EQ(runBody("", "print(5); fatal(2, \"why\"); assert(false, 9, \"no\"); print(6);"),
            Lines{});
  // `hooks` is a local variable, so the engine must let go of its address before the test returns.
  setQelTraceHooks(nullptr);
  EXPECT_EQ(stops, 2);
  // Each of the four reports is made of four lines: the text, the module, the file and the line.
  EXPECT_EQ(debuggerOutput(),
            (Lines{"PRINT:  \"5\"", "   MODULE test", "   FILE main.qel", "   LINE -1",
                   "FATAL:  [2] \"why\"", "   MODULE (0) test", "   FILE main.qel", "   LINE -1",
                   "ASSERT:  [9] \"no\"", "   MODULE (0) test", "   FILE main.qel", "   LINE -1",
                   "PRINT:  \"6\"", "   MODULE test", "   FILE main.qel", "   LINE -1"}));
}

TEST_F(QelStandardRunTest, GameRoutinesWithoutABattlefieldFindNothing) {
  const PrintCase cases[] = {
      {"print(getid)", "0"},
      {"print(objectexists(600))", "0"},
      {"print(objectstatus(600))", "-1"},
      {"print(objectstatus(5))", "1"},
      {"print(objectclass(-1))", "-1"},
      {"print(getterrainobjectpartid(2, 5))", "10536"},
      {"print(distancetoobject(1, -1))", "-1.0000"},
      {"print(getattackerinfo(0))", "1000000.0000"},
      {"print(checkobjectivestatus(0))", "9999"},
      {"print(getfixed(1, 2, 0))", "8"},
      {"print(ordertest(17))", "17"},
      {"print(ordermovetoobject(5, true))", "1"},
      {"print(gethometeam)", "500"},
      {"print(setpotentialcontact(600, 4))", "4"},
      {"if inarea(-1, pos, 100.0, 0) then print(1); endif", "1"},
      {"if not inarea(1, pos, 100.0, 0) then print(0); endif", "0"},
      {"print(getobjectposition(5, pos) + pos[0] + pos[1] + pos[2])", "3.0000"},
      {"print(getobjectposition(600, pos) + pos[0])", "10.0000"},
      {"print(getcontactrelativeposition(r1, r2) + r1 + r2)", "0.0000"},
      {"print(setordermode(1))", "0"},
      {"sendmessage(4, 9); print(getmessage(n) * 100 + n)", "409"},
  };
  for (const PrintCase& c : cases) {
    SCOPED_TRACE(c.call);
    TearDown();
    SetUp();
    // `pos` gets non-zero values first, so the rows that add up its elements show what a routine
    // did to the array. In the message row getmessage must run before n is read: it returns 4 and
    // sets n to 9, giving 409.
    EXPECT_EQ(runBody("var real[3] pos; real r1, r2; integer n;",
                      std::string("pos[0] = 9.0; pos[1] = 8.0; pos[2] = 3.0; ") + c.call + ";"),
              Lines{c.printed});
  }
}

TEST_F(QelStandardRunTest, GameRoutinesNeverWritePastTheScriptsArray) {
  // Three elements are too few and raise an error; the same call with four runs through, and its
  // last element can be read.
  EXPECT_EQ(runtimeErrorOf("var real[3] ranges;", "getfireranges(ranges);"), reValueOutOfRange);
  TearDown();
  SetUp();
  EXPECT_EQ(runBody("var real[4] ranges;", "getfireranges(ranges); print(ranges[3]);"),
            Lines{"0.0000"});
}

TEST_F(QelStandardRunTest, GameRoutinesThatEndTheProgram) {
  EXPECT_THROW(runBody("", "objectchangesides(5, 1);"), FailureRaised);
  TearDown();
  SetUp();
  // Object 600 takes the other path from object 5: the call returns and the script prints.
  EXPECT_EQ(runBody("", "objectchangesides(600, 1); print(1);"), Lines{"1"});
  TearDown();
  SetUp();
  // EXPECT_THROW absorbs the exception, so the line that puts this global back is reached and
  // later tests do not see it set.
  IsUnitOrder = 1;
  EXPECT_THROW(runBody("var integer n;", "n = orderwait(2.5, false);"), FailureRaised);
  IsUnitOrder = 0;
}

} // namespace
