#pragma once
// A world event the server repeats on every client, in one 32-bit word: a mine changing state,
// a terrain object catching fire, a support strike, a scenario script's message, a kill for a
// pilot's statistics. The server builds a record, packs it, checks that the word unpacks to an
// equal record and queues the word (MultiPlayer::addWorldStateChunk); clients unpack each word
// of message 31 and apply it.
//
// Packed word (bit 0 least significant; bits 0-3 the kind):
//   0 mine       bits 4-13 cell column, 14-23 cell row, 24-26 state (0-5), 27-28 team, 29-31 0
//   1 fire       bits 4-6 corner, 7-15 vertex, 16-23 block, 24-31 seconds
//   2-7 strike   bits 4-13 cell column, 14-23 cell row, 24-28 seconds + 1, 29-31 strike type
//                (the commander is kind - 2)
//   8 script     bits 4-11 code, 12-27 parameter + 32000, 28-31 0
//   9 kill       bits 4-6 vehicle class, 7-11 roster index, 12-31 0
// A fire's object part id is 4096 + block x 3200 + vertex x 8 + corner.
//
// Nothing here stops the program: a builder refuses a field outside its range with a code, and
// unpack refuses a word no builder makes with a reason.

#include <cstdint>

enum WorldStateKind : uint8_t {
  wsMine = 0,
  wsFire = 1,
  wsArtillery = 2, // 2 to 7: commander 0 to 5
  wsScriptMessage = 8,
  wsKillStat = 9,
  wsKinds = 10,
};

enum class WorldStateRefusal : uint8_t {
  None,
  Kind,        // 10 to 15
  MineState,   // above 5
  Team,        // above 2
  Vertex,      // 400 or more
  Parameter,   // script parameter above 32000
  RosterIndex, // kill statistic of a roster index above 23
  Unused,      // a bit the kind does not use is set
  Count,
};

const char* worldStateRefusalName(WorldStateRefusal reason);

inline constexpr uint32_t worldStateFirePartBase = 4096;
inline constexpr uint32_t worldStateFireBlockSize = 3200;

class WorldStateChunk {
public:
  // Back to a fresh record: kind 0, both cells -1, everything else 0.
  void init();

  // Each builder starts from a fresh record, leaves the word 0 and returns 0, or
  // mpBadWorldState with the record fresh when a field is outside its range.
  // Team 0-2, state 0-3, explosion type 0-2 (state 3 is stored as 3 + explosion type); cells
  // 0-1023.
  int32_t buildMine(int32_t cellRow, int32_t cellColumn, int32_t team, int32_t state,
                    int32_t explosionType);
  // The static map object's part id (4096 + block x 3200 + vertex x 8 + corner, block 0-255,
  // vertex 0-399); seconds 0-255.
  int32_t buildTerrainFire(uint32_t objectPartId, int32_t seconds);
  // Commander 0-5, strike type 0-7, seconds -1 to 30; the target's map cell (the caller turns
  // the world position into it), 0-1023 each.
  int32_t buildArtillery(int32_t commander, int32_t strikeType, int32_t cellRow, int32_t cellColumn,
                         int32_t seconds);
  // Code 0-255, parameter -32000 to 32000.
  int32_t buildMissionScriptMessage(int32_t code, int32_t parameter);
  // 0 <= roster index < rosterCount (at most 24), vehicle class 0-7.
  int32_t buildPilotKillStat(int32_t rosterIndex, int32_t rosterCount, int32_t vehicleClass);

  // Writes `word` from the fields.
  void pack();
  // Reads a word into a fresh record: None, or the reason with the record fresh.
  WorldStateRefusal unpack(uint32_t packed);
  // Kind, cells, part id, block, vertex, corner and both values equal (not the word).
  bool equalTo(const WorldStateChunk& other) const;

  uint8_t kind = wsMine;
  int16_t cellRow = -1;
  int16_t cellColumn = -1;
  uint32_t objectPartId = 0;
  uint32_t block = 0;
  uint32_t vertex = 0;
  uint8_t corner = 0;
  // Mine: team; fire: seconds; strike: strike type; script: code; kill: roster index.
  int32_t valueA = 0;
  // Mine: state (0-5); strike: seconds; script: parameter; kill: vehicle class.
  int32_t valueB = 0;
  uint32_t word = 0;
};
