// The rows of the game message table, one per type 13 to 45.

#include "net/GameMessageTable.h"

#include <array>

#include "net/GameMessages.h"

namespace {

// These names label the table's bool columns. The compiler cannot tell one bool from another, so a
// constant used in the wrong column would build without complaint.
constexpr bool fixedSize = true;
// The length is then a minimum: in the dispatcher's row check, 9 with atLeast admits 9 bytes or
// more, while 9 with fixedSize admits exactly 9.
constexpr bool atLeast = false;
constexpr bool guaranteed = true;
constexpr bool unguaranteed = false;
constexpr bool onServer = true;
// Lifts only the limit on where a message is handled; who may send it is a separate column.
constexpr bool anywhere = false;
constexpr bool scenario = true;
// Switches the scenario requirement off, which is why it is false: the message is accepted with or
// without a running scenario.
constexpr bool always = false;

// Being constexpr, it lets the whole table be built at compile time, so no start-up order has to
// be kept before the first lookup.
constexpr GameMessageRule row(uint16_t type, const char* name, bool form, uint16_t length,
                              bool fixed, GameSender from, bool serverOnly, bool needsScenario) {
  return GameMessageRule{type, name, form, length, fixed, from, serverOnly, needsScenario};
}

// Any player still means one with a player number; checkSender tests that for every row.
constexpr GameSender any = GameSender::AnyPlayer;
// Names the sender, not the place of handling. The check-in row has it the other way round: any
// player sends it, and only the server handles it.
constexpr GameSender server = GameSender::Server;
constexpr GameSender host = GameSender::Host;

// Types 13 to 45 in order. A variable length is the least one: the fixed fields and the text's
// zero, or no records.
constexpr std::array<GameMessageRule, gmPlayerReady - gmChat + 1> rows = {{
    row(13, "chat", guaranteed, 10, atLeast, any, anywhere, always),
    GameMessageRule{14, "(none)"},
    row(15, "check-in", guaranteed, 10, fixedSize, any, onServer, always),
    row(16, "player setup", guaranteed, 20, fixedSize, server, anywhere, always),
    row(17, "check-in receipt", guaranteed, 12, fixedSize, any, onServer, always),
    GameMessageRule{18, "(none)"},
    row(19, "start planning", guaranteed, 8, fixedSize, server, anywhere, always),
    row(20, "start scenario", guaranteed, 57, atLeast, server, anywhere, scenario),
    row(21, "end scenario", guaranteed, 12, fixedSize, server, anywhere, scenario),
    row(22, "player order", guaranteed, 18, fixedSize, any, onServer, scenario),
    row(23, "lance composition", guaranteed, 12, fixedSize, any, anywhere, scenario),
    row(24, "strike request", guaranteed, 20, fixedSize, any, onServer, scenario),
    row(25, "unit update", unguaranteed, 4, atLeast, server, anywhere, scenario),
    row(26, "turret update", unguaranteed, 4, atLeast, server, anywhere, scenario),
    row(27, "unit weapon fire", guaranteed, 34, atLeast, server, anywhere, scenario),
    row(28, "turret weapon fire", guaranteed, 9, atLeast, server, anywhere, scenario),
    row(29, "critical hits", guaranteed, 58, atLeast, server, anywhere, scenario),
    row(30, "weapon hits", guaranteed, 9, atLeast, server, anywhere, scenario),
    row(31, "world state", guaranteed, 10, atLeast, server, anywhere, scenario),
    row(32, "deploy force", guaranteed, 13, atLeast, any, anywhere, always),
    row(33, "remove force", guaranteed, 10, fixedSize, any, anywhere, always),
    row(34, "client keep-alive", unguaranteed, 6, fixedSize, any, onServer, always),
    row(35, "prepare scenario", guaranteed, 8, fixedSize, host, anywhere, always),
    row(36, "ready for battle", guaranteed, 10, fixedSize, any, anywhere, always),
    row(37, "file inquiry", guaranteed, 9, atLeast, host, anywhere, always),
    row(38, "file report", guaranteed, 13, atLeast, any, anywhere, always),
    row(39, "load mission", guaranteed, 13, atLeast, host, anywhere, always),
    row(40, "start", guaranteed, 13, atLeast, host, anywhere, always),
    row(41, "join team", guaranteed, 14, fixedSize, host, anywhere, always),
    row(42, "switch screen", guaranteed, 16, fixedSize, host, anywhere, always),
    row(43, "resource points", guaranteed, 16, fixedSize, host, anywhere, always),
    row(44, "technology base", guaranteed, 16, fixedSize, host, anywhere, always),
    row(45, "player ready", guaranteed, 8, fixedSize, any, anywhere, always),
}};

} // namespace

// The reference stays valid for the whole run, because both the table and the fallback row have
// static storage. Callers need no null check.
const GameMessageRule& gameMessageRule(uint16_t type) {
  static const GameMessageRule unknown{0, "(unknown)"};
  // Both ends must be tested before the subtraction below, since a type under gmChat would give a
  // negative index.
  if (type < gmChat || type > gmPlayerReady) {
    return unknown;
  }
  // The lookup goes by position and never compares the row's own type: 13 gives index 0 and 45
  // gives index 32, the last of 33. A row left out or put out of order would hand later types the
  // wrong rules, which is why the unused 14 and 18 keep their places.
  return rows[type - gmChat];
}
