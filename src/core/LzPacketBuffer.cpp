#include "core/LzPacketBuffer.h"

#include <algorithm>
#include <cstdlib>

uint8_t* LZPacketBuffer = nullptr;
uint32_t LZPacketBufferSize = LZPacketBufferInitialSize;

uint8_t* LZPacketBufferReserve(uint32_t size) {
  if (size > LZPacketBufferMaximumSize) {
    return nullptr;
  }
  if (LZPacketBuffer != nullptr && size <= LZPacketBufferSize) {
    return LZPacketBuffer;
  }
  const uint32_t wanted = std::max(size, LZPacketBufferInitialSize);
  // The old contents are never needed after a growth, so take the new block before letting
  // the old one go: a failed growth leaves the buffer usable at its old size.
  auto* grown = static_cast<uint8_t*>(std::malloc(wanted));
  if (grown == nullptr) {
    return nullptr;
  }
  std::free(LZPacketBuffer);
  LZPacketBuffer = grown;
  LZPacketBufferSize = wanted;
  return LZPacketBuffer;
}

void LZPacketBufferFree() {
  std::free(LZPacketBuffer);
  LZPacketBuffer = nullptr;
  LZPacketBufferSize = LZPacketBufferInitialSize;
}
