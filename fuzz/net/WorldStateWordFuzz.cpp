// Arbitrary world-state words reach the unpacker. A refused word leaves a fresh record; an
// accepted one packs back to the same word and unpacks again to an equal record.
//
// Input: four bytes, little-endian.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "net/WorldStateChunk.h"
#include "platform/ByteOrder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size != 4) {
    return 0;
  }
  const uint32_t word = readLE32(data);
  WorldStateChunk received;
  const WorldStateRefusal reason = received.unpack(word);
  if (reason != WorldStateRefusal::None) {
    const WorldStateChunk fresh;
    if (!received.equalTo(fresh) || received.word != 0 || reason >= WorldStateRefusal::Count) {
      std::abort();
    }
    return 0;
  }
  WorldStateChunk repacked = received;
  repacked.word = 0;
  repacked.pack();
  if (repacked.word != word) {
    std::abort();
  }
  WorldStateChunk again;
  if (again.unpack(repacked.word) != WorldStateRefusal::None || !again.equalTo(received)) {
    std::abort();
  }
  return 0;
}
