#pragma once
// The screen the tools show things on: the 640 x 480 8-bit display through the gui layer with
// the game palette and the animated cursor, a full-screen object under the root to draw on,
// and the message pump's quit test. The data folder is the working folder.

#include "platform/Input.h"

class aObject;

// Opens the display, loads the palette and cursors, makes the root and a full-screen canvas
// object. False (with a message naming the tool) when the data folder is missing.
bool openToolScreen(const char* tool, const char* title);
void closeToolScreen();
aObject* toolCanvas();

// Hands a message to the window tree; true once it asked the tool to quit (escape, the
// window's close).
bool toolQuitMessage(const InputMessage& message);
