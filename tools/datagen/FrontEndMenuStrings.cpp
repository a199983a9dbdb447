// The texts of the main menu's callbacks (the save, load and delete questions and notices),
// and the fuzz seeds of prefs.cfg: the sample file, one with other keys and blocks to keep,
// and damaged ones.
#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"

NumberedTexts frontEndMenuStrings() {
  return {
      {116, "Are you sure you want to delete this file?"},
      {117, "Overwrite this saved game?"},
      {118, "Game Saved."},
      {1100, "The game could not be saved."},
      {1101, "All save names are taken. Delete a saved game first."},
      {1102, "The saved game could not be deleted."},
      {1103, "The preferences could not be saved."},
  };
}

namespace {

void writeTextFile(const std::string& path, const std::string& text) {
  writeWholeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

} // namespace

void writePrefsFuzzSeeds(const std::string& seeds) {
  const std::string target = seeds + "/PrefsFile";
  makeFolder(target);
  writeTextFile(target + "/plain", "VAReza \r\n[Ironvale]\r\nb PaletteCycle=TRUE\r\n"
                                   "l MusicVolume=90\r\nOVTend \r\n");
  writeTextFile(target + "/kept",
                "VAReza \r\n[Ironvale]\r\nl Gamma=2\r\nl Resolution=1\r\nl Language=1000\r\n"
                "b Use90Pixel=TRUE\r\nb Force45Pixel=TRUE\r\nl SFXVolume=300\r\n"
                "[Multiplayer]\r\nf MoverUpdateFrequency=0.250000\r\nOVTend \r\n");
  writeTextFile(target + "/no-block", "VAReza \n[Other]\nl Key=1\n");
  writeTextFile(target + "/bad-header", "VAReza \r\n[Ironvale\r\nl Brightness=1\r\n");
  writeTextFile(target + "/not-ovt", "prefs\r\n[Ironvale]\r\n");
}
