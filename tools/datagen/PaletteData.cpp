// The palette set of the data folder, in data/palette/ (system.cfg's palettePath): the settings
// file "palette.ovt" that start-up loads, the sample palette as a palette file, a
// black-and-white and an extra palette, the fade tables (haze toward a misty blue, darkening
// toward black, then the paint schemes), the all-fade tables, the depth tables, and
// "palette.gif", a swatch of every entry. Also the seeds of the palette files' fuzz target: the
// whole set as one input (see fuzz/render/PaletteFileFuzz.cpp for the layout).

#include <algorithm>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "GifWriter.h"
#include "SamplePalette.h"
#include "core/VarEzaFile.h"
#include "draw/AlphaTable.h"

namespace {

constexpr int hazeLevels = 8;
constexpr int depthEntriesShift = 4;
constexpr int depthTables = 4;
constexpr int allFadeTables = 16;
// 6-bit colour the haze tables lead toward.
constexpr int hazeRed = 36, hazeGreen = 42, hazeBlue = 50;

// Paint schemes recolour the green ramp, the colour units are drawn in: scheme 0 keeps it, the
// others move it onto another ramp of the same length.
constexpr int paintRamp = greenRamp;
constexpr int paintSchemeRamps[] = {greenRamp, redRamp, blueRamp, brownRamp, greyRamp};

struct PaletteSet {
  std::vector<uint8_t> settings, palette, fade, depth, allFade, bw, extra;
};

void append16(std::vector<uint8_t>& out, int value) {
  out.push_back(uint8_t(value & 0xFF));
  out.push_back(uint8_t((value >> 8) & 0xFF));
}

void append32(std::vector<uint8_t>& out, int32_t value) {
  for (int i = 0; i < 4; ++i)
    out.push_back(uint8_t(uint32_t(value) >> (8 * i)));
}

std::vector<uint8_t> paletteFile(const VFX_RGB* colours) {
  std::vector<uint8_t> out;
  append16(out, 0);
  append16(out, 256);
  for (int i = 0; i < 256; ++i) {
    out.push_back(colours[i].r);
    out.push_back(colours[i].g);
    out.push_back(colours[i].b);
  }
  return out;
}

bool isStatic(int index) { return index < 10 || index > 245; }

// One translation table: every game colour moved toward (r, g, b) by weight (0..1) and matched
// back into the palette; the system's own entries stay as they are.
void appendMixTable(std::vector<uint8_t>& out, double weight, int r, int g, int b) {
  const VFX_RGB* palette = samplePalette();
  for (int j = 0; j < 256; ++j) {
    if (isStatic(j)) {
      out.push_back(uint8_t(j));
      continue;
    }
    auto mix = [weight](int from, int to) { return int(from + (to - from) * weight + 0.5); };
    out.push_back(uint8_t(
        FindClosest(palette, mix(palette[j].r, r), mix(palette[j].g, g), mix(palette[j].b, b))));
  }
}

std::vector<uint8_t> fadeTables() {
  std::vector<uint8_t> out;
  for (int level = 1; level <= hazeLevels; ++level)
    appendMixTable(out, double(level) / (hazeLevels + 1), hazeRed, hazeGreen, hazeBlue);
  for (int level = 1; level <= hazeLevels; ++level)
    appendMixTable(out, double(level) / (hazeLevels + 1), 0, 0, 0);
  for (int ramp : paintSchemeRamps)
    for (int j = 0; j < 256; ++j)
      out.push_back(
          uint8_t(j >= paintRamp && j < paintRamp + longRampLength ? ramp + (j - paintRamp) : j));
  return out;
}

std::vector<uint8_t> allFade() {
  std::vector<uint8_t> out;
  for (int step = 0; step < allFadeTables; ++step)
    appendMixTable(out, double(step) / (allFadeTables - 1), 0, 0, 0);
  return out;
}

// Rising depths, the deeper tables reaching farther.
std::vector<uint8_t> depthFile() {
  std::vector<uint8_t> out;
  for (int table = 0; table < depthTables; ++table)
    for (int entry = 0; entry < (1 << depthEntriesShift); ++entry)
      append32(out, (table + 1) * 1000 + entry * (table + 1) * 250);
  return out;
}

std::vector<uint8_t> blackAndWhite() {
  const VFX_RGB* palette = samplePalette();
  std::vector<VFX_RGB> grey(palette, palette + 256);
  for (int i = 10; i < 246; ++i) {
    const uint8_t y = uint8_t((palette[i].r * 30 + palette[i].g * 59 + palette[i].b * 11) / 100);
    grey[i] = VFX_RGB{y, y, y};
  }
  return paletteFile(grey.data());
}

// Two records: a night palette (everything dimmed to a third) and an alarm palette (tinted red).
std::vector<uint8_t> extraPalettes() {
  const VFX_RGB* palette = samplePalette();
  std::vector<VFX_RGB> night(palette, palette + 256), alarm(palette, palette + 256);
  for (int i = 10; i < 246; ++i) {
    night[i] =
        VFX_RGB{uint8_t(palette[i].r / 3), uint8_t(palette[i].g / 3), uint8_t(palette[i].b / 2)};
    alarm[i] = VFX_RGB{uint8_t(std::min(63, palette[i].r + 16)), uint8_t(palette[i].g * 2 / 3),
                       uint8_t(palette[i].b * 2 / 3)};
  }
  std::vector<uint8_t> out = paletteFile(night.data());
  const std::vector<uint8_t> second = paletteFile(alarm.data());
  out.insert(out.end(), second.begin(), second.end());
  return out;
}

void check(int32_t written, const char* what) {
  if (written <= 0)
    generatorFailed(std::string("cannot write ") + what, written);
}

void writeSettings(const std::string& path) {
  VarEzaFile file;
  const int32_t result = file.create(path.c_str());
  if (result != 0)
    generatorFailed("cannot create " + path, result);
  check(file.writeBlock("Palette"), "Palette");
  check(file.writeIdLong("HazeShift", 3), "HazeShift");
  check(file.writeIdLong("NumBitmapHazeLevels", hazeLevels), "NumBitmapHazeLevels");
  check(file.writeIdLong("NumDepthHazeEntriesShift", depthEntriesShift),
        "NumDepthHazeEntriesShift");
  check(file.writeIdLong("NumDepthAtHazeLevelTables", depthTables), "NumDepthAtHazeLevelTables");
  check(file.writeIdLong("AltitudeShift", 8), "AltitudeShift");
  check(file.writeIdString("PaletteFileName", "gamepal"), "PaletteFileName");
  check(file.writeIdString("BWPaletteFileName", "bwpal"), "BWPaletteFileName");
  check(file.writeIdString("ExPaletteFileName", "expal"), "ExPaletteFileName");

  // One range per colour ramp of the sample palette.
  struct RangeRow {
    int base, length, r, g, b;
  };
  const RangeRow ranges[] = {{greyRamp, 32, 63, 63, 63},   {redRamp, 32, 55, 7, 5},
                             {yellowRamp, 32, 60, 55, 10}, {greenRamp, 32, 10, 47, 12},
                             {blueRamp, 32, 10, 20, 57},   {brownRamp, 32, 37, 23, 11}};
  check(file.writeBlock("Ranges"), "Ranges");
  check(file.writeIdLong("NumColorRanges", int32_t(std::size(ranges))), "NumColorRanges");
  for (size_t i = 0; i < std::size(ranges); ++i) {
    const std::string block = "Range" + std::to_string(i);
    const RangeRow& range = ranges[i];
    check(file.writeBlock(block.c_str()), block.c_str());
    check(file.writeIdUChar("BaseColorIndex", uint8_t(range.base)), "BaseColorIndex");
    check(file.writeIdUChar("MaxLitColor", uint8_t(range.length - 1)), "MaxLitColor");
    check(file.writeIdUChar("MaxHazedColor", uint8_t(range.length * 3 / 4)), "MaxHazedColor");
    check(file.writeIdUChar("BaseRed", uint8_t(range.r)), "BaseRed");
    check(file.writeIdUChar("BaseGreen", uint8_t(range.g)), "BaseGreen");
    check(file.writeIdUChar("BaseBlue", uint8_t(range.b)), "BaseBlue");
    check(file.writeIdUChar("LightSourceFlag", 1), "LightSourceFlag");
    check(file.writeIdUChar("DepthCueFlag", 1), "DepthCueFlag");
    check(file.writeIdUChar("CalcLightSource", 0), "CalcLightSource");
    check(file.writeIdUChar("CalcDepthCue", 0), "CalcDepthCue");
  }

  check(file.writeBlock("Tables"), "Tables");
  check(file.writeIdString("FadeTableFile", "fade"), "FadeTableFile");
  check(file.writeIdString("DepthTableFile", "depth"), "DepthTableFile");
  check(file.writeIdString("AllFadeTableFile", "allfade"), "AllFadeTableFile");
  file.close();
}

// A 16 x 16 grid of 8-pixel squares, entry 0 at the top left, rows of 16 entries.
std::vector<uint8_t> swatch() {
  constexpr int square = 8, side = 16 * square;
  std::vector<uint8_t> pixels(size_t(side) * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      pixels[size_t(y) * side + x] = uint8_t((y / square) * 16 + x / square);
  return encodeGif(pixels, side, side);
}

// The fuzz target's input: each file of the set as a 4-byte little-endian length and its bytes,
// in the order settings, palette, fade, depth, all-fade, black-and-white, extra.
std::vector<uint8_t> fuzzInput(const std::vector<const std::vector<uint8_t>*>& files) {
  std::vector<uint8_t> out;
  for (const std::vector<uint8_t>* file : files) {
    append32(out, int32_t(file->size()));
    out.insert(out.end(), file->begin(), file->end());
  }
  return out;
}

} // namespace

void writePaletteData(const std::string& folder) {
  const std::string palette = folder + "/data/palette";
  makeFolder(palette);
  writeSettings(palette + "/palette.ovt");
  writeWholeFile(palette + "/gamepal.pal", paletteFile(samplePalette()));
  writeWholeFile(palette + "/fade.tbl", fadeTables());
  writeWholeFile(palette + "/depth.tbl", depthFile());
  writeWholeFile(palette + "/allfade.tbl", allFade());
  writeWholeFile(palette + "/bwpal.pal", blackAndWhite());
  writeWholeFile(palette + "/expal.pal", extraPalettes());
  writeWholeFile(palette + "/palette.gif", swatch());
}

void writePaletteFuzzSeeds(const std::string& seeds) {
  // The data folder the caller has written to seeds/game holds the set.
  const std::string game = seeds + "/game/data/palette/";
  PaletteSet set;
  set.settings = readWholeFile(game + "palette.ovt");
  set.palette = readWholeFile(game + "gamepal.pal");
  set.fade = readWholeFile(game + "fade.tbl");
  set.depth = readWholeFile(game + "depth.tbl");
  set.allFade = readWholeFile(game + "allfade.tbl");
  set.bw = readWholeFile(game + "bwpal.pal");
  set.extra = readWholeFile(game + "expal.pal");
  const std::string target = seeds + "/PaletteFile";
  makeFolder(target);
  writeWholeFile(target + "/whole-set", fuzzInput({&set.settings, &set.palette, &set.fade,
                                                   &set.depth, &set.allFade, &set.bw, &set.extra}));
  // Without the optional palettes, and with a short palette file.
  writeWholeFile(target + "/no-optional",
                 fuzzInput({&set.settings, &set.palette, &set.fade, &set.depth, &set.allFade}));
  std::vector<uint8_t> shortPalette(set.palette.begin(), set.palette.begin() + 100);
  writeWholeFile(target + "/short-palette",
                 fuzzInput({&set.settings, &shortPalette, &set.fade, &set.depth, &set.allFade}));
}
