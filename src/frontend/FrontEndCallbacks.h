#pragma once
// What the buttons of the main menu and its single-player sub-screens do: new campaign, save,
// load and delete of saved games, preferences, the opening movie again, back to the logistics
// screens, quit. The screen files name them by number (GenericScreen.h).

#include <cstdint>

#include "gui/aObject.h"

struct aEvent;

void NewCampaign();
void SaveScreen();
void LoadScreen();
void ShowPreferences();
void ReplayCinema();
void ReturnToGame();
void GameOverMan();
void LoadGame();
void SaveGame();
void DeleteGame();
void Cancel();
void CancelPrefs();
void WritePrefs();

// The steps behind the questions the save and delete ask.
void ClearForSaveGameCallback();
void SaveGameCallback();
void SaveWorkedCallback(int32_t result);
void DeleteCallbackTrue();
void DeleteCallbackFalse();

// The preferences sliders.
void SlideScreenBrightness(aObject* slider, aEvent* event);
void SlideMusicVolume(aObject* slider, aEvent* event);
void SlideRadioVolume(aObject* slider, aEvent* event);
void SlideFXVolume(aObject* slider, aEvent* event);

// Screen event routines the controller installs on the load, save and preferences screens.
void LoadSaveScreenHandleEvent(aObject* screen, aEvent* event);
void PrefScreenHandleEvent(aObject* screen, aEvent* event);

// The settings the preferences screen keeps for its Cancel.
struct PreferenceBackup {
  int32_t paletteCycling = 0;
  int32_t only45Pixel = 0;
  int32_t brightness = 0;
  int32_t musicVolume = 64;
  int32_t radioVolume = 64;
  int32_t effectsVolume = 64;
  int32_t difficulty = 1;
};
extern PreferenceBackup preferenceBackup;

// The connection-retry stop flag of the multiplayer connect screens: leaving a menu screen
// with Cancel sets it, so no retry timer left running dials or joins again.
extern int32_t whackTimer;

// Tests put a recorder here; non-null, it takes the radio slider's sample speech (voice file
// and packet) instead of the sound system.
extern void (*pilotSpeechHook)(const char* voice, int32_t packet);
