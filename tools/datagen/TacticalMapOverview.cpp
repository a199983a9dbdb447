// The sample terrain's overview picture "sample.tga" (data/terrain), which the tactical map
// draws under its fog: an 8-bit TGA in the game palette, rendered in the map view's transform
// from the terrain's elevation and its tile kinds. The picture is axis-aligned and the world is
// turned 45 degrees to it: its corners are the midpoints of the map's edges (the top-left
// corner the west edge's, the top-right the north edge's). And the seeds of the map view's
// picture fuzz target: an overview TGA and a revealed-map GIF per seed.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "SamplePalette.h"
#include "ScenarioBlocks.h"
#include "draw/Tga.h"

namespace {

// The sample map's vertices a side, and the overview's pixels a side.
constexpr int32_t mapSide = 120;
constexpr int32_t pictureSide = 256;
// The map view's square at zoom 1 is this many panel pixels a side.
constexpr double viewSide = 130.0;

int32_t levelAt(const std::vector<int32_t>& levels, int32_t row, int32_t column) {
  row = std::clamp(row, 0, mapSide - 1);
  column = std::clamp(column, 0, mapSide - 1);
  return levels[static_cast<size_t>(row * mapSide + column)];
}

// The colour of the vertex at (row, column), by the same kinds the terrain's tiles take: water
// where the quad is all at level 0, sand low down, rock high up, grass elsewhere, each shaded
// by its height and lit from the north-west.
uint8_t vertexColour(const std::vector<int32_t>& levels, int32_t row, int32_t column) {
  const int32_t nw = levelAt(levels, row, column), ne = levelAt(levels, row, column + 1);
  const int32_t se = levelAt(levels, row + 1, column + 1), sw = levelAt(levels, row + 1, column);
  const int32_t low = std::min({nw, ne, se, sw}), high = std::max({nw, ne, se, sw});
  const int32_t light = std::clamp(2 * (nw - se), -4, 4);
  if (high == 0)
    return static_cast<uint8_t>(blueRamp + 14);
  if (low <= 1)
    return static_cast<uint8_t>(yellowRamp + 10 + light);
  if (high >= 9)
    return static_cast<uint8_t>(greyRamp + 12 + nw + light);
  return static_cast<uint8_t>(greenRamp + 8 + nw + light);
}

std::vector<uint8_t> overviewPixels() {
  const std::vector<int32_t> levels = sampleTerrainLevels();
  std::vector<uint8_t> pixels(static_cast<size_t>(pictureSide * pictureSide));
  for (int32_t y = 0; y < pictureSide; ++y)
    for (int32_t x = 0; x < pictureSide; ++x) {
      // The pixel's centre on the view's square at zoom 1, then (turned 45 degrees) the vertex
      // under it: u across and v up from the square's centre.
      const double u = (x + 0.5) * viewSide / pictureSide - viewSide / 2;
      const double v = viewSide / 2 - (y + 0.5) * viewSide / pictureSide;
      const double column = mapSide / 2.0 + (u - v) * mapSide / (2 * viewSide);
      const double row = mapSide / 2.0 - (u + v) * mapSide / (2 * viewSide);
      pixels[static_cast<size_t>(y * pictureSide + x)] = vertexColour(
          levels, static_cast<int32_t>(std::floor(row)), static_cast<int32_t>(std::floor(column)));
    }
  return pixels;
}

// An 8-bit TGA file of a picture, as the panel reads it.
std::vector<uint8_t> tgaBytes(const std::string& path, const std::vector<uint8_t>& pixels,
                              int32_t width, int32_t height) {
  if (writeTGA8Bit(path.c_str(), pixels.data(), static_cast<uint32_t>(width),
                   static_cast<uint32_t>(height), samplePalette()) != 0)
    generatorFailed("cannot write " + path, 0);
  std::vector<uint8_t> bytes = readWholeFile(path);
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return bytes;
}

// One fuzz input: the TGA's length (4 bytes, little-endian), the TGA, then the GIF.
std::vector<uint8_t> seed(const std::vector<uint8_t>& tga, const std::vector<uint8_t>& gif) {
  std::vector<uint8_t> out;
  const auto length = static_cast<uint32_t>(tga.size());
  for (int32_t shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<uint8_t>(length >> shift));
  out.insert(out.end(), tga.begin(), tga.end());
  out.insert(out.end(), gif.begin(), gif.end());
  return out;
}

} // namespace

void writeTacticalMapOverview(const std::string& folder) {
  const std::string path = folder + "/data/terrain/sample.tga";
  if (writeTGA8Bit(path.c_str(), overviewPixels().data(), pictureSide, pictureSide,
                   samplePalette()) != 0)
    generatorFailed("cannot write " + path, 0);
}

void writeTacticalMapFuzzSeeds(const std::string& seeds) {
  const std::string target = seeds + "/TacticalMapPictures";
  makeFolder(target);
  const std::string game = seeds + "/game/data/terrain/";
  const std::vector<uint8_t> overview = readWholeFile(game + "sample.tga");
  const std::vector<uint8_t> revealed =
      readWholeFile(game + sampleTacMapName + std::string(".gif"));
  writeWholeFile(target + "/sample.bin", seed(overview, revealed));
  // A picture of one pixel, one without pixels (refused) and a header cut short.
  const std::vector<uint8_t> dot = tgaBytes(target + "/dot.tga", {42}, 1, 1);
  writeWholeFile(target + "/dot.bin", seed(dot, revealed));
  std::vector<uint8_t> empty = dot;
  empty[12] = empty[13] = 0;
  writeWholeFile(target + "/empty.bin", seed(empty, {}));
  writeWholeFile(
      target + "/short.bin",
      seed(std::vector<uint8_t>(overview.begin(), overview.begin() + 40),
           std::vector<uint8_t>(revealed.begin(), revealed.begin() + revealed.size() / 2)));
}
