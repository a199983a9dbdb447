// Arbitrary bytes as an 8-bit TGA picture for a port: a refusal or a port whose pixels are the
// file's, then copied transparently into a guarded pane.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "../draw/DrawFuzzGuard.h"
#include "core/Failure.h"
#include "gui/aPort.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setFailureSink(abortingFailureSink);
  aPort port;
  if (port.initFromTga(data, size) != 0)
    return 0;
  const size_t bytes = size_t(port.width()) * size_t(port.height());
  if (bytes > 0 && std::memcmp(port.bits(), data + portTgaPixelOffset, bytes) != 0)
    std::abort();
  FuzzGuardedPane target;
  port.copyTo(&target.pane, -3, 5, 1);
  target.check();
  return 0;
}
