// Placeholder: the campaign launch helper replaces this file.
#include "campaign/Logistics.h"

int32_t Logistics::prepareMultiplayerScenario(const char*, const char*) { return -1; }
