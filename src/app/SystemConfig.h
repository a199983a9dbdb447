#pragma once
// The configuration read at start, before any heap or window exists: system.cfg (the
// installation's heap sizes, sound switches, script limits, folders and fast-file archives)
// and prefs.cfg (the player's display, brightness, language, difficulty and volumes). Every
// setting is a global with a built-in default that the file replaces.
//
// Folders are spelled the game's way and end with a backslash ("data\art\"); loaders append
// file names to them. artPath and fontPath are the GUI layer's (gui/GuiGlobals.h) and are
// filled from here like the others.

#include <cstdint>
#include <string>

// Length of a string setting: values of this many characters or more are refused.
inline constexpr int32_t configStringSize = 80;
// Length of an archive name of the "FastFiles" block.
inline constexpr int32_t fastFileNameSetting = 100;
// Most archive slots made, whatever "NumFastFiles" claims.
inline constexpr int32_t fastFileSlotLimit = 256;

inline constexpr const char* systemConfigName = "system.cfg";
inline constexpr const char* preferencesName = "prefs.cfg";

// system.cfg, block "systemHeap".
extern uint32_t systemHeapSize;
extern uint32_t guiHeapSize;
extern uint32_t LogisticsHeapSize;

// system.cfg, the switch blocks "UseSound", "UseMusic" and "DebugGameSystem".
extern int32_t useSound;
extern int32_t useMusic;
extern int32_t DebugGameSystem;

// system.cfg, block "Qel".
extern uint32_t QelSymbolTableHeapSize;
extern uint32_t QelStackHeapSize;
extern uint32_t QelCodeHeapSize;
extern uint32_t QelRunTimeStackSize;
extern uint32_t QelMaxCodeBlockSize;
extern uint32_t QelMaxRegisteredModules;
extern uint32_t QelMaxStaticVariables;
extern uint32_t QelIncludeDebugInfo;
extern uint32_t QelDebuggerEnabled;
extern int32_t MaxWatchesPerModule;
extern int32_t MaxBreakPointsPerModule;

// system.cfg, block "systemPaths" (artPath and fontPath: see above).
extern std::string savePath;
extern std::string saveTempPath; // savePath + "temp\", made when savePath is read
extern std::string terrainPath;
extern std::string palettePath;
extern std::string soundPath;
extern std::string spritePath;
extern std::string shapesPath;
extern std::string objectPath;
extern std::string missionPath;
extern std::string warriorPath;
extern std::string profilePath;
extern std::string cameraPath;
extern std::string tilePath;
extern std::string tile90Path;
extern std::string interfacePath;
extern std::string moviePath;
extern std::string missionName;
extern std::string CDsoundPath;
extern std::string CDspritePath;
extern std::string CDmoviePath;
// Default folders that no setting replaces.
extern std::string paletteName;
extern std::string directXPath;

// prefs.cfg, block "Ironvale". The first two belong to the application object, which takes
// them over after _systemInit; prefsPaletteCycle is -1 until the preferences are read.
extern int32_t prefsPaletteCycle;
extern int32_t prefsGammaLevel;
extern int32_t use90PixelSprite; // defined by the sprite manager
extern int32_t only45Pixel;
extern int32_t force32MB;
extern int32_t force16MB;
// gFullScreen belongs to the screen update (gui/ScreenUpdate.h); the preferences set it.
extern int32_t gFullScreen;
extern int32_t displayMode;
extern int32_t displayWidth;
extern int32_t displayHeight;
extern int32_t languageOffset;
extern int32_t GameDifficulty;
extern int32_t MusicVolume;
extern int32_t RadioVolume;
extern int32_t SFXVolume;

// Puts every setting above back to its built-in default (the display back to 640 x 480) and
// closes any fast-file archives.
void setConfigurationDefaults();
// Only the prefs.cfg settings back to their defaults; the folders and archives stay.
void setPreferenceDefaults();

// Reads system.cfg and then prefs.cfg from the working folder. A missing file, block or
// required key ends the program through Fatal with the reader's status and the texts of
// the settings' tables; a missing preference takes its default.
void _systemInit();

// The two halves of _systemInit, on files named by the caller.
void readSystemConfig(const char* name);
void readPreferences(const char* name);
