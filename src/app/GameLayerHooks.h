#pragma once
// What the game's own layers hook into the application without seeing its window system (the
// battle runs headless): the script debugger's window and a line in it, the developer's battle
// key and the calls made once a frame.

#include <cstdint>

// Opens the debug windows system.cfg asks for at start-up (the game-system window and the
// script debugger's), and closes them.
void installDebuggerWindowHooks();
// One line into the debugger window's output pane (nothing without the window).
void QelDebuggerPrintCallback(const char* text);
// The developer key that starts the developer's battle (null: none).
void setDeveloperBattleKey(void (*start)());
// Calls `function` once a frame from the main loop, until removed; 0 on success.
int32_t addGameFrameCallback(void (*function)());
int32_t removeGameFrameCallback(void (*function)());
