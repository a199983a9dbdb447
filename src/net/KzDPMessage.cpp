/*
 * Gives a message its fixed-size buffer and fills it from caller bytes or from the session. The
 * buffer comes from linkUpHeap if that can supply one, otherwise from new[], and fromHeap_
 * remembers which.
 */
#include "net/KzDPMessage.h"

#include <algorithm>
#include <cstring>

#include "net/LinkUpHeap.h"
#include "platform/NetSession.h"

KzDPMessage::KzDPMessage(uint32_t capacity) : capacity(capacity) {
  if (linkUpHeap != nullptr) {
    data = static_cast<uint8_t*>(linkUpHeap->malloc(capacity));
    fromHeap_ = data != nullptr;
  }
  if (data == nullptr) {
    data = new uint8_t[capacity];
  }
  std::memset(data, 0, capacity);
}

KzDPMessage::~KzDPMessage() {
  // A heap buffer is left alone once the heap is gone, since delete[] must not receive it.
  if (fromHeap_ && linkUpHeap != nullptr) {
    linkUpHeap->free(data);
  } else if (!fromHeap_) {
    delete[] data;
  }
}

void KzDPMessage::SetMessageBuffer(const uint8_t* bytes, uint32_t count) {
  size = std::min(count, capacity);
  if (size > 0) {
    std::memmove(data, bytes, size);
  }
}

// The size, the destination and the bytes stay as they were.
void KzDPMessage::Clear() {
  sender = 0;
  lastSendTime = 0;
  firstSendTime = 0;
  resendMultiplier = 1;
  resent = false;
}

int32_t KzDPMessage::ReceiveMessage(NetSession& session) {
  uint32_t from = 0;
  int got = session.receive(from, data, capacity);
  if (got == datagramTooLarge) {
    return netErrorTooLarge;
  }
  if (got <= 0) {
    return netErrorNoMessage;
  }
  // Reached only on success, so a failed receive leaves the old size and sender.
  size = static_cast<uint32_t>(got);
  sender = from;
  return netOk;
}
