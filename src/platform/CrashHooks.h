#pragma once
// Catches the signals of a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) on a stack of
// their own. The handler does only async-signal-safe work: it writes default.1st into the
// report folder and a crash record (registers, raw stack addresses, game details, the
// address-space list) into a memory file opened in advance, then runs this same program
// again in reporter mode to name the frames and write the full report. It waits for the
// reporter, puts the default action back and raises the signal again, so the exit status
// still says the program crashed.
//
// Also here: the debugger test and break, the registry through which higher layers add
// game details to every report, and the folder where reports go.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reporter mode: argv[1] is this flag and argv[2] the descriptor of the crash record.
inline constexpr const char* crashReporterFlag = "--ironvale-crash-report";
// Exit status of a reporter whose user chose to debug the crashed program.
inline constexpr int crashReporterDebugStatus = 3;

// Values that higher layers add to a report. Filled by the registered callbacks, which also
// run inside the crash handler: they may only copy values into the record (no allocation,
// locks or I/O).
struct CrashGameDetails {
  double scenarioTime = 0;
  int32_t scenarioTurn = 0;
  double moverUpdateFreq = 0;
  double turretUpdateFreq = 0;
  double worldStateUpdateFreq = 0;
  double weaponFireUpdateFreq = 0;
  char missionAppName[128] = {};
  char gameMessage[1024] = {}; // the text a subsystem left for the report, if any
};

using CrashDetailsCallback = void (*)(CrashGameDetails& details);
inline constexpr int crashDetailsCallbackLimit = 16;

// False when the table is full or the callback is null.
bool addCrashDetailsCallback(CrashDetailsCallback callback);
void removeCrashDetailsCallback(CrashDetailsCallback callback);
// Clears details, copies the game message and asks every callback in order.
void collectCrashGameDetails(CrashGameDetails& details);
// The text the next report shows under the game details (cut to fit); null clears it.
void setExceptionGameMsg(const char* text);

// The user's state folder ($XDG_STATE_HOME/ironvale, or ~/.local/state/ironvale), made when
// missing; empty when it cannot be.
std::string crashReportFolder();

struct CrashHookOptions {
  std::string reportFolder; // where default.1st and the reports go
  std::string reporterPath; // the program run in reporter mode; empty: this program
  bool runReporter = true;  // false: only default.1st and the record are written
};

// Installs the handlers; false when the report folder or the record cannot be prepared
// (the handlers are then not installed and a crash ends the program the default way).
bool installCrashHooks(const CrashHookOptions& options);
void uninstallCrashHooks();
bool crashHooksInstalled();

// One crash, as the handler recorded it.
struct CrashRecord {
  int32_t pid = 0;
  int32_t signal = 0;
  int32_t code = 0;
  int64_t time = 0; // seconds since 1970
  uint64_t faultAddress = 0;
  uint64_t pc = 0;
  uint64_t sp = 0;
  bool stackOverflow = false;
  std::vector<std::pair<std::string, uint64_t>> registers; // in the machine's order
  std::vector<uint64_t> frames;                            // frames[0] is the faulting pc
  std::string text;                                        // "Access violation at 0x..."
  std::string executable;
  std::string folder;
  std::string maps;
  CrashGameDetails details;
};

inline constexpr size_t crashRecordFrameLimit = 64;
inline constexpr size_t crashRecordRegisterLimit = 40;
inline constexpr size_t crashRecordSizeLimit = 16u << 20;

// Reads a record; false when the text is not one (arbitrary bytes are refused, never
// trusted: counts and lengths are capped).
bool parseCrashRecord(std::string_view text, CrashRecord& out);
// Reads the record from a descriptor from its start; false when it cannot be read.
bool loadCrashRecord(int fd, CrashRecord& out);

// The report text of a signal: the system's description of the fault.
const char* crashDescription(int32_t signal, int32_t code, bool stackOverflow);

// Return addresses of the calling thread, innermost first; the count stored.
int captureStack(uint64_t* frames, int capacity);

// Process id of the tracer of pid (0 when not traced or unknown).
int32_t tracerOf(int32_t pid);
int32_t currentProcessId();
// True when a debugger is attached to this process.
bool debuggerAttached();
// Stops in the attached debugger; does nothing (and returns false) when none is attached,
// so a stray break key never kills the game.
bool debugBreak();
