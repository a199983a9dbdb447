/*
 * Fills a session entry from a found description and keeps its name and password within 63
 * characters.
 */
#include "net/KzDPSession.h"

KzDPSession::KzDPSession() = default;

// Flags are replaced whole, the password bit included, while the stored password is left as it
// was.
void KzDPSession::Initialize(const NetSessionInfo& description) {
  instance = description.instance;
  flags = description.flags;
  maxPlayers = description.maxPlayers;
  currentPlayers = description.currentPlayers;
  application = description.application;
  host = description.host;
  SetName(description.name);
}

void KzDPSession::SetName(std::string_view text) {
  name = text.empty() ? std::string("No name") : std::string(text.substr(0, 63));
}

void KzDPSession::SetPassword(std::string_view text) {
  password = std::string(text.substr(0, 63));
  // The bit follows the stored text, so an empty password clears it.
  flags =
      password.empty() ? flags & ~netSessionPasswordRequired : flags | netSessionPasswordRequired;
}
