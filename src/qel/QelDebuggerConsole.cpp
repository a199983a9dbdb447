// The debugger console: console text to commands, and running them.

#include "qel/QelDebuggerConsole.h"

#include <cctype>
#include <climits>
#include <cstring>

#include "qel/QelDebugger.h"
#include "qel/QelFacets.h"
#include "qel/QelInterpreter.h"
#include "qel/QelMission.h"
#include "qel/QelPilots.h"

namespace {

// Turns a typed line into a QelConsoleCommand and runs it on the debugger. parseQelConsoleLine
// tries whole-line words first and then goes by the first letter, reading arguments at fixed
// positions; it touches no debugger state. runQelConsoleLine sends module, trace, breakpoint and
// watch work to processCommand, with debugModule as the current instance, and handles pilot, stop
// and network actions here. The scenario source and the network table are supplied from outside
// and may be empty, which is handled as absent.
QelScenarioInstance scenarioInstance = nullptr;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The text from 1-based position `position` with blanks trimmed at both ends; false when the
// line is shorter or nothing but blanks remains.
bool textFrom(const char* line, size_t length, size_t position, QelConsoleCommand& command) {
  // For "p  x1" and position 3 the scan starts at index 2, skips the second blank and yields "x1".
  // The length test comes first so that the start pointer stays inside the line.
  if (length < position)
    return false;
  const char* begin = line + position - 1;
  const char* end = line + length;
  while (begin < end && isBlank(*begin))
    ++begin;
  while (end > begin && isBlank(end[-1]))
    --end;
  if (begin == end)
    return false;
  size_t count = static_cast<size_t>(end - begin);
  // Text of 128 characters or more is cut to 127, leaving room for the terminator.
  if (count >= QelConsoleCommand::textSize)
    count = QelConsoleCommand::textSize - 1;
  std::memcpy(command.text, begin, count);
  command.text[count] = '\0';
  return true;
}

// A decimal integer from `position` after optional blanks, nothing but blanks after it.
bool numberFrom(const char* line, size_t length, size_t position, int32_t& number) {
  if (length < position)
    return false;
  // Turns the 1-based position into an index: in "b+ 12", position 4 is index 3, the '1'.
  size_t i = position - 1;
  while (i < length && isBlank(line[i]))
    ++i;
  bool negative = false;
  if (i < length && (line[i] == '-' || line[i] == '+'))
    negative = line[i++] == '-';
  // A sign needs a digit directly after it, so "-" alone or "- 5" is refused.
  if (i >= length || !std::isdigit(static_cast<unsigned char>(line[i])))
    return false;
  int64_t value = 0;
  for (; i < length && std::isdigit(static_cast<unsigned char>(line[i])); ++i) {
    value = value * 10 + (line[i] - '0');
    // Checked after every digit, so the 64-bit value cannot overflow however long the text is. The
    // limit applies before the sign, so -2147483647 is the lowest number accepted.
    if (value > INT32_MAX)
      return false;
  }
  while (i < length && isBlank(line[i]))
    ++i;
  // Anything left over, as in "12x", refuses the whole number, and the caller's `number` keeps its
  // value.
  if (i != length)
    return false;
  number = static_cast<int32_t>(negative ? -value : value);
  return true;
}

QelConsoleCommand make(QelConsoleAction action, int32_t code = 0, int32_t number = 0) {
  QelConsoleCommand command;
  command.action = action;
  command.code = code;
  command.number = number;
  return command;
}

bool startsWith(const char* line, size_t length, const char* prefix) {
  size_t n = std::strlen(prefix);
  // The length is compared first so that memcmp does not read past a line shorter than the prefix.
  return length >= n && std::memcmp(line, prefix, n) == 0;
}

struct WatchForm {
  const char* prefix;
  int32_t flags;
};
// Longer prefixes first, so "wf+." is not read as "wf+" with a name starting with ".".
constexpr WatchForm watchForms[] = {
    {"wf+.", watchFetchOn | watchBreak},
    {"ws+.", watchStoreOn | watchBreak},
    {"w+.", watchStoreOn | watchFetchOn | watchBreak},
    {"wf+", watchFetchOn},
    {"wf-", watchFetchOff},
    {"ws+", watchStoreOn},
    {"ws-", watchStoreOff},
    {"w+", watchStoreOn | watchFetchOn},
    {"w-", watchStoreOff | watchFetchOff},
};

QelConsoleCommand parseWatch(const char* line, size_t length) {
  for (const WatchForm& form : watchForms) {
    // The first prefix that matches decides the outcome: a bad name after it gives no command and
    // never falls back to a shorter form.
    if (!startsWith(line, length, form.prefix))
      continue;
    // The flags travel in `number`, which processCommand hands to watch. For "wf+ hp" the name is
    // read from position 5 and index 3 must be blank, so "wf+hp" is refused.
    QelConsoleCommand command = make(QelConsoleAction::command, dcWatch, form.flags);
    // The name starts one blank after the prefix.
    if (textFrom(line, length, std::strlen(form.prefix) + 2, command) &&
        (length == std::strlen(form.prefix) || isBlank(line[std::strlen(form.prefix)])))
      return command;
    // A bare "w-" clears all watches of the module; the other prefixes without a name do nothing.
    if (std::strcmp(form.prefix, "w-") == 0 && length == 2)
      return make(QelConsoleAction::command, dcClearWatches);
    return make(QelConsoleAction::none);
  }
  return make(QelConsoleAction::none);
}

} // namespace

QelConsoleCommand parseQelConsoleLine(const char* line) {
  if (!line)
    return make(QelConsoleAction::none);
  size_t length = std::strlen(line);
  // The command line may hand over a line end; trailing blanks mean nothing either.
  while (length > 0 &&
         (isBlank(line[length - 1]) || line[length - 1] == '\n' || line[length - 1] == '\r'))
    --length;
  // Only trailing blanks are dropped: "c " continues, but " c" matches nothing below.
  if (length == 0)
    return make(QelConsoleAction::none);
  auto is = [&](const char* word) {
    return length == std::strlen(word) && std::memcmp(line, word, length) == 0;
  };
  if (is("?"))
    return make(QelConsoleAction::command, dcHelp);
  if (is("??"))
    return make(QelConsoleAction::command, dcModuleInfo);
  if (is("c"))
    return make(QelConsoleAction::command, dcContinue);
  if (is("z"))
    return make(QelConsoleAction::stop);
  if (is("m"))
    return make(QelConsoleAction::listModules);
  if (is("po"))
    return make(QelConsoleAction::pilotOrders);
  // The comparison becomes 1 or 0 in `number`, which processCommand reads as on or off.
  if (is("s+") || is("s-"))
    return make(QelConsoleAction::command, dcStep, line[1] == '+');
  if (is("t+") || is("t-"))
    return make(QelConsoleAction::command, dcTrace, line[1] == '+');

  int32_t number = 0;
  QelConsoleCommand command;
  switch (line[0]) {
  case 'b':
    if ((startsWith(line, length, "b+") || startsWith(line, length, "b-")) &&
        numberFrom(line, length, 4, number) && (length < 3 || isBlank(line[2])))
      return make(QelConsoleAction::command, line[1] == '+' ? dcSetBreakPoint : dcRemoveBreakPoint,
                  number);
    break;
  case 'm':
    // Reading index 1 is within bounds even for a one-character line, where it is the terminator
    // or a trimmed character.
    if (isBlank(line[1]) && numberFrom(line, length, 3, number))
      return make(QelConsoleAction::setModule, dcModule, number);
    break;
  case 'p':
    if (isBlank(line[1])) {
      command = make(QelConsoleAction::command, dcPrint);
      if (textFrom(line, length, 3, command))
        return command;
    }
    break;
  case 'f':
    // Reads from position 2 and skips blanks, so "f5" and "f 5" mean the same.
    if (numberFrom(line, length, 2, number))
      return make(QelConsoleAction::pilotFlags, 0, number);
    break;
  case 'w':
    return parseWatch(line, length);
  case 'n':
    if (length >= 2 && std::strchr("sohjgpitd", line[1]) && line[1] != '\0') {
      command = make(QelConsoleAction::network);
      command.letter = line[1];
      // Only "nt" takes text, and a bare "nt" is still a command with empty text. The other
      // letters must end the line, so "ns x" is refused.
      if (line[1] == 't')
        textFrom(line, length, 4, command);
      else if (length != 2)
        break;
      return command;
    }
    break;
  default:
    break;
  }
  return make(QelConsoleAction::none);
}

QelDebuggerNetCommands& qelDebuggerNetCommands() {
  // Built on first use, so it can be filled at start whatever the order in which files are
  // initialized. Entries are null until then.
  static QelDebuggerNetCommands table;
  return table;
}

QelScenarioInstance setQelScenarioInstance(QelScenarioInstance source) {
  QelScenarioInstance previous = scenarioInstance;
  scenarioInstance = source;
  return previous;
}

void selectQelScenarioModule(Debugger& debugger) {
  // Without a source, or when the source returns null, processCommand gets no instance and prints
  // the list.
  debugger.processCommand(dcModule, nullptr, 0, scenarioInstance ? scenarioInstance() : nullptr);
}

void prepareQelScenarioInstance(QelModule& instance) {
  // Relies on step mode: setModule copies the instance's step flag into the debugger, and the next
  // traced statement then stops. It therefore has to be called before the instance starts running.
  if (QELi_getDebugger())
    instance.setStep(1);
}

namespace {

void printThroughDebugger(const char* text) {
  // The network tests and debugOrders take a plain function with no context argument, so the
  // debugger is looked up again on each call.
  if (Debugger* d = QELi_getDebugger())
    d->print(text);
}

// The pilot whose index in the scenario's pilot table is the current module's id.
VornRider* currentPilot(const Debugger& debugger) {
  if (!debugger.debugModule)
    return nullptr;
  int32_t index = debugger.debugModule->id;
  // Valid indexes run from 1 to pilotCount inclusive: with 3 pilots, modules 1 to 3 have one, and
  // module 0 or a higher id gives null.
  if (index < 1 || index > qelMission().pilotCount())
    return nullptr;
  return qelMission().pilot(index);
}

void runNetwork(Debugger& debugger, const QelConsoleCommand& command) {
  const QelDebuggerNetCommands& net = qelDebuggerNetCommands();
  void (*test)(void (*)(const char*)) = nullptr;
  switch (command.letter) {
  case 's':
    test = net.createSession;
    break;
  case 'o':
    test = net.openConnection;
    break;
  case 'h':
    test = net.hostSession;
    break;
  case 'j':
    test = net.joinSession;
    break;
  case 'g':
    test = net.startGame;
    break;
  case 'p':
    test = net.processMessages;
    break;
  // The game's own multiplayer protocol is not part of this program yet: connecting fails,
  // chat has no connection, and there is nothing to destroy.
  case 'i':
    debugger.print("Connection Failed");
    return;
  case 't':
    debugger.print("Not Connected");
    return;
  default:
    return;
  }
  // An entry that was not filled in is skipped without a message.
  if (test)
    test(printThroughDebugger);
}

} // namespace

void runQelConsoleLine(Debugger& debugger, const char* line) {
  QelConsoleCommand command = parseQelConsoleLine(line);
  switch (command.action) {
  case QelConsoleAction::none:
    break;
  case QelConsoleAction::command:
    // Before any module is chosen debugModule is null, and processCommand then ignores the
    // commands that need an instance.
    debugger.processCommand(command.code, command.text, command.number, debugger.debugModule);
    break;
  case QelConsoleAction::listModules:
    debugger.processCommand(dcModule, nullptr, 0, nullptr);
    break;
  case QelConsoleAction::setModule:
    // If the lookup gives null, this acts like a plain "m" and lists the instances.
    debugger.processCommand(dcModule, nullptr, 0, QELi_getModule(command.number));
    break;
  case QelConsoleAction::pilotOrders:
    if (VornRider* pilot = currentPilot(debugger))
      qelPilots().debugOrders(pilot, printThroughDebugger);
    break;
  case QelConsoleAction::pilotFlags:
    if (VornRider* pilot = currentPilot(debugger))
      qelPilots().setDebugFlags(pilot, command.number);
    break;
  case QelConsoleAction::stop:
    // A stop needs a running script, since debugMode shows its current statement. While already
    // stopped nothing happens, because calling debugMode again would nest a second modal loop
    // inside the first.
    if (!qelExecuting())
      debugger.print("No script running.");
    else if (!debugger.inDebugMode)
      debugger.debugMode();
    break;
  case QelConsoleAction::network:
    runNetwork(debugger, command);
    break;
  }
}
