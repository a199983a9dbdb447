#pragma once
// The start-up's game-system window: a pane of scrolling text lines for the game's own
// diagnostics, shown when system.cfg has the "DebugGameSystem" switch.

#include "app/ScrollingTextWindow.h"

extern ScrollingTextWindow* GameSystemWindow;

// Opens it over the root screen (when switched on and not open); closes it.
void openGameSystemWindow();
void closeGameSystemWindow();
