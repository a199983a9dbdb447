/*
 * Tests the crash hooks by really crashing: a test starts this same program as a child, whose
 * global environment installs the hooks and writes through null. The crash record goes to a
 * further run of the program as reporter, which writes what it received into files in a temporary
 * folder, and the first process reads these once the child is dead. The remaining tests work
 * inside one process on the record parser, the details callbacks, the symbolizer, the debugger
 * check and the machine details. Hooks, callbacks and environment variables are process-wide, so a
 * test that changes them has to undo it.
 */
#include "platform/CrashHooks.h"
#include "platform/MachineDetails.h"
#include "platform/Symbolizer.h"
#include "support/ChildRun.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// Outside the anonymous namespace so their names read plainly in the symbol tests.
__attribute__((noinline, no_sanitize("undefined"))) void hooksTestWriteThroughNull() {
  // The address comes from a volatile variable and the store is volatile, so no optimiser can
  // prove it null and drop the store as undefined behaviour: the fault happens in this function.
  volatile int* volatile nowhere = nullptr;
  *nowhere = 42;
}

// Kept out of line, with a barrier the optimiser must respect, so that calls are not folded away
// and the function has a body of its own to look up.
__attribute__((noinline)) int hooksTestKnownFunction(int value) {
  asm volatile("" ::: "memory");
  return value * 3 + 1;
}

namespace {

namespace fs = std::filesystem;

using testsupport::ownArguments;
using testsupport::readFile;
using testsupport::TempFolder;

// Set in a crash child and holding the kind of crash run wanted. In an ordinary test run it is
// absent, and the environment then does nothing.
constexpr const char* childVariable = "IRONVALE_HOOKS_CHILD";

// The reporter run of this program: keeps the record and the names of its frames, as the
// game's reporter would, in files the parent test reads.
void actAsReporter(const std::vector<std::string>& arguments) {
  // The arguments are the program, the reporter flag and the number of an open descriptor from
  // which the record is read.
  int fd = std::atoi(arguments[2].c_str());
  CrashRecord record;
  if (!loadCrashRecord(fd, record))
    _exit(20);
  // The addresses belong to the crashed process, so they are resolved with the map carried in the
  // record, not with this process's own.
  Symbolizer symbols(record.maps, false);
  {
    // The block closes frames.txt. The function ends in _exit, which runs no destructors and
    // flushes no streams, so an open file could lose its text; record.txt is closed by hand for
    // the same reason.
    std::ofstream names(fs::path(record.folder) / "frames.txt");
    // Frame 0 is the faulting instruction itself. The later ones are return addresses, which point
    // past their call, and the flag tells lookup which kind it gets.
    for (size_t i = 0; i < record.frames.size(); ++i)
      names << symbols.lookup(record.frames[i], i > 0).symbol << "\n";
  }
  std::ofstream copy(fs::path(record.folder) / "record.txt");
  copy << "signal " << record.signal << "\npc " << record.pc << "\nframes " << record.frames.size()
       << "\ntext " << record.text << "\nmission " << record.details.missionAppName << "\nturn "
       << record.details.scenarioTurn << "\n";
  for (const auto& reg : record.registers)
    copy << "reg " << reg.first << " " << reg.second << "\n";
  copy.close();
  _exit(0);
}

// The line break is deliberate: the record is made of lines, so an unescaped break would cut the
// name short and start a bogus line.
void childDetails(CrashGameDetails& details) {
  std::strcpy(details.missionAppName, "m1\nline two");
  details.scenarioTurn = 12;
}

// Runs before any test: in a child started by a test it crashes as asked, in the reporter
// run it writes what the record holds.
class CrashChildEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    std::vector<std::string> arguments = ownArguments();
    // This check has to come before the one for the child variable. A reporter that inherited the
    // child's environment would otherwise crash in its turn instead of reporting.
    if (arguments.size() >= 3 && arguments[1] == crashReporterFlag)
      actAsReporter(arguments);
    const char* kind = std::getenv(childVariable);
    if (!kind)
      return;
    CrashHookOptions options;
    // runCrashChild sets both variables together, so the folder is there whenever the kind is.
    options.reportFolder = std::getenv("IRONVALE_HOOKS_FOLDER");
    // "reporter" runs one, "no-reporter" switches it off, and "missing-reporter" leaves it on but
    // names a program that does not exist, so that starting it fails.
    options.runReporter = std::strcmp(kind, "no-reporter") != 0;
    if (std::strcmp(kind, "missing-reporter") == 0)
      options.reporterPath = "/nonexistent/reporter";
    addCrashDetailsCallback(childDetails);
    if (!installCrashHooks(options))
      _exit(30);
    hooksTestWriteThroughNull();
    // Reached only if the fault did not end the process. Like the 30 above, it is a normal exit,
    // which the parent's WIFSIGNALED check reports with its status.
    _exit(31);
  }
};

// The initialiser registers the environment before main runs. Googletest takes ownership of the
// object, so it must not be deleted here.
const auto* registeredEnvironment = ::testing::AddGlobalTestEnvironment(new CrashChildEnvironment);

// Starts this program again with the crash child's variables and waits for it.
int runCrashChild(const char* kind, const fs::path& folder) {
  testsupport::ChildRun run;
  // The environment is set up only when some test is selected.
  run.filter = "CrashRecord.DescriptionsNameTheFault";
  run.added = {std::string(childVariable) + "=" + kind, "IRONVALE_HOOKS_FOLDER=" + folder.string()};
  // Returns a wait status, to be taken apart with WIFSIGNALED and WTERMSIG, not an exit code.
  return testsupport::runSelfAsChild(run);
}

} // namespace

TEST(CrashHooks, CrashedChildDiesBySignalAndHandsItsRecordToTheReporter) {
  TempFolder folder;
  int status = runCrashChild("reporter", folder.path);
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  // The hooks must not swallow the fault: whoever waits for the program still sees the original
  // signal.
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);

  std::string first = readFile(folder.path / "default.1st");
  // rfind with position 0 finds a match at the very start or none, so this reads as "begins with".
  EXPECT_EQ(first.rfind("\r\n\r\nAccess violation at 0x", 0), 0u) << first;

  // Read right after the child's death, so the reporter must be finished before the crashed
  // process goes.
  std::string record = readFile(folder.path / "record.txt");
  EXPECT_NE(record.find("signal 11\n"), std::string::npos) << record;
  EXPECT_NE(record.find("text Access violation at 0x"), std::string::npos);
  // Details from the registered callback survive the trip, line breaks included.
  EXPECT_NE(record.find("mission m1\nline two\nturn 12"), std::string::npos) << record;
  std::istringstream lines(record);
  uint64_t pc = 0, rip = 0;
  for (std::string line; std::getline(lines, line);) {
    // The reporter wrote these values in decimal, which is what stoull reads by default. A line
    // that is absent leaves its variable at 0.
    if (line.rfind("pc ", 0) == 0)
      pc = std::stoull(line.substr(3));
    if (line.rfind("reg RIP ", 0) == 0)
      rip = std::stoull(line.substr(8));
  }
  EXPECT_NE(pc, 0u);
#if defined(__x86_64__)
  EXPECT_EQ(rip, pc);
#endif

  // Named in another process, from the crashed program's own address map.
  std::string frames = readFile(folder.path / "frames.txt");
  // The faulting function must be the first line, while its caller may stand anywhere below, since
  // the number of frames between them is not fixed.
  EXPECT_EQ(frames.rfind("hooksTestWriteThroughNull()", 0), 0u) << frames;
  EXPECT_NE(frames.find("CrashChildEnvironment::SetUp"), std::string::npos) << frames;
}

TEST(CrashHooks, WithoutAWorkingReporterTheCrashStillEndsTheProgram) {
  for (const char* kind : {"no-reporter", "missing-reporter"}) {
    SCOPED_TRACE(kind);
    TempFolder folder;
    int status = runCrashChild(kind, folder.path);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    // This file appears even with no reporter at work, so the crashing process writes it by
    // itself. The absent record.txt shows that no reporter ran.
    EXPECT_NE(readFile(folder.path / "default.1st").find("Access violation at 0x"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(folder.path / "record.txt"));
  }
}

TEST(CrashHooks, InstallRefusesAFolderThatCannotBeMade) {
  TempFolder folder;
  // A plain file where a folder is needed makes creation fail whatever the user's rights, even for
  // root.
  std::ofstream(folder.path / "file") << "x";
  CrashHookOptions options;
  options.reportFolder = (folder.path / "file" / "below").string();
  EXPECT_FALSE(installCrashHooks(options));
  EXPECT_FALSE(crashHooksInstalled());
  options.reportFolder.clear();
  EXPECT_FALSE(installCrashHooks(options));

  options.reportFolder = (folder.path / "made" / "deeper").string();
  EXPECT_TRUE(installCrashHooks(options));
  EXPECT_TRUE(crashHooksInstalled());
  // Takes the hooks out again, so that a fault in a later test is not handled by them.
  uninstallCrashHooks();
  EXPECT_FALSE(crashHooksInstalled());
  EXPECT_TRUE(fs::is_directory(options.reportFolder));
}

TEST(CrashHooks, ReportFolderFollowsTheStateVariable) {
  TempFolder folder;
  const char* saved = std::getenv("XDG_STATE_HOME");
  // Copied because the setenv below may invalidate the pointer getenv returned. The checks are
  // EXPECTs, so a failure still reaches the lines that restore the variable; unset and empty are
  // kept apart there.
  std::string restore = saved ? saved : "";
  ::setenv("XDG_STATE_HOME", folder.path.c_str(), 1);
  EXPECT_EQ(crashReportFolder(), (folder.path / "ironvale").string());
  EXPECT_TRUE(fs::is_directory(folder.path / "ironvale"));
  if (saved)
    ::setenv("XDG_STATE_HOME", restore.c_str(), 1);
  else
    ::unsetenv("XDG_STATE_HOME");
}

TEST(CrashRecord, ParsesEveryFieldOfAWrittenRecord) {
  // Floating-point values travel as their bits in hex: 0x4059000000000000 is 1.5625 x 2^6 = 100.
  // The freq lines have no names and are told apart by their order, the first filling
  // moverUpdateFreq and the fourth weaponFireUpdateFreq. Breaks and backslashes are escaped, so
  // the folder's doubled backslash comes back as one. The map stands last because its lines are
  // taken over as they are.
  const std::string text = "ironvale-crash-record 1\n"
                           "pid 4242\nsignal 8\ncode 1\ntime 1700000000\noverflow 0\n"
                           "fault 0x00001000\npc 0x55550000ABCD\nsp 0x7FFC00001000\n"
                           "reg RAX 0x00000001\nreg RIP 0x55550000ABCD\n"
                           "frame 0x55550000ABCD\nframe 0x555500001234\n"
                           "text Integer Div By Zero at 0x55550000ABCD\n"
                           "exe /opt/game/ironvale\nfolder /tmp/a\\\\b\n"
                           "scenario-time 0x4059000000000000\nscenario-turn 7\n"
                           "freq 0x3FF0000000000000\nfreq 0x4000000000000000\n"
                           "freq 0x4008000000000000\nfreq 0x4010000000000000\n"
                           "mission desert\\nstorm\nmessage bad weapon record\n"
                           "maps\n55550000-55560000 r-xp 00000000 08:01 12 /opt/game/ironvale\n";
  CrashRecord record;
  ASSERT_TRUE(parseCrashRecord(text, record));
  EXPECT_EQ(record.pid, 4242);
  EXPECT_EQ(record.signal, 8);
  EXPECT_EQ(record.code, 1);
  EXPECT_EQ(record.time, 1700000000);
  EXPECT_EQ(record.faultAddress, 0x1000u);
  EXPECT_EQ(record.pc, 0x55550000ABCDu);
  ASSERT_EQ(record.registers.size(), 2u);
  EXPECT_EQ(record.registers[1].first, "RIP");
  EXPECT_EQ(record.frames, (std::vector<uint64_t>{0x55550000ABCD, 0x555500001234}));
  EXPECT_EQ(record.text, "Integer Div By Zero at 0x55550000ABCD");
  EXPECT_EQ(record.folder, "/tmp/a\\b");
  EXPECT_DOUBLE_EQ(record.details.scenarioTime, 100.0);
  EXPECT_EQ(record.details.scenarioTurn, 7);
  EXPECT_DOUBLE_EQ(record.details.moverUpdateFreq, 1.0);
  EXPECT_DOUBLE_EQ(record.details.weaponFireUpdateFreq, 4.0);
  EXPECT_STREQ(record.details.missionAppName, "desert\nstorm");
  EXPECT_STREQ(record.details.gameMessage, "bad weapon record");
  EXPECT_EQ(record.maps, "55550000-55560000 r-xp 00000000 08:01 12 /opt/game/ironvale\n");
}

TEST(CrashRecord, RefusesOrBoundsWhatIsNotARecord) {
  CrashRecord record;
  EXPECT_FALSE(parseCrashRecord("", record));
  EXPECT_FALSE(parseCrashRecord("not a record\npid 1\n", record));
  // The length is given because a string built from the bare literal would end at its leading zero
  // byte and merely repeat the empty case.
  EXPECT_FALSE(parseCrashRecord(std::string("\0\xff\x01garbage", 10), record));

  // Counts are capped, bad numbers and overlong names ignored, huge values clamped.
  std::string text = "ironvale-crash-record 1\nsignal 99999999999\npc 0xZZ\n"
                     "reg ANAMETOOLONG 0x1\nfreq 0x1\nfreq 0x1\nfreq 0x1\nfreq 0x1\nfreq 0x1\n";
  // A thousand frames and registers, to run past both limits.
  for (int i = 0; i < 1000; ++i)
    text += "frame 0x1000\nreg R 0x2\n";
  text += "mission " + std::string(5000, 'm') + "\n";
  // Bad lines do not spoil a record whose first line is right. The signal 99999999999 is held at
  // INT32_MAX, and the unreadable pc stays 0.
  ASSERT_TRUE(parseCrashRecord(text, record));
  EXPECT_EQ(record.signal, INT32_MAX);
  EXPECT_EQ(record.pc, 0u);
  EXPECT_EQ(record.frames.size(), crashRecordFrameLimit);
  EXPECT_EQ(record.registers.size(), crashRecordRegisterLimit);
  EXPECT_EQ(std::strlen(record.details.missionAppName), sizeof record.details.missionAppName - 1);

  EXPECT_FALSE(loadCrashRecord(-1, record));
}

// The crash children also select this test by name so that their environment is set up; a rename
// has to be made in runCrashChild as well. There the environment ends the process before the test
// body runs.
TEST(CrashRecord, DescriptionsNameTheFault) {
  struct Case {
    int signal;
    int code;
    bool overflow;
    const char* text;
  };
  // The first two rows differ in the overflow flag alone: signal and code cannot tell a stack
  // overflow from any other bad access.
  const Case cases[] = {
      {SIGSEGV, SEGV_MAPERR, false, "Access violation"},
      {SIGSEGV, SEGV_MAPERR, true, "Stack Overflow"},
      {SIGBUS, BUS_ADRALN, false, "Data Misaligned"},
      {SIGBUS, BUS_ADRERR, false, "Page Fault"},
      {SIGFPE, FPE_INTDIV, false, "Integer Div By Zero"},
      {SIGFPE, FPE_FLTDIV, false, "FPU Div By Zero"},
      {SIGFPE, FPE_FLTINV, false, "FPU Invalid Operation"},
      {SIGILL, ILL_ILLOPC, false, "Attempt to Exceute Illegal Instruction"},
      {SIGILL, ILL_PRVOPC, false, "Attempt to Execute Instruction in Wrong Ring"},
      {SIGABRT, 0, false, "Program Aborted"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(crashDescription(c.signal, c.code, c.overflow), c.text) << c.signal;
}

TEST(CrashDetails, CallbacksFillTheDetailsInOrderUntilTheTableIsFull) {
  setExceptionGameMsg("weapon record 3 is bad");
  // The first callback assigns the turn and the second adds to it, so the result shows the order.
  // First then second gives 1 + 10 = 11; the reverse, or a second run of the first at the end,
  // would give 1.
  static auto first = [](CrashGameDetails& d) {
    d.scenarioTurn = 1;
    std::strcpy(d.missionAppName, "first");
  };
  static auto second = [](CrashGameDetails& d) { d.scenarioTurn += 10; };
  CrashDetailsCallback a = first, b = second;
  ASSERT_TRUE(addCrashDetailsCallback(a));
  ASSERT_TRUE(addCrashDetailsCallback(b));
  EXPECT_TRUE(addCrashDetailsCallback(a)); // already there: not added twice
  EXPECT_FALSE(addCrashDetailsCallback(nullptr));
  CrashGameDetails details;
  // A leftover value that no callback touches: it must read 0 afterwards, because collecting
  // clears the details first.
  details.scenarioTime = 99;
  collectCrashGameDetails(details);
  EXPECT_EQ(details.scenarioTurn, 11);
  EXPECT_EQ(details.scenarioTime, 0);
  EXPECT_STREQ(details.missionAppName, "first");
  EXPECT_STREQ(details.gameMessage, "weapon record 3 is bad");

  removeCrashDetailsCallback(a);
  removeCrashDetailsCallback(b);
  // The temporary string is gone when this statement ends, so the text has to be copied by the
  // call. The copy is cut to the field, with room kept for the terminator.
  setExceptionGameMsg(std::string(3000, 'x').c_str());
  collectCrashGameDetails(details);
  EXPECT_EQ(details.scenarioTurn, 0);
  EXPECT_EQ(std::strlen(details.gameMessage), sizeof details.gameMessage - 1);
  setExceptionGameMsg(nullptr);

  // The table holds a fixed number; the handler walks it without allocating.
  static int filled = 0;
  std::vector<CrashDetailsCallback> added;
  // One entry more than the table holds. They are separate lambdas because a callback that is
  // already registered is not added twice.
  static CrashDetailsCallback pool[] = {
      [](CrashGameDetails&) { ++filled; }, [](CrashGameDetails&) { ++filled; },
      [](CrashGameDetails&) { ++filled; }, [](CrashGameDetails&) { ++filled; },
      [](CrashGameDetails&) { ++filled; }, [](CrashGameDetails&) { ++filled; },
      [](CrashGameDetails&) { ++filled; }, [](CrashGameDetails&) { ++filled; },
      [](CrashGameDetails&) { ++filled; }, [](CrashGameDetails&) { ++filled; },
      [](CrashGameDetails&) { ++filled; }, [](CrashGameDetails&) { ++filled; },
      [](CrashGameDetails&) { ++filled; }, [](CrashGameDetails&) { ++filled; },
      [](CrashGameDetails&) { ++filled; }, [](CrashGameDetails&) { ++filled; },
      [](CrashGameDetails&) { ++filled; }};
  static_assert(sizeof pool / sizeof pool[0] == crashDetailsCallbackLimit + 1);
  for (CrashDetailsCallback callback : pool) {
    if (addCrashDetailsCallback(callback))
      added.push_back(callback);
  }
  // Exact only because both earlier callbacks were removed: one left behind would take a place
  // from the pool.
  EXPECT_EQ(added.size(), static_cast<size_t>(crashDetailsCallbackLimit));
  collectCrashGameDetails(details);
  EXPECT_EQ(filled, crashDetailsCallbackLimit);
  for (CrashDetailsCallback callback : added)
    removeCrashDetailsCallback(callback);
}

TEST(Symbolizer, NamesFunctionAndLineOfThisProcess) {
  ASSERT_EQ(hooksTestKnownFunction(2), 7);
  std::unique_ptr<Symbolizer> symbols = Symbolizer::forThisProcess();
  ASSERT_TRUE(symbols->ready());
  uint64_t entry = reinterpret_cast<uint64_t>(&hooksTestKnownFunction);
  SymbolInfo atEntry = symbols->lookup(entry, false);
  EXPECT_EQ(atEntry.symbol, "hooksTestKnownFunction(int)");
  EXPECT_EQ(atEntry.functionStart, entry);
  // The file and line come from debug information, so this needs a build that has it.
  EXPECT_NE(atEntry.location.find("CrashHooksTest.cpp("), std::string::npos) << atEntry.location;

  // Four bytes in is still inside the function, and the distance is added to the name in hex.
  SymbolInfo inside = symbols->lookup(entry + 4, false);
  EXPECT_EQ(inside.symbol, "hooksTestKnownFunction(int) +0x4");

  // A plain C function gets the parentheses its name lacks.
  SymbolInfo library = symbols->lookup(reinterpret_cast<uint64_t>(&::getpid), false);
  // Searched for rather than compared whole, since the C library may know the same address by a
  // prefixed name.
  EXPECT_NE(library.symbol.find("getpid()"), std::string::npos) << library.symbol;
}

TEST(Symbolizer, UnknownAddressesAndBrokenMapsGiveEmptyTexts) {
  for (const char* maps :
       {"", "garbage without any shape\n\x01\x02", "0-1 r-xp 0 0:0 0 /nonexistent\n"}) {
    // In turn: no map at all, lines that do not parse, and a well-formed line whose range misses
    // the address and whose file does not exist.
    Symbolizer symbols(maps, false);
    SymbolInfo info = symbols.lookup(0x1234, true);
    EXPECT_TRUE(info.symbol.empty());
    EXPECT_TRUE(info.location.empty());
  }
  std::unique_ptr<Symbolizer> own = Symbolizer::forThisProcess();
  EXPECT_TRUE(own->lookup(0, false).symbol.empty());
  EXPECT_TRUE(own->lookup(0x10, true).symbol.empty());
}

TEST(Debugger, BreakDoesNothingWithoutADebugger) {
  bool attached = debuggerAttached();
  EXPECT_EQ(attached, tracerOf(currentProcessId()) != 0);
  // With a debugger attached the break would really stop the test run, so it is tried only without
  // one.
  if (!attached) {
    EXPECT_FALSE(debugBreak());
  }
  EXPECT_EQ(tracerOf(-5), 0);
}

TEST(MachineDetails, MemoryFiguresComeFromTheMemoryList) {
  MachineDetails details;
  ASSERT_TRUE(parseMemoryInfo("MemTotal:       16000000 kB\nMemFree: 1 kB\n"
                              "MemAvailable:    4000000 kB\nSwapTotal: 2000 kB\n"
                              "SwapFree: 500 kB\nCommitLimit: 10000 kB\nCommitted_AS: 12000 kB\n",
                              details));
  // The list counts in units of 1024 bytes.
  EXPECT_EQ(details.physicalMemory, 16000000ull * 1024);
  EXPECT_EQ(details.availablePhysical, 4000000ull * 1024);
  EXPECT_EQ(details.swapAvailable, 500ull * 1024);
  // 10000 - 12000 would be negative and is held at 0 instead of wrapping to a huge unsigned
  // number.
  EXPECT_EQ(details.availableVirtual, 0u); // over-committed
  // The load is the share not available: (16000000 - 4000000) / 16000000 = 75 percent. It goes by
  // MemAvailable; the tiny MemFree would give almost 100.
  EXPECT_EQ(details.memoryLoad, 75u);

  MachineDetails missing;
  // A total of 0 is refused like a missing one, as no percentage can be taken of it.
  EXPECT_FALSE(parseMemoryInfo("MemTotal: 0 kB\nMemAvailable: 1 kB\n", missing));
  EXPECT_FALSE(parseMemoryInfo("SwapTotal: 5 kB\n", missing));
  EXPECT_FALSE(missing.memoryKnown);

  MachineDetails own = gatherMachineDetails({});
  EXPECT_TRUE(own.memoryKnown);
  EXPECT_FALSE(own.operatingSystem.empty());
  bool ffmpegNotLinked = false;
  // With nothing passed in, FFmpeg is still listed, but with an empty version.
  for (const LibraryVersion& library : own.libraries)
    ffmpegNotLinked |= library.name == "FFmpeg" && library.version.empty();
  EXPECT_TRUE(ffmpegNotLinked);
}
