// system.cfg and prefs.cfg: every block and key the start-up reads, with values that suit a
// current Linux machine. The folders match the tree the generator writes.

#include <string>

#include "DataFolder.h"
#include "Generators.h"
#include "core/VarEzaFile.h"

namespace {

// Folders of the data tree, as the settings spell them.
struct PathKey {
  const char* key;
  // Spelled with backslashes in system.cfg. A trailing backslash marks a folder, and
  // writeConfigFiles creates a folder only for those values.
  const char* value;
};

const PathKey systemPaths[] = {
    {"savePath", "data\\save\\"},
    {"terrainPath", "data\\terrain\\"},
    {"palettePath", "data\\palette\\"},
    {"artPath", "data\\art\\"},
    {"fontPath", "data\\fonts\\"},
    {"soundPath", "data\\sound\\"},
    {"spritePath", "data\\sprites\\"},
    {"shapesPath", "data\\sprites\\"},
    {"objectPath", "data\\objects\\"},
    {"missionPath", "data\\missions\\"},
    {"warriorPath", "data\\missions\\warriors\\"},
    {"profilePath", "data\\missions\\profiles\\"},
    {"cameraPath", "data\\cameras\\"},
    {"tilePath", "data\\tiles\\"},
    {"tile90Path", "data\\tiles\\"},
    {"interfacePath", "data\\iface\\"},
    {"moviePath", "data\\movies\\"},
    {"missionName", "Tarvessa1.ovt"},
    {"CDsoundPath", "data\\sound\\"},
    {"CDspritePath", "data\\sprites\\"},
    {"CDmoviePath", "data\\movies\\"},
};

struct NumberKey {
  const char* key;
  uint32_t value;
};

// Twice the heap sizes of a 32-bit build where blocks hold pointers, so the same data fits.
const NumberKey heapKeys[] = {
    {"systemHeapSize", 8u << 20},
    {"guiHeapSize", 8u << 20},
    {"logisticsHeapSize", 16777215u},
};

// Written as unsigned values under the Qel block; the two per-module limits of that block are
// signed and are written separately after this table.
const NumberKey qelKeys[] = {
    {"SymbolTableHeapSize", 204800}, {"StackHeapSize", 81920},    {"CodeHeapSize", 204800},
    {"RunTimeStackSize", 20480},     {"MaxCodeBlockSize", 10240}, {"MaxRegisteredModules", 200},
    {"MaxStaticVariables", 100},     {"IncludeDebugInfo", 0},     {"DebuggerEnabled", 0},
};

// The write calls report success with a positive result, so zero counts as a failure too. The name
// of the block or key goes into the message.
void check(int32_t written, const char* what) {
  if (written <= 0)
    generatorFailed(std::string("cannot write ") + what, written);
}

void writeSystemConfig(const std::string& folder) {
  VarEzaFile file;
  std::string name = folder + "/system.cfg";
  int32_t result = file.create(name.c_str());
  // Here zero means success, the reverse of the write calls, so this result can't go through
  // check.
  if (result != 0)
    generatorFailed("cannot create " + name, result);

  check(file.writeBlock("systemHeap"), "systemHeap");
  for (const NumberKey& key : heapKeys)
    check(file.writeIdULong(key.key, key.value), key.key);
  // UseSound and UseMusic are blocks without keys: the next block starts straight after them.
  check(file.writeBlock("UseSound"), "UseSound");
  check(file.writeBlock("UseMusic"), "UseMusic");

  check(file.writeBlock("Qel"), "Qel");
  for (const NumberKey& key : qelKeys)
    check(file.writeIdULong(key.key, key.value), key.key);
  check(file.writeIdLong("MaxWatchesPerModule", 20), "MaxWatchesPerModule");
  check(file.writeIdLong("MaxBreakPointsPerModule", 20), "MaxBreakPointsPerModule");

  check(file.writeBlock("systemPaths"), "systemPaths");
  for (const PathKey& key : systemPaths)
    check(file.writeIdString(key.key, key.value), key.key);

  // The count and the File0, File1... keys both come from fastFileArchives, so a change to that
  // array keeps them in step. With three archives the count is 3 and the last key is File2.
  check(file.writeBlock("FastFiles"), "FastFiles");
  check(file.writeIdLong("NumFastFiles", static_cast<int32_t>(std::size(fastFileArchives))),
        "NumFastFiles");
  for (size_t i = 0; i < std::size(fastFileArchives); ++i) {
    // Held in a named string because both the write and its check use the pointer from c_str().
    std::string key = "File" + std::to_string(i);
    check(file.writeIdString(key.c_str(), fastFileArchives[i]), key.c_str());
  }
  file.close();
}

void writePreferences(const std::string& folder) {
  VarEzaFile file;
  std::string name = folder + "/prefs.cfg";
  int32_t result = file.create(name.c_str());
  if (result != 0)
    generatorFailed("cannot create " + name, result);
  check(file.writeBlock("Ironvale"), "Ironvale");
  check(file.writeIdBoolean("PaletteCycle", true), "PaletteCycle");
  check(file.writeIdLong("Gamma", 0), "Gamma");
  check(file.writeIdBoolean("Use90Pixel", true), "Use90Pixel");
  check(file.writeIdBoolean("Force45Pixel", false), "Force45Pixel");
  check(file.writeIdBoolean("Force32Mb", false), "Force32Mb");
  check(file.writeIdBoolean("Force16Mb", false), "Force16Mb");
  check(file.writeIdBoolean("DirectDraw", false), "DirectDraw");
  check(file.writeIdLong("Resolution", 0), "Resolution");
  check(file.writeIdLong("Language", 0), "Language");
  check(file.writeIdLong("Difficulty", 1), "Difficulty");
  check(file.writeIdLong("Brightness", 0), "Brightness");
  check(file.writeIdLong("MusicVolume", 64), "MusicVolume");
  check(file.writeIdLong("RadioVolume", 64), "RadioVolume");
  check(file.writeIdLong("SFXVolume", 64), "SFXVolume");
  // The server's update intervals in seconds: units, turrets, world events.
  check(file.writeBlock("Multiplayer"), "Multiplayer");
  // As these are intervals, a larger value means fewer updates: 0.25 gives four a second, 0.4
  // gives two and a half.
  check(file.writeIdFloat("MoverUpdateFrequency", 0.25f), "MoverUpdateFrequency");
  check(file.writeIdFloat("TurretUpdateFrequency", 0.6f), "TurretUpdateFrequency");
  check(file.writeIdFloat("WorldStateUpdateFrequency", 0.4f), "WorldStateUpdateFrequency");
  file.close();
}

} // namespace

// Makes the folders of the data tree, then puts both settings files directly in the given folder,
// beside data.
void writeConfigFiles(const std::string& folder) {
  for (const PathKey& key : systemPaths) {
    // A copy, so the slashes can be changed for the file system while the table keeps the
    // backslashes that system.cfg gets.
    std::string path = key.value;
    // The empty test has to come first, as back() on an empty string is undefined. missionName is
    // the entry skipped here.
    if (path.empty() || path.back() != '\\')
      continue; // a file name, not a folder
    for (char& c : path)
      if (c == '\\')
        c = '/';
    makeFolder(folder + "/" + path);
  }
  // No key names this folder, so the loop above doesn't make it.
  makeFolder(folder + "/data/save/temp");
  writeSystemConfig(folder);
  writePreferences(folder);
}
