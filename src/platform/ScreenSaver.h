#pragma once
// The desktop's screen saver (and with it the display's power saving), which the game keeps
// off while it runs. Only while the video system is up does the desktop listen; otherwise
// these do nothing and report the saver as off.

// Whether the screen saver may start now.
bool screenSaverEnabled();
// Lets the screen saver start again, or keeps it from starting.
void setScreenSaverEnabled(bool enabled);
