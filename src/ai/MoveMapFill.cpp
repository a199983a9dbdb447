// The cell search's window fill: each cell's cost of entering it for the routed unit, read
// from its tile. A search's set-up runs it over the whole window, so it reads each tile once,
// works out what the tile's nine cells share once, and writes each cell whole (which also
// forgets the last search).

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ai/MoveMap.h"
#include "ai/Unrolled.h"
#include "world/Mover.h"
#include "world/MoverRules.h"
#include "world/ScenarioMap.h"

namespace {

constexpr int32_t overlayCells = mapCellDim * mapCellDim;
constexpr int32_t costTableSize = overlayTypeCount * overlayCells;
// The bridges whose middle column the long-range map's builder may cross.
constexpr int32_t clearedBridges[4] = {37, 39, 55, 57};
constexpr int32_t bridgeMiddleCells[3] = {1, 4, 7};

int32_t atLeastOne(int32_t cost) { return cost < 1 ? 1 : cost; }

// Mine warning level of a tile for a unit of this alignment (0 none, up to 3).
int32_t mineWarning(const _MapTile& tile, int32_t alignment) {
  return static_cast<int32_t>((tile.word1 >> (alignment == -1 ? 25 : 27)) & 3u);
}

// What the fill knows of the routed unit and the search, the same for every tile.
struct FillRules {
  const int32_t* table = nullptr;
  GameObject* unit = nullptr;
  int32_t alignment = 0;
  int32_t clearCost = 1;
  int32_t lockCost = 0;
  bool pointForm = false;
  bool sweeps = false;
  bool laysMines = false;
};

// The nine cells' costs and the flags they share.
struct TileCosts {
  int32_t cost[overlayCells];
  uint32_t flags = 0;
};

// A tile's nine costs and its three rows of the search's step bytes (a byte a cell, in the low
// three bytes), kept under the tile's key.
struct TileFill {
  uint64_t key = 0;
  TileCosts costs;
  uint32_t stepRows[mapCellDim] = {};

  // The step bytes, once the costs are in.
  void markRows() {
    const bool flanks = (costs.flags & (moveCellOccupied | moveCellWarned)) == 0;
    forEachIndex<mapCellDim>([&]<int32_t I>() __attribute__((always_inline)) {
      uint32_t enterRow = 0;
      forEachIndex<mapCellDim>([&]<int32_t J>() __attribute__((always_inline)) {
        enterRow |=
            (costs.cost[I * mapCellDim + J] < moveCellBlocked ? uint32_t{moveStepEnter} : 0u)
            << (8 * J);
      });
      // An open flank is a cell that may be entered with no unit or mine warning in it.
      stepRows[I] = enterRow | (flanks ? enterRow * moveStepFlank : 0u);
    });
  }
};

// Past the map's edge: blocked in every search, whatever the last one left.
const TileFill& offMapFill() {
  static const TileFill blocked = [] {
    TileFill fill;
    std::fill(std::begin(fill.costs.cost), std::end(fill.costs.cost), moveCellBlocked);
    fill.markRows();
    return fill;
  }();
  return blocked;
}

// A cell as the fill leaves it: its cost and flags, unreached, no parent. One store, so the
// window's 2,000 cells take as many.
__attribute__((always_inline)) inline void writeCell(MoveMapCell& target, int32_t cost,
                                                     uint32_t flags) {
#if defined(__SSE2__)
  const __m128i rest = _mm_set_epi32(static_cast<int32_t>(flags), -1, moveCellUnreached, 0);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&target),
                   _mm_or_si128(_mm_cvtsi32_si128(cost), rest));
#else
  target = MoveMapCell{};
  target.cost = cost;
  target.flags = flags;
#endif
}

// Tiles the fill keeps worked out.
constexpr int32_t keptTiles = 4;

void tileCosts(const _MapTile& tile, const FillRules& rules, TileCosts& out) {
  const int32_t clearCost = rules.clearCost;
  int32_t overlay = tile.getOverlay();
  bool closedGate = false;
  if (rules.unit != nullptr && isGateOverlay(overlay)) {
    const int32_t side = std::clamp(rules.alignment, -1, 1) + 1;
    overlay = GateOverlayTable[side][overlay - 67];
    closedGate = overlay == -1;
  }
  const int32_t* weights = !closedGate && overlay > 0 && overlay < overlayTypeCount
                               ? rules.table + overlay * overlayCells
                               : nullptr;
  forEachIndex<overlayCells>([&]<int32_t K>() __attribute__((always_inline)) {
    const int32_t cost = tile.getPassable(K) != 0 ? clearCost : moveCellBlocked;
    out.cost[K] = closedGate           ? atLeastOne(cost + closedOverlayCost)
                  : weights != nullptr ? atLeastOne(cost + weights[K])
                                       : cost;
  });
  out.flags = 0;
  // Path locks, mines and mine laying are rare: the common tile stops here.
  const bool locked = rules.lockCost != 0 && ((tile.word1 >> 15) & 0x1FFu) != 0;
  if (rules.unit == nullptr && !locked)
    return;
  const int32_t warning = rules.unit != nullptr ? mineWarning(tile, rules.alignment) : 0;
  const int32_t mines = rules.unit == nullptr || !rules.pointForm || rules.sweeps ? 0
                        : rules.alignment == -1 ? tile.getAurelPactMineState()
                                                : tile.getKeshMineState();
  if (warning > 0)
    out.flags = moveCellWarned;
  for (int32_t k = 0; k < overlayCells; ++k) {
    int32_t cost = out.cost[k];
    if (rules.lockCost != 0 && tile.getCellPathLocked(k / mapCellDim, k % mapCellDim) != 0)
      cost = atLeastOne(cost + rules.lockCost);
    if (warning > 0 && !rules.sweeps)
      cost = atLeastOne(cost + (clearCost << warning));
    if (mines == 1 || mines == 3)
      cost = atLeastOne(cost - 2 * (clearCost << mines));
    if (rules.laysMines && k == 4)
      cost = atLeastOne(cost - 16 * clearCost);
    out.cost[k] = cost;
  }
}

} // namespace

void MoveMap::fill(bool pointForm, uint32_t params) {
  FillRules rules;
  // The builder crosses bridges' middle cells: on a copy, so the mission's table is untouched.
  int32_t bridgeCleared[costTableSize];
  rules.table = costTable;
  if (ClearBridgeTiles != 0) {
    std::memcpy(bridgeCleared, costTable, sizeof(bridgeCleared));
    for (int32_t overlay : clearedBridges)
      for (int32_t k : bridgeMiddleCells)
        bridgeCleared[overlay * overlayCells + k] -= moveCellBlocked;
    rules.table = bridgeCleared;
  }
  // The builder routes no unit: gates count as they are and mines not at all.
  rules.unit = MovingObject;
  rules.alignment = rules.unit != nullptr ? rules.unit->getAlignment() : 0;
  auto* vehicle = dynamic_cast<Mover*>(rules.unit);
  rules.pointForm = pointForm;
  rules.sweeps = pointForm && vehicle != nullptr && vehicle->isMineSweeper() != 0;
  rules.laysMines = pointForm && vehicle != nullptr && vehicle->isLayingMines() != 0;
  rules.clearCost = clearCost;
  rules.lockCost = (params & pathLockSurcharge) == 0 ? 0 : pointForm ? 8 * clearCost : clearCost;

  // The last few tiles' costs (a window shows few kinds of ground). Everything the costs read
  // of a tile lies in its cells' passable bits and its second word, so a tile equal to a kept
  // one in both takes its costs without working them out again.
  TileFill kept[keptTiles];
  int32_t replace = 0;
  const TileFill& offMap = offMapFill();
  // The step bytes have a border of one cell all round that is neither.
  const int32_t padded = cellWidth + 2;
  uint8_t* const bytes = stepBytes.data();
  std::fill(bytes, bytes + padded, uint8_t{0});
  std::fill(bytes + (cellHeight + 1) * padded, bytes + (cellHeight + 2) * padded, uint8_t{0});
  // The key of a tile: its passable bits above its second word. Those bits lie at 46 and up,
  // so a key with bit 32 set stands for no tile.
  constexpr uint32_t passableBits = 0x55554000u;
  for (TileFill& fill : kept)
    fill.key = uint64_t{1} << 32;
  const TileFill* last = &kept[0];
  for (int32_t tr = 0; tr < height; ++tr) {
    MoveMapCell* band = &cell(tr * mapCellDim, 0);
    uint8_t* const stepBand = bytes + (tr * mapCellDim + 1) * padded + 1;
    // The window's columns that lie on the map in this row.
    const int32_t row = ULr + tr;
    const bool rowOnMap = gameMap->inBounds(row, 0);
    const int32_t firstOn = std::max(0, -ULc);
    const int32_t lastOn = rowOnMap ? std::min(width, gameMap->width - ULc) : 0;
    const _MapTile* const rowTiles =
        rowOnMap ? gameMap->tiles.data() + static_cast<size_t>(row) * gameMap->width : nullptr;
    for (int32_t tc = 0; tc < width; ++tc) {
      const TileFill* from = &offMap;
      if (tc >= firstOn && tc < lastOn) {
        const _MapTile& tile = rowTiles[ULc + tc];
        const uint64_t key = static_cast<uint64_t>(tile.word0 & passableBits) << 32 | tile.word1;
        if (key != last->key) {
          const TileFill* found = nullptr;
          for (const TileFill& fill : kept)
            if (fill.key == key)
              found = &fill;
          if (found == nullptr) {
            TileFill& taken = kept[replace];
            replace = (replace + 1) % keptTiles;
            tileCosts(tile, rules, taken.costs);
            taken.markRows();
            taken.key = key;
            found = &taken;
          }
          last = found;
        }
        from = last;
      }
      MoveMapCell* first = band + tc * mapCellDim;
      forEachIndex<overlayCells>([&]<int32_t K>() __attribute__((always_inline)) {
        writeCell(first[K / mapCellDim * rowStride + K % mapCellDim], from->costs.cost[K],
                  from->costs.flags);
      });
      // Four bytes a row: the fourth is the next tile's first, written after, or the border.
      forEachIndex<mapCellDim>([&]<int32_t I>() __attribute__((always_inline)) {
        std::memcpy(stepBand + I * padded + tc * mapCellDim, &from->stepRows[I], sizeof(uint32_t));
      });
    }
    for (int32_t i = 0; i < mapCellDim; ++i) {
      stepBand[i * padded - 1] = 0;
      stepBand[i * padded + cellWidth] = 0;
    }
  }
}
