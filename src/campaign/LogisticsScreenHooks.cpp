/*
 * Defines the one shared table of screen callbacks, initially all null.
 */
#include "campaign/LogisticsScreenHooks.h"

LogisticsScreenHooks logisticsScreenHooks;
