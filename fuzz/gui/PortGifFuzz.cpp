// Arbitrary bytes as a GIF picture for a port, then the port copied into a guarded pane
// opaquely and transparently, and resized.
#include <cstddef>
#include <cstdint>

#include "../draw/DrawFuzzGuard.h"
#include "core/Failure.h"
#include "gui/aPort.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setFailureSink(abortingFailureSink);
  aPort port;
  if (port.initFromGif(data, size) != 0)
    return 0;
  FuzzGuardedPane target;
  port.copyTo(&target.pane, 7, -2, 0);
  port.copyTo(&target.pane, -1, 9, 1);
  target.check();
  port.resize(port.height(), port.width());
  port.copyTo(&target.pane, 0, 0, 0);
  target.check();
  return 0;
}
