// Decodes arbitrary bytes with a fixed output capacity; short inputs are also compressed
// and must read back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/Failure.h"
#include "core/Lzw.h"

namespace {

constexpr size_t outputCapacity = 1 << 20;
constexpr size_t roundTripLimit = 64 * 1024;

// The codec reports through its results; any failure report is a finding.
int abortingSink(uint32_t, const char*) { std::abort(); }

uint8_t output[outputCapacity];

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = (setFailureSink(abortingSink), true);
  (void)installed;

  const int32_t decoded = LZDecomp(output, outputCapacity, data, size);
  if (decoded > static_cast<int32_t>(outputCapacity)) {
    std::abort();
  }

  if (size <= roundTripLimit) {
    std::vector<uint8_t> packed(LZCompressBound(size));
    const int32_t written = LZCompress(packed.data(), packed.size(), data, size);
    if (written < 0) {
      std::abort();
    }
    const int32_t back =
        LZDecomp(output, outputCapacity, packed.data(), static_cast<size_t>(written));
    if (back != static_cast<int32_t>(size) || (size > 0 && std::memcmp(output, data, size) != 0)) {
      std::abort();
    }
  }
  return 0;
}
