#pragma once
// The Qel interpreter: runs the code segments of modules and functions on the runtime stack of
// 4-byte cells. Routines get frames with static and dynamic links; module-level frame
// variables live in the module's frame, static variables in the running instance's static
// data, eternal variables at the bottom of the runtime stack. QelModule::execute is the entry.
//
// Each code segment stays the canonical form; on its first execution it is translated once
// into a tree of typed nodes that the interpreter walks. The tree keeps every observable rule of
// the token stream: the statement count, the pass at which the loop limit trips, left-to-right
// evaluation without short-circuit, the run-time errors and their order.
//
// Addresses held in cells are 32-bit: an offset inside QelStackHeap, or, with qelSymbolTag set,
// an offset inside QelSymTableHeap (the texts of string literals and constants, read only).

#include <cstdint>

#include "qel/QelEngine.h"
#include "qel/QelError.h"
#include "qel/QelSymbols.h"

// Interpreter state.
extern int32_t execStatementCount; // statements run since the execution began
extern int32_t execLineNumber;     // line of the statement running; -1 without debug information
extern int32_t returnValue;        // the value last stored by `return` (raw cell bits)
extern int32_t MaxLoopIterations;  // passes at which a loop raises "Infinite Loop"
extern int32_t ExitWithReturn;
extern int32_t ExitFromTacOrder;
extern int32_t InOrdersBlock;
extern int32_t stackTop;       // the first free cell of the runtime stack
extern int32_t stackFrameBase; // the first cell of the current frame
extern int32_t execLevel;      // 1 in a module body, 2 inside its functions

inline constexpr int32_t defaultMaxLoopIterations = 100001;
inline constexpr uint32_t qelSymbolTag = 0x80000000u;

// Script calls are also bounded by the native stack they use, so a runtime stack configured
// far larger than the default cannot exhaust the process stack: beyond this many bytes of
// native stack since the execution began, a call is "Runtime stack overflow".
inline constexpr uintptr_t qelNativeStackBudget = 4u << 20;

// A harness for untrusted scripts (fuzzing) may bound the work of one execution: every loop
// pass and every call spends one unit, and an execution that runs out raises "Infinite Loop".
// The default, 0, sets no bound.
void setQelWorkBudget(int64_t units);

// The memory an address of a cell stands for; null for 0.
uint8_t* qelMemory(uint32_t address);
// The address of a byte of QelStackHeap (0 for null).
uint32_t qelAddressOf(const void* block);

// Runs a module body or routine whose frame header has been pushed (QelModule::execute does it).
void execute(_SymTableNode* routine);
// Runs one function of a module after the module's frame variables (and its init when due).
void executeChild(_SymTableNode* module, _SymTableNode* function);

// What the script debugger learns of a run. Every hook may be null.
struct QelTraceHooks {
  void (*setModule)(QelModule* instance);
  void (*statement)();
  void (*routineEntry)(_SymTableNode* routine);
  void (*routineExit)(_SymTableNode* routine);
  void (*dataStore)(_SymTableNode* variable, const _Type* type, const void* value,
                    const _Type* valueType);
  void (*dataFetch)(_SymTableNode* variable, const _Type* type, const void* value);
  void (*print)(const char* text); // the debugger window's output
  void (*stop)();                  // the modal debug loop
};
// Installs the debugger's hooks (null: none). Variable tracing reaches only segments translated
// while hooks are installed, so the debugger installs them before any module runs.
void setQelTraceHooks(const QelTraceHooks* hooks);
const QelTraceHooks* qelTraceHooks();

// Receives the text of `print` when there is no debugger (the chat window in a mission; a
// runner writes it out). Null drops the text.
using QelPrintSink = void (*)(const char* text);
QelPrintSink setQelPrintSink(QelPrintSink sink);
QelPrintSink qelPrintSink();

// Where the running script is: the instance's name, the source file and line of the statement
// running (installed as the run-time error reports' place).
QelRuntimePlace qelRuntimePlace();

// Whether a QelModule::execute is running (a stopped script's modal loop runs inside one).
bool qelExecuting();

// Frees every translated segment (the engine calls it when it closes).
void resetInterpreter();
