/*
 * Loads a palette from its settings file and sends its colours to the display. init(name) opens
 * the file and hands it to init(file), which empties the object and then works through the blocks
 * in order: numbers and palette files, colour ranges, table file names, and last the tables
 * themselves. Table loading therefore finds the counts and names already in the members. activate
 * and animate show this object's own colours, while tweakPalette writes to whichever palette
 * gamePalette points at.
 */
#include "render/Palette.h"

#include <cstdint>
#include <string>

#include "core/FullPathFileName.h"
#include "core/Heaps.h"
#include "core/VarEzaFile.h"
#include "render/PaletteDisplay.h"

Palette* gamePalette = nullptr;
std::string paletteFolder = "data\\palette\\";

namespace {

// 2^30 is the largest power of two a 32-bit signed number holds.
constexpr int32_t largestShift = 30;

bool validShift(int32_t shift) { return shift >= 0 && shift <= largestShift; }

} // namespace

int32_t Palette::init() {
  destroy();
  return 0;
}

int32_t Palette::init(const char* name) {
  FullPathFileName path;
  int32_t result = path.init(paletteFolder.c_str(), name, ".ovt");
  if (result != 0)
    return result;
  VarEzaFile file;
  result = file.open(path);
  if (result != 0)
    return result;
  result = file.seekBlock("Palette");
  if (result != 0)
    return result;
  // The old contents are freed only inside this call, so a settings file that cannot be opened, or
  // has no "Palette" block, leaves the loaded palette as it was.
  return init(file);
}

int32_t Palette::readNumbers(VarEzaFile& file) {
  int32_t levels = 0, entryShift = 0, tables = 0;
  int32_t result;
  if ((result = file.readIdLong("HazeShift", hazeShift)) != 0 ||
      (result = file.readIdLong("NumBitmapHazeLevels", levels)) != 0 ||
      (result = file.readIdLong("NumDepthHazeEntriesShift", entryShift)) != 0 ||
      (result = file.readIdLong("NumDepthAtHazeLevelTables", tables)) != 0 ||
      (result = file.readIdLong("AltitudeShift", altitudeShift)) != 0)
    return result;
  // The fade file must hold 2N tables of 256 bytes, addressed with 32-bit offsets.
  if (levels < 0 || levels > INT32_MAX / (2 * paletteTableSize) || !validShift(hazeShift) ||
      !validShift(entryShift) || !validShift(altitudeShift) || tables < 1)
    return paletteBadSetting;
  numBitmapHazeLevels = levels;
  // Cannot overflow: the check above caps levels at INT32_MAX / 512 = 4194303, and 256 times that
  // is still below 2^30.
  hazeLevelsTimes256 = levels * paletteTableSize;
  hazeRange = 1 << hazeShift;
  halfHazeRange = hazeRange / 2;
  depthEntryShift = entryShift;
  entriesPerDepthTable = 1 << entryShift;
  numDepthTables = tables;
  // Widened before the shift because the product can pass 32 bits: 4 tables with a shift of 30
  // give 2^32.
  maxAltitude = static_cast<int64_t>(tables) << altitudeShift;
  return 0;
}

int32_t Palette::init(VarEzaFile& file) {
  destroy();
  int32_t result = readNumbers(file);
  if (result != 0)
    return result;
  if ((result = loadPalette(file)) != 0)
    return result;
  // Both are optional: a palette without them works, so their failures are not reported.
  loadBWPalette(file);
  loadExtractPalette(file);
  if ((result = file.seekBlock("Ranges")) != 0 || (result = loadColorRanges(file)) != 0)
    return result;
  if ((result = file.seekBlock("Tables")) != 0 ||
      (result = file.readIdString("FadeTableFile", fadeTableFileName, paletteNameSize)) != 0 ||
      (result = file.readIdString("DepthTableFile", depthTableFileName, paletteNameSize)) != 0 ||
      (result = file.readIdString("AllFadeTableFile", allFadeTableFileName, paletteNameSize)) != 0)
    return result;
  if ((result = loadTables()) != 0)
    return result;
  // Has to follow loadTables, which provides the depth tables; altitude 0 selects the first.
  recalculateDepthVsHazeInfo(0);
  return 0;
}

void Palette::activate(int32_t, int32_t) {
  if (colors != nullptr)
    displayPalette.activatePalette(colors, 0, paletteEntries);
}

void Palette::animate(int32_t first, int32_t count) {
  if (colors != nullptr)
    displayPalette.activatePalette(colors, first, count);
}

void Palette::tweakPalette(int32_t first, int32_t count, const uint8_t* colours) {
  if (gamePalette == nullptr || gamePalette->colors == nullptr || colours == nullptr)
    return;
  for (int32_t i = 0; i < count; ++i) {
    // The mask wraps the entry number: first 254 with count 4 writes entries 254, 255, 0 and 1.
    // The source index does not wrap, so colours must hold count * 3 bytes.
    uint8_t* entry = gamePalette->colors + ((first + i) & (paletteEntries - 1)) * 3;
    entry[0] = colours[i * 3];
    entry[1] = colours[i * 3 + 1];
    entry[2] = colours[i * 3 + 2];
  }
}

void Palette::destroy() {
  PaletteBlock::destroy();
  for (uint8_t* buffer :
       {loadedPalette, fadePalette, bwPalette, extraPalettes, fadeTables, allFadeTables})
    systemFree(buffer);
  systemFree(depthTables);
  systemFree(colorRanges);
  // Back to the state of a palette never loaded: every pointer null, every number 0.
  paletteFileSize = bwPaletteSize = 0;
  // The loop above freed through copies of these pointers, so the members must be cleared here;
  // destroy runs again at the next init and in the destructor, and would otherwise free the same
  // buffers twice.
  bwPalette = extraPalettes = loadedPalette = fadePalette = fadeTables = allFadeTables = nullptr;
  depthTables = nullptr;
  // Cleared without being freed, since it refers to one of the tables in depthTables.
  currentDepthTable = nullptr;
  colorRanges = nullptr;
  entriesPerDepthTable = depthEntryShift = hazeLevelsTimes256 = 0;
  for (char* name : {paletteFileName, exPaletteFileName, bwPaletteFileName, depthTableFileName,
                     fadeTableFileName, allFadeTableFileName})
    name[0] = '\0';
  numBitmapHazeLevels = numColorRanges = numExtraPalettes = 0;
  numAllFadeTables = numFadeTables = 0;
  hazeShift = hazeRange = halfHazeRange = 0;
  firstDepth = lastDepth = altitudeShift = numDepthTables = 0;
  maxAltitude = 0;
}
