#pragma once
// Status codes of the game protocol and the multiplayer object. A peer's bad message is never
// one of these (it is dropped and counted, GameMessages.h); these are the coded failures of the
// local machine's own set-up and start-up, which the caller reports and stops on.

#include <cstdint>

// The info file names a check-in id other than the player number this machine holds.
inline constexpr int32_t mpBadCheckInId = static_cast<int32_t>(0xD2D20001u);
// A required key of the info file is missing (the text names it).
inline constexpr int32_t mpInfoKeyMissing = static_cast<int32_t>(0xD2D20002u);
// The info file's protocol is not one the session layer offers, or it could not connect.
inline constexpr int32_t mpBadProtocol = static_cast<int32_t>(0xD2D20003u);
// A 13th local unit, a 25th roster unit, a 65th turret, or a 13th unit of one player's table:
// the battle cannot start with more than the messages can index.
inline constexpr int32_t mpTooManyLocalMovers = static_cast<int32_t>(0xD2D20004u);
inline constexpr int32_t mpTooManyMovers = static_cast<int32_t>(0xD2D20005u);
inline constexpr int32_t mpTooManyTurrets = static_cast<int32_t>(0xD2D20006u);
inline constexpr int32_t mpTooManyPlayerMovers = static_cast<int32_t>(0xD2D20007u);
// A unit of a commander outside 0-5 offered to a player's table (it stays in the common roster).
inline constexpr int32_t mpNoSuchPlayer = static_cast<int32_t>(0xD2D20008u);
// A record queue (weapon hits, world state) already holds 1024 records.
inline constexpr int32_t mpQueueFull = static_cast<int32_t>(0xD2D20009u);
// A world-state record that a builder refuses (field outside its range), or one that does not
// come back equal from its own word.
inline constexpr int32_t mpBadWorldState = static_cast<int32_t>(0xD2D2000Au);
// No session manager, or no session.
inline constexpr int32_t mpNoSession = static_cast<int32_t>(0xD2D2000Bu);
// A value of the info file outside what the game can use: NumPlayers outside 1-6, HomeTeam
// outside 0-1, CheckInId outside -1 to 5 (the text names the key).
inline constexpr int32_t mpBadInfoValue = static_cast<int32_t>(0xD2D2000Du);
// A message that does not fit the 512 bytes the session layer carries.
inline constexpr int32_t mpMessageTooLarge = static_cast<int32_t>(0xD2D2000Cu);
// A file or mission name to send (37, 39, 40) whose base name is not a plain file name.
inline constexpr int32_t mpBadFileName = static_cast<int32_t>(0xD2D2000Eu);
