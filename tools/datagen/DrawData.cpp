// The drawing layer's share of the data folder: AlphaPal.ini (the blend rows of the palette)
// and a run-length shape file of procedural sprites; and the seeds of the drawing fuzz targets.

#include <cmath>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "GifWriter.h"
#include "draw/ShapeScan.h"
#include "draw/Tga.h"

namespace {

// Both the data folder's AlphaPal.ini and the AlphaPal fuzz seed are written from this one text,
// so an edit here changes both.
const char alphaPal[] = "# AlphaPal.ini: which source colours blend, and how\n"
                        "; index  red green blue   a    k\n"
                        "257   0 255   0 0.50 0.50\n"  // status bar fill: healthy
                        "258 255 255   0 0.50 0.50\n"  // status bar fill: damaged
                        "259 255   0   0 0.50 0.50\n"  // status bar fill: critical
                        "264   0   0   0 0.00 0.55\n"  // status bar frame: darken
                        "265 255 255 255 0.30 0.70\n"  // selection rectangle
                        "266   0   0   0 0.00 0.60\n"  // selection rectangle, redrawn
                        "230  80 140 255 0.40 0.60\n"  // glow of blended sprites
                        "231  96   0   0 0 0\n"        // brightening towards red
                        "232   0   0   0 0.00 0.55\n"  // shadows of the sprites: darken
                        "233 255 150  40 0.45 0.65\n"; // fire glow

// The colour the scans treat as a gap. A drawn pixel must not use it, or it would vanish from the
// shape.
constexpr uint8_t clear = 255;
// Has to stay equal to an index in alphaPal (the 230 row), which holds the blend for this colour.
constexpr uint8_t glow = 230;

// Scans twice: the first call has no buffer and only yields the size, the second fills a buffer of
// exactly that size. A negative size, or a second result that differs from the first, ends the
// generator, so no partial shape is returned.
std::vector<uint8_t> scan(std::vector<uint8_t>& pixels, int32_t width, int32_t height, int32_t hotX,
                          int32_t hotY) {
  // Window and pane take the last valid coordinate rather than a count: a picture 24 wide passes
  // 23.
  _window window{pixels.data(), width - 1, height - 1};
  _pane pane{&window, 0, 0, width - 1, height - 1};
  int32_t size = VFX_shape_scan(&pane, clear, hotX, hotY, nullptr, 0);
  if (size < 0)
    generatorFailed("cannot scan a sample shape", size);
  std::vector<uint8_t> shape(static_cast<size_t>(size));
  size = VFX_shape_scan(&pane, clear, hotX, hotY, shape.data(), shape.size());
  if (size != static_cast<int32_t>(shape.size()))
    generatorFailed("cannot scan a sample shape", size);
  return shape;
}

// A shaded ball with a dark rim: runs, literals and gaps.
std::vector<uint8_t> plainBall(int32_t size) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size * size), clear);
  // Serves as both centre and radius. For size 24 it is 11.5, between pixels 11 and 12, so the
  // ball is symmetric and touches all four sides.
  const double r = size / 2.0 - 0.5;
  for (int32_t y = 0; y < size; ++y)
    for (int32_t x = 0; x < size; ++x) {
      // Pixels within 1.5 of the edge get rim colour 16. The rest shade diagonally from 100: at
      // size 24, pixel (12, 12) gives 100 + 24 * 8 / 24 = 108. As x + y stays below 2 * size, the
      // shade never passes 115 and cannot meet the clear colour.
      const double d = std::hypot(x - r, y - r);
      if (d <= r)
        pixels[static_cast<size_t>(y * size + x)] =
            d > r - 1.5 ? 16 : static_cast<uint8_t>(100 + (x + y) * 8 / size);
    }
  // The hot spot is the middle of the bottom row, so the ball stands on the point it is drawn at.
  return scan(pixels, size, size, size / 2, size - 1);
}

// A glowing ring: the marker pixel (colour 0) first, then colour 230 over the destination.
std::vector<uint8_t> blendedRing(int32_t size) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size * size), clear);
  const double r = size / 2.0 - 0.5;
  for (int32_t y = 0; y < size; ++y)
    for (int32_t x = 0; x < size; ++x) {
      const double d = std::hypot(x - r, y - r);
      if (d <= r && d >= r / 2)
        pixels[static_cast<size_t>(y * size + x)] = glow;
    }
  // Must follow the ring loop. The corner lies outside the ring (for size 20 its distance is about
  // 13.4 against a radius of 9.5), so no ring pixel is lost.
  pixels[0] = 0;
  return scan(pixels, size, size, size / 2, size / 2);
}

// A large banded backdrop shape (too large for the zoom-aware draw's limits).
std::vector<uint8_t> largeBands(int32_t width, int32_t height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width * height));
  // The fixed seed keeps the file identical from run to run. Gap pixels draw no random number, so
  // changing the gap test also shifts the noise of the pixels after it.
  DataRandom random(11);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      pixels[static_cast<size_t>(y * width + x)] =
          (x / 9 + y / 7) % 5 == 0 ? clear : static_cast<uint8_t>(40 + y / 8 + random.below(2));
  return scan(pixels, width, height, 0, 0);
}

std::vector<uint8_t> sampleShapes() {
  return makeShapeTable({plainBall(24), plainBall(60), blendedRing(20), largeBands(420, 380)});
}

// Low byte first: 12 in 4 bytes becomes 12, 0, 0, 0. Bits above the requested width are dropped
// silently.
void putWord(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A "DNAH" table with one 12 x 6 shape: runs of 255 at the ends, literals and runs inside.
std::vector<uint8_t> overlayTable() {
  const int32_t width = 12, rows = 6;
  std::vector<uint8_t> data;
  std::vector<uint16_t> offsets;
  for (int32_t y = 0; y < rows; ++y) {
    // Offsets count from the shape's start, byte 12 of the table: a 12-byte shape header, two
    // bytes per row offset, then the row data. With 9 bytes to a row they run 24, 33, 42 and so
    // on.
    offsets.push_back(static_cast<uint16_t>(12 + 2 * rows + data.size()));
    const int32_t edge = y < rows / 2 ? 4 - y : y - 1;
    // A row's counts must add up to the width. Row 0 has edge 4 and inside 4: a run of 4, two
    // literals (128 plus their count), a run of 2 and a run of 4 make 12.
    data.insert(data.end(), {static_cast<uint8_t>(edge), 255});
    const int32_t inside = width - 2 * edge;
    data.push_back(static_cast<uint8_t>(128 + 2));
    data.insert(data.end(), {33, 34});
    data.insert(data.end(), {static_cast<uint8_t>(inside - 2), 35});
    data.insert(data.end(), {static_cast<uint8_t>(edge), 255});
  }
  std::vector<uint8_t> table = {'D', 'N', 'A', 'H', 0, 0, 0, 0};
  // Where the shape begins: right after the 12 bytes written up to here.
  putWord(table, 12, 4);
  putWord(table, 0, 4);
  putWord(table, 6, 2);
  putWord(table, 0, 2);
  putWord(table, rows, 2);
  putWord(table, width - 1, 2);
  for (uint16_t offset : offsets)
    putWord(table, offset, 2);
  table.insert(table.end(), data.begin(), data.end());
  return table;
}

// A terrain diamond 16 wide and 9 high with its hot spot on the top corner.
std::vector<uint8_t> diamondTile() {
  const int32_t width = 16, rows = 9;
  std::vector<uint8_t> data;
  std::vector<uint32_t> offsets;
  // Row data starts after the 4-byte header and rows + 1 offsets: 4 + 4 * 10 = 44, counted from
  // the start of the tile.
  const uint32_t start = 4 + 4 * (rows + 1);
  for (int32_t y = 0; y < rows; ++y) {
    offsets.push_back(start + static_cast<uint32_t>(data.size()));
    const int32_t half = y <= rows / 2 ? 1 + 2 * y : 1 + 2 * (rows - 1 - y);
    const int32_t from = width / 2 - half;
    data.push_back(static_cast<uint8_t>(from));
    for (int32_t x = 0; x < 2 * half; ++x)
      data.push_back(static_cast<uint8_t>(60 + (x + y) % 6));
  }
  // One offset more than there are rows, pointing just past the last row. Rows store a start
  // column and raw pixels but no length, so the gap between neighbouring offsets gives it.
  offsets.push_back(start + static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> tile = {width / 2, 0, rows, width};
  for (uint32_t offset : offsets)
    putWord(tile, offset, 4);
  tile.insert(tile.end(), data.begin(), data.end());
  return tile;
}

// Stops at the terminating zero and leaves it out, so the file holds the text alone.
std::vector<uint8_t> textBytes(const char* text) {
  return std::vector<uint8_t>(text, text + std::char_traits<char>::length(text));
}

} // namespace

void writeDrawData(const std::string& folder) {
  makeFolder(folder + "/data/art");
  writeWholeFile(folder + "/AlphaPal.ini", textBytes(alphaPal));
  writeWholeFile(folder + "/data/art/samples.shp", sampleShapes());
}

void writeDrawFuzzSeeds(const std::string& seeds) {
  makeFolder(seeds + "/Shape");
  writeWholeFile(seeds + "/Shape/samples.shp",
                 makeShapeTable({plainBall(24), blendedRing(20), plainBall(9)}));
  makeFolder(seeds + "/FastShape");
  writeWholeFile(seeds + "/FastShape/overlay.dnah", overlayTable());
  makeFolder(seeds + "/Tile");
  writeWholeFile(seeds + "/Tile/diamond.tile", diamondTile());
  makeFolder(seeds + "/AlphaPal");
  writeWholeFile(seeds + "/AlphaPal/AlphaPal.ini", textBytes(alphaPal));

  makeFolder(seeds + "/Tga");
  // Each component stays within 0 to 63, the six-bit range of VGA palettes; entry 255 is 63, 59,
  // 0.
  VFX_RGB palette[256];
  for (int i = 0; i < 256; ++i)
    palette[i] = VFX_RGB{static_cast<uint8_t>(i >> 2), static_cast<uint8_t>((i * 5) & 63),
                         static_cast<uint8_t>(63 - (i >> 2))};
  std::vector<uint8_t> pixels(16 * 8);
  // Wraps past 255: pixel 85 is 255 and pixel 86 is 2. The TGA and both GIFs share this picture.
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<uint8_t>(i * 3);
  const std::string shot = seeds + "/Tga/shot.tga";
  // This writer takes a path and reports failure by its result, so the check belongs here;
  // writeWholeFile ends the generator by itself.
  const int32_t result = writeTGA8Bit(shot.c_str(), pixels.data(), 16, 8, palette);
  if (result != 0)
    generatorFailed("cannot write " + shot, result);

  makeFolder(seeds + "/Gif");
  writeWholeFile(seeds + "/Gif/plain.gif", encodeGif(pixels, 16, 8));
  writeWholeFile(seeds + "/Gif/interlaced.gif", encodeGif(pixels, 16, 8, true));
}
