/*
 * Checks crash reporting from two sides: real failures in child processes, and the report text
 * built from hand-made input. The test program plays three parts: it runs the tests, it is started
 * again as a child that fails in a chosen way, and it serves as the reporter run that is
 * recognised by its flag. A global test environment picks the part before any test begins, and the
 * two special parts leave through _exit. The parent then judges a child by its wait status, its
 * stderr and the files in a temporary state folder. The dialog tests stay in one process and
 * replace the message box by a scripted responder, while the text tests need neither child nor
 * dialog.
 */
#include "app/CrashReport.h"

#include "app/FixedLengthString.h"
#include "core/Failure.h"
#include "platform/MessageBox.h"
#include "support/ChildRun.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

// Outside any namespace so the report names them plainly.
__attribute__((noinline, no_sanitize("undefined"))) void reportTestWriteThroughNull() {
  // The address comes from a volatile variable and the store is volatile, so no optimiser can
  // prove it null and drop the store as undefined behaviour: the fault happens in this function.
  volatile int* volatile nowhere = nullptr;
  *nowhere = 42;
}

// The volatile copy keeps the compiler from working out the division in advance, and the
// attributes keep a separate frame and let the processor's own fault happen instead of a sanitizer
// message. A divisor of 0 then raises SIGFPE.
__attribute__((noinline, no_sanitize("undefined"))) int reportTestDivide(int divisor) {
  volatile int kept = divisor;
  return 100 / kept;
}

__attribute__((noinline)) void reportTestFailingCaller() {
  Assert(0, 0xBADF0010u, " Bad file ", "art.pak");
  // Keeps the call to Assert from becoming a tail call, which would drop this function's frame and
  // make the report name its caller instead.
  asm volatile("" ::: "memory");
}

namespace {

using testsupport::ownArguments;
using testsupport::readFile;
using testsupport::TempFolder;

constexpr const char* childVariable = "IRONVALE_REPORT_CHILD";

// Recognisable values for the game section: the parent looks for them as "ScenarioTime: 012.50",
// "ScenarioTurn: 3" and the mission name, which shows that the callback ran in the failing
// process.
void childDetails(CrashGameDetails& details) {
  std::strcpy(details.missionAppName, "child mission");
  details.scenarioTime = 12.5;
  details.scenarioTurn = 3;
}

// Fails a second time while the first report's dialog is open. The box titled "ASSERT" triggers
// Fatal; the box that this second failure shows has another title, so it takes the other branch
// and prints the "BOX" line the parent searches for. The line after Fatal reaches stderr only if
// Fatal returns.
int32_t failAgainResponder(const MessageBoxRequest& request) {
  std::string marker = std::string(request.title) + "|" + request.text;
  if (std::strcmp(request.title, "ASSERT") == 0) {
    Fatal(0x12345678u, " failure inside the report ");
    std::fputs("second failure returned\n", stderr);
  } else {
    std::fprintf(stderr, "BOX %s\n", marker.c_str());
  }
  return request.defaultButton;
}

// Kept out of line: the abort report must name it in the release build too.
__attribute__((noinline)) void runChild(const char* kind) {
  // The sink and the crash handlers must be in place before the failure is provoked. Exit codes 30
  // and 31 differ from the 1 that a finished report gives, so the parent can tell a failed set-up,
  // or a failure that did not end the process, from the expected end.
  setFailureSink(crashReportSink);
  if (!InitCrashReport())
    _exit(30);
  addCrashDetailsCallback(childDetails);
  if (std::strcmp(kind, "segv") == 0)
    reportTestWriteThroughNull();
  else if (std::strcmp(kind, "abort") == 0)
    std::abort();
  else if (std::strcmp(kind, "fpe") == 0)
    reportTestDivide(0);
  else if (std::strcmp(kind, "fatal") == 0)
    reportTestFailingCaller();
  else if (std::strcmp(kind, "second") == 0) {
    setMessageBoxResponder(failAgainResponder);
    reportTestFailingCaller();
  }
  _exit(31);
}

// Runs before any test: the reporter run and the crashing children of the tests below are
// this same program.
class ReportChildEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    std::vector<std::string> arguments = ownArguments();
    // The reporter flag is tested before the variable, since a reporter started by a failing child
    // can inherit that child's environment. In the other order it would fail again instead of
    // writing the report.
    if (arguments.size() >= 3 && arguments[1] == crashReporterFlag) {
      std::vector<char*> argv;
      for (std::string& argument : arguments)
        argv.push_back(argument.data());
      int status = runCrashReporterIfAsked(static_cast<int>(argv.size()), argv.data());
      // _exit does not flush the stdio buffers, so output still waiting in them would be lost.
      std::fflush(nullptr);
      _exit(status);
    }
    if (const char* kind = std::getenv(childVariable))
      runChild(kind);
  }
};

// Registered during static initialisation, so it is known before the tests are run. GoogleTest
// takes ownership of the object and deletes it.
const auto* registeredEnvironment = ::testing::AddGlobalTestEnvironment(new ReportChildEnvironment);

// Sets an environment variable for the length of a scope and puts back the old state, telling an
// unset variable from an empty one through "had". The old value is copied because setenv may
// invalidate the pointer from getenv. The name is kept as a bare pointer, so it must outlive the
// object; the literals used here do.
class ScopedVariable {
public:
  ScopedVariable(const char* name, const std::string& value) : name(name) {
    if (const char* old = std::getenv(name))
      saved = old, had = true;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (had)
      ::setenv(name, saved.c_str(), 1);
    else
      ::unsetenv(name);
  }

private:
  const char* name;
  std::string saved;
  bool had = false;
};

// The status is in the form wait gives, so it has to be read with WIFEXITED, WIFSIGNALED and their
// companions, not compared with an exit code directly.
struct ChildResult {
  int status = 0;
  std::string errors; // what the child wrote to stderr
};

// Starts this program again as a child of the given kind, with its reports in folder.
ChildResult runReportChild(const char* kind, const fs::path& folder) {
  testsupport::ChildRun run;
  // The environment is set up only when some test is selected.
  run.filter = "ReportText.GroupsThousands";
  // The inherited settings are replaced, so the child writes its reports and saved files below the
  // test's folder, not in the user's home, and the dummy video driver keeps it from opening a real
  // window.
  run.dropped = {"XDG_STATE_HOME", "HOME", "SDL_VIDEODRIVER"};
  run.added = {std::string(childVariable) + "=" + kind,
               "XDG_STATE_HOME=" + (folder / "state").string(), "HOME=" + folder.string(),
               "SDL_VIDEODRIVER=dummy"};
  run.errors = folder / "stderr.txt";
  ChildResult result;
  result.status = testsupport::runSelfAsChild(run);
  result.errors = readFile(run.errors);
  return result;
}

// The error_code form of the iterator turns a folder that does not exist into an empty result
// instead of an exception. The note "default.1st" is not counted, as it lacks both the dash and
// the ".err" ending.
std::vector<fs::path> reportFiles(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) {
    std::string name = entry.path().filename().string();
    // With position 0, rfind can match at the very start only, which makes it a test for a prefix.
    // The checks below use it in the same way.
    if (name.rfind("default-", 0) == 0 && entry.path().extension() == ".err")
      found.push_back(entry.path());
  }
  return found;
}

// Splits at CR LF and returns finished lines only: text after the last line end is dropped, while
// empty lines are kept. "a\r\n\r\n" gives "a" and "", as the search goes on at 3 and then stops at
// the size, 5.
std::vector<std::string> noteLines(const std::string& note) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < note.size();) {
    size_t end = note.find("\r\n", start);
    if (end == std::string::npos)
      break;
    lines.push_back(note.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

} // namespace

// Each kind gets a folder of its own, so exactly one report file is expected there. The child must
// still die by the original signal after reporting, so that whoever started the program sees a
// crash and not an ordinary exit.
TEST(CrashReport, CrashedChildLeavesASymbolisedReportAndDiesBySignal) {
  struct Case {
    const char* kind;
    int signal;
    const char* description;
    const char* function; // a frame the report must name
  };
  const Case cases[] = {
      {"segv", SIGSEGV, "Access violation", "reportTestWriteThroughNull()"},
      {"fpe", SIGFPE, "Integer Div By Zero", "reportTestDivide(int)"},
      {"abort", SIGABRT, "Program Aborted", "runChild("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TempFolder folder;
    ChildResult child = runReportChild(c.kind, folder.path);
    ASSERT_TRUE(WIFSIGNALED(child.status)) << child.status << "\n" << child.errors;
    EXPECT_EQ(WTERMSIG(child.status), c.signal);

    fs::path state = folder.path / "state" / "ironvale";
    std::vector<fs::path> reports = reportFiles(state);
    ASSERT_EQ(reports.size(), 1u) << child.errors;
    std::string report = readFile(reports[0]);
    EXPECT_EQ(report.rfind(std::string("EXCEPTION (") + c.description + " at 0x", 0), 0u) << report;
    EXPECT_NE(report.find("\nProcessor/Stack    RAX=0x"), std::string::npos);
    EXPECT_NE(report.find("\n===============    RSI=0x"), std::string::npos);
    // A report of a signal shows the processor registers in place of the plain stack heading that
    // a failed assert gets.
    EXPECT_EQ(report.find("Stack\n=====\n"), std::string::npos);
    EXPECT_NE(report.find(c.function), std::string::npos) << report;
    EXPECT_NE(report.find("CrashReportTest.cpp("), std::string::npos);
    // The slash at the end of the pattern requires the executable to be given as an absolute path.
    EXPECT_NE(report.find("\nMachine Details\n===============\nExecutable name           : /"),
              std::string::npos);
    EXPECT_NE(report.find("FFmpeg        - not linked\n"), std::string::npos);
    EXPECT_NE(report.find("ScenarioTime: 012.50\nScenarioTurn: 3\n"), std::string::npos);
    EXPECT_NE(report.find("MissionAppName : child mission\n"), std::string::npos);

    std::vector<std::string> note = noteLines(readFile(state / "default.1st"));
    // The note has three lines: the function, its source position and the description of the
    // failure.
    ASSERT_EQ(note.size(), 3u);
    EXPECT_EQ(note[2].rfind(std::string(c.description) + " at 0x", 0), 0u) << note[2];
    // Headless, the dialog took its default button.
    EXPECT_NE(child.errors.find("[Exit]"), std::string::npos) << child.errors;
  }
  {
    // The faulting function itself heads the note when the fault is in the game's code.
    TempFolder folder;
    runReportChild("segv", folder.path);
    std::vector<std::string> note =
        noteLines(readFile(folder.path / "state" / "ironvale" / "default.1st"));
    ASSERT_EQ(note.size(), 3u);
    EXPECT_EQ(note[0].rfind("reportTestWriteThroughNull()", 0), 0u) << note[0];
    EXPECT_NE(note[1].find("CrashReportTest.cpp("), std::string::npos) << note[1];
  }
}

// An assert takes the other way out: the process is not killed by a signal but exits with 1, after
// the dialog without a screen has chosen its default button, Exit.
TEST(CrashReport, FailedAssertWritesTheReportAndExitsWithCodeOneHeadless) {
  TempFolder folder;
  ChildResult child = runReportChild("fatal", folder.path);
  ASSERT_TRUE(WIFEXITED(child.status)) << child.status;
  EXPECT_EQ(WEXITSTATUS(child.status), 1) << child.errors;

  fs::path state = folder.path / "state" / "ironvale";
  std::vector<std::string> note = noteLines(readFile(state / "default.1st"));
  ASSERT_EQ(note.size(), 3u);
  // The caller of Assert, not the report machinery.
  EXPECT_EQ(note[0].rfind("reportTestFailingCaller() +0x", 0), 0u) << note[0];
  EXPECT_NE(note[1].find("CrashReportTest.cpp("), std::string::npos) << note[1];
  // The two blanks are intended: the number is followed by " - ", and the message text passed to
  // Assert begins with a blank of its own.
  EXPECT_EQ(note[2], "BADF0010 -  Bad file art.pak");

  std::vector<fs::path> reports = reportFiles(state);
  ASSERT_EQ(reports.size(), 1u);
  std::string report = readFile(reports[0]);
  EXPECT_EQ(report.rfind("ASSERT (BADF0010 -  Bad file art.pak)\nAddress  : 0x", 0), 0u) << report;
  EXPECT_NE(report.find("\nLocation : reportTestFailingCaller() +0x"), std::string::npos);
  EXPECT_NE(report.find("\n\nStack\n=====\n0x"), std::string::npos);
  EXPECT_EQ(report.find("Processor/Stack"), std::string::npos);
  // Nothing of the report itself is listed as the failing code.
  EXPECT_EQ(report.find("AssertTest"), std::string::npos);
  EXPECT_EQ(report.find("crashReportSink"), std::string::npos);

  EXPECT_NE(child.errors.find("ASSERT\n"), std::string::npos) << child.errors;
  EXPECT_NE(child.errors.find("[Exit]"), std::string::npos);
}

// The failure inside the responder must not start a second report. It shows a short box and exits
// with 1, so Fatal does not return and the folder still holds the one file of the first failure.
TEST(CrashReport, SecondFailureDuringAReportOnlySaysItCannotContinue) {
  TempFolder folder;
  ChildResult child = runReportChild("second", folder.path);
  ASSERT_TRUE(WIFEXITED(child.status)) << child.status;
  EXPECT_EQ(WEXITSTATUS(child.status), 1);
  EXPECT_NE(child.errors.find("BOX Fatal Error|Unable to continue execution!"), std::string::npos)
      << child.errors;
  EXPECT_EQ(child.errors.find("second failure returned"), std::string::npos);
  // Only the first failure made report files.
  EXPECT_EQ(reportFiles(folder.path / "state" / "ironvale").size(), 1u);
}

namespace {

// The answers are used up from the front, one for each box shown; the other three lists grow by
// one entry for each box, so the same index in them refers to the same box.
struct DialogScript {
  std::deque<int32_t> answers;
  std::vector<std::string> titles;
  std::vector<std::string> texts;
  std::vector<std::vector<int32_t>> offered;
};
// Lets the plain function below reach the running test's dialog. The fixture sets it in SetUp and
// clears it in TearDown after removing the responder, so a box must not be shown through that
// responder outside a test of the fixture.
DialogScript* script = nullptr;

int32_t scriptedResponder(const MessageBoxRequest& request) {
  script->titles.push_back(request.title);
  script->texts.push_back(request.text);
  std::vector<int32_t> ids;
  for (const MessageBoxButton& button : request.buttons)
    ids.push_back(button.id);
  script->offered.push_back(ids);
  // With no answer left the box takes its default button, as it does headless, so a script that is
  // too short does not read from an empty queue.
  if (script->answers.empty())
    return request.defaultButton;
  int32_t answer = script->answers.front();
  script->answers.pop_front();
  return answer;
}

// Both records outlive a single test, so SetUp clears them after installing the hooks.
std::vector<bool> pointerCalls;
int fullScreenLeft = 0;

class ReportDialog : public ::testing::Test {
protected:
  void SetUp() override {
    script = &dialog;
    setMessageBoxResponder(scriptedResponder);
    CrashReportHooks hooks;
    hooks.showPointer = [](bool show) { pointerCalls.push_back(show); };
    hooks.leaveFullScreen = [] { ++fullScreenLeft; };
    setCrashReportHooks(hooks);
    pointerCalls.clear();
    fullScreenLeft = 0;
  }
  void TearDown() override {
    setMessageBoxResponder(nullptr);
    setCrashReportHooks({});
    script = nullptr;
  }

  // The order of these members matters: both variables are built from the folder's path, so the
  // folder comes first. Destruction runs backwards, so the environment is restored before the
  // folder goes.
  TempFolder folder;
  ScopedVariable state{"XDG_STATE_HOME", (folder.path / "state").string()};
  ScopedVariable home{"HOME", folder.path.string()};
  DialogScript dialog;
};

} // namespace

TEST_F(ReportDialog, UserBreakContinuesWithoutAddressOrStack) {
  dialog.answers = {reportButtonContinue};
  EXPECT_EQ(reportUserBreak(), 0);
  EXPECT_EQ(ErrorTitle, "USER BREAK");
  EXPECT_EQ(ErrorReturn, reportButtonContinue);
  EXPECT_EQ(ErrorMessage.rfind("USER BREAK\n\nMachine Details\n", 0), 0u) << ErrorMessage;
  EXPECT_EQ(ErrorMessage.find("Address"), std::string::npos);
  ASSERT_EQ(dialog.offered.size(), 1u);
  EXPECT_EQ(dialog.titles[0], "USER BREAK");
  std::vector<int32_t> expected = {reportButtonExit, reportButtonSave};
  // The Debug button is offered only under a debugger, so the expected list follows the same
  // condition and the test also passes while being debugged.
  if (debuggerAttached())
    expected.push_back(reportButtonDebug);
  expected.push_back(reportButtonContinue);
  EXPECT_EQ(dialog.offered[0], expected);
  // One report shows the pointer once and hides it again afterwards, and leaves full screen once.
  // This is checked before the second break adds further calls.
  EXPECT_EQ(pointerCalls, (std::vector<bool>{true, false}));
  EXPECT_EQ(fullScreenLeft, 1);

  // The report is closed again: the next failure gets a report of its own.
  dialog.answers = {reportButtonContinue};
  EXPECT_EQ(reportUserBreak(), 0);
  EXPECT_EQ(dialog.titles.back(), "USER BREAK");
  // Report files are named by second and process: the two breaks share a file unless the
  // clock ticked over between them, which a loaded machine can do.
  size_t files = reportFiles(folder.path / "state" / "ironvale").size();
  EXPECT_GE(files, 1u);
  EXPECT_LE(files, 2u);
}

TEST_F(ReportDialog, SaveWritesTheFullReportAndKeepsTheDialogOpen) {
  // Save does not close the dialog, so a second answer is needed to leave it. The text of that
  // second box must name the file just written.
  dialog.answers = {reportButtonSave, reportButtonContinue};
  EXPECT_EQ(reportUserBreak(), 0);
  EXPECT_TRUE(SavedOrSent);
  ASSERT_EQ(dialog.titles.size(), 2u);
  EXPECT_NE(dialog.texts[1].find("Saved as\n" + folder.path.string() + "/ironvale-error-"),
            std::string::npos)
      << dialog.texts[1];
  std::vector<fs::path> saved;
  for (const auto& entry : fs::directory_iterator(folder.path)) {
    if (entry.path().filename().string().rfind("ironvale-error-", 0) == 0)
      saved.push_back(entry.path());
  }
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].extension(), ".txt");
  // The saved file holds the same text as ErrorMessage, not a shortened form of it.
  EXPECT_EQ(readFile(saved[0]), ErrorMessage);
}

TEST_F(ReportDialog, SaveThatFailsSaysSoAndDoesNotCountAsSaved) {
  // Replaces the fixture's HOME by a folder whose parent does not exist either, so the file cannot
  // be created. This object is destroyed first and puts the fixture's value back.
  ScopedVariable nowhere{"HOME", (folder.path / "missing" / "folder").string()};
  // Three boxes appear: the report, the error box, which the 1 answers, and the report again. That
  // the report returns shows that a failed save does not end the dialog.
  dialog.answers = {reportButtonSave, 1, reportButtonContinue};
  EXPECT_EQ(reportUserBreak(), 0);
  EXPECT_FALSE(SavedOrSent);
  ASSERT_EQ(dialog.titles.size(), 3u);
  EXPECT_EQ(dialog.titles[1], "Save Information");
  EXPECT_EQ(dialog.texts[1], "Error - Not Saved");
}

TEST(ReportText, GroupsThousands) {
  // The values lie where grouping can go wrong: 999 and 1000 on either side of the first comma,
  // 100000 with a group of zeros that must be kept, and the largest 64-bit value with six commas.
  const std::pair<uint64_t, const char*> cases[] = {{0, "0"},
                                                    {999, "999"},
                                                    {1000, "1,000"},
                                                    {1234567, "1,234,567"},
                                                    {100000, "100,000"},
                                                    {UINT64_MAX, "18,446,744,073,709,551,615"}};
  for (const auto& [value, text] : cases)
    EXPECT_EQ(groupedThousands(value), text);
}

TEST(ReportText, NoteAndFileNames) {
  EXPECT_EQ(firstNoteText("f() +0x1C", "a.cpp(3)", "BADF0010 - x"),
            "f() +0x1C\r\na.cpp(3)\r\nBADF0010 - x\r\n");
  // An empty last part adds no line end of its own, so three empty parts give two line ends, not
  // three.
  EXPECT_EQ(firstNoteText("", "", ""), "\r\n\r\n");
  // The time 1700000000 falls on 14 or 15 November 2023, depending on the time zone. The pattern
  // therefore fixes the year and leaves day and clock time open, but requires the process number
  // 4321 exactly.
  EXPECT_TRUE(std::regex_match(reportFileName(1700000000, 4321),
                               std::regex(R"(default-20231[01]\d\d-\d{6}-4321\.err)")))
      << reportFileName(1700000000, 4321);
}

namespace {

// The second frame has neither symbol nor location, so the stack listing also has to handle a row
// that is just an address followed by the blanks of the padded symbol column.
ReportInput assertInput() {
  ReportInput input;
  input.flags = reportFlagsFatal;
  input.text = "BADF0010 -  Bad file x";
  input.address = 0x401000;
  input.symbol = "loadArt() +0x10";
  input.location = "art.cpp(12)";
  input.frames = {{0x401000, "loadArt() +0x10", "art.cpp(12)"}, {0x402000, "", ""}};
  return input;
}

} // namespace

TEST(ReportText, AssertHeadingAddressAndStack) {
  std::string text = buildReportText(assertInput());
  EXPECT_EQ(text.rfind("ASSERT (BADF0010 -  Bad file x)\n"
                       "Address  : 0x00401000\n"
                       "Location : loadArt() +0x10\n"
                       "File     : art.cpp(12)\n\n"
                       "Stack\n=====\n"
                       "0x00401000 loadArt() +0x10                art.cpp(12)\n"
                       "0x00402000                                \n"
                       "\nMachine Details\n===============\n",
                       0),
            0u)
      << text;
}

TEST(ReportText, MissingSymbolsAndStackHaveTheirOwnLines) {
  ReportInput input = assertInput();
  // Clears the symbol in the first round and the location in the second. Either one alone makes
  // both lines fall back to the same text, so half-known positions are not shown.
  for (int missing = 0; missing < 2; ++missing) {
    ReportInput cut = input;
    (missing == 0 ? cut.symbol : cut.location).clear();
    EXPECT_NE(buildReportText(cut).find("Address  : 0x00401000\nLocation : No .PDB file found\n"
                                        "File     : No .PDB file found\n\n"),
              std::string::npos);
  }
  input.frames.clear();
  EXPECT_NE(buildReportText(input).find("Stack\n=====\nCould not display call stack\n"),
            std::string::npos);

  // Far more frames than are listed: counting the rows shows that the output stops at
  // reportStackLines. The address 0x1234 differs from the one in the heading, so the search finds
  // stack rows and nothing else.
  input.frames.assign(40, ReportFrame{0x1234, "f()", "f.cpp(1)"});
  std::string text = buildReportText(input);
  size_t listed = 0;
  for (size_t at = text.find("0x00001234 f()"); at != std::string::npos;
       at = text.find("0x00001234 f()", at + 1))
    ++listed;
  EXPECT_EQ(listed, static_cast<size_t>(reportStackLines));
}

TEST(ReportText, ExceptionListsRegistersInTheTwoRowLayout) {
  ReportInput input;
  input.flags = reportFlagsException;
  input.text = "Access violation at 0x00401000";
  input.address = 0x401000;
  const char* names[] = {"RAX", "RBX", "RCX", "RDX", "FLAGS", "RSI", "RDI", "RBP", "RSP",
                         "RIP", "R8",  "R9",  "R10", "R11",   "R12", "R13", "R14", "R15"};
  // Numbering the registers in the order given makes a swapped pair visible: RIP is the tenth name
  // and must print as 0x0000000A, and R8 follows with 0x0000000B although it stands in another
  // row.
  uint64_t value = 1;
  for (const char* name : names)
    input.registers.emplace_back(name, value++);
  std::string text = buildReportText(input);
  EXPECT_NE(text.find("EXCEPTION (Access violation at 0x00401000)\nAddress  : 0x00401000\n"
                      "Location : No .PDB file found\nFile     : No .PDB file found\n\n"
                      "Processor/Stack    RAX=0x00000001 RBX=0x00000002 RCX=0x00000003 "
                      "RDX=0x00000004    Flags=0x00000005\n"
                      "===============    RSI=0x00000006 RDI=0x00000007 RBP=0x00000008 "
                      "RSP=0x00000009    RIP=0x0000000A\n"
                      "                   R8=0x0000000B R9=0x0000000C R10=0x0000000D "
                      "R11=0x0000000E\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("Stack\n=====\n"), std::string::npos);
}

TEST(ReportText, MachineAndGameSections) {
  ReportInput input;
  input.flags = reportFlagUserBreak;
  input.reportTime = 1700000000;
  input.machine.executable = "/games/ironvale";
  // The sum is 11045 seconds, which has to be split back into "3h 4m 5s".
  input.machine.uptimeSeconds = 3 * 3600 + 4 * 60 + 5;
  input.machine.memoryKnown = true;
  input.machine.physicalMemory = 1048576;
  // Dividing by 1048576 gives about 1177.4, which the report shows as 1177 Meg.
  input.machine.availablePhysical = 1234567890;
  input.machine.memoryLoad = 75;
  input.machine.pciDevices = {"0000:00:02.0 class 0x030000"};
  // An empty version stands for a library that is not linked and is printed in those words,
  // without the "Version" label.
  input.machine.libraries = {{"SDL2", "2.26.5"}, {"FFmpeg", ""}};
  input.game.scenarioTime = 12.5;
  input.game.scenarioTurn = 3;
  input.game.weaponFireUpdateFreq = 4;
  std::strcpy(input.game.missionAppName, "m01");
  std::strcpy(input.game.gameMessage, "bad weapon record\n");
  std::string text = buildReportText(input);
  EXPECT_NE(text.find("\nExecutable name           : /games/ironvale\n"), std::string::npos);
  EXPECT_TRUE(std::regex_search(
      text, std::regex("\nCurrent time, date        : \\d\\d:\\d\\d:\\d\\d "
                       "(Sunday|Monday|Tuesday|Wedensday|Thursday|Friday|Saturday) "
                       "1[01]/1?\\d/2023\n")))
      << text;
  // No time was set for the executable, so the label stays and its value is left blank.
  EXPECT_NE(text.find("\nExecutable time, date     : \n"), std::string::npos);
  EXPECT_NE(text.find("\nTime since booted         : 3h 4m 5s\n"), std::string::npos);
  EXPECT_NE(text.find("\nPhysical memory           : 1,048,576 bytes  (1 Meg)\n"
                      "Available physical memory : 1,234,567,890 bytes  (1177 Meg)\n"),
            std::string::npos);
  EXPECT_NE(text.find("\nMemory load               : 75%\n\nPCI bus\n=======\n"
                      "0000:00:02.0 class 0x030000\n"),
            std::string::npos);
  EXPECT_NE(text.find("\nDLL Version numbers\n===================\n"
                      "SDL2          - Version 2.26.5\nFFmpeg        - not linked\n"),
            std::string::npos);
  // Times and frequencies are padded with zeros to three digits before the point and two after it,
  // so 12.5 becomes 012.50 and 4 becomes 004.00. Fields left unset print as zero.
  std::string game = "\nInformation returned by Game\n============================\n\n"
                     "ScenarioTime: 012.50\nScenarioTurn: 3\n"
                     "MoverUpdateFreq: 000.00\nTurretUpdateFreq: 000.00\n"
                     "WorldStateUpdateFreq: 000.00\nWeaponFireUpdateFreq: 004.00\n"
                     "MissionAppName : m01\nbad weapon record\n";
  // Must be an ASSERT: with a shorter text the unsigned subtraction below would wrap round and
  // substr would throw. The comparison itself shows that the game section is the very end of the
  // report.
  ASSERT_GE(text.size(), game.size());
  EXPECT_EQ(text.substr(text.size() - game.size()), game);
}

TEST(ReportText, NeverGrowsPastItsCapacity) {
  ReportInput input = assertInput();
  input.frames.assign(16, ReportFrame{1, std::string(900, 's'), std::string(900, 'l')});
  // The frames alone bring more than 28,000 characters, so the text is cut off. One place of the
  // capacity stays reserved, which is why the full length is one less.
  EXPECT_EQ(buildReportText(input).size(), reportTextCapacity - 1);

  // The same rule with small numbers: a capacity of 8 holds 7 characters. "abc" and "-42" take 6,
  // so "x" is all that fits of "xyz"; the rest is dropped without an error.
  FixedLengthString small(8);
  small.append("abc");
  small.append(int64_t{-42});
  small.appendFormat("%s", "xyz");
  EXPECT_EQ(small.text(), "abc-42x");
}

// The result -1 means that this is not a reporter run and the program should start normally. With
// the flag and a value present, a value that is no number, or a record that cannot be read, gives
// 1. The flag without a value still counts as a normal start.
TEST(CrashReporterMode, OnlyTheReporterFlagWithAReadableRecordRuns) {
  char program[] = "ironvale";
  char flag[] = "--ironvale-crash-report";
  char window[] = "-window";
  char notNumber[] = "12x";
  {
    char* argv[] = {program, window, notNumber, nullptr};
    EXPECT_EQ(runCrashReporterIfAsked(3, argv), -1);
    EXPECT_EQ(runCrashReporterIfAsked(1, argv), -1);
    EXPECT_EQ(runCrashReporterIfAsked(0, nullptr), -1);
  }
  {
    char* argv[] = {program, flag, notNumber, nullptr};
    EXPECT_EQ(runCrashReporterIfAsked(3, argv), 1);
    EXPECT_EQ(runCrashReporterIfAsked(2, argv), -1);
  }
  std::FILE* junk = std::tmpfile();
  ASSERT_NE(junk, nullptr);
  // The literal is split after the hex escape because "E" is itself a hex digit and would
  // otherwise become part of the escape.
  std::fputs("\x7f"
             "ELF garbage\nframe 0x1\n",
             junk);
  // The reporter reads through the descriptor and not through this stream, so the text must leave
  // the stdio buffer first; otherwise the file would be tested empty.
  std::fflush(junk);
  std::string fd = std::to_string(fileno(junk));
  char* argv[] = {program, flag, fd.data(), nullptr};
  EXPECT_EQ(runCrashReporterIfAsked(3, argv), 1);
  std::fclose(junk);
}
