// Move goals, path search set-up, path and range locks, hustle time and bounce of a unit.

#include "world/MovePath.h"
#include "world/Mover.h"

int32_t Mover::calcOffsetMoveGoal(vector_3d start, vector_3d, vector_3d& result) {
  result = start;
  return 0;
}

int32_t Mover::calcMoveGoal(GameObject*, vector_3d goal, int32_t, int32_t, int32_t, int32_t,
                            vector_3d& result, uint32_t) {
  result = goal;
  return 0;
}

int32_t Mover::calcMovePath(MovePath*, int32_t, vector_3d, vector_3d, int32_t*, uint32_t) {
  return 0;
}

int32_t Mover::calcMovePath(MovePath*, vector_3d, int32_t, int32_t, vector_3d, vector_3d*, int32_t*,
                            uint32_t) {
  return 0;
}

int32_t Mover::calcEscapePath(MovePath*, vector_3d, vector_3d, int32_t*, uint32_t,
                              vector_3d& escapeGoal) {
  escapeGoal = vector_3d(-999999.0f, -999999.0f, -999999.0f);
  return 0;
}

void Mover::setPathLock(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}

int32_t Mover::getAdjacentCellPathLocked(int32_t, int32_t, int32_t, int32_t, int32_t) { return 0; }

void Mover::updatePathLock(int32_t) {}

int32_t Mover::getPathRangeLock(int32_t, int32_t*) { return 0; }

int32_t Mover::setPathRangeLock(int32_t, int32_t) { return 0; }

int32_t Mover::getPathRangeBlocked(int32_t, int32_t*) { return 0; }

void Mover::updateHustleTime() {}

int32_t Mover::bounceToAdjCell() { return -1; }
