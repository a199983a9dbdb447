/*
 * Fills the program's settings in two layers: built-in defaults first, then the values of the
 * system configuration and the preferences. Tables pair each key with its target, default and
 * error text, so one loop can set the defaults and another read the file over them. Keys are
 * looked up after seekBlock has moved to their block, so the order of seeks and reads matters. A
 * missing number or path goes to Fatal, and if that returns the earlier value stands; a missing
 * preference quietly takes a fallback.
 */
#include "app/SystemConfig.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/Failure.h"
#include "core/FastFile.h"
#include "core/VarEzaFile.h"
#include "gui/GuiGlobals.h"
#include "platform/SystemFile.h"

uint32_t systemHeapSize;
uint32_t guiHeapSize;
uint32_t LogisticsHeapSize;
int32_t useSound;
int32_t useMusic;
int32_t DebugGameSystem;
uint32_t QelSymbolTableHeapSize;
uint32_t QelStackHeapSize;
uint32_t QelCodeHeapSize;
uint32_t QelRunTimeStackSize;
uint32_t QelMaxCodeBlockSize;
uint32_t QelMaxRegisteredModules;
uint32_t QelMaxStaticVariables;
uint32_t QelIncludeDebugInfo;
uint32_t QelDebuggerEnabled;
// MaxWatchesPerModule and MaxBreakPointsPerModule belong to the script engine, which reads them.

std::string savePath;
// The strings in this group must stay above defaultsSet, whose initialiser assigns them: objects
// in one file are constructed in the order written.
std::string saveTempPath;
std::string terrainPath;
std::string palettePath;
std::string soundPath;
std::string spritePath;
std::string shapesPath;
std::string objectPath;
std::string missionPath;
std::string warriorPath;
std::string profilePath;
std::string cameraPath;
std::string tilePath;
std::string tile90Path;
std::string interfacePath;
std::string moviePath;
std::string missionName;
std::string CDsoundPath;
std::string CDspritePath;
std::string CDmoviePath;
std::string paletteName;
std::string directXPath;

int32_t prefsPaletteCycle;
int32_t prefsGammaLevel;
// use90PixelSprite belongs to the sprite manager (render/SpriteManager.h); the preferences set it.
int32_t only45Pixel;
// After readPreferences has read its block, at most one of this and force16MB is set; force16MB
// wins.
int32_t force32MB;
int32_t force16MB;
// 0 goes with the default 640 by 480; 1 to 3 are the larger sizes chosen by the Resolution
// preference.
int32_t displayMode;
int32_t displayWidth;
int32_t displayHeight;
int32_t languageOffset;
int32_t GameDifficulty;
int32_t MusicVolume;
int32_t RadioVolume;
int32_t SFXVolume;

namespace {

// One unsigned setting. The fallback is applied by setConfigurationDefaults, not by the read, and
// missing is the text handed to Fatal when the read fails.
struct NumberSetting {
  const char* key;
  uint32_t* target;
  uint32_t fallback;
  const char* missing;
};

const NumberSetting heapSettings[] = {
    {"systemHeapSize", &systemHeapSize, 1048576, "Could not find systemHeapSize.  Using Default."},
    {"guiHeapSize", &guiHeapSize, 1048576, "Could not find guiHeapSize.  Using Default."},
    {"logisticsHeapSize", &LogisticsHeapSize, 16777215,
     "Could not find logisticsHeapSize.  Using Default."},
};

// The keys lack the prefix their variables carry because they are looked up inside the Qel block.
const NumberSetting qelSettings[] = {
    {"SymbolTableHeapSize", &QelSymbolTableHeapSize, 102400,
     "Could not find Qel SymbolTableHeapSize. "},
    {"StackHeapSize", &QelStackHeapSize, 40960, "Could not find Qel StackHeapSize. "},
    {"CodeHeapSize", &QelCodeHeapSize, 102400, "Could not find Qel CodeHeapSize. "},
    {"RunTimeStackSize", &QelRunTimeStackSize, 20480, "Could not find Qel RunTimeStackSize. "},
    {"MaxCodeBlockSize", &QelMaxCodeBlockSize, 10240, "Could not find Qel MaxCodeBlockSize. "},
    {"MaxRegisteredModules", &QelMaxRegisteredModules, 200,
     "Could not find Qel MaxRegisteredModules. "},
    {"MaxStaticVariables", &QelMaxStaticVariables, 100, "Could not find Qel MaxStaticVariables. "},
    {"IncludeDebugInfo", &QelIncludeDebugInfo, 0, "Could not find Qel IncludeDebugInfo. "},
    {"DebuggerEnabled", &QelDebuggerEnabled, 0, "Could not find Qel DebuggerEnabled. "},
};

// The signed twin of NumberSetting, needed because its targets are int32_t variables and the read
// goes through readIdLong.
struct SignedSetting {
  const char* key;
  int32_t* target;
  int32_t fallback;
  const char* missing;
};

const SignedSetting qelSignedSettings[] = {
    {"MaxWatchesPerModule", &MaxWatchesPerModule, 20, "Could not find Qel MaxWatchesPerModule. "},
    {"MaxBreakPointsPerModule", &MaxBreakPointsPerModule, 20,
     "Could not find Qel MaxBreakPointsPerModule. "},
};

// A folder or name of "systemPaths": a string of ours, or one of the GUI layer's buffers.
struct PathSetting {
  const char* key;
  std::string* target;
  // Exactly one of target and guiTarget is set in each entry. setPath writes to guiTarget without
  // a test when target is null, so a new entry must name one of them, and a GUI buffer must hold
  // at least guiPathSize characters.
  char* guiTarget;
  const char* fallback;
  const char* missing;
};

const PathSetting pathSettings[] = {
    {"savePath", &savePath, nullptr, "c:\\Program Files\\Ember Vault\\",
     " Could not find save path "},
    {"terrainPath", &terrainPath, nullptr, "data\\terrain\\", " Could not find terrain path "},
    {"palettePath", &palettePath, nullptr, "data\\palette\\", " Could not find palette path "},
    {"artPath", nullptr, artPath, "data\\art\\", " Could not find art path "},
    {"fontPath", nullptr, fontPath, "data\\fonts\\", " Could not find font path "},
    {"soundPath", &soundPath, nullptr, "data\\sound\\", " Could not find sound path "},
    {"spritePath", &spritePath, nullptr, "data\\sprites\\", " Could not find sprite path "},
    {"shapesPath", &shapesPath, nullptr, "data\\sprites\\", " Could not find shapes path "},
    {"objectPath", &objectPath, nullptr, "data\\objects\\", " Could not find object path "},
    {"missionPath", &missionPath, nullptr, "data\\missions\\", " Could not find mission path "},
    {"warriorPath", &warriorPath, nullptr, "", " Could not find warrior path "},
    {"profilePath", &profilePath, nullptr, "", " Could not find profile path "},
    {"cameraPath", &cameraPath, nullptr, "data\\cameras\\", " Could not find camera path "},
    {"tilePath", &tilePath, nullptr, "data\\tiles\\", " Could not find tile path "},
    {"tile90Path", &tile90Path, nullptr, "data\\tiles\\", " Could not find tile90 path "},
    {"interfacePath", &interfacePath, nullptr, "data\\iface\\", " Could not find interface path "},
    {"moviePath", &moviePath, nullptr, "data\\movies\\", " Could not find movie path "},
    {"missionName", &missionName, nullptr, "Tarvessa1.ovt", " Could not find Mission File Name "},
    {"CDsoundPath", &CDsoundPath, nullptr, "", " Could not find CD sound path "},
    {"CDspritePath", &CDspritePath, nullptr, "", " Could not find CD sprite path "},
    {"CDmoviePath", &CDmoviePath, nullptr, "data\\movies\\", " Could not find CD movie path "},
};

// Serves both the defaults and the values read, so the two kinds of destination are told apart
// only here.
void setPath(const PathSetting& setting, const char* value) {
  if (setting.target != nullptr) {
    *setting.target = value;
  } else {
    // The GUI's buffers hold configStringSize characters, as every value read does.
    std::strncpy(setting.guiTarget, value, guiPathSize - 1);
    // strncpy writes no terminator when the value fills the space it is given, so the last byte is
    // set by hand.
    setting.guiTarget[guiPathSize - 1] = '\0';
  }
}

// Any status other than 0 (the key is missing, or its value is too long for its buffer) is
// fatal; the setting then keeps its default.
void readNumber(VarEzaFile& file, const NumberSetting& setting) {
  // Read into a local, so a failed read cannot disturb the default already in the target.
  uint32_t value = 0;
  int32_t result = file.readIdULong(setting.key, value);
  if (result != 0)
    Fatal(static_cast<uint32_t>(result), setting.missing);
  else
    *setting.target = value;
}

void readSigned(VarEzaFile& file, const SignedSetting& setting) {
  int32_t value = 0;
  int32_t result = file.readIdLong(setting.key, value);
  if (result != 0)
    Fatal(static_cast<uint32_t>(result), setting.missing);
  else
    *setting.target = value;
}

// The hand-over files between logistics and missions live in the temporary save folder; a
// folder that cannot be made would lose them later, so it is reported now.
void makeSaveTempFolder() {
  // Nothing adds a separator, so savePath must end in one: "saves\" gives "saves\temp\", while
  // "saves" would give "savestemp\".
  saveTempPath = savePath + "temp\\";
  int32_t error = SystemFile::makeFolder(saveTempPath.c_str());
  if (error != 0)
    Fatal(static_cast<uint32_t>(error), " Could not create the temporary save folder ",
          saveTempPath.c_str());
}

// A path found in the file replaces the one set earlier, including the save folder that
// setDefaultFolders chose.
void readPaths(VarEzaFile& file) {
  int32_t result = file.seekBlock("systemPaths");
  // If Fatal returns, the loop still runs and each key is tried and reported on its own.
  if (result != 0)
    Fatal(static_cast<uint32_t>(result), "Could not find systemPaths.  Using Defaults.");
  for (const PathSetting& setting : pathSettings) {
    char value[configStringSize];
    result = file.readIdString(setting.key, value, configStringSize);
    if (result != 0)
      Fatal(static_cast<uint32_t>(result), setting.missing);
    else
      setPath(setting, value);
    // Done even when the read failed, because the savePath then still in force needs its temporary
    // folder too.
    if (setting.target == &savePath)
      makeSaveTempFolder();
  }
}

// Sizes the archive table from NumFastFiles, then registers File0, File1 and so on. The count only
// sizes the table; the loop ends at the first key that cannot be read or when no slot is left.
void readFastFiles(VarEzaFile& file) {
  int32_t result = file.seekBlock("FastFiles");
  if (result != 0) {
    Fatal(static_cast<uint32_t>(result), "Could not find FastFiles.");
    return;
  }
  int32_t count = 0;
  if (file.readIdLong("NumFastFiles", count) != 0)
    count = 0;
  // A missing, zero or negative count means no archives: the table is released and no File key is
  // read.
  if (count <= 0) {
    FastFileFini();
    return;
  }
  // The count is the file's word: the table only grows to a sane size.
  count = std::min(count, fastFileSlotLimit);
  if (!FastFileTableInit(count)) {
    Fatal(static_cast<uint32_t>(fastFileNoMemory), " No RAM for the fast file table ");
    return;
  }
  // Numbers must be consecutive: with File0, File1 and File3 present, File3 is not reached. An
  // archive that fails for a reason other than a missing slot is passed over and the next one
  // tried.
  for (int32_t i = 0;; ++i) {
    // Four letters, at most ten digits and the terminator take 15 bytes.
    char key[16];
    std::snprintf(key, sizeof key, "File%d", i);
    char name[fastFileNameSetting];
    if (file.readIdString(key, name, fastFileNameSetting) != 0)
      break;
    // Once one archive has been refused for want of a slot, every later one would be too.
    if (FastFileInit(name) == 0 && ffLastError == -1)
      break;
  }
}

} // namespace

// Also run by defaultsSet during static initialisation, before main, so everything it calls must
// work that early.
void setConfigurationDefaults() {
  for (const NumberSetting& setting : heapSettings)
    *setting.target = setting.fallback;
  for (const NumberSetting& setting : qelSettings)
    *setting.target = setting.fallback;
  for (const SignedSetting& setting : qelSignedSettings)
    *setting.target = setting.fallback;
  // Sound and music start as on, but this lasts only if the configuration cannot be opened;
  // otherwise the presence of their blocks decides.
  useSound = 1;
  useMusic = 1;
  DebugGameSystem = 0;
  for (const PathSetting& setting : pathSettings)
    setPath(setting, setting.fallback);
  // A fixed value, not derived from savePath; setDefaultFolders or makeSaveTempFolder replaces it
  // with one that is.
  saveTempPath = "data\\save\\temp\\";
  paletteName = "palette.gif";
  directXPath = "directx\\";
  FastFileFini();

  setPreferenceDefaults();
}

// These values stay when the preferences file or its block cannot be found. Once the block is
// found, a missing key takes the fallback given in readPreferences, which can differ: the palette
// cycle is -1 here and 0 there.
void setPreferenceDefaults() {
  prefsPaletteCycle = -1;
  prefsGammaLevel = 0;
  use90PixelSprite = 0;
  only45Pixel = 0;
  force32MB = 0;
  force16MB = 0;
  gFullScreen = 0;
  displayMode = 0;
  displayWidth = 640;
  displayHeight = 480;
  languageOffset = 0;
  GameDifficulty = 1;
  MusicVolume = 64;
  RadioVolume = 64;
  SFXVolume = 64;
}

namespace {

// The defaults hold from the start, before anything calls setConfigurationDefaults.
const bool defaultsSet = (setConfigurationDefaults(), true);

} // namespace

// Reads the blocks in turn over the defaults. If the file cannot be opened and Fatal returns,
// every setting keeps its present value.
void readSystemConfig(const char* name) {
  VarEzaFile file;
  int32_t result = file.open(name, fileModeRead, 50);
  if (result != 0) {
    Fatal(static_cast<uint32_t>(result), "Could not open system.cfg.  Using Defaults.");
    return;
  }

  result = file.seekBlock("systemHeap");
  if (result != 0)
    Fatal(static_cast<uint32_t>(result), "Could not find systemHeap.  Using Defaults.");
  for (const NumberSetting& setting : heapSettings)
    readNumber(file, setting);

  // The presence of the block is the whole switch; nothing inside it is read.
  useSound = file.seekBlock("UseSound") == 0 ? 1 : 0;
  // Sound and music stand or fall together: if either block is missing, both end as 0. With
  // UseSound alone, useSound becomes 1 above and is put back to 0 here.
  if (file.seekBlock("UseMusic") == 0) {
    useMusic = 1;
  } else {
    useMusic = 0;
    useSound = 0;
  }
  if (!useSound)
    useMusic = 0;
  // Only switches the window on; without the block the earlier value stays.
  if (file.seekBlock("DebugGameSystem") == 0)
    DebugGameSystem = 1;

  // Selects the block for both loops below, so no other seekBlock may come between them.
  if (file.seekBlock("Qel") != 0)
    Fatal(0, " Unable to find Qel settings. ");
  for (const NumberSetting& setting : qelSettings)
    readNumber(file, setting);
  for (const SignedSetting& setting : qelSignedSettings)
    readSigned(file, setting);

  readPaths(file);
  readFastFiles(file);
  file.close();
}

// Reads the player's preferences and settles combinations that exclude each other. Both early
// returns come before the first assignment, so a failed open or a missing block leaves the
// preferences as they were.
void readPreferences(const char* name) {
  VarEzaFile file;
  int32_t result = file.open(name, fileModeRead, 50);
  if (result != 0) {
    Fatal(static_cast<uint32_t>(result), "Could not open prefs.cfg.");
    return;
  }
  result = file.seekBlock("Ironvale");
  if (result != 0) {
    Fatal(static_cast<uint32_t>(result), "Could not find Ironvale Prefs.");
    return;
  }

  // Every preference is optional: a missing key gives `fallback`.
  auto flag = [&file](const char* key, int32_t fallback) {
    int32_t value = 0;
    return file.readIdBoolean(key, value) == 0 ? value : fallback;
  };
  auto number = [&file](const char* key, int32_t fallback) {
    int32_t value = 0;
    return file.readIdLong(key, value) == 0 ? value : fallback;
  };

  prefsPaletteCycle = flag("PaletteCycle", 0);
  prefsGammaLevel = number("Gamma", 0);
  use90PixelSprite = flag("Use90Pixel", 0);
  // Force45Pixel wins when both keys are on and is switched on when neither is, so 1/1 and 0/0
  // both end as 0 for use90PixelSprite and 1 for only45Pixel.
  only45Pixel = flag("Force45Pixel", 0);
  // Exactly one sprite size is in use.
  if (use90PixelSprite && only45Pixel)
    use90PixelSprite = 0;
  else if (!use90PixelSprite && !only45Pixel)
    only45Pixel = 1;
  force32MB = flag("Force32Mb", 0);
  force16MB = flag("Force16Mb", 0);
  if (force32MB && force16MB)
    force32MB = 0;
  gFullScreen = flag("DirectDraw", 0) != 0 ? 1 : 0;

  int32_t resolution = 0;
  if (file.readIdLong("Resolution", resolution) == 0) {
    static const int32_t sizes[][2] = {{800, 600}, {1024, 768}, {1280, 1024}};
    // Values outside 1 to 3, such as 0 or 4, leave mode and size alone, which also keeps the table
    // index in range; 2 picks the second row, 1024 by 768.
    if (resolution >= 1 && resolution <= 3) {
      displayMode = resolution;
      displayWidth = sizes[resolution - 1][0];
      displayHeight = sizes[resolution - 1][1];
    }
  }
  languageOffset = number("Language", 0);
  GameDifficulty = number("Difficulty", 1);
  // Brightness replaces Gamma, and its absence resets the level.
  prefsGammaLevel = number("Brightness", 0);
  // Volumes are 0 to 127 everywhere; a hand-edited file may hold anything.
  MusicVolume = std::clamp(number("MusicVolume", 64), 0, 127);
  // Clamping turns 200 into 127 and -5 into 0, while a missing key gives 64.
  RadioVolume = std::clamp(number("RadioVolume", 64), 0, 127);
  SFXVolume = std::clamp(number("SFXVolume", 64), 0, 127);
  file.close();
}

// The two reads are independent: when Fatal returns after a failure in the first, the preferences
// are still read.
void _systemInit() {
  readSystemConfig(systemConfigName);
  readPreferences(preferencesName);
}
