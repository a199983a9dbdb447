#pragma once
// The Qel script debugger: present only when the engine starts with the debugger enabled.
// The interpreter tells it of every statement, routine entry and exit, and watched store and
// fetch of the running instance; it traces them through its print callback (the debugger
// window's output pane), stops at breakpoints and in step mode, and runs the console's
// commands. Stopping is a modal loop that the application installs (setQelDebugLoop): it keeps
// the screen and the network alive while the script stands still, and lets the console clear
// `inDebugMode`. The script layer only calls it, so it stays below the application.

#include <cstddef>
#include <cstdint>

#include "qel/QelEngine.h"
#include "qel/QelSymbols.h"

// Limits of each instance's managers (taken by QelModule::init when a debugger exists).
extern int32_t MaxWatchesPerModule;
extern int32_t MaxBreakPointsPerModule;
inline constexpr int32_t defaultMaxWatchesPerModule = 20;
inline constexpr int32_t defaultMaxBreakPointsPerModule = 20;

struct QelWatch {
  _SymTableNode* node;
  bool storeOn;
  bool storeBreak;
  bool fetchOn;
  bool fetchBreak;
};

// The watches of one instance, contiguous, at most `maximum`.
class WatchManager {
public:
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block);

  // 0, or -1 when the entries cannot be allocated.
  int32_t init(int32_t maximum);
  void destroy();
  // The entry of the node (a new cleared one when it has none); null when the manager is full
  // or the node is no constant, variable or parameter.
  QelWatch* add(_SymTableNode* node);
  // 1 for a null node, 2 when it has no watch, else 0; later entries move down.
  int32_t remove(_SymTableNode* node);
  // The former count.
  int32_t removeAll();
  // Turning one kind on adds the entry when needed (2 when full); turning it off clears it and
  // removes the entry when the other kind is off too. 0 otherwise.
  int32_t setStore(_SymTableNode* node, bool on, bool breakOn);
  int32_t setFetch(_SymTableNode* node, bool on, bool breakOn);
  // The node's entry when it watches stores (fetches), else null.
  const QelWatch* getStore(const _SymTableNode* node) const;
  const QelWatch* getFetch(const _SymTableNode* node) const;
  const QelWatch* find(const _SymTableNode* node) const;
  int32_t count() const { return count_; }

private:
  int32_t maximum_ = 0;
  int32_t count_ = 0;
  QelWatch* watches_ = nullptr;
};

// Source line numbers with a breakpoint, ascending, without duplicates.
class BreakPointManager {
public:
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block);

  int32_t init(int32_t maximum);
  void destroy();
  // 1 when full, 2 for a line below 1, 0 otherwise (a line present already stays as it is).
  int32_t add(int32_t line);
  // Takes the line out; a line without a breakpoint changes nothing.
  void remove(int32_t line);
  int32_t removeAll();
  bool isBreakPoint(int32_t line) const;
  int32_t count() const { return count_; }
  int32_t line(int32_t index) const { return index >= 0 && index < count_ ? lines_[index] : 0; }

private:
  int32_t maximum_ = 0;
  int32_t count_ = 0;
  int32_t* lines_ = nullptr;
};

// The console's command codes.
enum QelDebugCommand : int32_t {
  dcModule = 0,
  dcTrace = 1,
  dcStep = 2,
  dcSetBreakPoint = 3,
  dcRemoveBreakPoint = 4,
  dcWatch = 5,
  dcClearWatches = 6,
  dcPrint = 7,
  dcContinue = 8,
  dcHelp = 9,
  dcModuleInfo = 10,
};

// Watch flags of dcWatch.
inline constexpr int32_t watchStoreOff = 1;
inline constexpr int32_t watchStoreOn = 2;
inline constexpr int32_t watchFetchOff = 4;
inline constexpr int32_t watchFetchOn = 8;
inline constexpr int32_t watchBreak = 16;

class Debugger {
public:
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block);

  Debugger();

  int32_t init(QelPrintCallback callback, QelModule* instance);
  void print(const char* text);
  void setModule(QelModule* instance);
  void traceStatementExecution();
  void traceRoutineEntry(const _SymTableNode* routine);
  void traceRoutineExit(const _SymTableNode* routine);
  void traceDataStore(const _SymTableNode* variable, const _Type* type, const void* value,
                      const _Type* valueType);
  void traceDataFetch(const _SymTableNode* variable, const _Type* type, const void* value);
  // The modal loop: shows the statement about to run and runs the installed loop until a
  // command continues (without a loop installed it returns at once).
  void debugMode();
  // A quit taken inside the modal loop: the loop ends and every trace and step flag clears.
  void leaveForQuit();
  void processCommand(int32_t code, const char* text, int32_t number, QelModule* instance);
  // The text of the statement running; the buffer always ends terminated within `size`.
  void sprintStatement(char* buffer, size_t size) const;
  // A value as text (enumerations and integers, reals, booleans, chars, arrays).
  static void sprintDataValue(char* buffer, size_t size, const void* value, const _Type* type);
  // A variable's current value in `debugModule` ("name" or "name[i,j]"): 0; 1 when the name
  // is unknown (or its storage cannot be reached now); 2 when a subscript lies outside.
  int32_t sprintValue(char* buffer, size_t size, const char* text) const;
  void displayModuleInstanceRegistry();

  // The shared line every trace and command formats into.
  static constexpr size_t messageSize = 512;
  static char message[messageSize];

  QelModule* module;
  WatchManager* watchManager;
  BreakPointManager* breakPointManager;
  QelModule* debugModule;
  bool inDebugMode;
  int32_t trace;
  int32_t step;
  int32_t traceEntry;
  int32_t traceExit;
  QelPrintCallback printCallback;

private:
  void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void help();
  void moduleInfo(QelModule* instance);
  void watch(QelModule* instance, const char* name, int32_t flags);
  void followFlags(QelModule* instance);
};

// The modal loop, installed by the application: runs passes while `debugger.inDebugMode`.
using QelDebugLoop = void (*)(Debugger& debugger);
QelDebugLoop setQelDebugLoop(QelDebugLoop loop);

// Called by the engine: makes the debugger and installs its hooks (QELi_init with the debugger
// enabled), gives each instance its managers, and takes everything down at QELi_close.
void qelCreateDebugger(QelPrintCallback printCallback);
void qelCloseDebugger();
void qelAttachDebugManagers(QelModule& instance);
void qelDetachDebugManagers(QelModule& instance);
