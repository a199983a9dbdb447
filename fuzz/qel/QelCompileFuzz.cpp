// Compiles arbitrary bytes as the main source of a module, in an in-memory folder with small
// engine limits, and runs what compiles: twice on one instance and once on a second, with a
// small loop limit and runtime stack and no battlefield (the game routines find nothing).
// Bytes after the first NUL become "part.qel", which the main source may include; the folder
// also holds the library "tools.qlx", loaded before the main source. Script errors and
// failures are expected outcomes; crashes, out-of-bounds access, hangs and huge allocations
// are not.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "core/Failure.h"
#include "qel/QelEngine.h"
#include "qel/QelError.h"
#include "qel/QelInterpreter.h"
#include "qel/QelSource.h"

namespace {

struct FailureThrown : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int throwFailure(uint32_t, const char* line) { throw FailureThrown(line); }

const char* const defaultPart = "x = x + 1;\n";
const char* const toolsLibrary = "library tools;\n"
                                 "var static integer uses; eternal integer shared;\n"
                                 "function twice(integer v) : integer;\n"
                                 "code uses = uses + 1; return(v * 2); endfunction;\n"
                                 "code endlibrary.\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool installed = false;
  if (!installed) {
    setFailureSink(throwFailure);
    setQelErrorHook(throwQelScriptError);
    // Nested loops and branching recursion stay within a few hundred thousand steps.
    setQelWorkBudget(200000);
    installed = true;
  }
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t split = input.find('\0');
  QelMemorySources folder;
  folder.add("main.qel", input.substr(0, split));
  folder.add("part.qel", split == std::string::npos ? defaultPart : input.substr(split + 1));
  folder.add("tools.qlx", toolsLibrary);
  QelSourceProvider* previous = setQelSourceProvider(&folder);
  QelModule* instances[2] = {nullptr, nullptr};

  try {
    // The standard routines alone fill most of a small symbol table heap; the other limits
    // are small so that overflows are reached quickly.
    QELi_init(qelDefaultSymbolTableHeapSize, 16384, 16384, 1024, 2048, 4, 8, nullptr, size % 2 == 1,
              false);
    char library[] = "tools.qlx";
    char main[] = "main.qel";
    if (QELi_loadLibrary(library, nullptr, nullptr, nullptr, 0) == 0) {
      int32_t handle = QELi_preProcess(main, nullptr, nullptr, nullptr, 0);
      if (handle >= 0) {
        for (QelModule*& instance : instances) {
          instance = new QelModule;
          instance->init(handle);
        }
        QelParam* params = QELi_createParamList(2);
        QELi_setIntegerParam(params, 0, static_cast<int32_t>(size));
        QELi_setRealParam(params, 1, 0.5f);
        for (QelModule* instance : {instances[0], instances[0], instances[1]}) {
          // Each run starts with the small loop limit again (a script may raise it).
          MaxLoopIterations = 200;
          instance->execute(params);
          instance->execute(nullptr);
        }
      }
    }
  } catch (const QelScriptError&) {
  } catch (const FailureThrown&) {
  }
  for (QelModule*& instance : instances) {
    if (instance) {
      instance->destroy();
      delete instance;
      instance = nullptr;
    }
  }
  QELi_close();
  setQelSourceProvider(previous);
  return 0;
}
