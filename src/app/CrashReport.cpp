/*
 * Builds the error report, writes it to disk and asks the user what to do next. There are two ways
 * in. Failures the program notices itself go through AssertTest, which works inside the failing
 * process and can continue, break into a debugger or exit. Crashes are reported by
 * runCrashReporterIfAsked, which reads a saved record of another process. Both fill a ReportInput,
 * turn it into text with buildReportText, write the files before showing the dialog, and leave the
 * outcome in the Error globals.
 */
#include "app/CrashReport.h"

#include "app/FixedLengthString.h"
#include "core/Failure.h"
#include "platform/MessageBox.h"
#include "platform/Symbolizer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

uint32_t ErrorFlags = 0;
std::string ErrorTitle = "ERROR";
std::string ErrorExceptionText;
std::string ErrorMessage;
int32_t ErrorReturn = 0;
bool SavedOrSent = false;

namespace {

// Empty hooks are skipped, so a report can be made before the application has installed any.
CrashReportHooks reportHooks;
// True from the start of AssertTest until it returns. A failure that arrives meanwhile goes to
// secondFailure, which keeps the report from calling itself without end.
bool reportOpen = false;

// Indexed by the weekday of LocalTime, with Sunday as 0.
constexpr const char* dayNames[] = {"Sunday",   "Monday", "Tuesday", "Wedensday",
                                    "Thursday", "Friday", "Saturday"};

// Pads to eight digits and grows for larger values: 4660 gives 0x00001234, and a full 64-bit
// address takes sixteen digits.
std::string hexAddress(uint64_t value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "0x%08llX", static_cast<unsigned long long>(value));
  return buffer;
}

// Empty when the time is unknown (zero or negative) or cannot be converted; the report then shows
// the bare label.
std::string clockText(int64_t seconds) {
  LocalTime time;
  if (seconds <= 0 || !toLocalTime(seconds, time))
    return {};
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d %s %d/%d/%d", time.hour, time.minute,
                time.second, dayNames[time.weekday % 7], time.month, time.day, time.year);
  return buffer;
}

// The megabytes are rounded down: 1572864 gives "1,572,864 bytes  (1 Meg)".
std::string memoryText(bool known, uint64_t bytes) {
  if (!known)
    return {};
  return groupedThousands(bytes) + " bytes  (" + std::to_string(bytes / 1048576) + " Meg)";
}

// The result points into the input's own list and is valid only as long as that list is unchanged.
const std::pair<std::string, uint64_t>* findRegister(const ReportInput& input, const char* name) {
  for (const auto& reg : input.registers) {
    if (reg.first == name)
      return &reg;
  }
  return nullptr;
}

void appendRegisters(FixedLengthString& out, const ReportInput& input) {
  struct Row {
    const char* lead;
    const char* names[5];
  };
  // The layout of the 32-bit report with the 64-bit registers; the extra integer registers
  // follow on two rows of their own.
  static constexpr Row rows[] = {
      {"Processor/Stack   ", {"RAX", "RBX", "RCX", "RDX", "FLAGS"}},
      {"===============   ", {"RSI", "RDI", "RBP", "RSP", "RIP"}},
      {"                  ", {"R8", "R9", "R10", "R11", nullptr}},
      {"                  ", {"R12", "R13", "R14", "R15", nullptr}},
  };
  // The presence of RIP selects the fixed 64-bit x86 layout; any other register set is listed in
  // the order it was recorded.
  if (findRegister(input, "RIP")) {
    for (const Row& row : rows) {
      out.append(row.lead);
      // The rows with four names end at their null entry.
      for (int i = 0; i < 5 && row.names[i]; ++i) {
        const auto* reg = findRegister(input, row.names[i]);
        out.append(i == 4 ? "    " : " ");
        out.append(i == 4 && std::strcmp(row.names[i], "FLAGS") == 0 ? "Flags" : row.names[i]);
        out.append("=");
        // A register missing from the record is printed as zero, which keeps the columns in place.
        out.append(hexAddress(reg ? reg->second : 0));
      }
      out.append("\n");
    }
    return;
  }
  // Any other machine: its registers four to a row.
  out.append("Processor/Stack\n===============\n");
  int column = 0;
  for (const auto& reg : input.registers) {
    out.appendFormat(" %s=%s", reg.first.c_str(), hexAddress(reg.second).c_str());
    if (++column % 4 == 0)
      out.append("\n");
  }
  // Closes a part-filled last row. Six registers give a break after the fourth and one here; eight
  // need none here.
  if (column % 4 != 0)
    out.append("\n");
}

// Details that could not be found leave their label with nothing after it, so the report keeps the
// same lines on every machine.
void appendMachine(FixedLengthString& out, const ReportInput& input) {
  const MachineDetails& m = input.machine;
  out.append("\nMachine Details\n===============");
  out.append("\nExecutable name           : ");
  out.append(m.executable);
  out.append("\nCurrent time, date        : ");
  out.append(clockText(input.reportTime));
  out.append("\nExecutable time, date     : ");
  out.append(clockText(m.executableTime));
  out.append("\nUser name                 : ");
  out.append(m.userName);
  out.append("\nMachine name              : ");
  out.append(m.machineName);
  out.append("\nProcessor                 : ");
  out.append(m.processor);
  out.append("\nOperating system          : ");
  out.append(m.operatingSystem);
  out.append("\nVersion                   : ");
  out.append(m.version);
  out.append("\nTime since booted         : ");
  // A negative uptime means unknown. 93784 seconds print as 26h 3m 4s; the hours are not turned
  // into days.
  if (m.uptimeSeconds >= 0)
    out.appendFormat("%lldh %lldm %llds", static_cast<long long>(m.uptimeSeconds / 3600),
                     static_cast<long long>(m.uptimeSeconds / 60 % 60),
                     static_cast<long long>(m.uptimeSeconds % 60));
  out.append("\nPhysical memory           : ");
  out.append(memoryText(m.memoryKnown, m.physicalMemory));
  out.append("\nAvailable physical memory : ");
  out.append(memoryText(m.memoryKnown, m.availablePhysical));
  out.append("\nSwapfile size             : ");
  out.append(memoryText(m.memoryKnown, m.swapSize));
  out.append("\nSwapfile available        : ");
  out.append(memoryText(m.memoryKnown, m.swapAvailable));
  out.append("\nVirtual memory            : ");
  out.append(memoryText(m.memoryKnown, m.virtualMemory));
  out.append("\nAvailable virtual memory  : ");
  out.append(memoryText(m.memoryKnown, m.availableVirtual));
  out.append("\nMemory load               : ");
  if (m.memoryKnown)
    out.append(static_cast<int64_t>(m.memoryLoad));
  out.append("%\n");

  out.append("\nPCI bus\n=======\n");
  for (const std::string& device : m.pciDevices) {
    out.append(device);
    out.append("\n");
  }

  out.append("\nDLL Version numbers\n===================\n");
  for (const LibraryVersion& library : m.libraries) {
    std::string name = library.name;
    // Pads short names to 13 characters so the dashes line up; longer names are kept whole.
    if (name.size() < 13)
      name.append(13 - name.size(), ' ');
    if (library.version.empty())
      out.appendFormat("%s - not linked\n", name.c_str());
    else
      out.appendFormat("%s - Version %s\n", name.c_str(), library.version.c_str());
  }
}

void appendGame(FixedLengthString& out, const CrashGameDetails& game) {
  out.append("\nInformation returned by Game\n============================\n");
  out.append("\n");
  // The width of 6 counts the point and both decimals, so 12.5 prints as 012.50.
  out.appendFormat("ScenarioTime: %06.2f\nScenarioTurn: %d\n", game.scenarioTime,
                   game.scenarioTurn);
  out.appendFormat("MoverUpdateFreq: %06.2f\nTurretUpdateFreq: %06.2f\nWorldStateUpdateFreq: "
                   "%06.2f\nWeaponFireUpdateFreq: %06.2f\n",
                   game.moverUpdateFreq, game.turretUpdateFreq, game.worldStateUpdateFreq,
                   game.weaponFireUpdateFreq);
  out.append("MissionAppName : ");
  // The name and the message are fixed arrays that may be filled to the last byte, so the length
  // search stops at the array's end instead of relying on a terminator.
  out.append(std::string_view(game.missionAppName,
                              strnlen(game.missionAppName, sizeof game.missionAppName)));
  out.append("\n");
  out.append(
      std::string_view(game.gameMessage, strnlen(game.gameMessage, sizeof game.gameMessage)));
}

bool writeWhole(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file)
    return false;
  bool good = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // The file is closed even when the write fell short. Closing also flushes the buffer, so a full
  // disk may show up only here.
  return std::fclose(file) == 0 && good;
}

std::string joinPath(const std::string& folder, const std::string& name) {
  if (folder.empty())
    return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

struct WrittenReport {
  std::string reportPath; // empty when it could not be written
};

// Both files of one report. A folder that cannot be had falls back to the working folder,
// where the report always went.
WrittenReport writeReportFiles(std::string folder, const ReportInput& input,
                               const std::string& text, int32_t pid) {
  if (folder.empty())
    folder = ".";
  // The result is ignored: the short note is an extra, and its failure must not stop the full
  // report.
  writeWhole(joinPath(folder, "default.1st"),
             firstNoteText(input.symbol, input.location, input.text));
  WrittenReport written;
  std::string path = joinPath(folder, reportFileName(input.reportTime, pid));
  // The path is recorded only after a complete write, so the dialog does not send the user to a
  // file that is missing or cut short.
  if (writeWhole(path, text))
    written.reportPath = path;
  return written;
}

std::string dialogText(const std::string& report, const WrittenReport& written,
                       const std::string& savedPath) {
  // The box shows the head of the report; the whole of it is in the file.
  std::string text;
  size_t lines = 0;
  for (size_t i = 0; i < report.size() && lines < 4; ++i) {
    // Counts line ends and stops at the fourth without copying it, which leaves at most four
    // lines.
    if (report[i] == '\n' && ++lines == 4)
      break;
    text += report[i];
  }
  while (!text.empty() && text.back() == '\n')
    text.pop_back();
  if (!written.reportPath.empty())
    text += "\n\nThe full report is in\n" + written.reportPath;
  if (!savedPath.empty())
    text += "\n\nSaved as\n" + savedPath;
  return text;
}

// "Save report": a copy where the user finds it to send it on.
std::string saveCopy(const std::string& report, int64_t time) {
  const char* home = std::getenv("HOME");
  // Without an absolute home folder nothing is written, and the empty result makes the dialog say
  // so.
  if (!home || home[0] != '/')
    return {};
  std::string name = reportFileName(time, currentProcessId());
  // Depends on the shape made by reportFileName: everything from the first dash is kept behind the
  // new prefix, and the four characters of ".err" become ".txt". The time and process number
  // therefore match the original report.
  name = "ironvale-error" + name.substr(name.find('-'));
  name.replace(name.size() - 4, 4, ".txt");
  std::string path = joinPath(home, name);
  return writeWhole(path, report) ? path : std::string();
}

// Shows the box until a choice other than saving is made. Saving returns to the box, so the user
// can still choose how to go on.
int32_t runDialog(uint32_t flags, const std::string& report, const WrittenReport& written,
                  int64_t time, bool debugAvailable) {
  std::vector<MessageBoxButton> buttons;
  buttons.push_back({reportButtonExit, "Exit"});
  buttons.push_back({reportButtonSave, "Save report"});
  if (debugAvailable)
    buttons.push_back({reportButtonDebug, "Debug"});
  if (!(flags & reportFlagNoContinue))
    buttons.push_back({reportButtonContinue, "Continue"});
  std::string savedPath;
  for (;;) {
    // Rebuilt each time round because a save adds its path. It must outlive the call below, since
    // the request holds only a pointer to its characters.
    std::string text = dialogText(report, written, savedPath);
    MessageBoxRequest request;
    request.title = ErrorTitle.c_str();
    request.text = text.c_str();
    request.icon = MessageBoxIcon::error;
    request.buttons = buttons;
    request.defaultButton = reportButtonExit;
    int32_t chosen = showMessageBox(request);
    if (chosen == reportButtonSave) {
      // Each save uses the same time and process number, so saving again overwrites the first
      // copy.
      savedPath = saveCopy(report, time);
      if (savedPath.empty()) {
        const MessageBoxButton ok[] = {{1, "OK"}};
        showMessageBox({"Save Information", "Error - Not Saved", MessageBoxIcon::warning, ok, 1});
      } else {
        // Stays true once a copy has been saved, even if a later attempt fails.
        SavedOrSent = true;
      }
      continue;
    }
    // A button the dialog did not offer counts as the default.
    bool offered = std::any_of(buttons.begin(), buttons.end(),
                               [&](const MessageBoxButton& b) { return b.id == chosen; });
    return offered ? chosen : reportButtonExit;
  }
}

// Flushes the open output streams, then leaves without running exit handlers or static
// destructors, which could fail again in a program whose state is already broken.
[[noreturn]] void endProgram() {
  std::fflush(nullptr);
  std::_Exit(1);
}

// Handles a failure during a report with a plain box and no report of its own. It returns only
// when a debugger is attached and Cancel is chosen; otherwise the program ends.
int secondFailure() {
  bool debugger = debuggerAttached();
  std::vector<MessageBoxButton> buttons = {{secondFailureOk, "OK"}};
  if (debugger)
    buttons.push_back({secondFailureCancel, "Cancel"});
  MessageBoxRequest request{"Fatal Error", "Unable to continue execution!", MessageBoxIcon::error,
                            buttons, secondFailureOk};
  if (showMessageBox(request) == secondFailureCancel && debugger) {
    debugBreak();
    return 1;
  }
  endProgram();
}

// Tells whether a function belongs to the reporting path by its start address. Zero means the
// symbol lookup found no function.
bool isReportEntry(uint64_t start) {
  if (start == 0)
    return false;
  const uint64_t entries[] = {
      reinterpret_cast<uint64_t>(&AssertTest),      reinterpret_cast<uint64_t>(&crashReportSink),
      reinterpret_cast<uint64_t>(&reportUserBreak), reinterpret_cast<uint64_t>(&Fatal),
      reinterpret_cast<uint64_t>(&Assert),          reinterpret_cast<uint64_t>(&GeneralMsg),
      reinterpret_cast<uint64_t>(&captureStack)};
  return std::find(std::begin(entries), std::end(entries), start) != std::end(entries);
}

// The frames of the code that asked for the report: past the report itself and the failure
// calls. Without symbols the frames are counted as the flags describe.
std::vector<ReportFrame> callerFrames(uint32_t flags) {
  uint64_t raw[64];
  int count = captureStack(raw, 64);
  std::unique_ptr<Symbolizer> symbols = Symbolizer::forThisProcess();
  std::vector<ReportFrame> frames;
  int firstCaller = -1;
  for (int i = 0; i < count; ++i) {
    SymbolInfo info = symbols->lookup(raw[i], true);
    // The last match wins, so helpers between the entries are skipped too. With captureStack at 0,
    // callerFrames at 1, AssertTest at 2, crashReportSink at 3 and Fatal at 4, the first caller is
    // frame 5.
    if (isReportEntry(info.functionStart))
      firstCaller = i + 1;
    frames.push_back({raw[i], info.symbol, info.location});
  }
  if (firstCaller < 0) {
    // captureStack and this report's own frame, then one step per flag.
    firstCaller =
        2 + ((flags & reportFlagAssert) ? 1 : 0) + ((flags & reportFlagCallerFrame) ? 1 : 0);
  }
  // A short stack may hold fewer frames than are to be skipped; the limit keeps the erase within
  // the vector and can leave it empty.
  firstCaller = std::min(firstCaller, static_cast<int>(frames.size()));
  frames.erase(frames.begin(), frames.begin() + firstCaller);
  return frames;
}

} // namespace

void setCrashReportHooks(const CrashReportHooks& hooks) { reportHooks = hooks; }

// Puts a comma wherever the digits still to come are a multiple of three: 1234567 has six left
// after the 1 and three left after the 4, giving 1,234,567.
std::string groupedThousands(uint64_t value) {
  std::string digits = std::to_string(value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0)
      out += ',';
    out += digits[i];
  }
  return out;
}

// The order of the tests settles which heading is used when several flags are set: assert comes
// before exception, and exception before user break.
std::string reportHeading(uint32_t flags) {
  if (flags & reportFlagAssert)
    return "ASSERT";
  if (flags & reportFlagException)
    return "EXCEPTION";
  if (flags & reportFlagUserBreak)
    return "USER BREAK";
  return "ERROR";
}

// The symbol and location lines are written even when empty, so the text, if there is one, is on
// the third line.
std::string firstNoteText(const std::string& symbol, const std::string& location,
                          const std::string& text) {
  std::string note = symbol + "\r\n" + location + "\r\n";
  if (!text.empty())
    note += text + "\r\n";
  return note;
}

std::string reportFileName(int64_t time, int32_t pid) {
  LocalTime local;
  // If the time cannot be converted, the name is built from a default LocalTime, so the report
  // still gets a file.
  if (!toLocalTime(time, local))
    local = LocalTime{};
  char name[96];
  std::snprintf(name, sizeof name, "default-%04d%02d%02d-%02d%02d%02d-%d.err", local.year,
                local.month, local.day, local.hour, local.minute, local.second, pid);
  return name;
}

// Turns the collected input into text without reading global state. A user break has no address,
// registers or stack; a plain error has those but no heading line.
std::string buildReportText(const ReportInput& input) {
  FixedLengthString out(reportTextCapacity);
  if (input.flags & (reportFlagAssert | reportFlagException)) {
    out.append(reportHeading(input.flags));
    out.append(" (");
    out.append(input.text);
    out.append(")\n");
  } else if (input.flags & reportFlagUserBreak) {
    out.append("USER BREAK\n");
  }
  if (!(input.flags & reportFlagUserBreak)) {
    out.append("Address  : ");
    out.append(hexAddress(input.address));
    // Both parts are needed; a symbol without a source location is reported as having no symbol
    // file.
    if (!input.symbol.empty() && !input.location.empty()) {
      out.append("\nLocation : ");
      out.append(input.symbol);
      out.append("\nFile     : ");
      out.append(input.location);
      out.append("\n\n");
    } else {
      out.append("\nLocation : No .PDB file found\nFile     : No .PDB file found\n\n");
    }
    // For an exception the register block stands where the stack title would be, and the frames
    // follow directly below it.
    if (input.flags & reportFlagException)
      appendRegisters(out, input);
    else
      out.append("Stack\n=====\n");
    int shown = 0;
    for (const ReportFrame& frame : input.frames) {
      // Compares before counting, so exactly reportStackLines frames are printed and the rest are
      // left out.
      if (shown++ == reportStackLines)
        break;
      out.appendFormat("%s %-30s %s\n", hexAddress(frame.address).c_str(), frame.symbol.c_str(),
                       frame.location.c_str());
    }
    if (input.frames.empty())
      out.append("Could not display call stack\n");
  }
  appendMachine(out, input);
  appendGame(out, input.game);
  return out.text();
}

// Sets up both ways in: the sink for failures the program reports itself and the crash hooks for
// the rest. The hooks get their folder now, whereas AssertTest asks for it again at each report.
// The result tells only whether the crash hooks were installed.
bool InitCrashReport() {
  setFailureSink(crashReportSink);
  std::string folder = crashReportFolder();
  CrashHookOptions options;
  options.reportFolder = folder.empty() ? "." : folder;
  return installCrashHooks(options);
}

// Returns 1 when the user wants the debugger and 0 to continue; with any other choice it does not
// return. It does not break into the debugger itself, which is left to the caller.
int AssertTest(uint32_t flags, const char* text) {
  if (reportOpen)
    return secondFailure();
  ErrorFlags = flags;
  ErrorExceptionText = text ? text : "";
  ErrorTitle = reportHeading(flags);
  SavedOrSent = false;
  // Set before the hooks and the stack walk, so a failure in any of them is caught as a second
  // one.
  reportOpen = true;
  if (reportHooks.stopBriefingMovie)
    reportHooks.stopBriefingMovie();

  ReportInput input;
  input.flags = flags;
  input.text = ErrorExceptionText;
  input.reportTime = secondsNow();
  if (!(flags & reportFlagUserBreak)) {
    input.frames = callerFrames(flags);
    if (!input.frames.empty()) {
      // The innermost caller frame is taken as the place of the failure. Without frames the
      // address stays at its default and the names stay empty.
      input.address = input.frames.front().address;
      input.symbol = input.frames.front().symbol;
      input.location = input.frames.front().location;
    }
  }
  input.machine = gatherMachineDetails({});
  collectCrashGameDetails(input.game);
  ErrorMessage = buildReportText(input);
  // Written while the screen is still untouched, so the report is already on disk if leaving full
  // screen or showing the box fails.
  WrittenReport written =
      writeReportFiles(crashReportFolder(), input, ErrorMessage, currentProcessId());

  // The game gives up the full screen first so that the message box can be seen.
  if (reportHooks.leaveFullScreen)
    reportHooks.leaveFullScreen();
  if (reportHooks.showPointer)
    reportHooks.showPointer(true);

  ErrorReturn = runDialog(flags, ErrorMessage, written, input.reportTime, debuggerAttached());
  if (ErrorReturn == reportButtonDebug) {
    // Cleared on both returning paths; left set, it would send the next failure straight to
    // secondFailure.
    reportOpen = false;
    return 1;
  }
  if (ErrorReturn == reportButtonContinue) {
    if (reportHooks.showPointer)
      reportHooks.showPointer(false);
    reportOpen = false;
    return 0;
  }
  // Devices are released only on the way out, because a continued or debugged game still needs
  // them.
  if (reportHooks.releaseDevices)
    reportHooks.releaseDevices();
  if (reportHooks.showPointer)
    reportHooks.showPointer(true);
  endProgram();
}

// Ignores the first argument and reports every failure with the fatal flags. The break happens
// here, after the report has closed, so the debugger stops near the failing code.
int crashReportSink(uint32_t, const char* line) {
  int result = AssertTest(reportFlagsFatal, line);
  if (result == 1)
    debugBreak();
  return result;
}

// The text reaches the short note and ErrorExceptionText, but the full report prints only its
// fixed heading.
int reportUserBreak() { return AssertTest(reportFlagUserBreak, "User Break"); }

void FatalShutDown() {
  if (reportHooks.restoreDesktop)
    reportHooks.restoreDesktop();
}

// A result of -1 means the arguments did not ask for the reporter and the normal start should go
// on; any other value is an exit status.
int runCrashReporterIfAsked(int argc, char** argv) {
  if (argc < 3 || !argv || !argv[1] || std::strcmp(argv[1], crashReporterFlag) != 0)
    return -1;
  int fd = -1;
  const char* end = argv[2] + std::strlen(argv[2]);
  auto parsed = std::from_chars(argv[2], end, fd);
  CrashRecord record;
  // The second argument must be a number to its last character, so "7x" is refused. It is the
  // descriptor from which the crash record is read.
  if (parsed.ec != std::errc() || parsed.ptr != end || !loadCrashRecord(fd, record)) {
    std::fputs("The crash record could not be read.\n", stderr);
    return 1;
  }
  // Uses the memory map saved in the record, because the addresses belong to the crashed process
  // and not to this one.
  Symbolizer symbols(record.maps, false);
  ReportInput input;
  input.flags = reportFlagsException;
  input.text = record.text;
  // The address comes from the recorded program counter, so it is known even when no frames were
  // saved.
  input.address = record.pc;
  input.registers = record.registers;
  input.reportTime = record.time;
  input.game = record.details;
  for (size_t i = 0; i < record.frames.size(); ++i) {
    // The first frame is the faulting instruction itself, every other a return address.
    SymbolInfo info = symbols.lookup(record.frames[i], i > 0);
    input.frames.push_back({record.frames[i], info.symbol, info.location});
  }
  if (!input.frames.empty()) {
    input.symbol = input.frames.front().symbol;
    input.location = input.frames.front().location;
  }
  // Describes the crashed program's executable, not the reporter process that is running now.
  input.machine = gatherMachineDetails(record.executable);
  ErrorFlags = input.flags;
  ErrorExceptionText = input.text;
  ErrorTitle = reportHeading(input.flags);
  ErrorMessage = buildReportText(input);
  WrittenReport written = writeReportFiles(record.folder, input, ErrorMessage, record.pid);
  // Debug is offered only when a tracer is attached to the crashed process; one attached to the
  // reporter would not help.
  bool debugger = record.pid > 0 && tracerOf(record.pid) != 0;
  ErrorReturn = runDialog(input.flags, ErrorMessage, written, input.reportTime, debugger);
  // The choice is handed back as an exit status: a special value for Debug, 0 for anything else.
  return ErrorReturn == reportButtonDebug ? crashReporterDebugStatus : 0;
}
