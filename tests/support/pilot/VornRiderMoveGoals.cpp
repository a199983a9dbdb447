// Stand-in for src/ai/VornRiderMoveGoals.cpp: a pilot with no move goal and no path.

#include "ai/VornRider.h"

void VornRider::clearMoveOrders() {}
int32_t VornRider::setMoveGoal(int32_t, vector_3d*, GameObject*) { return 0; }
void VornRider::pausePath() {}
void VornRider::resumePath() {}
void VornRider::rethinkPath(uint32_t) {}
MovePath* VornRider::getMovePath() { return nullptr; }
void VornRider::requestMovePath(int32_t, uint32_t) {}
// The caller's point is left untouched, so with the answer 0 it holds no way point.
int32_t VornRider::getNextWayPoint(vector_3d&, int32_t) { return 0; }
int32_t VornRider::getMoveGoal(vector_3d&) { return 0; }
// Negative, where the whole-number answers around it are 0; a caller comparing times must expect a
// value below zero.
float VornRider::getYieldTime() { return -1.0f; }
int32_t VornRider::getMoveRun() { return 0; }
vector_3d VornRider::getCurOrderPoint() { return vector_3d(); }
