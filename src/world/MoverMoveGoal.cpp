// Move goals: the point a unit walks to, pulled back onto passable ground, and for an attack
// the best-scored cell around the goal that has a line of fire to it.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "render/Terrain.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/MoverPaths.h"
#include "world/MoverRules.h"
#include "world/Pilot.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

int32_t goalMap[goalMapSide][goalMapSide] = {};

namespace {

constexpr int32_t blockedScore = -10000;
constexpr int32_t maxRing = 19;

bool finite(const vector_3d& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A count of cells from a length in metres: truncated, and kept finite and small enough for
// the window (the window is 39 cells across).
int32_t cellsOf(float metres, float cellMetres) {
  const float cells = metres / cellMetres;
  if (!std::isfinite(cells))
    return cells > 0.0f ? 1000 : -1000;
  return static_cast<int32_t>(std::clamp(cells, -1000.0f, 1000.0f));
}

// Adds value to the window cells whose offsets from the goal cell satisfy the test.
template <typename Test>
void addAround(int32_t goalRow, int32_t goalCol, int32_t value, Test test) {
  for (int32_t r = 0; r < goalMapSide; ++r)
    for (int32_t c = 0; c < goalMapSide; ++c)
      if (test(r - goalRow, c - goalCol))
        goalMap[r][c] += value;
}

// The centre of an absolute cell at height 0; cells off the map are computed the same way.
vector_3d cellCentre(int32_t cellRow, int32_t cellCol) {
  return vector_3d(
      (static_cast<float>(cellCol) + 0.5f) * MetersPerCell - Terrain::metersMapSide / 2,
      Terrain::metersMapSide / 2 - (static_cast<float>(cellRow) + 0.5f) * MetersPerCell, 0.0f);
}

struct Candidate {
  int32_t score;
  int32_t row;
  int32_t col;
};

// The 20 best cells in descending score, a later cell ahead of an earlier one of equal score.
int32_t bestCells(Candidate (&best)[goalMapCandidates]) {
  int32_t kept = 0;
  for (int32_t r = 0; r < goalMapSide; ++r)
    for (int32_t c = 0; c < goalMapSide; ++c) {
      const int32_t score = goalMap[r][c];
      if (kept == goalMapCandidates && score <= best[kept - 1].score)
        continue;
      int32_t at = 0;
      while (at < kept && best[at].score > score)
        ++at;
      const int32_t last = std::min(kept, goalMapCandidates - 1);
      for (int32_t i = last; i > at; --i)
        best[i] = best[i - 1];
      best[at] = {score, r, c};
      kept = std::min(kept + 1, goalMapCandidates);
    }
  return kept;
}

} // namespace

int32_t Mover::calcOffsetMoveGoal(vector_3d start, vector_3d goal, vector_3d& result) {
  const float dx = start.x - goal.x, dy = start.y - goal.y;
  if ((dx == 0.0f && dy == 0.0f) || GameMap == nullptr || !finite(start) || !finite(goal)) {
    result = start;
    return 0;
  }
  const float across = std::sqrt(dx * dx + dy * dy);
  const float stepLength = Terrain::metersPerVertexDivMAPCELL_DIM * 0.5f;
  const vector_3d step(dx / across * stepLength, dy / across * stepLength, 0.0f);
  const float dz = goal.z - start.z;
  const float length = std::sqrt(across * across + dz * dz);
  vector_3d point = goal;
  if (GameMap->cellPassable(point) != 0) {
    result = point;
    return 0;
  }
  // Off the map every sample counts as closed (cellPassable), so a goal beyond the edge walks
  // back onto the map. The walk ends one step past the first passable sample, or once it is as
  // far from the start as the goal was (past the start: at most twice the distance).
  const int32_t limit = stepLength > 0.0f
                            ? static_cast<int32_t>(std::min(2.0f * length / stepLength, 1.0e6f)) + 3
                            : 1;
  for (int32_t n = 0; n < limit; ++n) {
    const bool passable = GameMap->cellPassable(point) != 0;
    point = point + step;
    const float px = point.x - start.x, py = point.y - start.y;
    if (passable || std::sqrt(px * px + py * py) >= length)
      break;
  }
  result = vector_3d(point.x, point.y, GameMap->getTerrainElevation(point));
  return 0;
}

int32_t Mover::calcMoveGoal(GameObject* target, vector_3d goal, int32_t, int32_t, int32_t, int32_t,
                            vector_3d& result, uint32_t flags) {
  if ((flags & moveGoalNoSearch) != 0) {
    result = goal;
    return 0;
  }
  std::memset(goalMap, 0, sizeof goalMap);
  const vector_3d own = getPosition();
  if ((flags & moveGoalShortStep) != 0) {
    const float dx = goal.x - own.x, dy = goal.y - own.y;
    if (dx != 0.0f || dy != 0.0f) {
      const float across = std::sqrt(dx * dx + dy * dy);
      const float reach = 1.5f * Terrain::metersPerVertex;
      vector_3d point(own.x + dx / across * reach, own.y + dy / across * reach, own.z);
      // The ground is read under the point itself.
      point.z = own.z + (GameMap != nullptr ? GameMap->getTerrainElevation(point) : 0.0f);
      return calcOffsetMoveGoal(own, point, result);
    }
    return 0;
  }
  if (target == nullptr || GameMap == nullptr)
    return calcOffsetMoveGoal(own, goal, result);

  // The window and the goal's cell in it.
  int32_t goalTileRow, goalTileCol, goalCellRow, goalCellCol;
  GameMap->worldToMapPos(goal, goalTileRow, goalTileCol, goalCellRow, goalCellCol);
  const int32_t originTileRow = goalTileRow - 6, originTileCol = goalTileCol - 6;
  const int32_t goalRow = 18 + goalCellRow, goalCol = 18 + goalCellCol;

  // a-c: the range the attacker wants to keep from its target.
  const float cellMetres = metersPerWorldUnit * Terrain::metersPerVertexDivMAPCELL_DIM;
  const bool exact = (flags & moveGoalExact) != 0;
  const int32_t order = pilot != nullptr ? pilot->getCurOrderCode() : 0;
  const bool attacking = order == attackObjectOrder || order == guardOrder;
  const int32_t rangeCode = attacking && pilot != nullptr ? pilot->getAttackRangeCode() : -5;
  int32_t ring = 2;
  if (attacking && pilot != nullptr && cellMetres > 0.0f) {
    if (!exact && (rangeCode < 0 || rangeCode > 2)) {
      const int32_t reach = std::clamp(cellsOf(getFireRange(-2), cellMetres) - 3, 1, maxRing);
      addAround(goalRow, goalCol, 25, [reach](int32_t dr, int32_t dc) {
        return std::abs(dr) <= reach && std::abs(dc) <= reach;
      });
    }
    const float distance = pilot->getAttackDistance();
    if (distance > 0.0f) {
      ring = std::clamp(cellsOf(distance, cellMetres) - (exact ? 0 : 3), 1, maxRing);
      const int32_t tooNear = std::min(cellsOf(largestMinRange + cellMetres, cellMetres), maxRing);
      addAround(goalRow, goalCol, -525, [tooNear](int32_t dr, int32_t dc) {
        return std::abs(dr) <= tooNear && std::abs(dc) <= tooNear;
      });
    } else if (distance == -1.0f) {
      ring = 2;
    } else {
      ring = 0;
    }
  }
  if (ring > 0)
    addAround(goalRow, goalCol, 500,
              [ring](int32_t dr, int32_t dc) { return std::abs(dr) + std::abs(dc) == ring; });

  // d-g: near the goal, away from the own cell unless asked, near the unit.
  int32_t ownTileRow, ownTileCol, ownCellRow, ownCellCol;
  GameMap->worldToMapPos(own, ownTileRow, ownTileCol, ownCellRow, ownCellCol);
  const int32_t ownRow =
      std::clamp((ownTileRow - originTileRow) * 3 + ownCellRow, 0, goalMapSide - 1);
  const int32_t ownCol =
      std::clamp((ownTileCol - originTileCol) * 3 + ownCellCol, 0, goalMapSide - 1);
  if (!exact)
    addAround(goalRow, goalCol, 100,
              [](int32_t dr, int32_t dc) { return std::abs(dr) <= 1 && std::abs(dc) <= 1; });
  if ((flags & moveGoalNotOwnCell) != 0)
    goalMap[ownRow][ownCol] += blockedScore;
  for (int32_t r = 0; r < goalMapSide; ++r)
    for (int32_t c = 0; c < goalMapSide; ++c)
      goalMap[r][c] -= std::abs(r - ownRow) + std::abs(c - ownCol);

  // h: keep off the goals of the group's other members.
  if (group != nullptr) {
    Mover* mates[maxGroupMovers] = {};
    const int32_t count = std::min(group->getMovers(mates), maxGroupMovers);
    for (int32_t i = 0; i < count; ++i) {
      if (mates[i] == nullptr || mates[i] == this || mates[i]->getPilot() == nullptr)
        continue;
      vector_3d mateGoal;
      if (mates[i]->getPilot()->getMoveGoal(mateGoal) == 0)
        continue;
      int32_t tr, tc, cr, cc;
      GameMap->worldToMapPos(mateGoal, tr, tc, cr, cc);
      const int32_t r = (tr - originTileRow) * 3 + cr, c = (tc - originTileCol) * 3 + cc;
      if (r >= 0 && r < goalMapSide && c >= 0 && c < goalMapSide)
        goalMap[r][c] -= 100;
    }
  }

  // i: the ground itself.
  const int32_t weightClass = getOverlayWeightClass();
  const bool costed = weightClass >= 0 && weightClass < overlayWeightClasses;
  for (int32_t tr = 0; tr < goalMapTiles; ++tr)
    for (int32_t tc = 0; tc < goalMapTiles; ++tc) {
      const int32_t mapRow = originTileRow + tr, mapCol = originTileCol + tc;
      const bool onMap = GameMap->inBounds(mapRow, mapCol);
      const _MapTile tile = onMap ? GameMap->getTile(mapRow, mapCol) : _MapTile();
      const int32_t overlay = tile.getOverlay();
      for (int32_t cell = 0; cell < 9; ++cell) {
        int32_t& score = goalMap[tr * 3 + cell / 3][tc * 3 + cell % 3];
        if (!onMap || tile.getPassable(cell) == 0)
          score += blockedScore;
        if (onMap && overlay != 0)
          score -= costed && overlay < overlayTypeCount
                       ? OverlayWeightTable[weightClass * overlayTypeCount * 9 +
                                            OverlayWeightIndex[overlay] + cell]
                       : closedOverlayCost;
      }
    }

  // The best 20, then the first of them with a line of fire to the goal.
  Candidate best[goalMapCandidates] = {};
  const int32_t kept = bestCells(best);
  target->clearLineOfFire();
  int32_t chosen = kept - 1;
  for (int32_t i = 0; i < kept; ++i) {
    const vector_3d centre =
        cellCentre(originTileRow * 3 + best[i].row, originTileCol * 3 + best[i].col);
    if (GameMap->lineOfFire(centre, goal) != 0) {
      chosen = i;
      break;
    }
  }
  target->restoreLineOfFire();

  const int32_t cellRow = originTileRow * 3 + best[chosen].row;
  const int32_t cellCol = originTileCol * 3 + best[chosen].col;
  vector_3d centre = cellCentre(cellRow, cellCol);
  centre.z = GameMap->getTerrainElevation(centre);
  return calcOffsetMoveGoal(own, centre, result);
}
