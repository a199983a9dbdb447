// Feeds arbitrary bytes to the script debugger's console: every line (split at line feeds, at
// most 32) is parsed and run on a debugger whose current module has scalars, arrays, text and
// constants, so print's names and subscripts, watches, breakpoints and module commands all see
// hostile text. Parsing alone is also checked to be a pure function of the line. Crashes,
// out-of-bounds access and texts running past their buffers are faults.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "core/Failure.h"
#include "qel/QelDebugger.h"
#include "qel/QelDebuggerConsole.h"
#include "qel/QelEngine.h"
#include "qel/QelError.h"
#include "qel/QelSource.h"

namespace {

struct FailureThrown : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int throwFailure(uint32_t, const char* line) { throw FailureThrown(line); }

const char* const moduleSource = "module console;\n"
                                 "const limit = 9; name = \"abc\";\n"
                                 "var static integer[4] a; static real[3] r;\n"
                                 "static char[6] word; static char c; integer x;\n"
                                 "code\n"
                                 "a[2] = 7; word = \"hi\"; x = 1;\n"
                                 "endmodule.\n";

void checkLine(const char* text) {
  if (std::strlen(text) >= Debugger::messageSize + 256)
    std::abort();
}

QelModule* startEngine() {
  static QelMemorySources folder;
  folder.add("console.qel", moduleSource);
  setQelSourceProvider(&folder);
  setQelErrorHook(throwQelScriptError);
  setFailureSink(throwFailure);
  QELi_init(qelDefaultSymbolTableHeapSize, 2 * qelDefaultStackHeapSize, qelDefaultCodeHeapSize,
            qelDefaultRunTimeStackSize, qelDefaultMaxCodeBlockSize, 8, 16, checkLine, false, true);
  char main[] = "console.qel";
  int32_t handle = QELi_preProcess(main, nullptr, nullptr, nullptr, 0);
  if (handle < 0)
    std::abort();
  auto* instance = new QelModule;
  instance->init(handle);
  instance->setName("console");
  instance->execute(nullptr);
  return instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QelModule* instance = startEngine();
  Debugger* debugger = QELi_getDebugger();
  debugger->debugModule = instance;
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  for (int line = 0; line < 32 && start <= input.size(); ++line) {
    size_t end = input.find('\n', start);
    if (end == std::string::npos)
      end = input.size();
    std::string text = input.substr(start, end - start);
    QelConsoleCommand first = parseQelConsoleLine(text.c_str());
    QelConsoleCommand second = parseQelConsoleLine(text.c_str());
    if (first.action != second.action || first.code != second.code ||
        first.number != second.number || std::strcmp(first.text, second.text) != 0 ||
        std::strlen(first.text) >= QelConsoleCommand::textSize)
      std::abort();
    try {
      runQelConsoleLine(*debugger, text.c_str());
    } catch (const FailureThrown&) {
    } catch (const QelScriptError&) {
    }
    // A module command may have chosen another instance (or none): back to ours.
    debugger->debugModule = instance;
    start = end + 1;
  }
  return 0;
}
