#pragma once
// The Qel engine interface: start and close the engine, compile modules and libraries into the
// module registry, and the module instances (QelModule) made from them. All engine state is
// global: one compilation or execution at a time, on the main thread.
//
// Cells of the runtime stack and of an instance's static data are 4 bytes. A cell that stands
// for an array holds the array block's 32-bit offset inside QelStackHeap (qelStackOffset), not
// its address, so the cells keep their size on a 64-bit system.

#include <cstddef>
#include <cstdint>

#include "qel/QelSymbols.h"

class Debugger;

using QelPrintCallback = void (*)(const char* text);

// The defaults of system.cfg's "Qel" block.
inline constexpr uint32_t qelDefaultSymbolTableHeapSize = 102400;
inline constexpr uint32_t qelDefaultStackHeapSize = 40960;
inline constexpr uint32_t qelDefaultCodeHeapSize = 102400;
inline constexpr uint32_t qelDefaultRunTimeStackSize = 20480;
inline constexpr uint32_t qelDefaultMaxCodeBlockSize = 10240;
inline constexpr uint32_t qelDefaultMaxRegisteredModules = 200;
inline constexpr uint32_t qelDefaultMaxStaticVariables = 100;

inline constexpr int32_t MaxLibraries = 10;
inline constexpr int32_t maxModuleNameLength = 25;

// QelModule::execute while another execution runs (nothing is run).
inline constexpr int32_t qelNestedExecution = -1;

// QELi_loadLibrary when the library instance cannot be allocated.
inline constexpr int32_t qelLibraryNoMemory = static_cast<int32_t>(0xFAAF000Bu);

union StackItem {
  int32_t integer;
  float real;
  uint32_t address; // a QelStackHeap offset (see above)
  uint8_t byte;
};
static_assert(sizeof(StackItem) == 4);

struct QelParam;

class QelModule {
public:
  // Instances come from systemHeap (the standard heap before it exists).
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block);

  QelModule();

  // Makes the instance live for compiled module `handle`: its id, its static data, its entry
  // in ModuleInstanceRegistry. 0; -1 (nothing done) for a handle that names no module or a
  // full instance registry.
  int32_t init(int32_t handle);
  // Copies at most 25 characters.
  void setName(const char* text);
  // Runs the module's main code with the parameter list (null: none) and returns the number
  // of statements executed; the script's result is in returnVal. Returns 0 without running
  // when the parameters do not fit the module's formal list: every formal needs a set entry
  // (entries are read up to the first unset one, so a list from QELi_createParamList is never
  // read past its end), integer formals an integer entry, and only integer and real formals
  // can be given; a module with formal parameters needs a list.
  // An execute asked for while another runs is refused with qelNestedExecution.
  int32_t execute(QelParam* params);
  // Runs one function of the module (or of a library it uses) without arguments; 0 without
  // running for a function with formal parameters. `unused` is ignored.
  int32_t execute(QelParam* params, _SymTableNode* function, QelParam* unused);
  // Lower-cases `name` in place; searches the routine's table (when given), the module's own,
  // then, when asked, the libraries the module uses, in order.
  _SymTableNode* findSymbol(char* name, _SymTableNode* routine, bool libraries);
  // A function of the module's own table (name as given), then of its libraries (lower-cased).
  _SymTableNode* findFunction(const char* name, bool libraries);
  // The path of that source file up to and including its last separator, copied into
  // `buffer` (room for 256 characters); null when the path has none.
  char* getSourceDirectory(int32_t fileNumber, char* buffer) const;
  void setStep(int32_t flag) { step = flag; }
  // Leaves ModuleInstanceRegistry and frees the static data.
  void destroy();
  // The path of source file `fileNumber` of the module; "" when there is none.
  const char* getSourceFile(int32_t fileNumber) const;
  // numStaticVars and totalSizeStaticVars; the sizes are copied into `sizes` when given.
  void getInfo(int32_t* count, int32_t* totalSize, int32_t* sizes) const;

  int32_t id;
  char name[maxModuleNameLength + 1];
  int32_t handle;
  StackItem* staticData;
  int32_t returnVal;
  int32_t initCalled;
  void* watchManager;
  void* breakPointManager;
  int32_t trace;
  int32_t step;
  int32_t traceEntry;
  int32_t traceExit;
};

// One compiled module of the registry; its index is the module's handle.
struct ModuleEntry {
  char* fileName; // lower-cased, as given
  _SymTableNode* moduleIdPtr;
  int32_t numSourceFiles;
  char** sourceFiles; // paths as opened; the file number in the code indexes them
  int32_t numLibrariesUsed;
  QelModule** librariesUsed;
  int32_t numStaticVars;
  int32_t* sizeStaticVars; // bytes of each static array, 0 for a scalar
  int32_t totalSizeStaticVars;
  int32_t numInstances;
};

// One actual parameter handed to a module.
struct QelParam {
  uint8_t type; // 1 integer, 2 real, 0 unset
  int32_t integerValue;
  float realValue;
};

// Registries.
extern ModuleEntry* ModuleRegistry;
extern int32_t NumModulesRegistered;
extern int32_t MaxModules;
extern QelModule** ModuleInstanceRegistry;
extern int32_t NumModuleInstances;
extern int32_t NumModules; // instances ever made since QELi_init
extern QelModule** LibraryInstanceRegistry;
extern int32_t numLibrariesLoaded;

extern QelModule* CurModule;
extern int32_t CurModuleHandle;
extern StackItem* StaticDataPtr;
extern int32_t CallModuleInit;
extern int32_t QELenabled;
extern Debugger* debugger;

// The runtime stack: eternal variables take its lowest cells while modules compile.
extern StackItem* stack;
extern int32_t StackCellCount;

// The offset of a QelStackHeap block (0 for null) and back (null for 0 or an offset outside).
uint32_t qelStackOffset(const void* block);
void* qelStackAddress(uint32_t offset);

// Starts the engine with the settings of system.cfg's "Qel" block. A running engine is closed
// first. Failures to get the heaps or the engine's buffers are Fatal with code 0.
void QELi_init(uint32_t symbolTableHeapSize, uint32_t stackHeapSize, uint32_t codeHeapSize,
               uint32_t runTimeStackSize, uint32_t maxCodeBlockSize, uint32_t maxRegisteredModules,
               uint32_t maxStaticVariables, QelPrintCallback printCallback, bool includeDebugInfo,
               bool debuggerEnabled);

// Compiles a module (a library while CurLibrary is set) and registers it. `fileName` is
// lower-cased in place. Returns the handle; the handle registered before under the same name;
// or the negative result of opening the file (-1 null name, -3 cannot be opened). The outputs
// may be null: syntax errors reported, the line count, the last file number used.
int32_t QELi_preProcess(char* fileName, int32_t* errors, int32_t* lines, int32_t* files,
                        int32_t print);

// Compiles a library and makes its instance. 0; -1 when the file cannot be opened or was
// registered before; qelLibraryNoMemory when the instance cannot be allocated.
int32_t QELi_loadLibrary(char* fileName, int32_t* errors, int32_t* lines, int32_t* files,
                         int32_t print);

// Frees all engine state; library instances are destroyed, other instances belong to their
// callers, who destroy them first.
void QELi_close();

// A zeroed list of n + 1 parameters from QelStackHeap (the last stays unset and ends the list);
// null for n of 0 or less. Fatal " Qel: Unable to QelStackHeap->malloc paramList " when short.
QelParam* QELi_createParamList(int32_t n);
// Entry `index` becomes an integer or a real; nothing for a null list or a negative index.
void QELi_setIntegerParam(QelParam* list, int32_t index, int32_t value);
void QELi_setRealParam(QelParam* list, int32_t index, float value);
void QELi_deleteParamList(QelParam* list);
// Entry `index` of ModuleInstanceRegistry; null outside the live instances.
QelModule* QELi_getModule(int32_t index);

inline int32_t QELi_enabled() { return QELenabled; }
inline Debugger* QELi_getDebugger() { return debugger; }
