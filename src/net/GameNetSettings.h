#pragma once
// The network settings the game's sessions use. Normally the LAN defaults; with the variable
// IRONVALE_LOOPBACK_PORT set to a port number the sessions stay on this machine (loopback
// only, found by the loopback broadcast on that discovery port), so automated runs of several
// game processes neither reach the network nor meet each other's sessions.

#include "platform/NetSession.h"

inline constexpr const char* loopbackPortVariable = "IRONVALE_LOOPBACK_PORT";

NetSessionSettings gameNetSettings();
