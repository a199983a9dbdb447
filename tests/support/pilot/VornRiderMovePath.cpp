// Stand-in for src/ai/VornRiderMovePath.cpp: no path is ever made.

#include "ai/VornRider.h"

int32_t VornRider::calcMovePath(int32_t, uint32_t) { return 0; }
