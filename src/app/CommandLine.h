#pragma once
// The command line: the words after the program's name, joined by blanks.
//
//   -mission N   start at game segment N (1 to 99) of the configured mission file
//   + N          the same, N from 1 to 50
//   -load FILE   a file for the multiplayer start-up (a plain file name, no folders)
//   -network N   developer builds only: start the network test game described by the
//                multiplayer info file N of the mission folder
//
// Option names other than "+" are matched in any letter case. A malformed line is never an
// error: unknown words are ignored, out-of-range segment numbers give 0, and a "-load" or
// "-network" value that names anything but a plain file is ignored. "-network" and its
// value are recognised in every build, so a line parses the same way in all of them.

#include <cstdint>
#include <string>
#include <string_view>

#ifdef IRONVALE_DEVELOPER
class VarEzaFile;
#endif

// Words beyond this many are ignored.
inline constexpr int32_t commandLineWordLimit = 30;
// Longest value of "-load" or "-network" taken.
inline constexpr size_t commandLineNameLimit = 255;

// The game segment to start at; 0 for a normal start.
extern int32_t globalGameSegment;
// The "-load" file; empty when none was given. Start-up clears it at shutdown.
extern std::string startupPakFile;

// Splits `line` in place (every blank becomes a terminator) and applies the options above.
// With a network test name in a developer build it then calls StartMultiplayerGame, which
// does not return when the test starts.
void ParseCommandLine(char* line);

// True when `name` is a file name alone: not empty, not "." or "..", no folder separator
// ('/' or '\') and no drive (':').
bool isPlainFileName(std::string_view name);

#ifdef IRONVALE_DEVELOPER
// Tick count when the test loop began, and its message counter.
extern uint32_t MP_Start_Time;
extern int32_t Networkframe;

// The network test's session set-up and message loop, installed by the multiplayer layer:
// it gets the open info file positioned at its block "Multiplayer" and does not return once
// the test runs. Returns 0 when the test cannot start. Null while there is no multiplayer
// layer, and then no test starts.
using NetworkTestRunner = int32_t (*)(VarEzaFile& info);
extern NetworkTestRunner networkTestRunner;

// Opens missionPath + name (no extension added) as a settings file. 0 when it cannot be
// opened, has no block "Multiplayer", or no runner is installed; otherwise the runner's
// result.
int32_t StartMultiplayerGame(const char* name);

// The 16-byte test message, little-endian: header word 0x1064 (type 100, guaranteed
// delivery), six zero bytes the session layer fills, the frame counter, then `index` (0 for
// the first and 1 for the second message of a pass).
inline constexpr size_t networkTestMessageSize = 16;
void encodeNetworkTestMessage(int32_t frame, int32_t index,
                              uint8_t (&message)[networkTestMessageSize]);
#endif
