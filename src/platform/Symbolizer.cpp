#include "platform/Symbolizer.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <elfutils/libdwfl.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

char* noDebuginfoPath = nullptr;

const Dwfl_Callbacks mapsCallbacks = {
    dwfl_linux_proc_find_elf,
    dwfl_standard_find_debuginfo,
    nullptr,
    &noDebuginfoPath,
};

// Mangled C++ names read better demangled; a plain C name gets the "()" that marks a
// function.
std::string functionName(const char* raw) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
  std::string name;
  if (status == 0 && demangled) {
    name = demangled;
  } else {
    name = raw;
    name += "()";
  }
  std::free(demangled);
  return name;
}

std::string withOffset(const char* raw, uint64_t offset) {
  std::string text = functionName(raw);
  if (offset != 0) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, " +0x%llX", static_cast<unsigned long long>(offset));
    text += buffer;
  }
  return text;
}

} // namespace

struct Symbolizer::State {
  Dwfl* dwfl = nullptr;
  bool sameProcess = false;
  bool ready = false;
};

Symbolizer::Symbolizer(std::string_view maps, bool sameProcess) : state(new State) {
  state->sameProcess = sameProcess;
  // The report must not wait on a network server for debug information.
  ::unsetenv("DEBUGINFOD_URLS");
  state->dwfl = dwfl_begin(&mapsCallbacks);
  if (!state->dwfl || maps.empty())
    return;
  std::string copy(maps);
  std::FILE* stream = ::fmemopen(copy.data(), copy.size(), "r");
  if (!stream)
    return;
  dwfl_report_begin(state->dwfl);
  int reported = dwfl_linux_proc_maps_report(state->dwfl, stream);
  std::fclose(stream);
  dwfl_report_end(state->dwfl, nullptr, nullptr);
  state->ready = reported == 0;
}

Symbolizer::~Symbolizer() {
  if (state->dwfl)
    dwfl_end(state->dwfl);
}

std::unique_ptr<Symbolizer> Symbolizer::forThisProcess() {
  return std::make_unique<Symbolizer>(readOwnMaps(), true);
}

bool Symbolizer::ready() const { return state->ready; }

SymbolInfo Symbolizer::lookup(uint64_t address, bool callerFrame) const {
  SymbolInfo info;
  if (address == 0)
    return info;
  // A return address may already lie in the next function or on the next line.
  uint64_t probe = callerFrame ? address - 1 : address;
  Dwfl_Module* module = state->dwfl ? dwfl_addrmodule(state->dwfl, probe) : nullptr;
  if (module) {
    GElf_Off offset = 0;
    GElf_Sym symbol;
    if (const char* name =
            dwfl_module_addrinfo(module, probe, &offset, &symbol, nullptr, nullptr, nullptr)) {
      uint64_t start = probe - offset;
      info.functionStart = start;
      info.symbol = withOffset(name, address - start);
    }
    if (Dwfl_Line* line = dwfl_module_getsrc(module, probe)) {
      int number = 0;
      if (const char* file = dwfl_lineinfo(line, nullptr, &number, nullptr, nullptr, nullptr)) {
        if (number > 0)
          info.location = std::string(file) + "(" + std::to_string(number) + ")";
      }
    }
  }
  // Only for code outside every module the list names: the loader's nearest exported
  // symbol would otherwise mislabel a function the symbol table does not list.
  if (!module && state->sameProcess) {
    Dl_info loader{};
    if (::dladdr(reinterpret_cast<void*>(probe), &loader) && loader.dli_sname && loader.dli_saddr) {
      uint64_t start = reinterpret_cast<uint64_t>(loader.dli_saddr);
      info.functionStart = start;
      info.symbol = withOffset(loader.dli_sname, address - start);
    }
  }
  return info;
}

std::string readOwnMaps() {
  std::string text;
  int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return text;
  char buffer[4096];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0)
      break;
    text.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return text;
}
