// The interpreter's frames, calls, variables and statements.

#include "qel/QelInterpreter.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/Failure.h"
#include "core/UserHeap.h"
#include "qel/QelCode.h"
#include "qel/QelError.h"
#include "qel/QelParser.h"
#include "qel/QelRun.h"
#include "qel/QelScanner.h"
#include "qel/QelTree.h"

int32_t execStatementCount = 0;
int32_t execLineNumber = -1;
int32_t returnValue = 0;
int32_t MaxLoopIterations = defaultMaxLoopIterations;
int32_t ExitWithReturn = 0;
int32_t ExitFromTacOrder = 0;
int32_t InOrdersBlock = 0;
// Index of the next free cell; stackFrameBase is the index of the running frame's header.
int32_t stackTop = 0;
int32_t stackFrameBase = 0;
int32_t execLevel = 0;

namespace qeltree {

// Cached stack + stackFrameBase for quick access to locals. The two must change together, as in
// callDeclared and FrameGuard.
StackItem* currentFrame = nullptr;
const Stmt* currentStatement = nullptr;
// Base of the addresses kept in cells: an address is a byte offset from here, or from symbolMemory
// when it carries qelSymbolTag.
uint8_t* stackMemory = nullptr;
uint8_t* symbolMemory = nullptr;
uintptr_t nativeStackStart = 0;
int64_t workBudget = INT64_MAX;
// Goes down by one for each declared call and each finished loop pass; below zero the run ends as
// an infinite loop.
int64_t workLeft = INT64_MAX;

namespace {

const QelTraceHooks* traceHooks = nullptr;
QelPrintSink printSink = nullptr;
// Works as a stack: a frame notes the size at its start and later frees what lies above it.
std::vector<uint32_t> liveBlocks;

// Cells before the parameters: 0 the result, 1 the static link, 2 the caller's frame base, 3 zero.
constexpr int32_t frameHeaderCells = 4;

// Restores the caller's frame however the callee ends, and frees the array blocks the callee's
// frame took.
class FrameGuard {
public:
  FrameGuard()
      : top_(stackTop), base_(stackFrameBase), level_(execLevel), frame_(currentFrame),
        blocks_(liveBlocks.size()) {}
  ~FrameGuard() {
    freeBlocksAbove(blocks_);
    stackTop = top_;
    stackFrameBase = base_;
    execLevel = level_;
    currentFrame = frame_;
  }
  FrameGuard(const FrameGuard&) = delete;
  FrameGuard& operator=(const FrameGuard&) = delete;

private:
  int32_t top_;
  int32_t base_;
  int32_t level_;
  StackItem* frame_;
  size_t blocks_;
};

// Makes a library instance current for a call into it.
class LibrarySwitch {
public:
  explicit LibrarySwitch(QelModule* library)
      : module_(CurModule), handle_(CurModuleHandle), statics_(StaticDataPtr) {
    CurModule = library;
    CurModuleHandle = library->handle;
    StaticDataPtr = library->staticData;
    // Makes init due on the first call into the library; runRoutine acts on the flag. initCalled
    // is set before init runs, so a call back into the library meanwhile does not request it
    // again.
    CallModuleInit = !library->initCalled;
    library->initCalled = 1;
    if (traceHooks && traceHooks->setModule)
      traceHooks->setModule(library);
  }
  ~LibrarySwitch() {
    CurModule = module_;
    CurModuleHandle = handle_;
    StaticDataPtr = statics_;
    if (traceHooks && traceHooks->setModule)
      traceHooks->setModule(module_);
  }
  LibrarySwitch(const LibrarySwitch&) = delete;
  LibrarySwitch& operator=(const LibrarySwitch&) = delete;

private:
  QelModule* module_;
  int32_t handle_;
  StackItem* statics_;
};

class RoutineScope {
public:
  explicit RoutineScope(_SymTableNode* routine)
      : routine_(CurRoutineIdPtr), orders_(InOrdersBlock) {
    CurRoutineIdPtr = routine;
  }
  // Clearing ExitWithReturn confines a return to the routine that executed it; left set, it would
  // stop the caller's blocks and loops too. InOrdersBlock is put back because runRoutine zeroes
  // it.
  ~RoutineScope() {
    CurRoutineIdPtr = routine_;
    InOrdersBlock = orders_;
    ExitWithReturn = 0;
    ExitFromTacOrder = 0;
  }
  RoutineScope(const RoutineScope&) = delete;
  RoutineScope& operator=(const RoutineScope&) = delete;

private:
  _SymTableNode* routine_;
  int32_t orders_;
};

// A zeroed block of `bytes` from QelStackHeap, kept until the frame that asked ends.
uint32_t frameBlock(int32_t bytes, const char* failure) {
  void* block =
      QelStackHeap && bytes > 0 ? QelStackHeap->malloc(static_cast<uint32_t>(bytes)) : nullptr;
  if (!block) {
    // If Fatal returns, the throw keeps the caller from going on without a block. A size of zero
    // or less ends here too.
    Fatal(0, failure);
    throw ExecutionAbort{};
  }
  std::memset(block, 0, static_cast<size_t>(bytes));
  uint32_t address = qelAddressOf(block);
  keepBlock(address);
  return address;
}

// Script calls recurse on the native stack, so its downward growth from nativeStackStart is
// limited as well. With nativeStackStart at 0 nothing is checked.
void checkNativeStack() {
  auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  if (nativeStackStart > here && nativeStackStart - here > qelNativeStackBudget)
    qelRunError(reRuntimeStackOverflow);
}

// Runs the module's init function when it is due; returns the init node it ran.
_SymTableNode* runInitWhenDue() {
  if (!CallModuleInit)
    return nullptr;
  // Cleared before the call: init itself goes through runRoutine, which would otherwise find the
  // flag set and start init again.
  CallModuleInit = 0;
  if (!CurModule || !ModuleRegistry || CurModule->handle < 0 ||
      CurModule->handle >= NumModulesRegistered)
    return nullptr;
  _SymTableNode* module = ModuleRegistry[CurModule->handle].moduleIdPtr;
  _SymTableNode* init =
      module ? searchSymTable("init", module->defnData.routine.symTable) : nullptr;
  // An init with formal parameters would be called without arguments; it is not called.
  if (!init || init->defnKey != dfnFunction || init->defnData.routine.paramCount > 0)
    return nullptr;
  CallSite site;
  site.function = init;
  // Finds the frame init was declared in. A running function of level 1 has execLevel 2: an init
  // of level 2 is nested in it and links to the current frame, while one of level 1 is its sibling
  // and shares its static link.
  site.link = execLevel + 1 == init->level + 1 ? linkCurrentFrame : linkOwnStaticLink;
  callDeclared(site);
  return init;
}

// Copies what fits: 10 bytes into 4 copies 4, while 3 into 8 copies 3 and clears 5. memmove allows
// overlap, as when an array is assigned to itself.
void copyArray(uint8_t* target, int32_t targetBytes, uint32_t source, int32_t sourceBytes) {
  const uint8_t* from = qelMemory(source);
  int32_t bytes = sourceBytes < targetBytes ? sourceBytes : targetBytes;
  if (bytes < 0)
    bytes = 0;
  if (from && bytes > 0)
    std::memmove(target, from, static_cast<size_t>(bytes));
  // What the source does not cover is cleared, so a shorter text stays terminated.
  if (targetBytes > bytes)
    std::memset(target + bytes, 0, static_cast<size_t>(targetBytes - bytes));
}

// A char target gets one byte, so its neighbours in an array stay untouched. An integer going to a
// real is converted first; other scalars copy the cell's four bytes unchanged.
void storeValue(uint8_t* at, const _Type* target, StackItem value, const _Type* valueType) {
  if (target->form == formArray) {
    copyArray(at, target->size, value.address, valueType ? valueType->size : 0);
  } else if (target == CharTypePtr) {
    *at = value.byte;
  } else {
    if (target == RealTypePtr && valueType == IntegerTypePtr)
      value.real = static_cast<float>(value.integer);
    std::memcpy(at, &value, 4);
  }
}

} // namespace

void keepBlock(uint32_t address) { liveBlocks.push_back(address); }

void freeBlocksAbove(size_t count) {
  while (liveBlocks.size() > count) {
    uint32_t address = liveBlocks.back();
    liveBlocks.pop_back();
    if (QelStackHeap && address)
      QelStackHeap->free(qelMemory(address));
  }
}

size_t liveBlockCount() { return liveBlocks.size(); }

// runStatement records just a pointer; the global line, source pointer and file number are brought
// up to date here when they are needed.
void syncStatementPlace() {
  if (!currentStatement)
    return;
  execLineNumber = currentStatement->line;
  statementStartPtr = currentStatement->start;
  FileNumber = currentStatement->file;
}

uint8_t* placeAddress(const Place& place) {
  StackItem* cell = nullptr;
  switch (place.kind) {
  case placeFrame: {
    int32_t base = stackFrameBase;
    if (place.hops < 0)
      qelRunError(reNestedFunctionCall);
    // Each hop follows the static link in cell 1 to the enclosing routine's frame; zero hops stay
    // in the running one.
    for (int32_t hop = 0; hop < place.hops; ++hop) {
      base = stack[base + 1].integer;
      // A library function's frame has no static link: the library's module-level frame
      // variables are out of its reach.
      if (base <= 0)
        qelRunError(reNestedFunctionCall);
    }
    cell = stack + base + place.slot;
    break;
  }
  case placeStatic:
    if (!StaticDataPtr)
      qelRunError(reUnimplementedFeature);
    cell = StaticDataPtr + place.slot;
    break;
  case placeLibraryStatic:
    if (!place.library->staticData)
      qelRunError(reUnimplementedFeature);
    cell = place.library->staticData + place.slot;
    break;
  case placeEternal:
    cell = stack + place.slot;
    break;
  }
  uint8_t* at = reinterpret_cast<uint8_t*>(cell);
  // The cell of a reference or an array holds the address of the data, not the data.
  if (place.reference || place.array)
    at = stackMemory + cell->address;
  // With element sizes 40 and 4, subscripts [2][3] add 80 + 12 = 92 bytes. Each index is checked
  // against its own count, so a large inner index cannot spill into the next row.
  for (const Subscript& subscript : place.subscripts) {
    int32_t index = subscript.index->eval(*subscript.index).integer;
    if (index < 0 || index >= subscript.count)
      qelRunError(reValueOutOfRange);
    at += static_cast<ptrdiff_t>(index) * subscript.elementSize;
  }
  return at;
}

// An array loads as its address without copying, so later changes to the array show through the
// value. A char widens to an integer from 0 to 255.
StackItem loadValue(const uint8_t* where, const _Type* type) {
  StackItem value{};
  if (type->form == formArray)
    value.address = qelAddressOf(where);
  else if (type == CharTypePtr)
    value.integer = *where;
  else
    std::memcpy(&value, where, 4);
  return value;
}

namespace {

// Cached by setQelTraceHooks, so an untraced statement costs one flag test. A true flag implies
// that traceHooks is not null.
bool traceStatements = false;
bool traceRoutines = false;

inline void runStatement(const Stmt* statement) {
  execStatementCount += statement->marked;
  currentStatement = statement;
  if (traceStatements) {
    syncStatementPlace();
    traceHooks->statement();
  }
  statement->exec(*statement);
}

// A loop body: most bodies are one statement.
inline void runBody(const Block& block) {
  if (block.statements.size() == 1)
    runStatement(block.statements[0]);
  else
    runBlock(block);
}

} // namespace

void runBlock(const Block& block) {
  for (const Stmt* statement : block.statements) {
    runStatement(statement);
    if (ExitWithReturn)
      return;
  }
}

namespace {

// execute(routine) on a translated routine whose frame is current.
inline __attribute__((always_inline)) void runRoutine(Routine& routine) {
  RoutineScope scope(routine.node);
  if (traceRoutines && traceHooks->routineEntry)
    traceHooks->routineEntry(routine.node);
  returnValue = 0;
  for (const LocalVar& local : routine.locals) {
    StackItem cell{};
    if (stackTop < 0 || stackTop >= StackCellCount)
      qelRunError(reRuntimeStackOverflow);
    if (local.arrayBytes > 0)
      cell.address =
          frameBlock(local.arrayBytes, " Qel: Unable to QelStackHeap->malloc local array ");
    stack[stackTop++] = cell;
  }
  if (CallModuleInit)
    runInitWhenDue();
  InOrdersBlock = 0;
  runBlock(*routine.body);
  if (traceRoutines && traceHooks->routineExit)
    traceHooks->routineExit(routine.node);
}

} // namespace

// Builds the callee's frame above the caller's, evaluates the arguments into it, makes it current,
// runs the routine and reads the result from cell 0. With base 20 the header takes cells 20 to 23,
// two arguments take 24 and 25, and locals start at 26.
StackItem callDeclared(const CallSite& site) {
  _SymTableNode* function = site.function;
  // A function declared forward and never defined has no body to run.
  if (function->defnData.routine.key != routineDeclared)
    qelUndefinedRoutineKey();
  checkNativeStack();
  if (--workLeft < 0)
    qelRunError(reInfiniteLoop);
  int32_t base = stackTop + site.pending;
  if (base < 0 || base > StackCellCount - frameHeaderCells)
    qelRunError(reRuntimeStackOverflow);
  int32_t link = 0;
  // The static link is the frame where the callee was declared: the caller's own for a nested
  // function, the caller's parent for a sibling. A null link stays 0, which placeAddress rejects
  // when a hop reaches it.
  switch (site.link) {
  case linkCurrentFrame:
    link = stackFrameBase;
    break;
  case linkOwnStaticLink:
    link = stack[stackFrameBase + 1].integer;
    break;
  case linkNull:
    break;
  case linkError:
    qelRunError(reNestedFunctionCall);
  }
  StackItem* header = stack + base;
  header[0].integer = 0;
  header[1].integer = link;
  header[2].integer = stackFrameBase;
  header[3].integer = 0;
  // Looked up on the first call through this site and kept for later ones.
  if (!site.routine)
    site.routine = routineFor(function);

  // Built before the arguments are evaluated, so array copies made for parameters are freed with
  // the callee's frame.
  FrameGuard guard;
  int32_t cell = base + frameHeaderCells;
  for (const Argument& argument : site.args) {
    // A call inside this argument builds its frame above the arguments already placed.
    // stackFrameBase and currentFrame still belong to the caller, so the expression's variables
    // resolve there.
    stackTop = cell;
    StackItem value{};
    if (argument.reference) {
      value.address = qelAddressOf(placeAddress(*argument.reference));
    } else {
      value = argument.value->eval(*argument.value);
      if (argument.toReal)
        value.real = static_cast<float>(value.integer);
      if (argument.arrayBytes > 0) {
        char failure[96];
        std::snprintf(failure, sizeof failure,
                      " Qel: Unable to QelStackHeap->malloc actual array param in module %s)",
                      CurModule ? CurModule->name : "");
        // An array passed by value gets its own block, so the callee's writes do not reach the
        // caller's array.
        uint32_t copy = frameBlock(argument.arrayBytes, failure);
        copyArray(qelMemory(copy), argument.arrayBytes, value.address, argument.sourceBytes);
        value.address = copy;
      }
    }
    if (cell >= StackCellCount)
      qelRunError(reRuntimeStackOverflow);
    stack[cell++] = value;
  }
  stackTop = cell;
  stackFrameBase = base;
  currentFrame = stack + base;
  execLevel = function->level + 1;
  if (site.libraryCall) {
    LibrarySwitch library(function->library);
    runRoutine(*site.routine);
  } else {
    runRoutine(*site.routine);
  }
  StackItem result = stack[base];
  if (site.resultBytes > 0) {
    // Each call site keeps its own copy of an array result, so the value outlives the frame.
    if (!site.resultCopy) {
      void* block =
          QelStackHeap ? QelStackHeap->malloc(static_cast<uint32_t>(site.resultBytes)) : nullptr;
      if (!block) {
        Fatal(0, " Qel: Unable to QelStackHeap->malloc function result ");
        throw ExecutionAbort{};
      }
      // Not entered in liveBlocks, so FrameGuard leaves it alone; the next call through this site
      // overwrites its contents.
      site.resultCopy = qelAddressOf(block);
    }
    copyArray(qelMemory(site.resultCopy), site.resultBytes, result.address, site.resultBytes);
    result.address = site.resultCopy;
  }
  return result;
}

void execNothing(const Stmt&) {}

void execAssign(const Stmt& s) {
  // The target is resolved before the value, so calls inside its subscripts run first.
  uint8_t* at = placeAddress(*s.place);
  StackItem value = s.e1->eval(*s.e1);
  storeValue(at, s.place->type, value, s.e1->type);
  if (traceHooks && traceHooks->dataStore)
    traceHooks->dataStore(s.place->node, s.place->type, at, s.e1->type);
}

// Unlike execAssign, this stores the whole cell with no conversion, array copy or dataStore call.
void execAssignLocal(const Stmt& s) { currentFrame[s.slot] = s.e1->eval(*s.e1); }

void execAddToLocal(const Stmt& s) {
  // The local is read before the expression runs, and the sum is unsigned so that overflow wraps:
  // 2147483647 + 1 gives -2147483648.
  uint32_t x = static_cast<uint32_t>(currentFrame[s.slot].integer);
  uint32_t y = static_cast<uint32_t>(s.e1->eval(*s.e1).integer);
  currentFrame[s.slot].integer = static_cast<int32_t>(x + y);
}

void execSubtractFromLocal(const Stmt& s) {
  uint32_t x = static_cast<uint32_t>(currentFrame[s.slot].integer);
  uint32_t y = static_cast<uint32_t>(s.e1->eval(*s.e1).integer);
  currentFrame[s.slot].integer = static_cast<int32_t>(x - y);
}

void execAssignLocalElement(const Stmt& s) {
  int32_t index =
      s.e2->eval == evalLocal ? currentFrame[s.e2->sa].integer : s.e2->eval(*s.e2).integer;
  // One unsigned comparison covers both ends: -1 becomes 4294967295 and fails like an index that
  // is too large.
  if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(s.count))
    qelRunError(reValueOutOfRange);
  uint8_t* at = stackMemory + currentFrame[s.slot].address + 4 * static_cast<uint32_t>(index);
  StackItem value = s.e1->eval(*s.e1);
  std::memcpy(at, &value, 4);
}

// Leaves the result in cell 0, where callDeclared picks it up, and its raw bits in returnValue,
// even for a real. Without an expression, a called function's cell 0 keeps the zero from its
// header.
void execReturn(const Stmt& s) {
  if (s.e1) {
    StackItem value = s.e1->eval(*s.e1);
    if (s.realResult)
      value.real = static_cast<float>(value.integer);
    currentFrame[0] = value;
    returnValue = value.integer;
  }
  ExitWithReturn = 1;
}

// Bounds are evaluated once and the 64-bit counter drives the loop, so a body that changes the
// variable does not change the number of passes. If first exceeds last, the variable is not
// written.
void execForLocal(const Stmt& s) {
  int32_t first = s.e1->eval(*s.e1).integer;
  int32_t last = s.e2->eval(*s.e2).integer;
  int64_t passes = 0;
  const int32_t slot = s.slot;
  for (int64_t counter = first; counter <= last; ++counter) {
    currentFrame[slot].integer = static_cast<int32_t>(counter);
    runBody(*s.body);
    if (ExitWithReturn)
      return;
    // Tested after the body: with MaxLoopIterations at 3, the third pass raises the error even if
    // it was the last one due.
    if (++passes >= MaxLoopIterations || --workLeft < 0)
      qelRunError(reInfiniteLoop);
  }
}

void execIf(const Stmt& s) {
  // Just the value 1 selects the body; other values, not only 0, go to the else branch if there is
  // one.
  if (s.e1->eval(*s.e1).integer == 1)
    runBody(*s.body);
  else if (s.other)
    runBody(*s.other);
}

void execWhile(const Stmt& s) {
  int64_t passes = 0;
  while (s.e1->eval(*s.e1).integer != 0) {
    runBody(*s.body);
    if (ExitWithReturn)
      return;
    if (++passes >= MaxLoopIterations || --workLeft < 0)
      qelRunError(reInfiniteLoop);
  }
}

void execRepeat(const Stmt& s) {
  int64_t passes = 0;
  do {
    runBody(*s.body);
    if (ExitWithReturn)
      return;
    // The limits are tested before the condition, so a loop that reaches them fails even if the
    // condition would have ended it.
    if (++passes >= MaxLoopIterations || --workLeft < 0)
      qelRunError(reInfiniteLoop);
  } while (s.e1->eval(*s.e1).integer == 0);
}

void execFor(const Stmt& s) {
  // Resolved once, so a body that changes a subscript of the control variable does not move it.
  uint8_t* control = placeAddress(*s.place);
  int32_t first = s.e1->eval(*s.e1).integer;
  int32_t last = s.e2->eval(*s.e2).integer;
  // Bounds of a one-byte variable are cut to the range 0 to 255: 300 becomes 44.
  if (s.byteControl) {
    first &= 0xFF;
    last &= 0xFF;
  }
  int64_t passes = 0;
  // The counter is wider than the variable, so a loop that ends at the largest integer ends.
  for (int64_t counter = first; counter <= last; ++counter) {
    if (s.byteControl) {
      *control = static_cast<uint8_t>(counter);
    } else {
      auto value = static_cast<int32_t>(counter);
      std::memcpy(control, &value, 4);
    }
    runBody(*s.body);
    if (ExitWithReturn)
      return;
    if (++passes >= MaxLoopIterations || --workLeft < 0)
      qelRunError(reInfiniteLoop);
  }
}

void execSwitch(const Stmt& s) {
  int32_t value = s.e1->eval(*s.e1).integer;
  if (s.byteControl)
    value &= 0xFF;
  // The first equal label wins, without fall-through; with no match nothing runs.
  for (const Case& c : s.cases) {
    if (c.label == value) {
      runBlock(*c.branch);
      return;
    }
  }
}

void execCall(const Stmt& s) { callDeclared(*s.call); }

void execStandard(const Stmt& s) { callStandard(*s.std); }

void execUnimplemented(const Stmt&) { qelRunError(reUnimplementedFeature); }

} // namespace qeltree

using namespace qeltree;

uint8_t* qelMemory(uint32_t address) {
  if (!address)
    return nullptr;
  return address & qelSymbolTag ? symbolMemory + (address & ~qelSymbolTag) : stackMemory + address;
}

// Reverses qelMemory for stack-heap blocks. It sets no tag, so it must not be given a symbol-heap
// pointer.
uint32_t qelAddressOf(const void* block) {
  if (!block)
    return 0;
  return static_cast<uint32_t>(static_cast<const uint8_t*>(block) - stackMemory);
}

// Runs on the frame already current: no header is written and no FrameGuard is set, so the locals'
// cells and array blocks outlast the call. liveBlockCount and freeBlocksAbove let a caller release
// the blocks.
void execute(_SymTableNode* routine) {
  if (!routine)
    return;
  runRoutine(*routineFor(routine));
}

// Sets up the module's locals as runRoutine does, but calls one function in place of the module's
// body.
void executeChild(_SymTableNode* module, _SymTableNode* function) {
  if (!module || !function)
    return;
  Routine& body = *routineFor(module);
  RoutineScope scope(body.node);
  returnValue = 0;
  for (const LocalVar& local : body.locals) {
    StackItem cell{};
    if (stackTop < 0 || stackTop >= StackCellCount)
      qelRunError(reRuntimeStackOverflow);
    if (local.arrayBytes > 0)
      cell.address =
          frameBlock(local.arrayBytes, " Qel: Unable to QelStackHeap->malloc local array ");
    stack[stackTop++] = cell;
  }
  if (traceHooks && traceHooks->routineEntry)
    traceHooks->routineEntry(body.node);
  // If the requested function is the init that just ran, it is not called a second time. A
  // function from another library gets a null link, since it is not declared inside this module's
  // frame.
  if (runInitWhenDue() != function) {
    CallSite site;
    site.function = function;
    site.libraryCall = function->library && function->library != body.node->library;
    site.link = site.libraryCall ? linkNull : linkCurrentFrame;
    callDeclared(site);
  }
  if (traceHooks && traceHooks->routineExit)
    traceHooks->routineExit(body.node);
}

// Zero or less means no limit. The running count in workLeft is not changed here.
void setQelWorkBudget(int64_t units) { workBudget = units > 0 ? units : INT64_MAX; }

// Keeps the pointer, not a copy, so the struct must outlive its use. The flags are computed at
// installation; a statement hook filled in later goes unnoticed until the struct is installed
// again.
void setQelTraceHooks(const QelTraceHooks* hooks) {
  traceHooks = hooks;
  traceStatements = hooks && hooks->statement;
  traceRoutines = hooks && (hooks->routineEntry || hooks->routineExit);
}

const QelTraceHooks* qelTraceHooks() { return traceHooks; }

QelPrintSink setQelPrintSink(QelPrintSink sink) {
  QelPrintSink previous = printSink;
  printSink = sink;
  return previous;
}

QelPrintSink qelPrintSink() { return printSink; }

void resetInterpreter() {
  clearTranslations();
  liveBlocks.clear();
  currentFrame = nullptr;
  // Otherwise syncStatementPlace could read a statement from before the reset.
  currentStatement = nullptr;
  stackTop = 0;
  stackFrameBase = 0;
  execLevel = 0;
  execStatementCount = 0;
  execLineNumber = -1;
  returnValue = 0;
  MaxLoopIterations = defaultMaxLoopIterations;
  ExitWithReturn = 0;
  ExitFromTacOrder = 0;
  InOrdersBlock = 0;
  statementStartPtr = nullptr;
  // Reads the base pointers from the heaps again, so a reset must follow the creation or
  // replacement of a heap before addresses are used.
  stackMemory = QelStackHeap ? QelStackHeap->getHeapPtr() : nullptr;
  symbolMemory = QelSymTableHeap ? QelSymTableHeap->getHeapPtr() : nullptr;
}
