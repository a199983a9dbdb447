/*
 * Checks the texts and order of script error reports, from the message tables to the hook that
 * receives the finished report. Syntax errors take their file and line from the scanner, which
 * reads sources held in memory; runtime errors ask a place callback instead. What happens after a
 * report depends on the installed hook: the default raises a failure, others record it and return,
 * or throw a script error. Scanner, hooks and callbacks are shared by the whole process, so the
 * fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qel/QelError.h"
#include "qel/QelScanner.h"
#include "support/FailureCapture.h"

namespace {

// Reports that return to their caller, as when a developer resumes after the report.
std::vector<std::string> returnedReports;
std::vector<int> returnedNumbers;
// Copies text and number and returns, so the code that raised the error carries on. The default
// hook never gives it that chance.
void recordingHook(const QelErrorReport& report) {
  returnedReports.emplace_back(report.text);
  returnedNumbers.push_back(report.number);
}

class QelErrorTest : public ::testing::Test {
protected:
  void SetUp() override {
    previousProvider = setQelSourceProvider(&sources);
    initScanner();
    errorCount = 0;
    returnedReports.clear();
    returnedNumbers.clear();
  }
  // Null brings back the default error hook, which fatalLineOf needs, and removes the place
  // callback and debugger hooks a test may have set. The source provider is put back because the
  // fixture's own dies with the test.
  void TearDown() override {
    resetScanner();
    setQelSourceProvider(previousProvider);
    setQelErrorHook(nullptr);
    setQelRuntimePlace(nullptr);
    setQelDebuggerErrorHooks(nullptr, nullptr);
  }

  // The failure line a syntax error raises through the default hook.
  static std::string fatalLineOf(void (*raise)()) {
    try {
      raise();
    } catch (const FailureRaised& failure) {
      // Puts the failure code in front of the text, so one comparison covers both.
      return std::to_string(failure.code) + " " + failure.what();
    }
    // Reached only if the report returned instead of raising.
    return "<no report>";
  }

  QelMemorySources sources;
  QelSourceProvider* previousProvider = nullptr;
};

TEST_F(QelErrorTest, MessageTablesHoldTheSystemTexts) {
  struct Case {
    int number;
    // The tables are read with numbers past both ends as well: 62 and -1 give the general "Syntax
    // error", 9 and -3 the text "Abort". Texts are compared exactly, capitals included.
    const char* text;
  } const syntax[] = {
      {0, "No syntax error"},
      {3, "Cannot open source file"},
      {11, "MIssing right parenthesis"},
      {20, "Missing semi-colon"},
      {24, "Missing colon (ouch)"},
      {41, "Invalid reference parameter"},
      {60, "Bad language directive parameter"},
      {61, "Unknown language directive"},
      {62, "Syntax error"},
      {-1, "Syntax error"},
  };
  for (const Case& c : syntax)
    EXPECT_STREQ(syntaxErrorText(c.number), c.text) << c.number;
  const Case runtime[] = {
      {0, "Runtime stack overflow"},
      {1, "Infinite Loop"},
      {5, "Division by zero"},
      {6, "Invalid function argument"},
      {8, "Abort"},
      {9, "Abort"},
      {-3, "Abort"},
  };
  for (const Case& c : runtime)
    EXPECT_STREQ(runtimeErrorText(c.number), c.text) << c.number;
}

TEST_F(QelErrorTest, SyntaxErrorNamesTheIncludedFileAndItsLine) {
  sources.add("scripts/main.qel", "a\n#include \"scripts/inc.qlx\"\nb\n");
  sources.add("scripts/inc.qlx", "x\ny\nz\n");
  ASSERT_EQ(openSourceFile("scripts/main.qel"), 0);
  // An include is followed as soon as it is met, so the tokens run a, x, y without a gap.
  for (int i = 0; i < 3; ++i)
    getToken(); // a, x, y: the scanner is on line 2 of the included file
  EXPECT_EQ(fatalLineOf([] { syntaxError(seRedefinedIdentifier); }),
            "0 00000000 - SYNTAX ERROR scripts/inc.qlx [line 2] - (type 14) Redefined "
            "identifier\n");

  // Back in the main file the report names it again, with the line reached there.
  getToken();
  getToken();
  EXPECT_EQ(fatalLineOf([] { syntaxError(seMissingSemicolon); }),
            "0 00000000 - SYNTAX ERROR scripts/main.qel [line 3] - (type 20) Missing "
            "semi-colon\n");
}

TEST_F(QelErrorTest, ASecondSyntaxErrorAfterAReturnedReportAbortsTheCompilation) {
  setQelErrorHook(recordingHook);
  sources.add("m.qel", "word\n");
  ASSERT_EQ(openSourceFile("m.qel"), 0);
  getToken();
  // The first error is reported and, since the hook returns, only drops the current token.
  syntaxError(seMissingEqual);
  EXPECT_EQ(errorCount, 1);
  EXPECT_STREQ(tokenString, "") << "the token is dropped so the compilation can go on";
  // The second error is counted, but its own text is never reported: the abort message and
  // seTooManyErrors take its place.
  syntaxError(seMissingDo);
  EXPECT_EQ(errorCount, 2);
  EXPECT_EQ(returnedReports,
            (std::vector<std::string>{"SYNTAX ERROR m.qel [line 1] - (type 19) Missing equal\n",
                                      "Way too many syntax errors. Qel aborted.\n"}));
  EXPECT_EQ(returnedNumbers, (std::vector<int>{seMissingEqual, seTooManyErrors}));
}

TEST_F(QelErrorTest, RuntimeErrorReportsThePlaceOfTheRunningStatement) {
  // 4294967288 is -8 read as an unsigned 32-bit number, FFFFFFF8 in hexadecimal; syntax errors
  // carry 0.
  EXPECT_EQ(fatalLineOf([] { runtimeError(reDivisionByZero); }),
            "4294967288 FFFFFFF8 - Qel RUNTIME ERROR  [line -1] - (type 5) Division by zero\n")
      << "without an interpreter the place is unknown";

  // The callback gives module, file and line, but the fatal line uses only the last two. The
  // module name appears in the debugger's text.
  setQelRuntimePlace([] { return QelRuntimePlace{"Scenario", "data\\lib.qlx", 17}; });
  EXPECT_EQ(fatalLineOf([] { runtimeError(reValueOutOfRange); }),
            "4294967288 FFFFFFF8 - Qel RUNTIME ERROR data\\lib.qlx [line 17] - (type 4) Value "
            "out of range\n");
}

TEST_F(QelErrorTest, TheDebuggerShowsARuntimeErrorBeforeTheReport) {
  // Static so that lambdas without captures can reach it, and cleared because it outlives a single
  // run of the test.
  static std::vector<std::string> events;
  events.clear();
  setQelDebuggerErrorHooks([](const char* text) { events.emplace_back(text); },
                           [] { events.emplace_back("<stop>"); });
  setQelRuntimePlace([] { return QelRuntimePlace{"Pilot 3", "brain.qel", -1}; });
  setQelErrorHook([](const QelErrorReport& report) { events.emplace_back(report.text); });
  runtimeError(reInfiniteLoop);
  // All three callbacks write to one list, so the comparison also proves the order: the four
  // debugger lines, the stop, and only then the report.
  EXPECT_EQ(events,
            (std::vector<std::string>{
                "RUNTIME ERROR:  [1] Infinite Loop", "MODULE Pilot 3", "FILE brain.qel", "LINE -1",
                "<stop>", "Qel RUNTIME ERROR brain.qel [line -1] - (type 1) Infinite Loop\n"}));
}

TEST_F(QelErrorTest, ThrowingHookCarriesKindNumberFileAndLine) {
  setQelErrorHook(throwQelScriptError);
  sources.add("k.qel", "\n\nq\n");
  ASSERT_EQ(openSourceFile("k.qel"), 0);
  getToken();
  try {
    syntaxError(seInvalidType);
    FAIL();
  } catch (const QelScriptError& error) {
    EXPECT_EQ(error.kind, QelErrorKind::syntax);
    EXPECT_EQ(error.number, seInvalidType);
    EXPECT_EQ(error.file, "k.qel");
    EXPECT_EQ(error.line, 3);
    EXPECT_STREQ(error.what(), "SYNTAX ERROR k.qel [line 3] - (type 26) Invalid type\n");
  }
  // For runtime errors the exception takes file and line from this callback, not from the scanner,
  // which still stands in k.qel.
  setQelRuntimePlace([] { return QelRuntimePlace{"m", "r.qel", 9}; });
  try {
    runtimeError(reRuntimeStackOverflow);
    FAIL();
  } catch (const QelScriptError& error) {
    EXPECT_EQ(error.kind, QelErrorKind::runtime);
    EXPECT_EQ(error.number, reRuntimeStackOverflow);
    EXPECT_EQ(error.file, "r.qel");
    EXPECT_EQ(error.line, 9);
  }
}

} // namespace
