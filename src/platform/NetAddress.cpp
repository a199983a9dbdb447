/*
 * Turns IPv4 addresses and ports into text and back, holding them in host byte order and swapping
 * what the socket calls give in network order.
 */
#include "platform/NetAddress.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

std::string NetAddress::text() const {
  return std::to_string(host >> 24) + "." + std::to_string((host >> 16) & 0xFF) + "." +
         std::to_string((host >> 8) & 0xFF) + "." + std::to_string(host & 0xFF) + ":" +
         std::to_string(port);
}

bool parseNetAddress(std::string_view text, uint16_t defaultPort, NetAddress& out) {
  std::string name(text);
  uint16_t port = defaultPort;
  // A colon must be followed by a port from 1 to 65535: "host:", "host:0" and "host:70000" are
  // refused, not given the default.
  if (size_t colon = name.rfind(':'); colon != std::string::npos) {
    std::string digits = name.substr(colon + 1);
    char* end = nullptr;
    unsigned long value = std::strtoul(digits.c_str(), &end, 10);
    if (digits.empty() || *end != '\0' || value == 0 || value > 65535) {
      return false;
    }
    port = static_cast<uint16_t>(value);
    name.resize(colon);
  }
  if (name.empty()) {
    return false;
  }
  in_addr numeric{};
  // Numeric text is settled here, without a lookup that could block.
  if (inet_pton(AF_INET, name.c_str(), &numeric) == 1) {
    out = {ntohl(numeric.s_addr), port};
    return true;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
    return false;
  }
  // The hints ask for IPv4 only, so this cast holds; the first answer is taken.
  const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  out = {ntohl(address->sin_addr.s_addr), port};
  freeaddrinfo(found);
  return true;
}
