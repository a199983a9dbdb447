// Reads arbitrary bytes as system.cfg and as prefs.cfg. A missing block or key is meant to
// end the start-up through Fatal, so the failure sink throws and the throw is caught; any
// crash, leak or sanitizer finding is the fault.
//
// Folder separators and drive colons in the input become '_' before the read, so every
// folder and archive the settings name is a plain name of the working folder: no device or
// file elsewhere is opened, and the one folder a read may make (the temporary save folder)
// is removed again while it is still empty.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "app/SystemConfig.h"
#include "core/Failure.h"
#include "core/FastFile.h"
#include "core/LzPacketBuffer.h"
#include "platform/PathResolver.h"

namespace {

struct Stop : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int throwingSink(uint32_t, const char* line) { throw Stop(line); }

const std::string& inputPath() {
  static const std::string path =
      "/tmp/ironvale-config-fuzz-" + std::to_string(::getpid()) + ".cfg";
  return path;
}

void run(void (*reader)(const char*)) {
  try {
    reader(inputPath().c_str());
  } catch (const Stop&) {
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = (setFailureSink(throwingSink), true);
  (void)installed;

  std::string text(reinterpret_cast<const char*>(data), size);
  for (char& c : text)
    if (c == '/' || c == '\\' || c == ':')
      c = '_';
  std::FILE* out = std::fopen(inputPath().c_str(), "wb");
  if (out == nullptr)
    return 0;
  bool whole = text.empty() || std::fwrite(text.data(), 1, text.size(), out) == text.size();
  if (std::fclose(out) == 0 && whole) {
    setConfigurationDefaults();
    const std::string defaultTemp = saveTempPath;
    run(readSystemConfig);
    run(readPreferences);
    if (maxFastFiles > fastFileSlotLimit || numFastFiles > maxFastFiles)
      std::abort();
    if (saveTempPath != defaultTemp)
      ::rmdir(resolvePath(saveTempPath).c_str());
  }
  std::remove(inputPath().c_str());
  setConfigurationDefaults();
  LZPacketBufferFree();
  return 0;
}
