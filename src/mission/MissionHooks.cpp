/*
 * Holds the one shared hook table, every entry starting null.
 */
#include "mission/MissionHooks.h"

MissionHooks missionHooks;
