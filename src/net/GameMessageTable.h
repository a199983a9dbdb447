#pragma once
// One row per game message type (13 to 45): its form, its length rule, who may send it, where it
// is handled and whether it needs a running scenario. The dispatcher checks every received
// message against its row before any field is read; the senders take the form from it.

#include <cstdint>

// Who may send a type. The sender is always the player the session layer's address table names,
// never a field of the message.
enum class GameSender : uint8_t {
  Nobody,    // not sent (14, 18, unknown types): ignored
  AnyPlayer, // any active player with a number
  Server,    // the current server only
  Host,      // the host only; the server once the host has left
};

struct GameMessageRule {
  uint16_t type = 0;
  const char* name = "";
  bool guaranteed = false;
  // Exact length when `fixedLength`; otherwise the least length (the text's zero, or no
  // records), the codec checking the rest.
  uint16_t length = 0;
  bool fixedLength = true;
  GameSender from = GameSender::Nobody;
  bool serverOnly = false;    // handled only on the server (15, 17, 22, 24, 34)
  bool needsScenario = false; // dropped without a running scenario (20, 21, 22-31)
};

// The row of a type; types outside 13 to 45 (and 14, 18) give a row whose sender is Nobody.
const GameMessageRule& gameMessageRule(uint16_t type);
