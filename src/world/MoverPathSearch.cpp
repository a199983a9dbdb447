// A unit's path searches: the cost of a cell for its speed, its jumps, the window of the game
// map the search covers, and the hand-over to the cell search.

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Failure.h"
#include "render/Terrain.h"
#include "world/MovePath.h"
#include "world/Mover.h"
#include "world/MoverPaths.h"
#include "world/MoverRules.h"
#include "world/PathSearch.h"
#include "world/Pilot.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

float ZozazudidTargetNoJumpDistance = 75.0f;

namespace {

// A unit's cell, by tile and cell.
struct MapCell {
  int32_t tileRow = 0, tileCol = 0, cellRow = 0, cellCol = 0;
};

MapCell cellOf(const vector_3d& position) {
  MapCell at;
  GameMap->worldToMapPos(position, at.tileRow, at.tileCol, at.cellRow, at.cellCol);
  return at;
}

// The cell relative to a window whose north-west tile is (originRow, originCol).
int32_t relative(int32_t tile, int32_t cell, int32_t origin) { return (tile - origin) * 3 + cell; }

// Seconds a cell takes at full speed, x 50: the search's cost of an open cell. 0 for a unit
// that cannot move (no speed, or a cell cost below 1). A cost too large for its field
// saturates instead of wrapping.
int32_t cellCost(float maxSpeed, bool shortField) {
  if (!(maxSpeed > 0.0f))
    return 0;
  const float cellMetres = metersPerWorldUnit * Terrain::metersPerVertexDivMAPCELL_DIM;
  const float cost = cellMetres / maxSpeed * 50.0f;
  if (!(cost >= 1.0f))
    return 0;
  const float most = shortField ? static_cast<float>(std::numeric_limits<int16_t>::max()) : 2.0e9f;
  return static_cast<int32_t>(std::min(std::floor(cost), most));
}

// The unit's row of the overlay cost table; a class the table has no row for uses row 0.
const int32_t* costRow(int32_t weightClass) {
  if (weightClass < 0 || weightClass >= overlayWeightClasses)
    weightClass = 0;
  return &OverlayWeightTable[weightClass * overlayTypeCount * 9];
}

} // namespace

// Jump range and cost of the unit's next search; infantry may instead be told to jump only
// where it is blocked (JumpOnBlocked).
static void jumpValues(Mover* unit, int32_t& range, int32_t& cost) {
  range = 8;
  cost = 0;
  Pilot* pilot = unit->getPilot();
  if (pilot != nullptr && pilot->onHomeTeam() == 0 && !multiplayerGame())
    unit->getJumpRange(&range, &cost);
  if (unit->objectClass == ZozazudidClass) {
    GameObject* target = pilot != nullptr ? pilot->getLastTarget() : nullptr;
    if (target != nullptr &&
        unit->distanceFrom(target->getPosition()) < ZozazudidTargetNoJumpDistance) {
      range = 8;
      cost = 0;
    } else {
      JumpOnBlocked = 1;
    }
  }
}

static void needPathFindMap() {
  if (PathFindMap == nullptr)
    Fatal(0, " No PathFindMap in Mover::calcMovePath ");
}

int32_t Mover::calcMovePath(MovePath* path, int32_t mode, vector_3d start, vector_3d goal,
                            int32_t* out, uint32_t flags) {
  needPathFindMap();
  if (PathFindMap == nullptr || GameMap == nullptr || path == nullptr)
    return 0;
  const MapCell from = cellOf(start), to = cellOf(goal);
  path->clear();
  const int32_t cost = cellCost(maxSpeed, mode == 1);
  if (cost == 0)
    return 0;
  int32_t jumpRange, jumpCost;
  jumpValues(this, jumpRange, jumpCost);

  int32_t originRow, originCol, side;
  if (mode == 1) {
    originRow = std::max(from.tileRow - SimpleMovePathRange, 0);
    originCol = std::max(from.tileCol - SimpleMovePathRange, 0);
    side = 2 * SimpleMovePathRange + 1;
  } else {
    const int32_t dim = GlobalMoveMap != nullptr ? GlobalMoveMap->getSectorDim() : 0;
    if (dim <= 0) {
      JumpOnBlocked = 0;
      return 0;
    }
    originRow = from.tileRow / dim * dim;
    originCol = from.tileCol / dim * dim;
    side = dim;
  }
  int32_t answer = 0;
  if (PathFindMap->setUp(GameMap, originRow, originCol, side, side, &start,
                         relative(from.tileRow, from.cellRow, originRow),
                         relative(from.tileCol, from.cellCol, originCol), goal,
                         relative(to.tileRow, to.cellRow, originRow),
                         relative(to.tileCol, to.cellCol, originCol),
                         costRow(getOverlayWeightClass()), cost, jumpCost, jumpRange, flags) == 0) {
    DebugMovePathType = mode;
    int32_t local[2] = {0, 0};
    answer = PathFindMap->calcPath(path, nullptr, mode == 1 ? local : out);
  }
  JumpOnBlocked = 0;
  return answer;
}

int32_t Mover::calcMovePath(MovePath* path, vector_3d start, int32_t area, int32_t door,
                            vector_3d goal, vector_3d* goalOut, int32_t* out, uint32_t flags) {
  needPathFindMap();
  if (PathFindMap == nullptr || GameMap == nullptr || path == nullptr)
    return -999;
  const MapCell from = cellOf(start);
  path->clear();
  const int32_t cost = cellCost(maxSpeed, false);
  if (cost == 0)
    return 0;
  int32_t jumpRange, jumpCost;
  jumpValues(this, jumpRange, jumpCost);
  int32_t sectorRow = 0, sectorCol = 0;
  const int32_t dim = GlobalMoveMap != nullptr ? GlobalMoveMap->getSectorDim() : 0;
  if (dim <= 0 || GlobalMoveMap->getAreaSector(area, sectorRow, sectorCol) != 0) {
    JumpOnBlocked = 0;
    return -999;
  }
  const int32_t originRow = sectorRow * dim, originCol = sectorCol * dim;
  int32_t answer = -999;
  if (PathFindMap->setUp(GameMap, originRow, originCol, dim, dim, &start,
                         relative(from.tileRow, from.cellRow, originRow),
                         relative(from.tileCol, from.cellCol, originCol), area, door, goal,
                         costRow(getOverlayWeightClass()), cost, jumpCost, jumpRange, flags) != -1)
    answer = PathFindMap->calcPath(path, goalOut, out);
  JumpOnBlocked = 0;
  return answer;
}

int32_t Mover::calcEscapePath(MovePath* path, vector_3d start, vector_3d goal, int32_t*,
                              uint32_t flags, vector_3d& escapeGoal) {
  escapeGoal = vector_3d(-999999.0f, -999999.0f, -999999.0f);
  needPathFindMap();
  if (PathFindMap == nullptr || GameMap == nullptr || path == nullptr)
    return 0;
  const MapCell from = cellOf(start), to = cellOf(goal);
  path->clear();
  const int32_t cost = cellCost(maxSpeed, true);
  if (cost == 0)
    return 0;
  int32_t jumpRange, jumpCost;
  jumpValues(this, jumpRange, jumpCost);
  const int32_t originRow = std::max(from.tileRow - SimpleMovePathRange, 0);
  const int32_t originCol = std::max(from.tileCol - SimpleMovePathRange, 0);
  const int32_t side = 2 * SimpleMovePathRange + 1;
  FindingEscapePath = 1;
  const int32_t ready = PathFindMap->setUp(
      GameMap, originRow, originCol, side, side, &start,
      relative(from.tileRow, from.cellRow, originRow),
      relative(from.tileCol, from.cellCol, originCol), goal,
      relative(to.tileRow, to.cellRow, originRow), relative(to.tileCol, to.cellCol, originCol),
      costRow(getOverlayWeightClass()), cost, jumpCost, jumpRange, flags);
  int32_t answer = 0;
  if (ready == 0) {
    DebugMovePathType = 0;
    int32_t local[2] = {0, 0};
    answer = PathFindMap->calcEscapePath(path, &escapeGoal, local);
  }
  FindingEscapePath = 0;
  JumpOnBlocked = 0;
  return answer;
}
