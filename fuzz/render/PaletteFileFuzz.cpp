// Loads a palette set made of arbitrary bytes: the settings file, the palette file, the fade,
// depth and all-fade tables and the two optional palettes. The input holds the files in that
// order, each as a 4-byte little-endian length and its bytes (a length running past the input
// takes what is left; files the input does not reach are absent). Then asks for every kind of
// table with levels, schemes and altitudes around the edges. The loaders answer with codes:
// reaching Fatal, a crash or a read outside a buffer is a finding.

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Failure.h"
#include "render/Palette.h"

namespace {

int abortingSink(uint32_t, const char*) { std::abort(); }

// The names the generated settings file gives the files (tools/datagen/PaletteData.cpp).
const char* const fileNames[] = {"palette.ovt", "gamepal.pal", "fade.tbl", "depth.tbl",
                                 "allfade.tbl", "bwpal.pal",   "expal.pal"};

const std::string& folder() {
  static const std::string path = "/tmp/ironvale-palette-fuzz-" + std::to_string(getpid()) + "/";
  return path;
}

void putFile(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out)
    std::abort();
  if (size != 0 && std::fwrite(data, 1, size, out) != size)
    std::abort();
  std::fclose(out);
}

void check(bool condition) {
  if (!condition)
    std::abort();
}

void useEverything(Palette& palette) {
  volatile uint32_t sum = 0;
  for (int32_t level : {INT32_MIN, -1000, -9, -8, -2, -1, 0, 1, 2, 8, 9, 1000, INT32_MAX}) {
    const uint8_t* table = palette.getHazePalette(level);
    if (table != nullptr)
      sum = sum + table[0] + table[255];
  }
  for (int32_t scheme : {INT32_MIN, -1, 0, 1, 2, 5, 1000, INT32_MAX}) {
    const uint8_t* table = palette.getPaintSchemeTable(scheme);
    if (table != nullptr)
      sum = sum + table[0] + table[255];
  }
  for (int32_t altitude : {INT32_MIN, -1, 0, 1, 255, 256, 1 << 20, INT32_MAX}) {
    palette.recalculateDepthVsHazeInfo(altitude);
    if (palette.currentDepthTable != nullptr)
      check(palette.firstDepth == palette.currentDepthTable[0]);
  }
  if (palette.colors != nullptr)
    sum = sum + palette.colors[0] + palette.colors[767];
  for (int32_t i = 0; i < palette.numColorRanges; ++i)
    check(palette.colorRanges[i].palette == &palette);
  if (palette.extraPalettes != nullptr && palette.numExtraPalettes > 0)
    sum = sum + palette.extraPalettes[palette.numExtraPalettes * extraPaletteRecordSize - 1];
  if (palette.allFadeTables != nullptr && palette.numAllFadeTables > 0)
    sum = sum + palette.allFadeTables[palette.numAllFadeTables * paletteTableSize - 1];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    setFailureSink(abortingSink);
    std::string command = "mkdir -p " + folder();
    return std::system(command.c_str()) == 0;
  }();
  if (!ready)
    return 0;
  paletteFolder = folder();

  size_t at = 0;
  for (const char* name : fileNames) {
    const std::string path = folder() + name;
    std::remove(path.c_str());
    if (size - at < 4)
      continue;
    size_t length = size_t(data[at]) | size_t(data[at + 1]) << 8 | size_t(data[at + 2]) << 16 |
                    size_t(data[at + 3]) << 24;
    at += 4;
    if (length > size - at)
      length = size - at;
    putFile(path, data + at, length);
    at += length;
  }

  Palette palette;
  palette.init("palette");
  useEverything(palette);
  palette.destroy();
  check(palette.colors == nullptr && palette.fadeTables == nullptr);
  return 0;
}
