/*
 * Starts from the default session settings and replaces the port, hosts and loopback flag
 * together, only when the environment variable holds a usable port.
 */
#include "net/GameNetSettings.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

NetSessionSettings gameNetSettings() {
  NetSessionSettings settings;
  const char* text = std::getenv(loopbackPortVariable);
  if (text == nullptr)
    return settings;
  int32_t port = 0;
  const char* end = text + std::strlen(text);
  const auto parsed = std::from_chars(text, end, port);
  // The whole text must parse: "80x" yields 80 but stops before the end, so the defaults stay.
  if (parsed.ec != std::errc() || parsed.ptr != end || port < 1 || port > 65535)
    return settings;
  settings.discoveryPort = static_cast<uint16_t>(port);
  settings.discoveryHost = loopbackBroadcastHost;
  settings.bindHost = loopbackHost;
  settings.loopbackOnly = true;
  return settings;
}
