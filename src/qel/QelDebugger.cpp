// The debugger's life with the engine and what it does for the running script: tracing,
// breakpoints, watches and the stop.

#include "qel/QelDebugger.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/Failure.h"
#include "core/UserHeap.h"
#include "qel/QelCode.h"
#include "qel/QelError.h"
#include "qel/QelInterpreter.h"

// Connects the interpreter to the one debugger object. Plain hook functions forward each event to
// it while it exists, and its trace methods print a line and enter debugMode on a breakpoint, in
// step mode or on a watch that breaks. setModule swaps in the running instance's managers and
// flags, so later events are judged by that instance's settings. The debugger must exist before an
// instance is given managers, and an instance must be detached before it goes away, since the
// debugger holds plain pointers to it.
char Debugger::message[Debugger::messageSize];

namespace {

QelDebugLoop debugLoop = nullptr;

// The interpreter's hooks, all forwarding to the one debugger.
void hookSetModule(QelModule* instance) {
  if (debugger)
    debugger->setModule(instance);
}
void hookStatement() {
  if (debugger)
    debugger->traceStatementExecution();
}
void hookEntry(_SymTableNode* routine) {
  if (debugger)
    debugger->traceRoutineEntry(routine);
}
void hookExit(_SymTableNode* routine) {
  if (debugger)
    debugger->traceRoutineExit(routine);
}
void hookStore(_SymTableNode* variable, const _Type* type, const void* value,
               const _Type* valueType) {
  if (debugger)
    debugger->traceDataStore(variable, type, value, valueType);
}
void hookFetch(_SymTableNode* variable, const _Type* type, const void* value) {
  if (debugger)
    debugger->traceDataFetch(variable, type, value);
}
void hookPrint(const char* text) {
  if (debugger)
    debugger->print(text);
}
void hookStop() {
  if (debugger)
    debugger->debugMode();
}

// The table's address also tells whose hooks are installed: qelCloseDebugger takes the
// interpreter's hooks out only while they are still this table.
const QelTraceHooks debuggerHooks{hookSetModule, hookStatement, hookEntry, hookExit,
                                  hookStore,     hookFetch,     hookPrint, hookStop};

const char* nameOf(const QelModule* instance) { return instance ? instance->name : ""; }
// With no instance set, trace lines read "(-1)" and an empty name instead of following a null
// pointer.
int32_t idOf(const QelModule* instance) { return instance ? instance->id : -1; }
const char* nodeName(const _SymTableNode* node) { return node && node->name ? node->name : ""; }

} // namespace

// Because this is noexcept, a null return makes the whole new expression null and skips the
// constructor; the null test in qelCreateDebugger depends on that.
void* Debugger::operator new(size_t size) noexcept {
  if (!QelStackHeap || size > 0x7FFFFFFFu)
    return nullptr;
  return QelStackHeap->malloc(static_cast<uint32_t>(size));
}

void Debugger::operator delete(void* block) {
  if (block && QelStackHeap)
    QelStackHeap->free(block);
}

Debugger::Debugger()
    : module(nullptr), watchManager(nullptr), breakPointManager(nullptr), debugModule(nullptr),
      inDebugMode(false), trace(0), step(0), traceEntry(0), traceExit(0), printCallback(nullptr) {}

// Leaves the step and trace flags as they are, unlike setModule, which also loads them from the
// instance.
int32_t Debugger::init(QelPrintCallback callback, QelModule* instance) {
  printCallback = callback;
  module = instance;
  watchManager = instance ? static_cast<WatchManager*>(instance->watchManager) : nullptr;
  breakPointManager =
      instance ? static_cast<BreakPointManager*>(instance->breakPointManager) : nullptr;
  return 0;
}

void Debugger::print(const char* text) {
  if (printCallback && text)
    printCallback(text);
}

void Debugger::printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // A longer line is cut to 511 characters and still terminated. The arguments must not point into
  // `message`, which is being overwritten.
  std::vsnprintf(message, messageSize, format, args);
  va_end(args);
  print(message);
}

void Debugger::setModule(QelModule* instance) {
  module = instance;
  watchManager = instance ? static_cast<WatchManager*>(instance->watchManager) : nullptr;
  breakPointManager =
      instance ? static_cast<BreakPointManager*>(instance->breakPointManager) : nullptr;
  // These are copies for the running instance. A console command that changes the instance's own
  // flags has to call followFlags, or the change waits for the next setModule.
  step = instance ? instance->step : 0;
  trace = traceEntry = traceExit = instance ? instance->trace : 0;
}

void Debugger::traceStatementExecution() {
  // Tested before step mode and followed by a return, so a statement that has a breakpoint while
  // stepping stops once, not twice.
  if (breakPointManager && breakPointManager->isBreakPoint(execLineNumber)) {
    printf("HIT BP: (%d) %s [%d]", idOf(module), nameOf(module), execLineNumber);
    debugMode();
    return;
  }
  if (step)
    debugMode();
}

void Debugger::traceRoutineEntry(const _SymTableNode* routine) {
  if (traceEntry)
    printf("ENTER (%d) %s:%s", idOf(module), nameOf(module), nodeName(routine));
}

void Debugger::traceRoutineExit(const _SymTableNode* routine) {
  if (traceExit)
    printf("EXIT (%d) %s:%s", idOf(module), nameOf(module), nodeName(routine));
}

void Debugger::traceDataStore(const _SymTableNode* variable, const _Type* type, const void* value,
                              const _Type* valueType) {
  // A module without managers, or a variable without a store watch, ends here before any text is
  // formatted.
  const QelWatch* watch = watchManager ? watchManager->getStore(variable) : nullptr;
  if (!watch)
    return;
  // The value has been stored: it reads in the variable's own type (an integer stored into a
  // real is a real by now).
  (void)valueType;
  char text[256];
  sprintDataValue(text, sizeof text, value, type);
  // The event carries no subscripts, so an element of array `a` shows as "a[#]"; the value itself
  // is formatted with the type passed in.
  bool array = variable->typePtr && variable->typePtr->form == formArray;
  printf(array ? "STORE: (%d) %s [%d] -> %s[#] = %s\n" : "STORE: (%d) %s [%d] -> %s = %s\n",
         idOf(module), nameOf(module), execLineNumber, nodeName(variable), text);
  // The stop comes after the line is printed and the store is done, so a print command at the
  // prompt shows the new value.
  if (watch->storeBreak)
    debugMode();
}

void Debugger::traceDataFetch(const _SymTableNode* variable, const _Type* type, const void* value) {
  const QelWatch* watch = watchManager ? watchManager->getFetch(variable) : nullptr;
  if (!watch)
    return;
  char text[256];
  sprintDataValue(text, sizeof text, value, type);
  bool array = variable->typePtr && variable->typePtr->form == formArray;
  printf(array ? "FETCH: (%d) %s [%d] - %s[#] = %s\n" : "FETCH: (%d) %s [%d] - %s = %s\n",
         idOf(module), nameOf(module), execLineNumber, nodeName(variable), text);
  if (watch->fetchBreak)
    debugMode();
}

void Debugger::debugMode() {
  // Console commands act on debugModule, so each stop points it at the instance that stopped,
  // whatever module was chosen earlier.
  debugModule = module;
  sprintStatement(message, messageSize);
  // Goes through print because printf would format `message` into itself and read any percent sign
  // in it as a directive.
  print(message);
  // Set before the loop starts, because the loop runs only while this is true; dcContinue and
  // leaveForQuit clear it.
  inDebugMode = true;
  if (debugLoop)
    debugLoop(*this);
  // Without a loop nothing could ever continue: the stop ends at once.
  inDebugMode = false;
}

void Debugger::leaveForQuit() {
  inDebugMode = false;
  // Clears the debugger's copies; the instance's own flags stay and are loaded again by a later
  // setModule.
  trace = step = traceEntry = traceExit = 0;
}

QelDebugLoop setQelDebugLoop(QelDebugLoop loop) {
  QelDebugLoop previous = debugLoop;
  debugLoop = loop;
  return previous;
}

void qelCreateDebugger(QelPrintCallback printCallback) {
  debugger = new Debugger;
  // The allocation is null when the stack heap does not exist yet, so the heap has to be made
  // first.
  if (!debugger) {
    Fatal(0, " Qel: Unable to create debugger ");
    return;
  }
  // The print callback is in place before the hooks go in, so the first event can already print.
  // The module stays null until the interpreter reports one.
  debugger->init(printCallback, nullptr);
  setQelTraceHooks(&debuggerHooks);
  setQelDebuggerErrorHooks(hookPrint, hookStop);
}

void qelCloseDebugger() {
  if (!debugger)
    return;
  if (qelTraceHooks() == &debuggerHooks)
    setQelTraceHooks(nullptr);
  setQelDebuggerErrorHooks(nullptr, nullptr);
  // Its memory goes with the stack heap.
  debugger = nullptr;
}

void qelAttachDebugManagers(QelModule& instance) {
  if (!debugger)
    return;
  auto* watches = new WatchManager;
  auto* breakPoints = new BreakPointManager;
  if (!watches || !breakPoints || watches->init(MaxWatchesPerModule) != 0 ||
      breakPoints->init(MaxBreakPointsPerModule) != 0) {
    // Either pointer may be null here, which delete accepts. The instance's own manager pointers
    // are not touched on this path.
    Fatal(0, " Qel: Unable to create debug managers ");
    delete watches;
    delete breakPoints;
    return;
  }
  instance.watchManager = watches;
  instance.breakPointManager = breakPoints;
}

void qelDetachDebugManagers(QelModule& instance) {
  auto* watches = static_cast<WatchManager*>(instance.watchManager);
  auto* breakPoints = static_cast<BreakPointManager*>(instance.breakPointManager);
  // Drops the cached managers and flags before the managers are freed; otherwise the next traced
  // statement would ask a freed BreakPointManager.
  if (debugger && debugger->module == &instance)
    debugger->setModule(nullptr);
  if (debugger && debugger->debugModule == &instance)
    debugger->debugModule = nullptr;
  // Managers made for an engine run that has since closed went with its heap.
  if (QelStackHeap && watches && QelStackHeap->owns(watches)) {
    // The managers have no destructor, so delete alone would give back the object but not its
    // entries.
    watches->destroy();
    delete watches;
  }
  if (QelStackHeap && breakPoints && QelStackHeap->owns(breakPoints)) {
    breakPoints->destroy();
    delete breakPoints;
  }
  // Cleared even when nothing was freed, so no pointer into a closed heap stays behind in the
  // instance.
  instance.watchManager = nullptr;
  instance.breakPointManager = nullptr;
}
