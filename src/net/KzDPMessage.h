#pragma once
// One message buffer of the session layer: the bytes of a message with who sent it, where a
// kept copy goes, and when it was sent (64-bit milliseconds, which do not wrap).

#include <cstdint>

#include "net/KzMessageHeader.h"

class NetSession;

class KzDPMessage {
public:
  explicit KzDPMessage(uint32_t capacity = kzMessageCapacity);
  virtual ~KzDPMessage();
  KzDPMessage(const KzDPMessage&) = delete;
  KzDPMessage& operator=(const KzDPMessage&) = delete;

  // Copies at most the capacity and sets the used size.
  void SetMessageBuffer(const uint8_t* bytes, uint32_t count);
  // Forgets the sender, the send times, the multiplier and the resent flag.
  void Clear();
  // The next message of the session into this buffer: 0 with size and sender set, or the
  // session's code (netErrorNoMessage when none is waiting, netErrorTooLarge when one did
  // not fit and was dropped).
  int32_t ReceiveMessage(NetSession& session);

  uint16_t header() const { return size >= 2 ? kzHeader(data) : 0; }
  uint16_t type() const { return header() & kzTypeMask; }
  bool guaranteed() const { return (header() & kzGuaranteed) != 0; }

  uint8_t* data = nullptr;
  uint32_t capacity = 0;
  uint32_t size = 0;
  uint32_t destination = 0;
  uint32_t sender = 0; // 0: a system message of the session
  int64_t lastSendTime = 0;
  int64_t firstSendTime = 0;
  bool resent = false;
  int32_t resendMultiplier = 1;

private:
  bool fromHeap_ = false;
};

inline constexpr int32_t netErrorNoMessage = static_cast<int32_t>(0x88770201u);
