#pragma once
// The game's own subsystems that start-up creates and shutdown releases: the in-mission
// interface (theInterface), the sound system, the multiplayer object of a lobby launch and the
// mission controller, with their debug windows and view windows. Their code lives in layers of
// its own; each layer installs its entries here as it arrives, and start-up and shutdown skip
// every entry left null. _userInit and _userDestroy are the game's part of start-up and
// shutdown. Main thread only.

#include <cstdint>

struct aSubsystemHooks {
  // theInterface: allocates, constructs and initialises it; false when it cannot be allocated.
  bool (*createInterface)() = nullptr;
  // Destroys it and gives its memory back.
  void (*destroyInterface)() = nullptr;

  // soundSystem: creates it when it does not exist and reads the sound configuration "sound";
  // false when it cannot be allocated.
  bool (*createSoundSystem)() = nullptr;
  // Destroys and deletes it and clears the pointer.
  void (*destroySoundSystem)() = nullptr;
  // SoundRendererUninstall: after the cursor thread has stopped; a second call does nothing.
  void (*soundRendererUninstall)() = nullptr;
  // VideoManagerShutDown: unloads the movie libraries; last of all.
  void (*videoManagerShutDown)() = nullptr;

  // MPlayer: creates and initialises it, and keeps it only when a lobby launched the program;
  // returns whether it did (launchedFromLobby).
  bool (*createLobbyMultiplayer)() = nullptr;
  // Destroys and deletes MPlayer when it exists and clears the pointer.
  void (*destroyMultiplayer)() = nullptr;

  // mission: created with its fields cleared and initialised from `file`; 0, or the failure's
  // code.
  int32_t (*createMission)(const char* file) = nullptr;
  // Destroys and deletes the mission's results screen when it has one.
  void (*destroyResultsScreen)() = nullptr;
  // Destroys and deletes mission.
  void (*destroyMission)() = nullptr;
  // The running scenario's start-up flag and countdown for the display's static; both 0 when
  // no scenario runs.
  void (*scenarioStartUp)(int* flag, int32_t* countdown) = nullptr;

  // The debug windows system.cfg asks for (the game-system window, the script debugger) and
  // their removal.
  void (*openDebugWindows)() = nullptr;
  void (*closeDebugWindows)() = nullptr;
  // The main holder of the view windows and the two floating texts.
  void (*destroyViewWindows)() = nullptr;
};
extern aSubsystemHooks subsystemHooks;

// 1 when a lobby started the program (the multiplayer object is then kept), else 0.
extern int32_t launchedFromLobby;

// What _userInit found switched on and switched off; _userDestroy switches it on again.
extern int32_t ScreenSaverActive;
extern int32_t LowPowerActive;
extern int32_t PowerOffActive;

// The mission file a normal start opens.
inline constexpr const char* campaignFile = "campaign";

// Results of _userInit.
inline constexpr int32_t userInitNoSound = -1;

// The game's start-up, run last by start: the screen saver off, the version written, the
// debug windows, the sound system, the colour cycling callback, the multiplayer object of a
// lobby launch and the mission controller (from missionName when the command line named a
// game segment, else from the campaign file; a failure is fatal). 0, or userInitNoSound.
int32_t _userInit();
// Releases what _userInit made, in reverse.
void _userDestroy();
