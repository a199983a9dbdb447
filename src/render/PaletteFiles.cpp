// The loaders of the palette files and colour tables. Every count taken from a file is
// checked against 256 or against the file's own length before anything is read or allocated
// by it, so arbitrary bytes give a code, never a read outside a buffer.

#include <cstdio>
#include <cstring>
#include <new>

#include "core/File.h"
#include "core/FullPathFileName.h"
#include "core/Heaps.h"
#include "core/VarEzaFile.h"
#include "render/Palette.h"

namespace {

// Opens paletteFolder + name + extension and reads it whole into the system heap. A file of
// length 0 gives a null image. 0, the open's error, noMemory, or paletteBadFile when the
// file could not be read whole.
int32_t readPaletteFile(const char* name, const char* extension, int32_t noMemory, uint8_t*& image,
                        int32_t& size) {
  // The outputs are cleared first, so each error return leaves a null image and the caller has
  // nothing to free.
  image = nullptr;
  size = 0;
  FullPathFileName path;
  int32_t result = path.init(paletteFolder.c_str(), name, extension);
  if (result != 0)
    return result;
  File file;
  if ((result = file.open(path)) != 0)
    return result;
  const int32_t length = file.getLength();
  if (length < 0)
    return paletteBadFile;
  // An empty file counts as success here and the caller decides: checkPaletteImage refuses the
  // null image, while loadExtractPalette takes it as no extra palettes.
  if (length == 0)
    return 0;
  uint8_t* bytes = static_cast<uint8_t*>(systemMalloc(static_cast<size_t>(length)));
  if (bytes == nullptr)
    return noMemory;
  if (file.read(bytes, length) != length) {
    systemFree(bytes);
    return paletteBadFile;
  }
  image = bytes;
  size = length;
  return 0;
}

int32_t readLittleLong(const uint8_t* p) {
  // Each byte is widened to unsigned before shifting, because a byte of 0x80 or more shifted by 24
  // would not fit a signed int. Bytes 01 02 00 00 give 513 whatever the host's byte order.
  return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                              uint32_t(p[3]) << 24);
}

} // namespace

int32_t Palette::loadPalette(VarEzaFile& file) {
  int32_t result = file.readIdString("PaletteFileName", paletteFileName, paletteNameSize);
  if (result != 0)
    return result;
  uint8_t* image = nullptr;
  int32_t size = 0;
  if ((result = readPaletteFile(paletteFileName, ".pal", paletteNoMemory, image, size)) != 0)
    return result;
  // Until this check passes the image belongs to this function, so a refused file is freed here
  // and the palette loaded before stays in place.
  if ((result = checkPaletteImage(image, static_cast<size_t>(size))) != 0) {
    systemFree(image);
    return result;
  }
  systemFree(loadedPalette);
  // Ownership passes to the member here, so the error returns below must not free the image.
  loadedPalette = image;
  paletteFileSize = size;
  if ((result = initRgbData(loadedPalette)) != 0)
    return result;
  systemFree(fadePalette);
  // The working copy has the size of the whole file image, header included, so offsets into
  // loadedPalette hold in fadePalette too.
  fadePalette = static_cast<uint8_t*>(systemMalloc(static_cast<size_t>(size)));
  if (fadePalette == nullptr)
    return paletteNoFadeMemory;
  std::memcpy(fadePalette, loadedPalette, static_cast<size_t>(size));
  return 0;
}

int32_t Palette::loadBWPalette(VarEzaFile& file) {
  int32_t result = file.readIdString("BWPaletteFileName", bwPaletteFileName, paletteNameSize);
  if (result != 0)
    return result;
  uint8_t* image = nullptr;
  int32_t size = 0;
  if ((result = readPaletteFile(bwPaletteFileName, ".pal", paletteNoBWMemory, image, size)) != 0)
    return result;
  if ((result = checkPaletteImage(image, static_cast<size_t>(size))) != 0) {
    systemFree(image);
    return result;
  }
  systemFree(bwPalette);
  // Kept as the raw file image: the triplets start after the 4-byte header, unlike those in
  // colors.
  bwPalette = image;
  bwPaletteSize = size;
  return 0;
}

int32_t Palette::loadExtractPalette(VarEzaFile& file) {
  int32_t result = file.readIdString("ExPaletteFileName", exPaletteFileName, paletteNameSize);
  if (result != 0)
    return result;
  uint8_t* image = nullptr;
  int32_t size = 0;
  if ((result = readPaletteFile(exPaletteFileName, ".pal", paletteNoExtraMemory, image, size)) != 0)
    return result;
  // No header check comes before this, since the file is treated as plain fixed-size records. An
  // empty file leaves a null pointer and a count of 0.
  systemFree(extraPalettes);
  extraPalettes = image;
  // A partial record at the end is not counted, so every counted record lies in the image.
  numExtraPalettes = size / extraPaletteRecordSize;
  return 0;
}

int32_t Palette::loadColorRanges(VarEzaFile& file) {
  int32_t count = 0;
  int32_t result = file.readIdLong("NumColorRanges", count);
  if (result != 0)
    return result;
  // Every range has a block of its own, so a file cannot describe more ranges than blocks.
  if (count < 0 || count > file.getNumBlocks())
    return paletteBadSetting;
  // The old ranges go before the new array is requested. With the pointer null and the count 0, a
  // failed allocation leaves an empty list, not a dangling one.
  systemFree(colorRanges);
  colorRanges = nullptr;
  numColorRanges = 0;
  if (count == 0)
    return 0;
  colorRanges = static_cast<ColorRange*>(systemMalloc(sizeof(ColorRange) * size_t(count)));
  if (colorRanges == nullptr)
    return paletteNoMemory;
  for (int32_t i = 0; i < count; ++i) {
    // systemMalloc returns raw memory, so each element is constructed in place. All of them are
    // ready before the first block is read.
    new (&colorRanges[i]) ColorRange{};
    colorRanges[i].palette = this;
  }
  // Set before the blocks are read: if one fails, the array still holds count constructed ranges,
  // the unread ones with their defaults.
  numColorRanges = count;

  for (int32_t i = 0; i < count; ++i) {
    // The longest name needs 16 bytes: 5 letters, 10 digits and the terminator.
    char block[24];
    std::snprintf(block, sizeof block, "Range%d", i);
    if ((result = file.seekBlock(block)) != 0)
      return result;
    // Values are gathered here first, so a missing key leaves its range untouched. The order of
    // keys must match the assignments below: keys[3], "BaseRed", goes to baseRed through
    // values[3].
    uint8_t values[10] = {};
    static const char* const keys[10] = {
        "BaseColorIndex", "MaxLitColor",     "MaxHazedColor", "BaseRed",         "BaseGreen",
        "BaseBlue",       "LightSourceFlag", "DepthCueFlag",  "CalcLightSource", "CalcDepthCue"};
    for (int32_t k = 0; k < 10; ++k)
      if ((result = file.readIdUChar(keys[k], values[k])) != 0)
        return result;
    ColorRange& range = colorRanges[i];
    range.baseColorIndex = values[0];
    range.maxLitColor = values[1];
    range.maxHazedColor = values[2];
    range.baseRed = values[3];
    range.baseGreen = values[4];
    range.baseBlue = values[5];
    range.lightSourceFlag = values[6];
    range.depthCueFlag = values[7];
    range.calcLightSource = values[8];
    range.calcDepthCue = values[9];
  }
  return 0;
}

// Loads three files in turn, replacing each table only after its own file has been read and, for
// the first two, its size checked. A failure in a later file therefore keeps the tables already
// replaced.
int32_t Palette::loadTables() {
  uint8_t* image = nullptr;
  int32_t size = 0;
  int32_t result = readPaletteFile(depthTableFileName, ".tbl", paletteNoDepthMemory, image, size);
  if (result != 0)
    return result;
  // The product is taken in 64 bits so that large settings cannot wrap round to match the file
  // size. A negative count fails the comparison as well.
  const int64_t entries = int64_t(numDepthTables) * entriesPerDepthTable;
  if (entries * 4 != size) {
    systemFree(image);
    return paletteDepthWrongSize;
  }
  // currentDepthTable points into this block, so recalculateDepthVsHazeInfo has to run after a
  // load before that pointer is used again.
  systemFree(depthTables);
  depthTables = static_cast<int32_t*>(systemMalloc(static_cast<size_t>(size)));
  if (depthTables == nullptr) {
    systemFree(image);
    return paletteNoDepthMemory;
  }
  for (int64_t i = 0; i < entries; ++i)
    depthTables[i] = readLittleLong(image + i * 4);
  systemFree(image);

  if ((result = readPaletteFile(fadeTableFileName, ".tbl", paletteNoTableMemory, image, size)) != 0)
    return result;
  // The division drops a partial table at the end. With 3 haze levels a file needs 6 tables: 0 to
  // 2 serve positive levels and 3 to 5 negative ones. Tables beyond those are paint schemes, so a
  // file of 8 gives two.
  if (size / paletteTableSize < 2 * numBitmapHazeLevels) {
    systemFree(image);
    return paletteFewFadeTables;
  }
  systemFree(fadeTables);
  fadeTables = image;
  numFadeTables = size / paletteTableSize;

  if ((result = readPaletteFile(allFadeTableFileName, ".tbl", paletteNoTableMemory, image, size)) !=
      0)
    return result;
  // This file has no minimum: an empty one leaves a null pointer and a count of 0.
  systemFree(allFadeTables);
  allFadeTables = image;
  numAllFadeTables = size / paletteTableSize;
  return 0;
}
