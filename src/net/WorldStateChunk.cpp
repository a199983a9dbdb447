// The world-state record: builders that refuse what the word cannot carry, and the word's
// packing and unpacking by kind.

#include "net/WorldStateChunk.h"

#include "net/MultiPlayerCodes.h"

namespace {

constexpr int32_t cellLimit = 1023; // 10 bits each
// Moves -32000 to 32000 up to 0 to 64000, so a signed parameter travels as an unsigned 16-bit
// field.
constexpr int32_t parameterBias = 32000;
constexpr int32_t killRosterLimit = 24; // five bits, and the roster's size

bool within(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// Takes count bits starting at bit first, shifted down to zero: bits(0x120, 4, 4) is 2. The count
// must stay below 32, since shifting by the full width is undefined.
uint32_t bits(uint32_t word, int first, int count) {
  return (word >> first) & ((1u << count) - 1u);
}

} // namespace

const char* worldStateRefusalName(WorldStateRefusal reason) {
  switch (reason) {
  case WorldStateRefusal::None:
    return "accepted";
  case WorldStateRefusal::Kind:
    return "unknown kind";
  case WorldStateRefusal::MineState:
    return "mine state above 5";
  case WorldStateRefusal::Team:
    return "team above 2";
  case WorldStateRefusal::Vertex:
    return "fire vertex above 399";
  case WorldStateRefusal::Parameter:
    return "script parameter above 32000";
  case WorldStateRefusal::RosterIndex:
    return "roster index above 23";
  case WorldStateRefusal::Unused:
    return "unused bits set";
  case WorldStateRefusal::Count:
    break;
  }
  return "unknown reason";
}

// Each builder and unpack start with this, so a refusal leaves a default chunk and not the fields
// of an earlier record.
void WorldStateChunk::init() { *this = WorldStateChunk(); }

int32_t WorldStateChunk::buildMine(int32_t row, int32_t column, int32_t team, int32_t state,
                                   int32_t explosionType) {
  init();
  // The ranges are checked here because pack masks without complaint and would turn a too large
  // value into a different valid one. The explosion type must be in range even for states that do
  // not use it.
  if (!within(row, 0, cellLimit) || !within(column, 0, cellLimit) || !within(team, 0, 2) ||
      !within(state, 0, 3) || !within(explosionType, 0, 2)) {
    return mpBadWorldState;
  }
  kind = wsMine;
  cellRow = static_cast<int16_t>(row);
  cellColumn = static_cast<int16_t>(column);
  valueA = team;
  // A mine that goes off carries its explosion in the state: 3, 4 or 5.
  valueB = state == 3 ? 3 + explosionType : state;
  return 0;
}

int32_t WorldStateChunk::buildTerrainFire(uint32_t partId, int32_t seconds) {
  init();
  // An id below the base must be refused before the subtraction, which is unsigned and would wrap
  // to a huge offset.
  if (partId < worldStateFirePartBase || !within(seconds, 0, 255)) {
    return mpBadWorldState;
  }
  const uint32_t offset = partId - worldStateFirePartBase;
  if (offset / worldStateFireBlockSize > 255) {
    return mpBadWorldState;
  }
  kind = wsFire;
  objectPartId = partId;
  // The id splits into block, vertex and corner, eight ids to a vertex: position 29 within its
  // block is vertex 3, corner 5. unpack rebuilds the same id from these parts.
  block = offset / worldStateFireBlockSize;
  vertex = (offset % worldStateFireBlockSize) / 8;
  corner = static_cast<uint8_t>(offset % 8);
  valueA = seconds;
  return 0;
}

int32_t WorldStateChunk::buildArtillery(int32_t commander, int32_t strikeType, int32_t row,
                                        int32_t column, int32_t seconds) {
  init();
  if (!within(commander, 0, 5) || !within(strikeType, 0, 7) || !within(seconds, -1, 30) ||
      !within(row, 0, cellLimit) || !within(column, 0, cellLimit)) {
    return mpBadWorldState;
  }
  // The commander has no field of its own but is part of the kind, so six kinds in a row belong to
  // artillery. They must all stay below wsScriptMessage, because pack and unpack recognise them by
  // that comparison.
  kind = static_cast<uint8_t>(wsArtillery + commander);
  cellRow = static_cast<int16_t>(row);
  cellColumn = static_cast<int16_t>(column);
  valueA = strikeType;
  valueB = seconds;
  return 0;
}

int32_t WorldStateChunk::buildMissionScriptMessage(int32_t code, int32_t parameter) {
  init();
  if (!within(code, 0, 255) || !within(parameter, -parameterBias, parameterBias)) {
    return mpBadWorldState;
  }
  kind = wsScriptMessage;
  valueA = code;
  valueB = parameter;
  return 0;
}

int32_t WorldStateChunk::buildPilotKillStat(int32_t rosterIndex, int32_t rosterCount,
                                            int32_t vehicleClass) {
  init();
  // The smaller of the actual roster and the record's limit applies, so an empty roster refuses
  // every index.
  const int32_t limit = rosterCount < killRosterLimit ? rosterCount : killRosterLimit;
  if (rosterIndex < 0 || rosterIndex >= limit || !within(vehicleClass, 0, 7)) {
    return mpBadWorldState;
  }
  kind = wsKillStat;
  valueA = rosterIndex;
  valueB = vehicleClass;
  return 0;
}

// Builders fill only the fields, so word is current only after this call. The kind takes the low
// four bits and decides the layout of the rest. Every shift and width here must match the bits
// calls in unpack.
void WorldStateChunk::pack() {
  const auto a = static_cast<uint32_t>(valueA);
  const auto b = static_cast<uint32_t>(valueB);
  const auto row = static_cast<uint32_t>(cellRow) & 0x3FFu;
  const auto column = static_cast<uint32_t>(cellColumn) & 0x3FFu;
  word = kind & 0xFu;
  if (kind == wsMine) {
    word |= column << 4 | row << 14 | (b & 7u) << 24 | (a & 3u) << 27;
  } else if (kind == wsFire) {
    word |= (corner & 7u) << 4 | (vertex & 0x1FFu) << 7 | (block & 0xFFu) << 16 | (a & 0xFFu) << 24;
  } else if (kind < wsScriptMessage) {
    // Seconds run from -1 to 30 and travel one higher, as 0 to 31, to fit five bits. For -1 the
    // unsigned addition wraps to 0 as intended.
    word |= column << 4 | row << 14 | ((b + 1u) & 0x1Fu) << 24 | (a & 7u) << 29;
  } else if (kind == wsScriptMessage) {
    // The addition is unsigned, and a negative parameter wraps back into range: -5 is sent as
    // 31995.
    word |= (a & 0xFFu) << 4 | ((b + parameterBias) & 0xFFFFu) << 12;
  } else if (kind == wsKillStat) {
    word |= (b & 7u) << 4 | (a & 0x1Fu) << 7;
  }
}

WorldStateRefusal WorldStateChunk::unpack(uint32_t packed) {
  init();
  const uint32_t type = bits(packed, 0, 4);
  // Fields are gathered in a local chunk and copied over only at the end, so a refusal halfway
  // never leaves a half-read record.
  WorldStateChunk read;
  read.kind = static_cast<uint8_t>(type);
  read.word = packed;
  if (type == wsMine) {
    if (bits(packed, 29, 3) != 0) {
      return WorldStateRefusal::Unused;
    }
    // Three bits can hold 6 and 7, and the two team bits can hold 3, so both need a range test
    // although their widths are fixed.
    if (bits(packed, 24, 3) > 5) {
      return WorldStateRefusal::MineState;
    }
    if (bits(packed, 27, 2) > 2) {
      return WorldStateRefusal::Team;
    }
    read.cellColumn = static_cast<int16_t>(bits(packed, 4, 10));
    read.cellRow = static_cast<int16_t>(bits(packed, 14, 10));
    read.valueB = static_cast<int32_t>(bits(packed, 24, 3));
    read.valueA = static_cast<int32_t>(bits(packed, 27, 2));
  } else if (type == wsFire) {
    read.vertex = bits(packed, 7, 9);
    if (read.vertex >= worldStateFireBlockSize / 8) {
      return WorldStateRefusal::Vertex;
    }
    read.corner = static_cast<uint8_t>(bits(packed, 4, 3));
    read.block = bits(packed, 16, 8);
    // Corner and vertex lie side by side, so the 12 bits from bit 4 already are vertex * 8 +
    // corner: vertex 3 and corner 5 read as 29.
    read.objectPartId =
        read.block * worldStateFireBlockSize + bits(packed, 4, 12) + worldStateFirePartBase;
    read.valueA = static_cast<int32_t>(bits(packed, 24, 8));
  } else if (type < wsScriptMessage) {
    // Nothing can be refused here: the fields use all 32 bits, and every value they can hold is
    // one that buildArtillery accepts.
    read.cellColumn = static_cast<int16_t>(bits(packed, 4, 10));
    read.cellRow = static_cast<int16_t>(bits(packed, 14, 10));
    read.valueB = static_cast<int32_t>(bits(packed, 24, 5)) - 1;
    read.valueA = static_cast<int32_t>(bits(packed, 29, 3));
  } else if (type == wsScriptMessage) {
    if (bits(packed, 28, 4) != 0) {
      return WorldStateRefusal::Unused;
    }
    const uint32_t parameter = bits(packed, 12, 16);
    if (parameter > 2 * parameterBias) {
      return WorldStateRefusal::Parameter;
    }
    read.valueA = static_cast<int32_t>(bits(packed, 4, 8));
    read.valueB = static_cast<int32_t>(parameter) - parameterBias;
  } else if (type == wsKillStat) {
    if (bits(packed, 12, 20) != 0) {
      return WorldStateRefusal::Unused;
    }
    const uint32_t index = bits(packed, 7, 5);
    if (index >= killRosterLimit) {
      return WorldStateRefusal::RosterIndex;
    }
    read.valueB = static_cast<int32_t>(bits(packed, 4, 3));
    read.valueA = static_cast<int32_t>(index);
  } else {
    return WorldStateRefusal::Kind;
  }
  *this = read;
  return WorldStateRefusal::None;
}

// The word is left out of the comparison, so a chunk that was built but not yet packed can equal
// one that was unpacked.
bool WorldStateChunk::equalTo(const WorldStateChunk& other) const {
  return kind == other.kind && cellRow == other.cellRow && cellColumn == other.cellColumn &&
         objectPartId == other.objectPartId && block == other.block && vertex == other.vertex &&
         corner == other.corner && valueA == other.valueA && valueB == other.valueB;
}
