#include "ai/MoveMap.h"

MoveMapDoorSource moveMapDoorSource = globalMapDoor;
int32_t MaxHPrime = 1000;

int32_t globalMapDoor(int32_t, MoveMapDoor&) { return -1; }
float cellShiftDistance(int32_t) { return 0.0f; }

int32_t MoveMap::init(int32_t, int32_t) { return 0; }
void MoveMap::clear() {}
void MoveMap::destroy() {}
void MoveMap::setStart(vector_3d*, int32_t, int32_t) {}
void MoveMap::setGoal(vector_3d, int32_t, int32_t) {}
int32_t MoveMap::setGoal(int32_t, int32_t) { return -1; }
int32_t MoveMap::setUp(ScenarioMap*, int32_t, int32_t, int32_t, int32_t, vector_3d*, int32_t,
                       int32_t, vector_3d, int32_t, int32_t, const int32_t*, int32_t, int32_t,
                       int32_t, uint32_t) {
  return -1;
}
int32_t MoveMap::setUp(ScenarioMap*, int32_t, int32_t, int32_t, int32_t, vector_3d*, int32_t,
                       int32_t, int32_t, int32_t, vector_3d, const int32_t*, int32_t, int32_t,
                       int32_t, uint32_t) {
  return -1;
}
int32_t MoveMap::calcPath(MovePath*, vector_3d*, int32_t*) { return 0; }
int32_t MoveMap::calcEscapePath(MovePath*, vector_3d*, int32_t*) { return 0; }
int32_t MoveMap::markGoalCells(vector_3d) { return 0; }
int32_t MoveMap::markEscapeGoalCells(vector_3d) { return 0; }
void MoveMap::placeMovers(int32_t) {}
int32_t MoveMap::adjacentCellOpen(int32_t, int32_t, int32_t) { return 0; }
void MoveMap::writeDebug(File*) {}
