#include "world/Smoke.h"

void Smoke::setOwner(BaseObject*) {}
void Smoke::setOwnerHotSpot(int32_t) {}
void Smoke::setOwnerPosition(const vector_3d&) {}
void Smoke::setOwnerVelocity(const vector_3d&) {}
void Smoke::stopSmoking() {}
void Smoke::setDepthBase(int32_t) {}
