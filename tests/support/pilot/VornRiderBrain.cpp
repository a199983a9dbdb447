// Stand-in for src/ai/VornRiderBrain.cpp: a pilot without a brain.

#include "ai/VornRider.h"

int32_t VornRider::runBrain() { return 0; }
