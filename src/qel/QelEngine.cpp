/*
 * Owns the global state of the script engine from start to close. QELi_init creates three heaps
 * and carves the code buffer, runtime stack and registries out of them, so it must run before
 * anything else here. Compiling a source leaves its result in the compiler's globals, which are
 * then copied into a ModuleEntry whose index is the handle. A QelModule is made live from such a
 * handle and gets its own static data. Libraries are compiled and made live in one step, and the
 * engine destroys them itself. Closing drops whole heaps instead of freeing blocks one by one.
 */
#include "qel/QelEngine.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/Failure.h"
#include "core/Heaps.h"
#include "core/UserHeap.h"
#include "qel/QelCode.h"
#include "qel/QelContext.h"
#include "qel/QelDebugger.h"
#include "qel/QelError.h"
#include "qel/QelInterpreter.h"
#include "qel/QelMissionState.h"
#include "qel/QelParser.h"
#include "qel/QelRoutines.h"
#include "qel/QelScanner.h"

ModuleEntry* ModuleRegistry = nullptr;
int32_t NumModulesRegistered = 0;
int32_t MaxModules = 0;
QelModule** ModuleInstanceRegistry = nullptr;
int32_t NumModuleInstances = 0;
int32_t NumModules = 0;
QelModule** LibraryInstanceRegistry = nullptr;
int32_t numLibrariesLoaded = 0;

QelModule* CurModule = nullptr;
int32_t CurModuleHandle = 0;
StackItem* StaticDataPtr = nullptr;
int32_t CallModuleInit = 0;
int32_t QELenabled = 0;
Debugger* debugger = nullptr;

StackItem* stack = nullptr;
int32_t StackCellCount = 0;

namespace {

// A block of `count` items of `itemSize` bytes from QelStackHeap, zeroed; Fatal with `failure`
// when the heap cannot give it (or the size does not fit 32 bits).
void* stackHeapArray(uint64_t count, uint64_t itemSize, const char* failure) {
  // Multiplied in 64 bits so that a large count is caught by the limit below instead of wrapping.
  // A product of 0 counts as a failure too, so callers for which an empty array is normal test the
  // count first.
  uint64_t bytes = count * itemSize;
  void* block = nullptr;
  if (QelStackHeap && bytes > 0 && bytes <= UINT32_MAX)
    block = QelStackHeap->malloc(static_cast<uint32_t>(bytes));
  if (!block) {
    Fatal(0, failure);
    return nullptr;
  }
  std::memset(block, 0, static_cast<size_t>(bytes));
  return block;
}

char* stackHeapCopy(const char* text, const char* failure) {
  size_t length = std::strlen(text);
  // The length includes the terminator, so even an empty text asks for one byte and is not refused
  // as an empty block.
  auto* copy = static_cast<char*>(stackHeapArray(length + 1, 1, failure));
  if (copy)
    std::memcpy(copy, text, length + 1);
  return copy;
}

// A heap of the engine. The message goes to the standard output as it always has, but the
// failure then ends the program through the failure report with a code rather than as a
// successful exit.
UserHeap* createEngineHeap(uint32_t size, const char* failure) {
  auto* heap = new UserHeap;
  if (heap->init(size) == 0)
    return heap;
  delete heap;
  HeapManager::MemoryDump();
  std::fputs(failure, stdout);
  std::fflush(stdout);
  Fatal(0, failure);
  return nullptr;
}

// Takes the pointer by reference so that the global itself becomes null and later tests of it see
// that the heap is gone.
void destroyEngineHeap(UserHeap*& heap) {
  delete heap;
  heap = nullptr;
}

// Fills the next registry entry from the compiler state; -1 when the registry is full (only
// reachable after a syntax error report that returned).
int32_t registerModule(const char* fileName, _SymTableNode* module) {
  if (!ModuleRegistry || NumModulesRegistered >= MaxModules)
    return -1;
  ModuleEntry& entry = ModuleRegistry[NumModulesRegistered];
  entry = ModuleEntry{};
  // Names, paths and tables are copied into QelStackHeap because the compiler's own state is reset
  // for the next compilation, while the entry lasts until the engine closes.
  entry.fileName = stackHeapCopy(fileName, " Qel: Unable to QelStackHeap->malloc module filename ");
  entry.moduleIdPtr = module;
  entry.numSourceFiles = NumSourceFiles;
  if (NumSourceFiles > 0) {
    const char* failure = " Qel: Unable to QelStackHeap->malloc sourceFiles ";
    entry.sourceFiles = static_cast<char**>(stackHeapArray(NumSourceFiles, sizeof(char*), failure));
    for (int32_t i = 0; entry.sourceFiles && i < NumSourceFiles; ++i)
      entry.sourceFiles[i] = stackHeapCopy(SourceFiles[i], failure);
  }
  entry.numLibrariesUsed = NumLibrariesUsed;
  if (NumLibrariesUsed > 0) {
    entry.librariesUsed = static_cast<QelModule**>(
        stackHeapArray(NumLibrariesUsed, sizeof(QelModule*),
                       " Qel: Unable to QelStackHeap->malloc librariesUsed "));
    if (entry.librariesUsed)
      std::memcpy(entry.librariesUsed, LibrariesUsed, NumLibrariesUsed * sizeof(QelModule*));
  }
  entry.numStaticVars = NumStaticVariables;
  // The total counts 4 bytes for each cell plus the bytes of each array. Three static variables,
  // one of them an array of 40 bytes, give 12 + 40 = 52. The sum is kept in 64 bits and capped
  // when stored.
  int64_t total = 4 * static_cast<int64_t>(NumStaticVariables);
  if (NumStaticVariables > 0) {
    entry.sizeStaticVars = static_cast<int32_t*>(
        stackHeapArray(NumStaticVariables, sizeof(int32_t),
                       " Qel: Unable to QelStackHeap->malloc module sizeStaticVars "));
    for (int32_t i = 0; entry.sizeStaticVars && i < NumStaticVariables; ++i) {
      entry.sizeStaticVars[i] = StaticVariablesSizes[i];
      total += StaticVariablesSizes[i];
    }
  }
  entry.totalSizeStaticVars = total > INT32_MAX ? INT32_MAX : static_cast<int32_t>(total);
  entry.numInstances = 0;
  // The count grows only after the entry is filled, and its old value is the new handle.
  return NumModulesRegistered++;
}

// Puts the compiler's globals back to their starting values before each source is opened. Asserts
// and prints are compiled in only when the debugger exists.
void resetCompiler(int32_t print) {
  resetScanner();
  AssertEnabled = debugger != nullptr;
  PrintEnabled = debugger != nullptr;
  StringFunctionsEnabled = 1;
  printFlag = print;
  // A compilation ended by an error report leaves its scopes and state behind.
  level = 0;
  // Only the entries for levels 1 and 2 are cleared; entry 0 is left as it is.
  SymTableDisplay[1] = nullptr;
  SymTableDisplay[2] = nullptr;
  NumLibrariesUsed = 0;
  errorCount = 0;
  // Static slots are numbered afresh for each module, and registerModule takes this count as the
  // size of the module's static data.
  NumStaticVariables = 0;
  parseNesting = 0;
  Crunch = 1;
  // One buffer serves every compilation, so it is rewound here and not allocated again.
  codeBufferPtr = codeBuffer;
  CurModuleIdPtr = nullptr;
  CurRoutineIdPtr = nullptr;
}

// Keeps CurLibrary and the new instance straight however the library's compilation ends.
class LibraryCompilation {
public:
  // While CurLibrary is set, QELi_preProcess compiles a library and not an ordinary module. The
  // guard owns the instance until release(), so each early return of QELi_loadLibrary destroys it
  // and clears CurLibrary.
  explicit LibraryCompilation(QelModule* library) : library_(library) { CurLibrary = library; }
  ~LibraryCompilation() {
    CurLibrary = nullptr;
    if (library_) {
      library_->destroy();
      delete library_;
    }
  }
  LibraryCompilation(const LibraryCompilation&) = delete;
  LibraryCompilation& operator=(const LibraryCompilation&) = delete;
  // Passes ownership to the caller. The destructor then finds null and only clears CurLibrary.
  QelModule* release() {
    QelModule* library = library_;
    library_ = nullptr;
    return library;
  }

private:
  QelModule* library_;
};

} // namespace

uint32_t qelStackOffset(const void* block) {
  // Offset 0 means no block, so null and memory outside QelStackHeap both map to it, and
  // qelStackAddress turns it back into null.
  if (!block || !QelStackHeap || !QelStackHeap->owns(block))
    return 0;
  return static_cast<uint32_t>(static_cast<const uint8_t*>(block) - QelStackHeap->getHeapPtr());
}

void* qelStackAddress(uint32_t offset) {
  // The upper bound is the reserved size of the heap. The test shows that the offset lies inside
  // the heap, not that a block starts there.
  if (offset == 0 || !QelStackHeap || offset >= QelStackHeap->reservedSize())
    return nullptr;
  return QelStackHeap->getHeapPtr() + offset;
}

// Being noexcept, it lets a failed allocation make the new expression yield null, which
// QELi_loadLibrary tests for.
void* QelModule::operator new(size_t size) noexcept { return systemMalloc(size); }

void QelModule::operator delete(void* block) { systemFree(block); }

// The id and handle of -1 mark an instance that init() has not made live, so destroy() can run on
// it without touching the registry.
QelModule::QelModule()
    : id(-1), name{}, handle(-1), staticData(nullptr), returnVal(0), initCalled(0),
      watchManager(nullptr), breakPointManager(nullptr), trace(0), step(0), traceEntry(0),
      traceExit(0) {}

int32_t QelModule::init(int32_t moduleHandle) {
  // All refusals come before the first change, so a failed init uses up no id and leaves no
  // registry entry.
  if (!ModuleRegistry || moduleHandle < 0 || moduleHandle >= NumModulesRegistered ||
      !ModuleInstanceRegistry)
    return -1;
  if (NumModuleInstances >= MaxModules) {
    Fatal(0, " Qel: Too many module instances ");
    return -1;
  }
  // Ids only grow until the engine is started again and are never reused, unlike an index in
  // ModuleInstanceRegistry, which can change when another instance is destroyed.
  id = NumModules++;
  handle = moduleHandle;
  ModuleEntry& entry = ModuleRegistry[handle];
  if (entry.numStaticVars > 0) {
    char failure[96];
    std::snprintf(failure, sizeof failure,
                  "Qel: Unable to QelStackHeap->malloc staticData [Module %d]", id);
    staticData =
        static_cast<StackItem*>(stackHeapArray(entry.numStaticVars, sizeof(StackItem), failure));
    std::snprintf(failure, sizeof failure,
                  "Qel: Unable to QelStackHeap->malloc staticData address [Module %d]", id);
    for (int32_t i = 0; staticData && i < entry.numStaticVars; ++i) {
      int32_t size = entry.sizeStaticVars ? entry.sizeStaticVars[i] : 0;
      // An array's cell gets the offset of its own zeroed block; a scalar, with size 0, has no
      // block and its cell starts at 0. Each instance therefore has separate arrays.
      staticData[i].address = size > 0 ? qelStackOffset(stackHeapArray(size, 1, failure)) : 0;
    }
  }
  ++entry.numInstances;
  ModuleInstanceRegistry[NumModuleInstances++] = this;
  qelAttachDebugManagers(*this);
  initCalled = 0;
  return 0;
}

void QelModule::setName(const char* text) {
  // strncpy adds no terminator to a text of 25 or more characters. Clearing all 26 bytes and
  // copying at most 25 keeps the last one 0.
  std::memset(name, 0, sizeof name);
  if (text)
    std::strncpy(name, text, maxModuleNameLength);
}

// Also works on an instance whose init() was never called or failed. It does not release the
// object itself, which the owner deletes afterwards.
void QelModule::destroy() {
  qelDetachDebugManagers(*this);
  if (id >= 0 && ModuleInstanceRegistry) {
    for (int32_t i = 0; i < NumModuleInstances; ++i) {
      if (ModuleInstanceRegistry[i] == this) {
        // The last instance fills the gap, so the order is not kept: destroying B in A, B, C, D
        // leaves A, D, C. Code walking the registry by index must allow for this.
        ModuleInstanceRegistry[i] = ModuleInstanceRegistry[--NumModuleInstances];
        ModuleInstanceRegistry[NumModuleInstances] = nullptr;
        break;
      }
    }
  }
  // The number of cells is known only from the registry entry, so this step needs ModuleRegistry.
  // QELi_close clears it first and leaves these blocks to go with the heap.
  if (staticData && QelStackHeap && ModuleRegistry && handle >= 0 &&
      handle < NumModulesRegistered) {
    for (int32_t i = 0; i < ModuleRegistry[handle].numStaticVars; ++i)
      if (void* block = qelStackAddress(staticData[i].address))
        QelStackHeap->free(block);
    QelStackHeap->free(staticData);
  }
  staticData = nullptr;
}

// The returned path belongs to the registry entry: callers must not free it or use it after the
// engine closes.
const char* QelModule::getSourceFile(int32_t fileNumber) const {
  if (!ModuleRegistry || handle < 0 || handle >= NumModulesRegistered)
    return "";
  const ModuleEntry& entry = ModuleRegistry[handle];
  if (!entry.sourceFiles || fileNumber < 0 || fileNumber >= entry.numSourceFiles)
    return "";
  return entry.sourceFiles[fileNumber];
}

// Each output may be null. `sizes` needs room for as many entries as `count` reports, so a caller
// asks for the count first; it is left untouched when the module has no static variables.
void QelModule::getInfo(int32_t* count, int32_t* totalSize, int32_t* sizes) const {
  const ModuleEntry* entry = ModuleRegistry && handle >= 0 && handle < NumModulesRegistered
                                 ? &ModuleRegistry[handle]
                                 : nullptr;
  if (count)
    *count = entry ? entry->numStaticVars : 0;
  if (totalSize)
    *totalSize = entry ? entry->totalSizeStaticVars : 0;
  if (sizes && entry && entry->sizeStaticVars)
    std::memcpy(sizes, entry->sizeStaticVars, entry->numStaticVars * sizeof(int32_t));
}

void QELi_init(uint32_t symbolTableHeapSize, uint32_t stackHeapSize, uint32_t codeHeapSize,
               uint32_t runTimeStackSize, uint32_t maxCodeBlockSize, uint32_t maxRegisteredModules,
               uint32_t maxStaticVariables, QelPrintCallback printCallback, bool includeDebugInfo,
               bool debuggerEnabled) {
  // A restart must close first, because the assignments below would otherwise drop the old heaps
  // and library instances without releasing them.
  if (QELenabled)
    QELi_close();
  QELenabled = 1;
  debugger = nullptr;
  NumModulesRegistered = 0;
  NumModuleInstances = 0;
  NumModules = 0;
  numLibrariesLoaded = 0;
  CurModule = nullptr;
  CurModuleHandle = 0;
  StaticDataPtr = nullptr;
  CallModuleInit = 0;
  CurLibrary = nullptr;
  eternalOffset = 0;
  Crunch = 1;
  initScanner();
  crunchTokenHook = crunchToken;
  standardRoutinesEnterer = enterStandardRoutines;
  resetQelContext();
  resetQelMissionState();

  // A symbol node takes about two and a half times the bytes it took on the 32-bit system
  // the sizes of system.cfg were chosen for, so the symbol table heap grows by as much. The
  // heap stays below 2 GB: cells address it with 31 bits.
  uint64_t symbolBytes = static_cast<uint64_t>(symbolTableHeapSize) * 5 / 2;
  if (symbolBytes > 0x7FFFFFFFu)
    symbolBytes = 0x7FFFFFFFu;
  if (stackHeapSize > 0x7FFFFFFFu)
    stackHeapSize = 0x7FFFFFFFu;
  // The heaps come before the code buffer, stack and registries, which are all allocated from
  // them.
  QelSymTableHeap = createEngineHeap(static_cast<uint32_t>(symbolBytes),
                                     "unable to create Qel symbol table heap\n");
  QelStackHeap = createEngineHeap(stackHeapSize, "unable to create Qel stack heap\n");
  QelCodeHeap = createEngineHeap(codeHeapSize, "unable to create Qel code heap\n");

  MaxCodeBufferSize = maxCodeBlockSize;
  codeBuffer = QelCodeHeap && maxCodeBlockSize
                   ? static_cast<uint8_t*>(QelCodeHeap->malloc(maxCodeBlockSize))
                   : nullptr;
  if (!codeBuffer)
    Fatal(0, " Qel: Unable to QelCodeHeap->malloc preprocess code buffer ");
  codeBufferPtr = codeBuffer;

  NumStaticVariables = 0;
  // The limit is kept as a signed count, so a larger setting is capped instead of turning
  // negative.
  MaxStaticVariables =
      static_cast<int32_t>(maxStaticVariables > INT32_MAX ? INT32_MAX : maxStaticVariables);
  StaticVariablesSizes = maxStaticVariables > 0
                             ? static_cast<int32_t*>(stackHeapArray(
                                   maxStaticVariables, sizeof(int32_t),
                                   " Qel: Unable to QelStackHeap->malloc StaticVariablesSizes "))
                             : nullptr;

  // The setting is in bytes and a cell takes 4, so the default of 20480 gives 5120 cells; a
  // remainder is dropped.
  StackCellCount = static_cast<int32_t>(runTimeStackSize / 4);
  stack = static_cast<StackItem*>(stackHeapArray(StackCellCount, sizeof(StackItem),
                                                 " Qel: Unable to QelStackHeap->malloc stack "));
  // Bounds checks compare against StackCellCount, so it must not promise cells that do not exist.
  if (!stack)
    StackCellCount = 0;

  initSymTable();
  MaxModules =
      static_cast<int32_t>(maxRegisteredModules > INT32_MAX ? INT32_MAX : maxRegisteredModules);
  ModuleRegistry = static_cast<ModuleEntry*>(stackHeapArray(
      MaxModules, sizeof(ModuleEntry), " Qel: Unable to QelStackHeap->malloc Module Registry "));
  // Sized by the same limit as the module registry. Library instances take entries here too,
  // because QelModule::init registers every instance.
  ModuleInstanceRegistry = static_cast<QelModule**>(
      stackHeapArray(MaxModules, sizeof(QelModule*),
                     " Qel: Unable to malloc QelStackHeap->Module Instance Registry "));
  LibraryInstanceRegistry = static_cast<QelModule**>(
      stackHeapArray(MaxLibraries, sizeof(QelModule*),
                     " Qel: Unable to malloc QelStackHeap->Library Instance Registry "));

  IncludeDebugInfo = includeDebugInfo ? 1 : 0;
  // The debugger always shows lines, so they are compiled in whenever it is enabled.
  resetInterpreter();
  if (debuggerEnabled) {
    IncludeDebugInfo = 1;
    qelCreateDebugger(printCallback);
  }
  setQelRuntimePlace(qelRuntimePlace);
}

// A source is compiled once: a name already registered returns its handle at once, and the output
// counts are then left unwritten. Callers that read them should set them beforehand.
int32_t QELi_preProcess(char* fileName, int32_t* errors, int32_t* lines, int32_t* files,
                        int32_t print) {
  if (!fileName)
    return sourceNullPath;
  // Lower-casing makes the comparison with registered names ignore case. It writes into the
  // caller's buffer, which therefore cannot be a string literal.
  for (char* c = fileName; *c; ++c)
    *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  for (int32_t i = 0; ModuleRegistry && i < NumModulesRegistered; ++i)
    if (ModuleRegistry[i].fileName && std::strcmp(ModuleRegistry[i].fileName, fileName) == 0)
      return i;

  resetCompiler(print);
  if (errors)
    *errors = 0;
  if (lines)
    *lines = 0;
  // Only 0 means the file is open. Any other result goes straight back to the caller, with errors
  // and lines already set to 0 and files unset.
  int32_t opened = openSourceFile(fileName);
  if (opened != 0)
    return opened;

  _SymTableNode* module = parseModule();
  // Taken before the files are closed, so that closing them cannot affect the reported count.
  int32_t lineCount = lineNumber;
  closeAllSourceFiles();
  blockFlag = 0;

  // Syntax errors alone do not prevent registration: whenever parseModule returns a module it gets
  // a handle. Callers have to look at the error count as well as the handle.
  int32_t handle = module ? registerModule(fileName, module) : -1;
  if (lines)
    *lines = lineCount;
  // File numbers start at 0, so a module read from a single file reports 0.
  if (files)
    *files = NumSourceFiles - 1;
  if (errors)
    *errors = errorCount;
  return handle;
}

int32_t QELi_loadLibrary(char* fileName, int32_t* errors, int32_t* lines, int32_t* files,
                         int32_t print) {
  // A library loaded before is the one every module already uses.
  if (fileName) {
    for (char* c = fileName; *c; ++c)
      *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    // Compares with the names of loaded libraries only. A match returns 0 without compiling again
    // and leaves the output counts unwritten.
    for (int32_t i = 0; LibraryInstanceRegistry && i < numLibrariesLoaded; ++i) {
      int32_t handle = LibraryInstanceRegistry[i]->handle;
      if (handle >= 0 && handle < NumModulesRegistered && ModuleRegistry[handle].fileName &&
          std::strcmp(ModuleRegistry[handle].fileName, fileName) == 0)
        return 0;
    }
  }
  // The instance is needed before the compilation, since CurLibrary must point to it while the
  // library is parsed. It becomes live only after a handle exists.
  auto* instance = new QelModule;
  if (!instance)
    return qelLibraryNoMemory;
  LibraryCompilation compilation(instance);
  // New handles start at this count. With 4 modules registered before, a new library gets 4, and a
  // result from 0 to 3 is an older module of the same name.
  int32_t registeredBefore = NumModulesRegistered;
  int32_t handle = QELi_preProcess(fileName, errors, lines, files, print);
  // Only a module registered by this call is a new library: a name compiled before (even as
  // the newest entry) is refused like a file that cannot be opened.
  if (handle < 0 || handle < registeredBefore || numLibrariesLoaded >= MaxLibraries)
    return -1;
  Assert(instance->init(handle) == 0, 0, " Error Loading Qel Library ");
  instance->setName(fileName);
  // Reached only after init, so the registry holds live instances only. From here QELi_close
  // destroys the library, not the guard.
  LibraryInstanceRegistry[numLibrariesLoaded++] = compilation.release();
  return 0;
}

void QELi_close() {
  // With both registries cleared first, destroy() on the libraries below skips the registry search
  // and the freeing of static data, which the heap's end covers.
  ModuleRegistry = nullptr;
  ModuleInstanceRegistry = nullptr;
  NumModulesRegistered = 0;
  NumModuleInstances = 0;
  // Has to run while the heaps still exist, because destroy() also detaches the instance's debug
  // managers.
  for (int32_t i = 0; LibraryInstanceRegistry && i < numLibrariesLoaded; ++i) {
    LibraryInstanceRegistry[i]->destroy();
    delete LibraryInstanceRegistry[i];
  }
  LibraryInstanceRegistry = nullptr;
  numLibrariesLoaded = 0;
  // These pointers lead into the heaps destroyed below, so they are cleared without being freed
  // one by one.
  StaticVariablesSizes = nullptr;
  codeBuffer = nullptr;
  codeBufferPtr = nullptr;
  stack = nullptr;
  StackCellCount = 0;
  // The debugger and the symbol tables are closed before the heaps go, so that their clean-up can
  // still reach its memory.
  qelCloseDebugger();
  closeAllSourceFiles();
  closeSymTable();
  // Every block still held (symbol tables, types, code segments, static data, eternal arrays,
  // the registries' arrays) goes with its heap.
  destroyEngineHeap(QelSymTableHeap);
  destroyEngineHeap(QelStackHeap);
  destroyEngineHeap(QelCodeHeap);
  CurLibrary = nullptr;
  CurModule = nullptr;
  StaticDataPtr = nullptr;
  resetInterpreter();
  setQelRuntimePlace(nullptr);
  // Cleared last. Until then the engine counts as running; afterwards QELi_init starts without
  // closing anything.
  QELenabled = 0;
}
