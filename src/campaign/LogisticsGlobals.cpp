/*
 * Defines the logistics phase's shared globals and the values they hold before a controller
 * starts.
 */
#include "campaign/Logistics.h"

Logistics* globalLogPtr = nullptr;
int32_t ResourcePoints = -9999;
int32_t maxDeployTonnage = 0;
int32_t curDeployTonnage = 0;
int32_t multiPlayerColors[6] = {};
int32_t numReadyRoomTimerTicks = 0;
