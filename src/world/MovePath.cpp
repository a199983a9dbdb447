// A unit's path of cell steps and its questions about the steps ahead.

#include "world/MovePath.h"

#include <cstdlib>

void MovePath::clear() {
  goal = vector_3d();
  numSteps = numStepsWhenNotPaused = curStep = cost = marked = 0;
  globalStep = -1;
}

void MovePath::setDestination(int32_t, const vector_3d&) {}
float MovePath::getDistanceLeft(const vector_3d&, int32_t) { return 0.0f; }
void MovePath::mark() {}
void MovePath::unmark() {}
void MovePath::lock(int32_t, int32_t, int32_t) {}
int32_t MovePath::isLocked(int32_t, int32_t, int32_t*) { return 0; }
int32_t MovePath::isBlocked(int32_t, int32_t, int32_t*) { return 0; }
int32_t MovePath::crossesBridge(int32_t, int32_t) { return -1; }
int32_t MovePath::crossesTile(int32_t, int32_t, int32_t, int32_t) { return -1; }
int32_t MovePath::crossesClosedGate(int32_t, int32_t) { return -1; }
void MovePath::setMoveChunk(const MoveChunk&) {}
void* MovePath::operator new(size_t size) { return std::malloc(size); }
void MovePath::operator delete(void* pointer) { std::free(pointer); }
