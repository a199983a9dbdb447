#pragma once
// The error report that ends every unrecoverable condition: a failed Fatal or Assert, a
// crash signal, or the user-break key. It writes default.1st (the short note) and a full
// report into the user's state folder, then shows the error dialog, from which the user
// saves the report and leaves by Exit, Debug (only with a debugger attached) or, where the
// report allows it, Continue.
//
// Files, in $XDG_STATE_HOME/ironvale (~/.local/state/ironvale):
//   default.1st                          symbol, source location and text of the last failure
//   default-YYYYMMDD-HHMMSS-<pid>.err    the full report, one per failure, never overwritten

#include "platform/CrashHooks.h"
#include "platform/MachineDetails.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Report flags.
inline constexpr uint32_t reportFlagNoContinue = 0x01;
inline constexpr uint32_t reportFlagAssert = 0x04;
inline constexpr uint32_t reportFlagException = 0x10;
inline constexpr uint32_t reportFlagCallerFrame = 0x40;
inline constexpr uint32_t reportFlagUserBreak = 0x80;
inline constexpr uint32_t reportFlagsFatal = 0x45;
inline constexpr uint32_t reportFlagsException = 0x11;

// The dialog's buttons, by their control numbers.
inline constexpr int32_t reportButtonContinue = 3;
inline constexpr int32_t reportButtonSave = 1002;
inline constexpr int32_t reportButtonDebug = 1003;
inline constexpr int32_t reportButtonExit = 1004;
// The two buttons of the box a second failure shows.
inline constexpr int32_t secondFailureOk = 1;
inline constexpr int32_t secondFailureCancel = 2;

inline constexpr size_t reportTextCapacity = 8192;
inline constexpr int reportStackLines = 16;

// State of the current report.
extern uint32_t ErrorFlags;
extern std::string ErrorTitle;         // heading and dialog title; "ERROR" until chosen
extern std::string ErrorExceptionText; // the text handed to the report
extern std::string ErrorMessage;       // the finished report text
extern int32_t ErrorReturn;            // the button that closed the dialog
extern bool SavedOrSent;               // the report was saved from this dialog

// What the report asks of the layers that own the screen and the devices. Any may be null.
struct CrashReportHooks {
  void (*releaseDevices)() = nullptr;  // on Exit: multiplayer, mouse timer, sound, display, art
  void (*leaveFullScreen)() = nullptr; // before the dialog of a Fatal or Assert
  void (*showPointer)(bool show) = nullptr;
  void (*stopBriefingMovie)() = nullptr; // a movie playing in the briefing screen
  void (*restoreDesktop)() = nullptr;    // FatalShutDown: screen saver, power settings, video
};
void setCrashReportHooks(const CrashReportHooks& hooks);

// Installs the crash signal hooks and makes the report the sink of Fatal and Assert. The
// game runs on when the hooks cannot be installed (the result is then false).
bool InitCrashReport();

// Makes the report. Returns 1 when the user chose Debug and 0 for Continue; Exit ends the
// program with exit code 1.
int AssertTest(uint32_t flags, const char* text);

// The sink of Fatal and Assert: the report with the flags of a failed check; breaks into
// the debugger when the user chose Debug.
int crashReportSink(uint32_t code, const char* line);

// The user-break key without a debugger attached: a report that can continue.
int reportUserBreak();

// End of the program and the emergency exit.
void FatalShutDown();

// The program's main calls this first. In reporter mode (started by the crash hooks) it
// writes the report of the crashed program, shows the dialog and returns the exit status;
// otherwise it returns -1 and the program starts normally.
int runCrashReporterIfAsked(int argc, char** argv);

// The pieces of one report, as the report text lists them.
struct ReportFrame {
  uint64_t address = 0;
  std::string symbol;
  std::string location;
};

struct ReportInput {
  uint32_t flags = 0;
  std::string text;
  uint64_t address = 0;
  std::string symbol;
  std::string location;
  std::vector<std::pair<std::string, uint64_t>> registers; // exceptions only
  std::vector<ReportFrame> frames;                         // from the reported address on
  int64_t reportTime = 0;
  MachineDetails machine;
  CrashGameDetails game;
};

std::string reportHeading(uint32_t flags);
std::string buildReportText(const ReportInput& input);
// The three lines of default.1st.
std::string firstNoteText(const std::string& symbol, const std::string& location,
                          const std::string& text);
// "default-YYYYMMDD-HHMMSS-<pid>.err" in local time.
std::string reportFileName(int64_t time, int32_t pid);
// "1,234,567".
std::string groupedThousands(uint64_t value);
