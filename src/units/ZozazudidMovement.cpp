// Infantry movement: the path, turns on the spot and jumps.

#include "units/Zozazudid.h"

void Zozazudid::updateMovement() {}
int32_t Zozazudid::updateJump() { return 0; }
int32_t Zozazudid::pivotTo() { return 0; }
void Zozazudid::updateMoveStateGoal() {}
int32_t Zozazudid::updateMovePath(int32_t&, int32_t&, float&, int32_t&, int32_t&, int32_t&,
                                  int32_t&) {
  return 0;
}
void Zozazudid::setNextMovePath(int32_t&, int32_t&) {}
void Zozazudid::setControlSettings(int32_t&, int32_t&, float&, int32_t&, int32_t&, int32_t&) {}
float Zozazudid::getJumpRange(int32_t*, int32_t*) { return 0.0f; }
