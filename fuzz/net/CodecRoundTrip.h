#pragma once
// What the game message codec targets share: arbitrary bytes decoded as one message type.
// Nothing may read outside them, and what a codec accepts must encode back to the same bytes
// but for the send counts and the group-form bit, which the session layer owns.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "net/GameMessageTable.h"
#include "net/GameMessages.h"
#include "net/KzMessageHeader.h"

// Decodes `in` as an M and encodes it again into `out`: the bytes written, 0 when refused.
template <class M> uint32_t decodeAndEncode(const uint8_t* in, uint32_t size, uint8_t* out) {
  M message;
  if (message.decode(in, size) != GameDrop::None) {
    return 0;
  }
  const uint32_t written = message.encode(out, kzMessageCapacity);
  if (written == 0) {
    std::abort(); // an accepted message must fit again
  }
  return written;
}

using Codec = uint32_t (*)(const uint8_t*, uint32_t, uint8_t*);

// Runs `codec` over the message of type `type` that follows the input's selector byte.
inline void checkCodecRoundTrip(uint16_t type, Codec codec, const uint8_t* data, size_t size) {
  // A copy of exactly the message's bytes, so that any read past them is caught.
  const auto length = static_cast<uint32_t>(size - 1);
  auto* in = static_cast<uint8_t*>(std::malloc(length == 0 ? 1 : length));
  std::memcpy(in, data + 1, length);
  uint8_t out[kzMessageCapacity];
  const uint32_t written = codec(in, length, out);
  if (written != 0) {
    if (written != length) {
      std::abort();
    }
    const bool guaranteed = gameMessageRule(type).guaranteed;
    for (uint32_t i = 0; i < length; ++i) {
      uint8_t expected = in[i];
      if (i == 1) {
        expected &= static_cast<uint8_t>(~(kzGroupForm >> 8));
      } else if (guaranteed && i >= 2 && i < kzGuaranteedHeaderSize) {
        expected = 0;
      }
      if (out[i] != expected) {
        std::abort();
      }
    }
  }
  std::free(in);
}
