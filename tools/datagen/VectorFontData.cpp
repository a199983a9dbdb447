// data\fonts\font.bin: the stroke font start-up loads as its vector font. Every glyph is drawn
// from our own polylines on a 6 x 9 grid (x 0..5, y 0..8 from the top, commas dipping to 9)
// inside an advance of 8 and a line height of 10. It covers the digits, the capitals (lower
// case falls back to them) and the punctuation the game prints: clock, statistics, help tags
// and the start-up texts. And the seeds of the vector font's fuzz target.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"

namespace {

struct StrokeGlyph {
  char code;
  uint8_t width;
  // Polylines separated by '|', each a list of "x y" points.
  const char* lines;
};

constexpr uint8_t glyphHeight = 10;
constexpr uint8_t pixelStroke = 1;
constexpr uint8_t boxStroke = 2;

const StrokeGlyph glyphs[] = {
    {' ', 6, ""},
    {'0', 8, "1 0 4 0 5 1 5 7 4 8 1 8 0 7 0 1 1 0|1 7 4 1"},
    {'1', 8, "1 2 3 0 3 8|1 8 5 8"},
    {'2', 8, "0 1 1 0 4 0 5 1 5 3 0 8 5 8"},
    {'3', 8, "0 1 1 0 4 0 5 1 5 3 4 4 2 4|4 4 5 5 5 7 4 8 1 8 0 7"},
    {'4', 8, "4 8 4 0 0 6 5 6"},
    {'5', 8, "5 0 0 0 0 4 4 4 5 5 5 7 4 8 0 8"},
    {'6', 8, "4 0 1 0 0 1 0 7 1 8 4 8 5 7 5 5 4 4 0 4"},
    {'7', 8, "0 0 5 0 2 8"},
    {'8', 8, "1 0 4 0 5 1 5 3 4 4 1 4 0 3 0 1 1 0|1 4 0 5 0 7 1 8 4 8 5 7 5 5 4 4"},
    {'9', 8, "5 4 1 4 0 3 0 1 1 0 4 0 5 1 5 7 4 8 1 8"},
    {'A', 8, "0 8 0 2 2 0 3 0 5 2 5 8|0 5 5 5"},
    {'B', 8, "0 0 0 8 4 8 5 7 5 5 4 4 0 4|0 0 4 0 5 1 5 3 4 4"},
    {'C', 8, "5 1 4 0 1 0 0 1 0 7 1 8 4 8 5 7"},
    {'D', 8, "0 0 0 8 3 8 5 6 5 2 3 0 0 0"},
    {'E', 8, "5 0 0 0 0 8 5 8|0 4 3 4"},
    {'F', 8, "5 0 0 0 0 8|0 4 3 4"},
    {'G', 8, "5 1 4 0 1 0 0 1 0 7 1 8 4 8 5 7 5 4 3 4"},
    {'H', 8, "0 0 0 8|5 0 5 8|0 4 5 4"},
    {'I', 8, "1 0 4 0|1 8 4 8|2 0 2 8"},
    {'J', 8, "1 0 5 0|4 0 4 7 3 8 1 8 0 7"},
    {'K', 8, "0 0 0 8|5 0 0 5|2 3 5 8"},
    {'L', 8, "0 0 0 8 5 8"},
    {'M', 8, "0 8 0 0 2 5 3 5 5 0 5 8"},
    {'N', 8, "0 8 0 0 5 8 5 0"},
    {'O', 8, "1 0 4 0 5 1 5 7 4 8 1 8 0 7 0 1 1 0"},
    {'P', 8, "0 8 0 0 4 0 5 1 5 3 4 4 0 4"},
    {'Q', 8, "1 0 4 0 5 1 5 7 4 8 1 8 0 7 0 1 1 0|3 6 5 8"},
    {'R', 8, "0 8 0 0 4 0 5 1 5 3 4 4 0 4|2 4 5 8"},
    {'S', 8, "5 1 4 0 1 0 0 1 0 3 1 4 4 4 5 5 5 7 4 8 1 8 0 7"},
    {'T', 8, "0 0 5 0|2 0 2 8"},
    {'U', 8, "0 0 0 7 1 8 4 8 5 7 5 0"},
    {'V', 8, "0 0 2 8 3 8 5 0"},
    {'W', 8, "0 0 1 8 2 3 3 3 4 8 5 0"},
    {'X', 8, "0 0 5 8|5 0 0 8"},
    {'Y', 8, "0 0 2 4 5 0|2 4 2 8"},
    {'Z', 8, "0 0 5 0 0 8 5 8"},
    {':', 4, "1 2 1 3|1 6 1 7"},
    {'.', 4, "1 7 1 8"},
    {',', 4, "1 7 1 8 0 9"},
    {'-', 6, "1 4 4 4"},
    {'+', 6, "0 4 4 4|2 2 2 6"},
    {'/', 8, "5 0 0 8"},
    {'%', 8, "0 8 5 0|0 0 1 0 1 1 0 1 0 0|4 7 5 7 5 8 4 8 4 7"},
    {'(', 5, "3 0 1 2 1 6 3 8"},
    {')', 5, "1 0 3 2 3 6 1 8"},
    {'!', 4, "1 0 1 5|1 7 1 8"},
    {'?', 8, "0 1 1 0 4 0 5 1 5 3 3 4 2 5|2 7 2 8"},
    {'\'', 3, "1 0 1 2"},
};

// One glyph record: code, width, height, the strokes of every polyline, the end byte.
void appendGlyph(std::vector<uint8_t>& out, const StrokeGlyph& glyph) {
  out.push_back(uint8_t(glyph.code));
  out.push_back(glyph.width);
  out.push_back(glyphHeight);
  std::stringstream polylines(glyph.lines);
  std::string polyline;
  while (std::getline(polylines, polyline, '|')) {
    std::istringstream points(polyline);
    std::vector<int> xy;
    for (int value; points >> value;)
      xy.push_back(value);
    if (xy.size() % 2 != 0 || xy.size() == 2)
      generatorFailed(std::string("bad stroke glyph ") + glyph.code, 0);
    for (size_t i = 2; i + 1 < xy.size(); i += 2)
      out.insert(out.end(), {pixelStroke, uint8_t(xy[i - 2]), uint8_t(xy[i - 1]), uint8_t(xy[i]),
                             uint8_t(xy[i + 1])});
  }
  out.push_back(0);
}

std::vector<uint8_t> strokeFont() {
  std::vector<uint8_t> out;
  for (const StrokeGlyph& glyph : glyphs)
    appendGlyph(out, glyph);
  out.push_back(0);
  return out;
}

} // namespace

void writeVectorFont(const std::string& folder) {
  makeFolder(folder + "/data/fonts");
  writeWholeFile(folder + "/data/fonts/font.bin", strokeFont());
}

void writeRenderFuzzSeeds(const std::string& seeds) {
  const std::string target = seeds + "/VectorFont";
  makeFolder(target);
  writeWholeFile(target + "/font.bin", strokeFont());
  // Strokes in 256ths of the box, a kind that is skipped, a tall glyph of code 255 that does
  // not count toward the height, and no end byte after the last record.
  writeWholeFile(target + "/box.bin", {'X', 12, 16, boxStroke,   0, 0, 255, 255, 7, 1, 2, 3, 4, 0,
                                       255, 4,  40, pixelStroke, 0, 0, 3,   39,  0});
}
