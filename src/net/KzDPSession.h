#pragma once
// A session as the manager lists it: its description, name and password.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/NetSession.h"

inline constexpr uint32_t kzSessionDefaultFlags = netSessionMigrateHost | netSessionKeepAlive;

class KzDPSession {
public:
  KzDPSession();
  virtual ~KzDPSession() = default;

  // Copies a description found by enumeration (it carries no password).
  void Initialize(const NetSessionInfo& description);
  // At most 63 characters; empty gives "No name".
  void SetName(std::string_view name);
  // At most 63 characters; a password marks the session as needing one.
  void SetPassword(std::string_view password);

  const std::string& GetName() const { return name; }
  uint32_t instance = 0;
  uint32_t flags = kzSessionDefaultFlags;
  uint32_t maxPlayers = 6;
  uint32_t currentPlayers = 0;
  NetApplicationId application{};
  NetAddress host;
  std::string name = "No name";
  std::string password;
};
