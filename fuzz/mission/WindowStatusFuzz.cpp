// Reads arbitrary bytes as the window layout file "windows.ovt"; what was read is written
// back and must read back the same. Any crash, sanitizer finding or difference is the fault.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/Failure.h"
#include "mission/WindowStatusFile.h"

namespace {

const std::string& folder() {
  // Never destroyed: the exit handler that removes the folder still needs its name.
  static const std::string& path = *new std::string([] {
    std::string made = "/tmp/ironvale-windows-fuzz-" + std::to_string(::getpid());
    std::filesystem::create_directories(made);
    // The folder goes with the process.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder(), ignored);
    });
    return made;
  }());
  return path;
}

int abortingSink(uint32_t, const char*) { std::abort(); }

bool same(const WindowStatus& a, const WindowStatus& b) {
  return a.hasMainZoom == b.hasMainZoom && (!a.hasMainZoom || a.mainZoomed == b.mainZoomed) &&
         a.tacticalMapHidden == b.tacticalMapHidden && a.showPalette == b.showPalette;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setFailureSink(abortingSink);
  std::FILE* out = std::fopen(windowStatusPath(folder()).c_str(), "wb");
  if (out == nullptr)
    return 0;
  const bool whole = size == 0 || std::fwrite(data, 1, size, out) == size;
  if (std::fclose(out) != 0 || !whole)
    return 0;

  WindowStatus status;
  if (!readWindowStatus(folder(), status))
    return 0;
  if (!writeWindowStatus(folder(), status))
    std::abort();
  // Every value the opposite of what was read, so that only the file can put them back.
  WindowStatus again{false, !status.mainZoomed, !status.tacticalMapHidden, !status.showPalette};
  if (!readWindowStatus(folder(), again) || !same(status, again))
    std::abort();
  return 0;
}
