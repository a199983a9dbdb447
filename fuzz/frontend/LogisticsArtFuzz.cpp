// Arbitrary bytes as a logistics art file: read from memory and from a file of the art folder.
// Either a refusal with its code and an empty port, or a port holding exactly the file's
// pixels, copied into a guarded pane. Findings: any crash, sanitizer report, Fatal, a pixel in
// the guard band, or a logistics heap not empty after.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../draw/DrawFuzzGuard.h"
#include "campaign/LogisticsHeap.h"
#include "core/Failure.h"
#include "core/UserHeap.h"
#include "frontend/lPort.h"
#include "gui/GuiGlobals.h"

namespace {

// The art folder: a fresh temporary one, set once.
bool stageArtFolder() {
  static const bool staged = [] {
    char folder[] = "/tmp/logistics-art-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr)
      return false;
    const std::string prefix = std::string(folder) + "/";
    if (prefix.size() >= sizeof artPath)
      return false;
    std::strcpy(artPath, prefix.c_str());
    return createLogisticsHeap(16u << 20);
  }();
  return staged;
}

void checkPort(lPort& port, int32_t status, const uint8_t* data, size_t size) {
  if (status != 0) {
    if (status != lPortBadArt && status != portNoMemory)
      std::abort();
    if (status == lPortBadArt && port.bits() != nullptr)
      std::abort();
    return;
  }
  const size_t bytes = size_t(port.width()) * size_t(port.height());
  if (port.width() < 1 || port.height() < 1 || bytes > size - portTgaPixelOffset ||
      std::memcmp(port.bits(), data + portTgaPixelOffset, bytes) != 0)
    std::abort();
  FuzzGuardedPane target;
  port.copyTo(&target.pane, -3, 5, 1);
  port.copyTo(&target.pane, 40, -7, 0);
  target.check();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setFailureSink(abortingFailureSink);
  if (!stageArtFolder())
    return 0;
  const uint32_t before = logisticsHeap()->totalCoreLeft();
  {
    lPort port;
    checkPort(port, port.initFromArt(data, size), data, size);
  }
  // An empty file is a missing one, which stops the program by design.
  if (size > 0) {
    const std::string path = std::string(artPath) + "fuzz.tga";
    if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
      const bool written = std::fwrite(data, 1, size, out) == size;
      std::fclose(out);
      if (written) {
        lPort port;
        checkPort(port, port.init("fuzz.tga"), data, size);
      }
    }
  }
  if (logisticsHeap()->totalCoreLeft() != before)
    std::abort();
  return 0;
}
