// Stand-in for src/ai/VornRiderAlarms.cpp: alarms that nobody handles.

#include "ai/VornRider.h"

void VornRider::triggerAlarm(int32_t, uint32_t) {}
void VornRider::handleAlarm(int32_t, uint32_t) {}
int32_t VornRider::checkAlarms() { return 0; }
