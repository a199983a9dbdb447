// Placeholder until the main menu's callbacks and the preferences exist (owner: l3menu).
#include "frontend/FrontEndCallbacks.h"
#include "frontend/Preferences.h"

// Defines the shared preferenceBackup and menu callbacks that do nothing when called; clampVolume
// is the one function here that computes a result.
PreferenceBackup preferenceBackup;
void NewCampaign() {}
void SaveScreen() {}
void LoadScreen() {}
void ShowPreferences() {}
void ReplayCinema() {}
void ReturnToGame() {}
void GameOverMan() {}
void LoadGame() {}
void SaveGame() {}
void DeleteGame() {}
void Cancel() {}
void CancelPrefs() {}
void WritePrefs() {}
void ClearForSaveGameCallback() {}
void SaveGameCallback() {}
void SaveWorkedCallback(int32_t) {}
void DeleteCallbackTrue() {}
void DeleteCallbackFalse() {}
void SlideScreenBrightness(aObject*, aEvent*) {}
void SlideMusicVolume(aObject*, aEvent*) {}
void SlideRadioVolume(aObject*, aEvent*) {}
void SlideFXVolume(aObject*, aEvent*) {}
void LoadSaveScreenHandleEvent(aObject*, aEvent*) {}
void PrefScreenHandleEvent(aObject*, aEvent*) {}
// Fails with -1 without touching a file; preferencesText likewise ignores its arguments and
// returns an empty string.
int32_t rewritePreferences(const std::string&, const PreferenceValues&) { return -1; }
std::string preferencesText(const std::string&, const PreferenceValues&) { return {}; }
// Keeps a volume within 0 to 127: -5 becomes 0, 200 becomes 127 and 64 passes unchanged.
int32_t clampVolume(int32_t volume) { return volume < 0 ? 0 : (volume > 127 ? 127 : volume); }
