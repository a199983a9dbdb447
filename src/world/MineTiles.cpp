/*
 * Maps a unit's alignment to two-bit fields in a tile's word1 and reads or writes those fields.
 * Callers pick a shift first and pass it to the field accessors; the matching team functions must
 * be used with the same alignment, so that shift and team name the same side.
 */
#include "world/MineTiles.h"

#include <algorithm>

#include "world/ScenarioMap.h"
#include "world/WorldState.h"

namespace {

constexpr uint32_t firstSideMineShift = 11;
constexpr uint32_t secondSideMineShift = 13;
constexpr int32_t firstSideTeam = 0;
constexpr int32_t secondSideTeam = 1;

} // namespace

uint32_t endangeringMineShift(int32_t alignment) {
  return alignment == -1 ? firstSideMineShift : secondSideMineShift;
}

int32_t endangeringMineTeam(int32_t alignment) {
  return alignment == -1 ? firstSideTeam : secondSideTeam;
}

uint32_t ownMineShift(int32_t alignment) {
  return alignment == -1 ? secondSideMineShift : firstSideMineShift;
}

int32_t ownMineTeam(int32_t alignment) { return alignment == -1 ? secondSideTeam : firstSideTeam; }

uint32_t mineDangerShift(int32_t alignment) { return alignment == -1 ? 25u : 27u; }

// With shift 11, a word of 0x1000 gives 2.
int32_t tileMineField(const _MapTile& tile, uint32_t shift) {
  return static_cast<int32_t>((tile.word1 >> shift) & 3u);
}

// Neighbouring bits are preserved, but the value is cut to two bits, so 4 would be stored as 0.
void setTileMineField(_MapTile& tile, uint32_t shift, int32_t value) {
  tile.word1 = (tile.word1 & ~(3u << shift)) | ((static_cast<uint32_t>(value) & 3u) << shift);
}

void raiseMineDanger(ScenarioMap& map, int32_t tileRow, int32_t tileCol, int32_t alignment) {
  const uint32_t shift = mineDangerShift(alignment);
  const int32_t lastRow = std::min(map.height - 1, tileRow + 1);
  const int32_t lastCol = std::min(map.width - 1, tileCol + 1);
  for (int32_t row = std::max(0, tileRow - 1); row <= lastRow; ++row)
    for (int32_t col = std::max(0, tileCol - 1); col <= lastCol; ++col)
      if (_MapTile* tile = map.tileAt(row, col))
        setTileMineField(*tile, shift, std::min(maxMineDanger, tileMineField(*tile, shift) + 1));
}

// Does not touch the tile; the caller changes its state separately.
void sendMineChange(int32_t cellRow, int32_t cellCol, int32_t team, int32_t state,
                    int32_t explosion) {
  if (multiplayerGame() && worldHooks.addMineChunk != nullptr)
    worldHooks.addMineChunk(cellRow, cellCol, team, state, explosion);
}
