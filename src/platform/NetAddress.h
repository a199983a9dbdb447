#pragma once
// An IPv4 address and UDP port, in host byte order, as the network services pass them around.

#include <cstdint>
#include <string>
#include <string_view>

struct NetAddress {
  uint32_t host = 0; // 127.0.0.1 is 0x7F000001
  uint16_t port = 0;

  bool operator==(const NetAddress&) const = default;
  auto operator<=>(const NetAddress&) const = default;

  // "a.b.c.d:port".
  std::string text() const;
  bool isLoopback() const { return (host >> 24) == 127; }
};

inline constexpr uint32_t loopbackHost = 0x7F000001u;
inline constexpr uint32_t loopbackBroadcastHost = 0x7FFFFFFFu;
inline constexpr uint32_t lanBroadcastHost = 0xFFFFFFFFu;

// Reads "a.b.c.d", "a.b.c.d:port" or a host name (resolved, IPv4 only); a missing port gives
// `defaultPort`. False when the text names no IPv4 address.
bool parseNetAddress(std::string_view text, uint16_t defaultPort, NetAddress& out);
