#pragma once
// What the mission controller asks of the world around it, in one table so that the
// controller runs headless with fakes: the scenario's life, the clock of the logistics phase,
// the movie windows, the display and the results screen. installMissionServices() (also the
// table's start state) points every entry at the real service; a test replaces entries.
// Every entry is always set: the real ones do nothing where their service does not exist
// (no application object, no display).

#include <cstdint>
#include <string>

class MissionResultsScreen;

struct MissionServices {
  // The scenario. start makes `scenario` (cleared, time limit -1) and initialises it from
  // `name`: 0, or the initialisation's code. runFrame is one frame (its result). end destroys
  // and frees it. name is its "ScenarioScript" value, the name its results are written under.
  int32_t (*startScenario)(const char* name);
  uint32_t (*runScenarioFrame)();
  bool (*scenarioExists)();
  bool (*scenarioPastStartDelay)();
  void (*setupBonus)();
  std::string (*scenarioName)();
  void (*endScenario)();
  // Seconds of mission time the scenario reached (scenarioTime).
  float (*scenarioTime)();

  // Milliseconds of a clock that only goes forward (the logistics phase's length).
  int64_t (*clockMilliseconds)();

  // The movies: the Smacker movie window (the application's movie window) and the full-screen
  // AVI window (its video window). The starts return 0 or a failure; an AVI movie that
  // cannot be opened leaves no window.
  int32_t (*startSmackerMovie)(const char* path);
  int32_t (*startAviMovie)(const char* path);
  bool (*movieWindowExists)();
  bool (*videoWindowExists)();
  bool (*fileExists)(const char* path);

  // The application: the display back to its size at 8 bits (full screen only), the game
  // palette with its blend table, the cursor, the close message, a redraw of the window tree.
  void (*resetDisplay)();
  void (*activateGamePalette)();
  void (*showCursor)(bool show);
  void (*postQuit)();
  void (*redrawWindows)();

  // The tactical map panel and its button palette (the window layout file's subjects): whether
  // the panel is hidden and the palette showing; show the panel; show or hide the palette.
  bool (*tacticalMapHidden)();
  bool (*paletteShowing)();
  void (*showTacticalMap)();
  void (*showPalette)(bool show);

  // The results screen: made and initialised (null when it cannot be), activated, and
  // destroyed and deleted (its destroy ends the scenario and picks the next state).
  MissionResultsScreen* (*createResultsScreen)();
  void (*activateResultsScreen)(MissionResultsScreen* screen);
  void (*closeResultsScreen)(MissionResultsScreen* screen);
};

extern MissionServices missionServices;

// Points every entry at the real service.
void installMissionServices();
