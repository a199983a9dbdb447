#pragma once
// The debugger console: a line typed on the command line becomes one command. Parsing is a pure
// function of the text (so any bytes are safe to feed it); running it needs the debugger.
//
// Positions below count the line's characters from 1: "b+ 12" reads its line number from
// position 4, "p x" its name from position 3. Numbers are decimal after optional blanks;
// malformed text is no command.

#include <cstddef>
#include <cstdint>

class Debugger;
class VornRider;

enum class QelConsoleAction : int32_t {
  none = 0,    // malformed or unknown: nothing happens
  command,     // processCommand(code, text, number) on the current module
  listModules, // processCommand(0) without an instance
  setModule,   // processCommand(0) with instance registry entry `number`
  pilotOrders, // "po": the current module's pilot prints its orders
  pilotFlags,  // "f": the current module's pilot's debug flags word = `number`
  stop,        // "z": the modal loop at once
  network,     // "n" and a letter: a network test (`letter`, chat text in `text`)
};

struct QelConsoleCommand {
  static constexpr size_t textSize = 128;
  QelConsoleAction action = QelConsoleAction::none;
  int32_t code = 0;
  int32_t number = 0;
  char letter = 0;
  char text[textSize] = {}; // a variable name or chat text, blanks trimmed, cut to fit
};

QelConsoleCommand parseQelConsoleLine(const char* line);

// The network tests the session layer provides; a null entry is a test that is not there.
// Each prints its own result through `print`.
struct QelDebuggerNetCommands {
  void (*createSession)(void (*print)(const char*)) = nullptr;   // "ns"
  void (*openConnection)(void (*print)(const char*)) = nullptr;  // "no"
  void (*hostSession)(void (*print)(const char*)) = nullptr;     // "nh"
  void (*joinSession)(void (*print)(const char*)) = nullptr;     // "nj"
  void (*startGame)(void (*print)(const char*)) = nullptr;       // "ng"
  void (*processMessages)(void (*print)(const char*)) = nullptr; // "np"
};
// The table the debugger uses (filled by the program's network layer at start).
QelDebuggerNetCommands& qelDebuggerNetCommands();

// Runs one console line on the debugger: what the command line's Enter key does.
void runQelConsoleLine(Debugger& debugger, const char* line);

// The program tells the console which instance is the scenario's script: the command line's
// first event makes it the current module. Null: no scenario (the instance list is shown).
using QelScenarioInstance = class QelModule* (*)();
QelScenarioInstance setQelScenarioInstance(QelScenarioInstance source);
// What the command line's first event does: the scenario's instance becomes the current module
// (the instance list without one).
void selectQelScenarioModule(Debugger& debugger);
// The scenario's script stops before its first statement while a debugger exists: the program
// calls this for the scenario's instance when it makes it.
void prepareQelScenarioInstance(QelModule& instance);
