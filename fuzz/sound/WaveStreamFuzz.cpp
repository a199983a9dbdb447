// Arbitrary bytes as the header of a streamed WAV file: either a refusal naming the file, or
// a header whose samples start inside the file and run no further than its end, in whole
// frames, with a duration that agrees with them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "sound/renderer/WaveFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryWaveReader reader(data, size);
  WaveStreamHeader header;
  if (!readWaveStreamHeader(reader, "fuzz.wav", &header).empty())
    return 0;
  const uint32_t frame = header.format.frameBytes();
  if (frame == 0 || header.streamLength % frame != 0 ||
      uint64_t{header.dataOffset} + header.streamLength > size ||
      reader.position() != header.dataOffset ||
      header.durationMs != header.streamLength * uint64_t{1000} / header.format.bytesPerSecond())
    std::abort();
  return 0;
}
