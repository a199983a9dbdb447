// Reads arbitrary bytes as the interface's settings file "iface.ovt". Any crash or sanitizer
// finding is the fault, and so is a setting below the least its users work with.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/Failure.h"
#include "mission/InterfaceObject.h"

namespace {

const std::string& settingsPath() {
  // Never destroyed: the exit handler that removes the folder still needs its name.
  static const std::string& path = *new std::string([] {
    const std::string folder = "/tmp/ironvale-iface-fuzz-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(std::filesystem::path(settingsPath()).parent_path(), ignored);
    });
    return folder + "/iface.ovt";
  }());
  return path;
}

int abortingSink(uint32_t, const char*) { std::abort(); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setFailureSink(abortingSink);
  std::FILE* out = std::fopen(settingsPath().c_str(), "wb");
  if (out == nullptr)
    return 0;
  const bool whole = size == 0 || std::fwrite(data, 1, size, out) == size;
  if (std::fclose(out) != 0 || !whole)
    return 0;

  InterfaceObject iface;
  if (iface.readSettings(settingsPath().c_str()) != 0)
    return 0;
  if (iface.dragDistance < 1 || iface.scrollStart < 0 || iface.shuffleFrames < 1)
    std::abort();
  return 0;
}
