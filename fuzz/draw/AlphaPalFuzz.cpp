// Parses arbitrary bytes as AlphaPal.ini and builds the blend table from what was read. The
// file's own errors end in Fatal, which here throws and is caught: only a crash, a hang or a
// read past the input is a finding.

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "core/Failure.h"
#include "draw/AlphaTable.h"

namespace {

struct Reported : std::exception {};
int throwingSink(uint32_t, const char*) { throw Reported(); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setFailureSink(throwingSink);
  static VFX_RGB palette[256];
  for (int i = 0; i < 256; ++i)
    palette[i] = VFX_RGB{static_cast<uint8_t>(i & 63), static_cast<uint8_t>((i * 3) & 63),
                         static_cast<uint8_t>((i >> 2) & 63)};
  try {
    readAlphaPal(reinterpret_cast<const char*>(data), size);
  } catch (const Reported&) {
  }
  buildAlphaTable(palette);
  return 0;
}
