/*
 * Holds the names, type and raw connection bytes of one connection, which callers can read
 * directly as public fields.
 */
#pragma once
// A connection the session layer offers. Only TCP/IP exists on this system.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum KzConnectionType : int32_t {
  kzConnectionNone = -1,
  kzConnectionTCP = 1,
  kzConnectionIPX = 2,
  kzConnectionSerial = 4,
  kzConnectionModem = 8,
  kzConnectionOutside = 16,
};

class KzDPNetworkProtocol {
public:
  KzDPNetworkProtocol(std::string_view shortName, std::string_view longName, int32_t type);
  virtual ~KzDPNetworkProtocol() = default;

  // The pointer is into shortName, so it is good only until that string changes or the object
  // dies.
  const char* GetShortName() const { return shortName.c_str(); }
  int32_t GetProtocolType() const { return type; }
  int32_t SetConnectionBuffer(const uint8_t* bytes, uint32_t count);
  // Drops only the connection bytes; the names and type remain usable.
  void destroy() { connection.clear(); }

  std::string shortName;
  std::string longName;
  std::vector<uint8_t> connection;
  int32_t type;
};
