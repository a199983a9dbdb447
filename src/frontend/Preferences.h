#pragma once
// prefs.cfg, the player's preferences: the preferences screen writes its own keys and keeps
// every other key and block of the file (Gamma, Resolution, Language, Multiplayer, and any a
// later version adds). The write is atomic: the old file stays whole until the new one is.

#include <cstdint>
#include <string>

// The values the preferences screen writes.
struct PreferenceValues {
  int32_t paletteCycle = 0;
  int32_t directDraw = 0;
  int32_t use90Pixel = 0;
  int32_t force45Pixel = 0;
  int32_t force16Mb = 0;
  int32_t force32Mb = 0;
  int32_t difficulty = 1;
  int32_t brightness = 0;
  int32_t musicVolume = 64;
  int32_t radioVolume = 64;
  int32_t sfxVolume = 64;
};

// Rewrites `path` with `values` in its "Ironvale" block, keeping every other key and block;
// a missing or unreadable file is written from the values alone. 0 or the coded failure (the
// old file left as it was).
int32_t rewritePreferences(const std::string& path, const PreferenceValues& values);
// The new file's text for `old` (the current file's bytes, possibly damaged or empty).
std::string preferencesText(const std::string& old, const PreferenceValues& values);
// The volumes' range everywhere: 0 to 127.
int32_t clampVolume(int32_t volume);

// Where the preferences screen writes: prefs.cfg in the working folder (tests point it
// elsewhere).
extern std::string preferencesFilePath;
// The values the program runs with now, as the preferences screen writes them.
PreferenceValues currentPreferences();
