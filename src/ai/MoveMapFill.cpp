// The cell search's window fill: each cell's cost of entering it for the routed unit, read
// from its tile. A search's set-up runs it over the whole window, so it reads each tile once,
// works out what the tile's nine cells share once, and writes each cell whole (which also
// forgets the last search).

#include <algorithm>
#include <cstring>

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

  TileCosts offMap;
  // Past the map's edge: blocked in every search, whatever the last one left.
  std::fill(std::begin(offMap.cost), std::end(offMap.cost), moveCellBlocked);
  TileCosts costs;
  for (int32_t tr = 0; tr < height; ++tr) {
    MoveMapCell* band = &cell(tr * mapCellDim, 0);
    for (int32_t tc = 0; tc < width; ++tc) {
      const _MapTile* tile = gameMap->tileAt(ULr + tr, ULc + tc);
      if (tile != nullptr)
        tileCosts(*tile, rules, costs);
      const TileCosts& from = tile != nullptr ? costs : offMap;
      MoveMapCell* first = band + tc * mapCellDim;
      forEachIndex<overlayCells>([&]<int32_t K>() __attribute__((always_inline)) {
        MoveMapCell& target = first[K / mapCellDim * rowStride + K % mapCellDim];
        target = MoveMapCell{};
        target.cost = from.cost[K];
        target.flags = from.flags;
      });
    }
  }
}
