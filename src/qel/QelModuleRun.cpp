// Running module instances: parameter lists, the two execute entries, symbol lookup for callers.

#include <cctype>
#include <cstring>
#include <vector>

#include "core/Failure.h"
#include "core/UserHeap.h"
#include "qel/QelInterpreter.h"
#include "qel/QelParser.h"
#include "qel/QelRun.h"
#include "qel/QelScanner.h"
#include "qel/QelTree.h"

namespace {

using namespace qeltree;

// One run at a time: the stack, the current module and the counters are globals that a second run
// would overwrite.
bool executing = false;

// Cells set to zero at the start of a frame; the parameters follow them.
constexpr int32_t frameHeaderCells = 4;

// One reference parameter: the script writes a cell of its own, copied back into the
// caller's entry when the run ends.
struct ReferenceCopy {
  // Points into the caller's list, which must therefore outlive the run.
  QelParam* entry;
  bool real;
  uint32_t cell;
};

// Undoes what a run leaves behind, however it ends.
class RunScope {
public:
  RunScope() { executing = true; }
  ~RunScope() {
    // The copying must come before the blocks are freed, as the cells are such blocks. It happens
    // after an aborted run too, so the caller sees what the script had written by then.
    for (const ReferenceCopy& copy : copies) {
      const uint8_t* cell = qelMemory(copy.cell);
      if (!cell)
        continue;
      if (copy.real)
        std::memcpy(&copy.entry->realValue, cell, 4);
      else
        std::memcpy(&copy.entry->integerValue, cell, 4);
    }
    freeBlocksAbove(0);
    currentStatement = nullptr;
    executing = false;
  }
  // A copied scope would carry out the ending steps twice.
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

  std::vector<ReferenceCopy> copies;
};

// Null covers a disabled interpreter, an absent registry and a handle outside the registered
// range, so callers need a single test before they touch the entry.
const ModuleEntry* entryOf(const QelModule& module) {
  if (!QELenabled || !ModuleRegistry || module.handle < 0 || module.handle >= NumModulesRegistered)
    return nullptr;
  return &ModuleRegistry[module.handle];
}

// Whether the list fits the module's formal parameters (see QelModule::execute).
bool parametersFit(const _SymTableNode* module, const QelParam* params) {
  const _SymTableNode* formal = module->defnData.routine.params;
  if (!formal)
    return true;
  if (!params)
    return false;
  // The list carries no length, so the formals set how many entries are read. A list from
  // QELi_createParamList that is too short stops at its spare entry, whose type is 0. Type 1 is an
  // integer and 2 a real; a real formal takes either.
  for (int32_t i = 0; formal; formal = formal->next, ++i) {
    uint8_t type = params[i].type;
    if (type != 1 && type != 2)
      return false;
    if (formal->typePtr == IntegerTypePtr) {
      if (formal->defnKey == dfnValueParameter && type != 1)
        return false;
    } else if (formal->typePtr != RealTypePtr) {
      return false;
    }
  }
  return true;
}

void pushCell(StackItem value) {
  if (stackTop >= StackCellCount)
    qelRunError(reRuntimeStackOverflow);
  stack[stackTop++] = value;
}

// A null function means the whole module. The answer is 0 when nothing could be started,
// qelNestedExecution when another run is active, and otherwise the number of statements executed.
int32_t run(QelModule& instance, QelParam* params, _SymTableNode* function) {
  const ModuleEntry* entry = entryOf(instance);
  if (!entry || !entry->moduleIdPtr || !stack)
    return 0;
  // Tested before the RunScope exists: its destructor would free the outer run's blocks and clear
  // the flag while that run still goes on.
  if (executing) {
    // A stopped script's modal loop keeps the GUI and the network running, and a callback of
    // theirs may ask for a script: it is refused, shown in the debugger window when one is
    // open, and never ends the program.
    const QelTraceHooks* hooks = qelTraceHooks();
    if (hooks && hooks->print)
      hooks->print("Qel: A module was executed while another runs");
    else
      Fatal(0, " Qel: A module was executed while another runs ");
    return qelNestedExecution;
  }
  _SymTableNode* module = entry->moduleIdPtr;
  // A function can be started directly only if it takes no parameters; a list given with it is not
  // used.
  if (function) {
    if (function->defnKey != dfnFunction || function->defnData.routine.paramCount > 0)
      return 0;
  } else if (!parametersFit(module, params)) {
    return 0;
  }

  // From here on, each way out, including the early return below and an exception, passes through
  // the destructor.
  RunScope scope;
  CurModule = &instance;
  if (const QelTraceHooks* hooks = qelTraceHooks(); hooks && hooks->setModule)
    hooks->setModule(&instance);
  CurModuleIdPtr = nullptr;
  CurRoutineIdPtr = nullptr;
  errorCount = 0;
  StaticDataPtr = instance.staticData;
  execStatementCount = 0;
  execLevel = 1;
  ExitWithReturn = 0;
  ExitFromTacOrder = 0;
  stackMemory = QelStackHeap ? QelStackHeap->getHeapPtr() : nullptr;
  symbolMemory = QelSymTableHeap ? QelSymTableHeap->getHeapPtr() : nullptr;
  nativeStackStart = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  // Refilled for each run, so work done by an earlier script does not count against this one.
  workLeft = workBudget;
  returnValue = 0;
  execLineNumber = -1;

  try {
    // The frame starts above the eternal cells, with one unused cell between.
    int32_t base = eternalOffset + 1;
    // The header loop writes without pushCell's check, so room for all four cells is tested first.
    // With eternalOffset 10 the base is 11, the header takes cells 11 to 14 and the first
    // parameter lands in 15.
    if (base > StackCellCount - frameHeaderCells)
      qelRunError(reRuntimeStackOverflow);
    stackTop = base;
    for (int32_t i = 0; i < frameHeaderCells; ++i)
      stack[stackTop++].integer = 0;
    stackFrameBase = base;
    currentFrame = stack + base;

    if (!function && params) {
      int32_t i = 0;
      for (const _SymTableNode* formal = module->defnData.routine.params; formal;
           formal = formal->next, ++i) {
        QelParam& param = params[i];
        bool real = formal->typePtr == RealTypePtr;
        StackItem value{};
        // An integer entry is converted by value, so 3 arrives as 3.0; its raw bits read as a
        // float would be another number.
        if (real)
          value.real = param.type == 1 ? static_cast<float>(param.integerValue) : param.realValue;
        else
          value.integer = param.integerValue;
        // The script receives the address of a heap cell instead of the value. The cell starts
        // with the caller's value and is recorded in the scope for copying back.
        if (formal->defnKey == dfnReferenceParameter) {
          void* cell = QelStackHeap ? QelStackHeap->malloc(4) : nullptr;
          if (!cell) {
            Fatal(0, " Qel: Unable to QelStackHeap->malloc paramList ");
            // The scope still copies back and frees the cells made so far. The instance keeps its
            // old returnVal and does not count as initialised.
            return 0;
          }
          std::memcpy(cell, &value, 4);
          uint32_t address = qelAddressOf(cell);
          keepBlock(address);
          scope.copies.push_back(ReferenceCopy{&param, real, address});
          value.address = address;
        }
        pushCell(value);
      }
    }

    CurModuleHandle = instance.handle;
    // True only for the instance's first run. initCalled is set before the script starts, so a
    // first run that aborts is not followed by a second initialisation.
    CallModuleInit = !instance.initCalled;
    instance.initCalled = 1;
    if (function)
      executeChild(module, function);
    else
      execute(module);
  } catch (const ExecutionAbort&) {
  }
  // Also reached after an abort; the value is then whatever the script had set, or the 0 stored
  // before the start.
  instance.returnVal = returnValue;
  return execStatementCount;
}

// Works in place. The cast to unsigned char is needed because tolower is undefined for negative
// values, which a plain char above 127 may have.
void lowerCase(char* text) {
  for (; text && *text; ++text)
    *text = static_cast<char>(std::tolower(static_cast<unsigned char>(*text)));
}

} // namespace

bool qelExecuting() { return executing; }

int32_t QelModule::execute(QelParam* params) { return run(*this, params, nullptr); }

int32_t QelModule::execute(QelParam* params, _SymTableNode* function, QelParam*) {
  // Without this test a null function would make run execute the whole module.
  if (!function)
    return 0;
  return run(*this, params, function);
}

// Lowers the caller's own buffer, which must be writable. The first hit wins: the routine's table,
// then the module's, then the libraries in their listed order, so a local name hides an outer one.
_SymTableNode* QelModule::findSymbol(char* symbolName, _SymTableNode* routine, bool libraries) {
  const ModuleEntry* entry = entryOf(*this);
  if (!symbolName || !entry)
    return nullptr;
  lowerCase(symbolName);
  if (routine)
    if (_SymTableNode* hit = searchSymTable(symbolName, routine->defnData.routine.symTable))
      return hit;
  if (_SymTableNode* hit =
          searchSymTable(symbolName, entry->moduleIdPtr->defnData.routine.symTable))
    return hit;
  for (int32_t i = 0; libraries && i < entry->numLibrariesUsed; ++i) {
    const QelModule* library = entry->librariesUsed[i];
    const ModuleEntry* libraryEntry = library ? entryOf(*library) : nullptr;
    if (!libraryEntry)
      continue;
    if (_SymTableNode* hit =
            searchSymTable(symbolName, libraryEntry->moduleIdPtr->defnData.routine.symTable))
      return hit;
  }
  return nullptr;
}

_SymTableNode* QelModule::findFunction(const char* functionName, bool libraries) {
  const ModuleEntry* entry = entryOf(*this);
  if (!functionName || !entry)
    return nullptr;
  _SymTableNode* hit = searchSymTable(functionName, entry->moduleIdPtr->defnData.routine.symTable);
  if (!hit && libraries) {
    // The name is const here, so a copy is lowered, terminator included.
    std::vector<char> lower(functionName, functionName + std::strlen(functionName) + 1);
    lowerCase(lower.data());
    for (int32_t i = 0; !hit && i < entry->numLibrariesUsed; ++i) {
      const QelModule* library = entry->librariesUsed[i];
      const ModuleEntry* libraryEntry = library ? entryOf(*library) : nullptr;
      if (libraryEntry)
        hit = searchSymTable(lower.data(), libraryEntry->moduleIdPtr->defnData.routine.symTable);
    }
  }
  // A symbol of another kind found in the module ends the search with null, even if a library has
  // a function of that name.
  return hit && hit->defnKey == dfnFunction ? hit : nullptr;
}

char* QelModule::getSourceDirectory(int32_t fileNumber, char* buffer) const {
  const char* path = getSourceFile(fileNumber);
  const char* backslash = std::strrchr(path, '\\');
  const char* slash = std::strrchr(path, '/');
  // Paths may mix both separators; the later one ends the directory. The separator is kept, so
  // "maps/a.txt" gives "maps/", and a path without one gives null.
  const char* last = backslash > slash ? backslash : slash;
  if (!last || !buffer)
    return nullptr;
  size_t length = static_cast<size_t>(last - path) + 1;
  // The buffer must hold maxSourcePathSize characters; a longer directory is cut to leave room for
  // the terminator.
  if (length >= static_cast<size_t>(maxSourcePathSize))
    length = maxSourcePathSize - 1;
  std::memcpy(buffer, path, length);
  buffer[length] = '\0';
  return buffer;
}

QelParam* QELi_createParamList(int32_t n) {
  if (n <= 0)
    return nullptr;
  // One entry more than asked for stays zeroed as the end mark parametersFit relies on. The 64-bit
  // product lets an oversized n be refused instead of wrapping to a small block.
  uint64_t bytes = (static_cast<uint64_t>(n) + 1) * sizeof(QelParam);
  void* block = QelStackHeap && bytes <= UINT32_MAX
                    ? QelStackHeap->malloc(static_cast<uint32_t>(bytes))
                    : nullptr;
  if (!block) {
    Fatal(0, " Qel: Unable to QelStackHeap->malloc paramList ");
    return nullptr;
  }
  std::memset(block, 0, static_cast<size_t>(bytes));
  return static_cast<QelParam*>(block);
}

// The list does not know its length, so the caller must keep the index below the n it was created
// with.
void QELi_setIntegerParam(QelParam* list, int32_t index, int32_t value) {
  if (!list || index < 0)
    return;
  list[index].type = 1;
  list[index].integerValue = value;
}

void QELi_setRealParam(QelParam* list, int32_t index, float value) {
  if (!list || index < 0)
    return;
  list[index].type = 2;
  list[index].realValue = value;
}

void QELi_deleteParamList(QelParam* list) {
  // A pointer that the present stack heap does not own is left alone.
  if (list && QelStackHeap && QelStackHeap->owns(list))
    QelStackHeap->free(list);
}

QelModule* QELi_getModule(int32_t index) {
  if (!ModuleInstanceRegistry || index < 0 || index >= NumModuleInstances)
    return nullptr;
  return ModuleInstanceRegistry[index];
}

// Without a current statement the place is file 0 of the module; without a module both names are
// empty.
QelRuntimePlace qelRuntimePlace() {
  syncStatementPlace();
  int32_t file = currentStatement ? currentStatement->file : 0;
  return QelRuntimePlace{CurModule ? CurModule->name : "",
                         CurModule ? CurModule->getSourceFile(file) : "", execLineNumber};
}
