// The debugger's commands, by code, as the console runs them.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "qel/QelDebugger.h"

namespace {

// Carries out the console's command codes and prints the results through the debugger.
// processCommand first handles choosing a module, continuing and help, which need no instance, and
// then passes the rest on, dropping them when the instance is null. Trace and step changes are
// written to the instance and copied into the debugger by followFlags when that instance is the
// running one.
const char* const helpLines[] = {
    "b{+|-} <line#>         set/remove breakpt",
    "m [0 thru warrior #]   set current module (or list them)",
    "w[f|s]{+|-}{.} <variable> set/remove variable watch (fetch & store)",
    "p <variable>           display current value of variable",
    "s{+|-}                 start/stop step mode",
    "t{+|-}                 start/stop trace mode",
    "??                     current module info",
    "?                      help",
};

// Static variables beyond this many are not measured one by one.
constexpr int32_t maxMeasuredStatics = 256;

} // namespace

void Debugger::help() {
  print(" ");
  for (const char* line : helpLines)
    print(line);
}

void Debugger::displayModuleInstanceRegistry() {
  char line[messageSize];
  line[0] = '\0';
  size_t used = 0;
  for (int32_t i = 0; ModuleInstanceRegistry && i < NumModuleInstances; ++i) {
    const QelModule* instance = ModuleInstanceRegistry[i];
    if (!instance)
      continue;
    int written = std::snprintf(line + used, sizeof line - used, "(%02d) %-20s ", instance->id,
                                instance->name);
    // snprintf returns the length it wanted, not what fitted, so the sum is held to the last
    // index: 500 used plus 30 wanted gives 511, not 530. That keeps the remaining size at 1 or
    // more for the next entry.
    used = written < 0 ? used : std::min(sizeof line - 1, used + static_cast<size_t>(written));
    // Lines break after odd registry indexes. An empty odd slot is skipped before this test, so
    // its line runs on to the next filled odd one.
    if (i % 2 == 1) {
      print(line);
      used = 0;
      line[0] = '\0';
    }
  }
  // Prints the unfinished line, for instance the last instance of an odd count.
  if (used > 0)
    print(line);
}

void Debugger::moduleInfo(QelModule* instance) {
  print(" ");
  printf("CURRENT MODULE: %s", instance->name);
  int32_t count = 0;
  int32_t total = 0;
  // The first call fetches only the count and total; the sizes wait until the count is known to
  // fit the local array.
  instance->getInfo(&count, &total, nullptr);
  int32_t largest = 0;
  // With more than 256 statics, or none, the printed line gives 0 as the largest.
  if (count > 0 && count <= maxMeasuredStatics) {
    int32_t sizes[maxMeasuredStatics];
    instance->getInfo(nullptr, nullptr, sizes);
    // A scalar's size is recorded as 0: it takes one 4-byte cell.
    for (int32_t i = 0; i < count; ++i)
      largest = std::max(largest, sizes[i] > 0 ? sizes[i] : 4);
  }
  printf("%d static vars, %d bytes, %d largest", count, total, largest);
}

void Debugger::watch(QelModule* instance, const char* text, int32_t flags) {
  print(" ");
  auto* manager = static_cast<WatchManager*>(instance->watchManager);
  char name[128];
  // Works on a copy cut to 127 characters; null text becomes an empty name.
  std::snprintf(name, sizeof name, "%s", text ? text : "");
  _SymTableNode* node = instance->findSymbol(name, nullptr, false);
  if (!node || !manager) {
    print("Unknown identifier in current scope.\n");
    return;
  }
  bool breakOn = (flags & watchBreak) != 0;
  // With both kinds asked for, setStore makes the entry and setFetch reuses it, so a full manager
  // is noticed before anything has changed.
  if (((flags & watchStoreOn) && manager->setStore(node, true, breakOn) == 2) ||
      ((flags & watchFetchOn) && manager->setFetch(node, true, breakOn) == 2)) {
    print("Reached max watch limit--unable to set watch.\n");
    return;
  }
  if (flags & watchStoreOff)
    manager->setStore(node, false, false);
  if (flags & watchFetchOff)
    manager->setFetch(node, false, false);
  // The entry is read back, so the message shows what is left: "ws-" on a variable watched both
  // ways prints SET WATCH with "(f)", and REMOVE WATCH appears only once the entry is gone.
  if (const QelWatch* entry = manager->find(node))
    printf("SET WATCH: %s.%s (%s%s)", instance->name, node->name, entry->storeOn ? "s" : "",
           entry->fetchOn ? "f" : "");
  else
    printf("REMOVE WATCH: %s.%s", instance->name, node->name);
}

void Debugger::followFlags(QelModule* instance) {
  // The debugger's flags mirror the running module alone; another instance's new flags are picked
  // up when setModule switches to it.
  if (instance != module)
    return;
  step = instance->step;
  trace = instance->trace;
  traceEntry = instance->traceEntry;
  traceExit = instance->traceExit;
}

void Debugger::processCommand(int32_t code, const char* text, int32_t number, QelModule* instance) {
  if (code == dcModule) {
    print(" ");
    if (instance) {
      // Changes only which instance the console addresses; `module`, the one being traced, stays.
      debugModule = instance;
      printf("SET MODULE: %s", instance->name);
    } else {
      displayModuleInstanceRegistry();
      printf("CURRENT MODULE: %s", debugModule ? debugModule->name : "");
    }
    return;
  }
  if (code == dcContinue) {
    // Ends the stop but leaves `step` alone, so in step mode the next statement stops again.
    inDebugMode = false;
    return;
  }
  if (code == dcHelp) {
    help();
    return;
  }
  // Every other command acts on an instance.
  if (!instance)
    return;
  switch (code) {
  case dcTrace:
    // Trace and step exclude each other: turning one on clears the other, while turning one off
    // leaves the other as it was.
    instance->trace = instance->traceEntry = instance->traceExit = number ? 1 : 0;
    if (number)
      instance->step = 0;
    followFlags(instance);
    break;
  case dcStep:
    instance->step = number ? 1 : 0;
    if (number)
      instance->trace = instance->traceEntry = instance->traceExit = 0;
    followFlags(instance);
    break;
  case dcSetBreakPoint:
  case dcRemoveBreakPoint: {
    print(" ");
    auto* manager = static_cast<BreakPointManager*>(instance->breakPointManager);
    if (manager && code == dcSetBreakPoint)
      manager->add(number);
    else if (manager)
      manager->remove(number);
    printf(code == dcSetBreakPoint ? "SET BP: %s (%d)" : "REMOVE BP: %s (%d)", instance->name,
           number);
    break;
  }
  case dcWatch:
    watch(instance, text, number);
    break;
  case dcClearWatches:
    if (auto* manager = static_cast<WatchManager*>(instance->watchManager))
      manager->removeAll();
    break;
  case dcPrint: {
    print(" ");
    // sprintValue looks names up in debugModule, so the instance is swapped in for the call and
    // the console's choice put back afterwards.
    QelModule* former = debugModule;
    debugModule = instance;
    char value[messageSize];
    int32_t result = sprintValue(value, sizeof value, text);
    debugModule = former;
    if (result == 0)
      print(value);
    else if (result == 2)
      print("Subscript out of range.");
    else
      print("Unknown identifier in current scope.");
    break;
  }
  case dcModuleInfo:
    moduleInfo(instance);
    break;
  default:
    break;
  }
}
