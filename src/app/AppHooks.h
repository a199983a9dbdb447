#pragma once
// The services the application lends the lower layers through their hook tables: the
// per-frame callback table and the string table to the window tree (guiHooks), the palette
// and frame rate to the display update (screenHooks), the window's events to the input
// service, and the device release to the crash report. Start-up installs them once the
// pieces they reach exist; shutdown takes them back.

// Installs every hook above.
void installApplicationHooks();
// Puts every hook installed above back to its empty state.
void removeApplicationHooks();

// Releases what holds the screen and the devices, for the crash report and the emergency
// exit: the multiplayer object, the cursor thread, the sound renderer, the display and the
// art package. Safe in any state of start-up.
void releaseDevices();
