// Stand-in for src/ai/VornRiderMovement.cpp: the movement decision does nothing.

#include "ai/VornRider.h"

int32_t VornRider::movementDecisionTree() { return 1; }
