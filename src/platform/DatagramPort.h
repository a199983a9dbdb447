#pragma once
// One datagram endpoint: non-blocking sends and receives, polled by the caller. The UDP side
// binds a real socket; tests use a FakeNetwork's ports (platform/FakeNetwork.h).

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/NetAddress.h"

// What receive reports besides a datagram's size.
inline constexpr int datagramNone = 0;      // nothing is waiting
inline constexpr int datagramTooLarge = -1; // a datagram longer than the buffer, dropped
inline constexpr int datagramFailed = -2;   // the endpoint reported an error

class DatagramPort {
public:
  virtual ~DatagramPort() = default;
  // True when the datagram was handed over (which does not mean it will arrive).
  virtual bool send(const NetAddress& to, const uint8_t* data, size_t size) = 0;
  // The size of the next datagram (copied into buffer), or one of the codes above.
  virtual int receive(NetAddress& from, uint8_t* buffer, size_t capacity) = 0;
  virtual NetAddress localAddress() const = 0;
};

// A UDP socket bound to `at` (port 0 picks a free one). `shared` lets several processes bind
// the same port, which a discovery port needs; broadcasts may be sent and received. Null when
// the socket cannot be made or bound.
std::unique_ptr<DatagramPort> openUdpPort(const NetAddress& at, bool shared);
