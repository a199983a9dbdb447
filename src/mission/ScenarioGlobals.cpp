/*
 * Defines the globals a running mission shares; `scenario` starts null, which callers test before
 * using it.
 */
#include "mission/Scenario.h"

Scenario* scenario = nullptr;
uint32_t scenarioResult = 0;
float runningTime = 0.0f;
float actualTime = 0.0f;
uint32_t MissionStartTime = 0;
float minFrameLength = 0.25f;
int32_t startMusic = 0;
int32_t inCombat = 0;
int32_t endingScenario = 0;
int32_t scenarioEndTurn = -1;
std::vector<CreatedPartEntry> createdPartRoster;
