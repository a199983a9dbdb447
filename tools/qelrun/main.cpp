// qelrun: compiles and runs Qel scripts from the command line, from the script's own folder, as
// a mission loads them: the engine starts with the "Qel" defaults of system.cfg, the libraries
// load in order (each runs its init on the first call into it), then the script compiles and M
// instances of it are made. Each of the N runs executes every instance once, in order: an
// instance keeps its static variables from run to run, and eternal variables are shared by all.
// There is no battlefield: the game routines answer as for ids that name nothing. `print`
// writes its text and a line feed to stdout, which carries nothing else (but the listing of
// -d, which lists the compiled segments before the runs).
//
//   qelrun [--lib FILE.qlx]... [--instances M] [--runs N] [-d] SCRIPT.qel
//
// Any failure (a syntax or run-time error included) flushes stdout, writes its failure line
// ("%08X - %s") to stderr and exits with status 1.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Failure.h"
#include "qel/QelCode.h"
#include "qel/QelEngine.h"
#include "qel/QelInterpreter.h"

namespace {

int failAndExit(uint32_t, const char* line) {
  std::fflush(stdout);
  std::string text = line;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    text.pop_back();
  std::fprintf(stderr, "%s\n", text.c_str());
  std::exit(1);
}

[[noreturn]] void usage(const char* problem) {
  std::fflush(stdout);
  std::fprintf(stderr,
               "qelrun: %s\nusage: qelrun [--lib FILE.qlx]... [--instances M] [--runs N] [-d] "
               "SCRIPT.qel\n",
               problem);
  std::exit(1);
}

struct Options {
  std::vector<std::string> libraries;
  long instances = 1;
  long runs = 1;
  bool dump = false;
  std::string script;
};

long positiveNumber(const char* text, const char* option) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (!*text || *end || value < 1 || value > 1000000)
    usage((std::string(option) + " needs a positive number").c_str());
  return value;
}

Options parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    bool hasValue = i + 1 < argc;
    if (argument == "--lib" && hasValue)
      options.libraries.push_back(argv[++i]);
    else if (argument == "--instances" && hasValue)
      options.instances = positiveNumber(argv[++i], "--instances");
    else if (argument == "--runs" && hasValue)
      options.runs = positiveNumber(argv[++i], "--runs");
    else if (argument == "-d")
      options.dump = true;
    else if (!argument.empty() && argument[0] != '-' && options.script.empty())
      options.script = argument;
    else
      usage(("unexpected argument " + argument).c_str());
  }
  if (options.script.empty())
    usage("no script named");
  return options;
}

void printLine(const char* line, void*) { std::printf("%s\n", line); }

void printText(const char* text) { std::printf("%s\n", text); }

void dumpSegment(const char* title, const _SymTableNode* routine) {
  const auto& info = routine->defnData.routine;
  std::printf("  %s %s: %u bytes\n", title, routine->name, info.codeSize);
  dumpCodeSegment(info.code, info.codeSize, IncludeDebugInfo != 0, printLine, nullptr);
}

// The module's body, then its functions in name order.
void dumpModule(int32_t handle) {
  const ModuleEntry& entry = ModuleRegistry[handle];
  std::printf("module %s (handle %d, %d source files)\n", entry.fileName, handle,
              entry.numSourceFiles);
  dumpSegment("body of", entry.moduleIdPtr);
  std::vector<const _SymTableNode*> pending;
  const _SymTableNode* node = entry.moduleIdPtr->defnData.routine.symTable;
  while (node || !pending.empty()) {
    while (node) {
      pending.push_back(node);
      node = node->left;
    }
    node = pending.back();
    pending.pop_back();
    if (node->defnKey == dfnFunction && node->defnData.routine.code)
      dumpSegment("function", node);
    node = node->right;
  }
}

} // namespace

int main(int argc, char** argv) {
  setFailureSink(failAndExit);
  Options options = parseOptions(argc, argv);

  // Libraries are named from where qelrun was started; the script compiles from its folder.
  std::error_code error;
  for (std::string& library : options.libraries)
    library = std::filesystem::absolute(library, error).string();
  std::filesystem::path script(options.script);
  if (script.has_parent_path()) {
    std::filesystem::current_path(script.parent_path(), error);
    if (error)
      usage(("cannot enter the folder of " + options.script).c_str());
  }
  std::string scriptName = script.filename().string();

  QELi_init(qelDefaultSymbolTableHeapSize, qelDefaultStackHeapSize, qelDefaultCodeHeapSize,
            qelDefaultRunTimeStackSize, qelDefaultMaxCodeBlockSize, qelDefaultMaxRegisteredModules,
            qelDefaultMaxStaticVariables, nullptr, false, false);

  for (std::string& library : options.libraries) {
    std::string name = library;
    int32_t result = QELi_loadLibrary(name.data(), nullptr, nullptr, nullptr, 0);
    if (result != 0) {
      std::string text = " Cannot load Qel Library " + library + " ";
      Fatal(static_cast<uint32_t>(result), text.c_str());
    }
  }
  int32_t handle = QELi_preProcess(scriptName.data(), nullptr, nullptr, nullptr, 0);
  if (handle < 0) {
    std::string text = " Cannot compile Qel script " + options.script + " ";
    Fatal(static_cast<uint32_t>(handle), text.c_str());
  }

  if (options.dump)
    for (int32_t i = 0; i < NumModulesRegistered; ++i)
      dumpModule(i);

  setQelPrintSink(printText);
  std::vector<QelModule*> instances;
  for (long i = 0; i < options.instances; ++i) {
    auto* instance = new QelModule;
    instance->init(handle);
    instance->setName(scriptName.c_str());
    instances.push_back(instance);
  }
  for (long run = 0; run < options.runs; ++run)
    for (QelModule* instance : instances)
      instance->execute(nullptr);
  for (QelModule* instance : instances) {
    instance->destroy();
    delete instance;
  }

  QELi_close();
  std::fflush(stdout);
  return 0;
}
