/*
 * Cuts the names to 63 and 255 characters and keeps its own copy of the connection bytes.
 */
#include "net/KzDPNetworkProtocol.h"

KzDPNetworkProtocol::KzDPNetworkProtocol(std::string_view shortName, std::string_view longName,
                                         int32_t type)
    : shortName(shortName.substr(0, 63)), longName(longName.substr(0, 255)), type(type) {}

int32_t KzDPNetworkProtocol::SetConnectionBuffer(const uint8_t* bytes, uint32_t count) {
  // Null with a count of 0 is accepted and empties the connection; a refusal keeps the old bytes.
  if (bytes == nullptr && count != 0) {
    return -1;
  }
  connection.assign(bytes, bytes + count);
  return 0;
}
