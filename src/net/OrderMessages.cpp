// The codecs of the orders a client sends: fixed layouts, fields one by one, little-endian.

#include "net/OrderMessages.h"

#include <cstring>

#include "net/KzMessageHeader.h"

namespace {

// The header word and zeroed send counts of a guaranteed message of `size` bytes; false when
// it does not fit.
bool beginOrder(uint8_t* out, uint32_t capacity, uint32_t size, uint16_t type) {
  if (out == nullptr || size > capacity || size > kzMessageCapacity) {
    return false;
  }
  kzSetHeader(out, static_cast<uint16_t>(type | kzGuaranteed));
  MessageTagger::Clear(out);
  return true;
}

// A guaranteed message of exactly `length` bytes of this type; the group-form bit may be
// either (the session layer clears it in some copies).
GameDrop checkOrder(const uint8_t* in, uint32_t size, uint16_t type, uint32_t length) {
  if (in == nullptr || size < 2) {
    return GameDrop::Length;
  }
  const uint16_t header = kzHeader(in);
  if ((header & kzTypeMask) != type || (header & kzReservedBits) != 0 ||
      (header & kzGuaranteed) == 0) {
    return GameDrop::Form;
  }
  return size == length ? GameDrop::None : GameDrop::Length;
}

uint32_t floatBits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof(bits));
  return bits;
}

float bitsFloat(uint32_t bits) {
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof(value));
  return value;
}

} // namespace

uint32_t PlayerOrderMessage::encode(uint8_t* out, uint32_t capacity) const {
  if (!beginOrder(out, capacity, size, type)) {
    return 0;
  }
  out[8] = commander;
  out[9] = flags;
  writeLE32(out + 10, word0);
  writeLE32(out + 14, word1);
  return size;
}

GameDrop PlayerOrderMessage::decode(const uint8_t* in, uint32_t length) {
  const GameDrop drop = checkOrder(in, length, type, size);
  if (drop == GameDrop::None) {
    commander = in[8];
    flags = in[9];
    word0 = readLE32(in + 10);
    word1 = readLE32(in + 14);
  }
  return drop;
}

uint32_t PlayerMoverGroupMessage::encode(uint8_t* out, uint32_t capacity) const {
  if (!beginOrder(out, capacity, size, type)) {
    return 0;
  }
  out[8] = commander;
  out[9] = lance;
  writeLE16(out + 10, units);
  return size;
}

GameDrop PlayerMoverGroupMessage::decode(const uint8_t* in, uint32_t length) {
  const GameDrop drop = checkOrder(in, length, type, size);
  if (drop == GameDrop::None) {
    commander = in[8];
    lance = in[9];
    units = readLE16(in + 10);
  }
  return drop;
}

uint32_t PlayerArtilleryMessage::encode(uint8_t* out, uint32_t capacity) const {
  if (!beginOrder(out, capacity, size, type)) {
    return 0;
  }
  writeLE32(out + 8, floatBits(x));
  writeLE32(out + 12, floatBits(y));
  writeLE32(out + 16, strike);
  return size;
}

GameDrop PlayerArtilleryMessage::decode(const uint8_t* in, uint32_t length) {
  const GameDrop drop = checkOrder(in, length, type, size);
  if (drop == GameDrop::None) {
    x = bitsFloat(readLE32(in + 8));
    y = bitsFloat(readLE32(in + 12));
    strike = readLE32(in + 16);
  }
  return drop;
}
