// The sample terrain "sample" (data/terrain: settings, elevation file, preload list), its tile
// set "sample" (data/tiles: sample.pak with the half-size tiles, sample90.pak with the
// full-size ones), the camera file data/cameras/sample.ovt, the pause and asked signs of the
// art folder; and the seeds of the terrain's fuzz targets.
//
// The map: 6 x 6 blocks of 20 x 20 vertices, 128 metres apart. Hills of levels 0 to 12 whose
// neighbouring vertices differ by at most 2 levels, a plain at level 2 and a lake at level 0.
// Each vertex's terrain tile is kind x 81 + the slope code of the quad south-east of it.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "SpriteFiles.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "draw/Pane.h"
#include "draw/ShapeScan.h"
#include "model/TerrainArt.h"

namespace {

// These two sides must agree with BlocksMapSide and VerticesBlockSide in terrainSettingsText(),
// which are written there as literal digits. mapSide comes to 120 vertices, so the whole grid
// holds 14400.
constexpr int32_t blocksSide = 6;
constexpr int32_t blockSide = 20;
constexpr int32_t mapSide = blocksSide * blockSide;
constexpr int32_t tileCount = 8000; // N: full size 0..3999, half size 4000..7999
// A picture's half-size number is its full-size number plus 4000. Every full-size number must
// therefore stay below 4000: the last mine marker is 3793 + 81 - 1 = 3873, which becomes 7873 in
// the half-size set.
constexpr int32_t halfOffset = tileCount / 2;
constexpr int32_t firstOverlay = terrainKinds * slopeShapes; // 324..327
constexpr int32_t overlayCount = 4;
constexpr int32_t firstMarker = 3793;
constexpr int32_t markerCount = 81;

using Levels = std::vector<int32_t>;

// Row-major access without a range check: row and column must both lie in 0..119. Callers that may
// step over the edge go through levelAt() or test first.
int32_t& at(Levels& levels, int32_t row, int32_t column) {
  return levels[static_cast<size_t>(row * mapSide + column)];
}

// Builds the level grid in three steps: hills over a plain, the lake cut in, then a smoothing pass
// that limits the steps between neighbours. It uses no random numbers, so each call gives the same
// grid, and the elevation file agrees with what sampleTerrainLevels() hands out.
Levels sampleLevels() {
  Levels levels(static_cast<size_t>(mapSide * mapSide), 2);
  struct Hill {
    double row, column, radius, height;
  };
  const Hill hills[] = {{30, 80, 9, 12}, {40, 92, 7, 10}, {85, 95, 8, 9},
                        {70, 38, 6, 7},  {20, 30, 5, 6},  {58, 62, 4, 5}};
  for (int32_t r = 0; r < mapSide; ++r)
    for (int32_t c = 0; c < mapSide; ++c) {
      double h = 2.0;
      for (const Hill& hill : hills) {
        const double d = std::hypot(r - hill.row, c - hill.column) / hill.radius;
        // A hill falls in a straight line from its height at the centre to the plain at twice its
        // radius. The first hill (radius 9, height 12) gives 2 + 10 x 0.5 = 7 at 9 vertices from
        // the centre and 2 at 18. Taking the maximum keeps overlapping hills from adding up.
        h = std::max(h, 2.0 + (hill.height - 2.0) * std::max(0.0, 1.0 - d * 0.5));
      }
      // The lake in the south-west.
      if (std::hypot(r - 95.0, c - 25.0) < 14.0)
        h = 0.0;
      at(levels, r, c) = std::clamp(static_cast<int32_t>(std::lround(h)), 0, 12);
    }
  // Neighbours (and diagonals) at most 2 levels apart: lower every vertex that stands too
  // high above a neighbour until nothing changes.
  for (bool changed = true; changed;) {
    // The loop ends because levels are whole numbers that only go down here, and a lowered vertex
    // lands on its neighbour's level + 2, so never below 2. Another pass follows any change, since
    // lowering one vertex can leave a neighbour already visited too high.
    changed = false;
    for (int32_t r = 0; r < mapSide; ++r)
      for (int32_t c = 0; c < mapSide; ++c)
        for (int32_t dr = -1; dr <= 1; ++dr)
          for (int32_t dc = -1; dc <= 1; ++dc) {
            const int32_t nr = r + dr, nc = c + dc;
            if (nr < 0 || nc < 0 || nr >= mapSide || nc >= mapSide)
              continue;
            // The limit of 2 is what lets sampleVertices() store a corner's height as one base-3
            // digit. Diagonals count too, because the opposite corners of a quad are compared
            // through its lowest corner.
            if (at(levels, r, c) > at(levels, nr, nc) + 2) {
              at(levels, r, c) = at(levels, nr, nc) + 2;
              changed = true;
            }
          }
  }
  return levels;
}

// Clamps only the upper side, which is enough for the r + 1 and c + 1 lookups of sampleVertices().
// The last row and column are thereby repeated, so quads reaching past the map's edge continue
// level in that direction.
int32_t levelAt(Levels& levels, int32_t r, int32_t c) {
  return at(levels, std::min(r, mapSide - 1), std::min(c, mapSide - 1));
}

// One vertex before packing; putVertex() turns it into 8 bytes. An overlay of -1 means none and is
// stored as FF FF.
struct SampleVertex {
  int32_t level = 0;
  int32_t tile = -1;
  int32_t overlay = -1;
};

// Derives a tile for each vertex from the four corners of the quad south-east of it. The
// generator's seed is fixed and the vertices are visited in row order, so the overlays fall on the
// same places in each run.
std::vector<SampleVertex> sampleVertices() {
  Levels levels = sampleLevels();
  std::vector<SampleVertex> vertices(static_cast<size_t>(mapSide * mapSide));
  DataRandom random(97);
  for (int32_t r = 0; r < mapSide; ++r)
    for (int32_t c = 0; c < mapSide; ++c) {
      const int32_t nw = levelAt(levels, r, c), ne = levelAt(levels, r, c + 1);
      const int32_t se = levelAt(levels, r + 1, c + 1), sw = levelAt(levels, r + 1, c);
      const int32_t low = std::min({nw, ne, se, sw}), high = std::max({nw, ne, se, sw});
      // Each corner's height above the lowest one is a base-3 digit, in the order nw, ne, se, sw.
      // Corners 4, 3, 2, 3 have low 2 and give 27 x 2 + 9 x 1 + 3 x 0 + 1 = 64. The largest code
      // is below 81 as long as no corner stands more than 2 above another; a bigger step would run
      // into other codes or the next kind's tiles.
      const int32_t code = 27 * (nw - low) + 9 * (ne - low) + 3 * (se - low) + (sw - low);
      // The order of the tests matters: a quad wholly at level 0 is water, while one that merely
      // touches level 0 or 1 becomes sand, which puts a shore round the lake. Rock needs just one
      // corner at level 9 or more.
      TerrainKind kind = TerrainKind::grass;
      if (high == 0)
        kind = TerrainKind::water;
      else if (low <= 1)
        kind = TerrainKind::sand;
      else if (high >= 9)
        kind = TerrainKind::rock;
      SampleVertex& v = vertices[static_cast<size_t>(r * mapSide + c)];
      v.level = nw;
      v.tile = static_cast<int32_t>(kind) * slopeShapes + code;
      // The random number is drawn for grass quads alone, so a change to the hills or to the kind
      // limits also moves the overlays on the vertices that follow.
      if (kind == TerrainKind::grass && random.below(23) == 0)
        v.overlay = firstOverlay + static_cast<int32_t>(random.below(overlayCount));
    }
  return vertices;
}

void putVertex(std::vector<uint8_t>& out, const SampleVertex& v) {
  out.push_back(static_cast<uint8_t>(v.level));
  out.push_back(0);
  out.push_back(0);
  out.push_back(0);
  out.push_back(static_cast<uint8_t>(v.tile & 0xFF));
  out.push_back(static_cast<uint8_t>((v.tile >> 8) & 0xFF));
  out.push_back(static_cast<uint8_t>(v.overlay & 0xFF));
  out.push_back(static_cast<uint8_t>((v.overlay >> 8) & 0xFF));
}

// Cuts the grid into 36 packets numbered row by row, each with 400 vertices in 3200 bytes, and
// adds the filler as packet 36. Block 8 is block row 1, column 2, so its first vertex is row 20,
// column 40, at index 20 x 120 + 40 = 2440.
std::vector<std::pair<int32_t, std::vector<uint8_t>>> elevationPackets() {
  const std::vector<SampleVertex> vertices = sampleVertices();
  std::vector<std::pair<int32_t, std::vector<uint8_t>>> packets;
  for (int32_t b = 0; b < blocksSide * blocksSide; ++b) {
    std::vector<uint8_t> block;
    const int32_t blockRow = b / blocksSide, blockColumn = b % blocksSide;
    for (int32_t r = 0; r < blockSide; ++r)
      for (int32_t c = 0; c < blockSide; ++c)
        putVertex(block, vertices[static_cast<size_t>((blockRow * blockSide + r) * mapSide +
                                                      blockColumn * blockSide + c)]);
    packets.emplace_back(b, std::move(block));
  }
  // The filler: flat grass (its level is set by the running terrain).
  std::vector<uint8_t> filler;
  SampleVertex grass;
  grass.tile = 0;
  for (int32_t v = 0; v < blockSide * blockSide; ++v)
    putVertex(filler, grass);
  packets.emplace_back(blocksSide * blocksSide, std::move(filler));
  return packets;
}

// Writes the slope tiles, overlays and mine markers at one size, with `offset` added to each
// number. The tile numbers in the elevation file are full-size ones, so both sets must keep the
// same layout apart from the offset.
void writeTileSet(const std::string& folder, const TileGeometry& geometry, int32_t offset,
                  const std::string& name) {
  std::vector<std::pair<int32_t, std::vector<uint8_t>>> packets;
  for (int32_t kind = 0; kind < terrainKinds; ++kind)
    for (int32_t code = 0; code < slopeShapes; ++code)
      packets.emplace_back(offset + kind * slopeShapes + code,
                           terrainTile(static_cast<TerrainKind>(kind), code, geometry));
  for (int32_t i = 0; i < overlayCount; ++i)
    packets.emplace_back(offset + firstOverlay + i, overlayShape(i, geometry));
  for (int32_t code = 0; code < markerCount; ++code)
    packets.emplace_back(offset + firstMarker + code, mineMarker(code, geometry));
  // The packet count must exceed the highest number used: 4000 covers the full-size set, while the
  // half-size set starts at 4000 and so needs 8000.
  writePacketFile(folder + "/data/tiles/" + name, offset == 0 ? halfOffset : tileCount, packets,
                  packetEmpty);
}

std::string terrainSettingsText() {
  return "VAReza\n"
         "[TerrainData]\n"
         "l VerticesBlockSide=20\n"
         "l BlocksMapSide=6\n"
         "f MetersPerElevLevel=8.000000\n"
         "f MetersPerVertex=128.000000\n"
         "l VisibleVerticesPerSide=31\n"
         "l NumberOfWindows=4\n"
         "ul TerrainHeapSize=6553600\n"
         "[TileData]\n"
         "ul TerrainTileHeapSize=6291456\n"
         "st TerrainTileFile=\"sample\"\n"
         "OVTend\n";
}

// A camera block's common keys.
std::string cameraKeys(const char* x, const char* y, int32_t haze) {
  // The coordinates arrive as text, so the file gets exactly the digits the caller wrote, with no
  // number formatting in between.
  return std::string("f PixelScalar=1.000000\n"
                     "f ProjectionAngle=30.000000\n"
                     "f PositionX=") +
         x + "\nf PositionY=" + y +
         "\nf PositionZ=0.000000\n"
         "uc BackgroundColor=0\n"
         "uc Ready=1\n"
         "l HazeLevel=" +
         std::to_string(haze) +
         "\nl HazeInc=-2\n"
         "l CameraScale=100\n";
}

// The main view, the main holder's second pane, and a floating window following part 512.
std::string cameraText() {
  // NumCameras must match the number of camera blocks below, and the number in each block's name
  // runs on from 0 even where the name changes to ObjectCamera. The floating window measures 200 x
  // 150.
  return "VAReza\n"
         "[CameraInfo]\n"
         "ul NumCameras=3\n"
         "[Camera0]\n" +
         cameraKeys("0.000000", "0.000000", 4) +
         "ul WindowLeft=0\nul WindowTop=0\nul WindowRight=640\nul WindowBottom=480\n"
         "l MainWindow=1\n"
         "[Camera1]\n" +
         cameraKeys("-1500.000000", "1200.000000", 4) +
         "ul WindowLeft=0\nul WindowTop=0\nul WindowRight=640\nul WindowBottom=480\n"
         "l MainWindow=1\n"
         "[ObjectCamera2]\n" +
         cameraKeys("0.000000", "0.000000", 4) +
         "ul WindowLeft=430\nul WindowTop=322\nul WindowRight=630\nul WindowBottom=472\n"
         "l ObjectClassId=-1\nl partNumber=512\nl ScrollyCam=1\n"
         "OVTend\n";
}

std::vector<uint8_t> textBytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Lists the level tile (slope code 0) of each kind as 32-bit little-endian numbers: 0, 81, 162 and
// so on. These are full-size numbers, without the half-size offset.
std::vector<uint8_t> preloadList() {
  std::vector<uint8_t> out;
  for (int32_t kind = 0; kind < terrainKinds; ++kind) {
    const int32_t tile = kind * slopeShapes;
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<uint8_t>(tile >> (8 * i)));
  }
  return out;
}

// A dark plate with a sign on it: two bars (paused) or a question mark (asked).
std::vector<uint8_t> signShape(bool question) {
  const int32_t width = 96, height = 64;
  std::vector<uint8_t> pixels(static_cast<size_t>(width * height), 255);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      const bool edge = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
      uint8_t colour = edge ? 41 : 14;
      if (!question && y >= 14 && y < 50 && ((x >= 32 && x < 42) || (x >= 54 && x < 64)))
        colour = 41;
      if (question) {
        const double d = std::hypot(x - 48.0, y - 24.0);
        // The question mark is a ring of radius 8 to 14 without its lower left quarter, then a
        // stem and a dot under it.
        if ((d >= 8 && d <= 14 && (y < 24 || x > 48)) || (x >= 44 && x < 52 && y >= 30 && y < 40) ||
            (x >= 44 && x < 52 && y >= 46 && y < 54))
          colour = 41;
      }
      pixels[static_cast<size_t>(y * width + x)] = colour;
    }
  // The window and pane take the last valid coordinates, not the sizes, hence 95 and 63. The
  // window points into `pixels`, which must live until the second scan is done.
  _window window{pixels.data(), width - 1, height - 1};
  _pane pane{&window, 0, 0, width - 1, height - 1};
  // The first scan has no buffer and just measures; the second fills a buffer of that size and
  // must report the same size again. A size of zero or less skips the second scan and goes to
  // generatorFailed(). Colour 255 is passed as the transparent one, but each pixel has been
  // painted 14 or 41, so the plate is solid.
  const int32_t size = VFX_shape_scan(&pane, 255, width / 2, height / 2, nullptr, 0);
  std::vector<uint8_t> shape(static_cast<size_t>(size > 0 ? size : 0));
  if (size <= 0 ||
      VFX_shape_scan(&pane, 255, width / 2, height / 2, shape.data(), shape.size()) != size)
    generatorFailed("cannot scan a sign shape", size);
  return makeShapeTable({shape});
}

} // namespace

std::vector<int32_t> sampleTerrainLevels() { return sampleLevels(); }

void writeTerrainData(const std::string& folder) {
  makeFolder(folder + "/data/terrain");
  makeFolder(folder + "/data/tiles");
  makeFolder(folder + "/data/cameras");
  makeFolder(folder + "/data/art");
  writeWholeFile(folder + "/data/terrain/sample.ovt", textBytes(terrainSettingsText()));
  // The count is 36 map blocks plus the filler packet that elevationPackets() puts last.
  writePacketFile(folder + "/data/terrain/sample.elv", blocksSide * blocksSide + 1,
                  elevationPackets(), packetEmpty);
  writeWholeFile(folder + "/data/terrain/sample.pre", preloadList());
  writeTileSet(folder, fullSizeTiles, 0, "sample90.pak");
  writeTileSet(folder, halfSizeTiles, halfOffset, "sample.pak");
  writeWholeFile(folder + "/data/cameras/sample.ovt", textBytes(cameraText()));
  writeWholeFile(folder + "/data/art/pause.shp", signShape(false));
  writeWholeFile(folder + "/data/art/asked.shp", signShape(true));
}

// Needs the data folder at seeds/game to hold sample.elv already, as writeTerrainData() produces
// it, because the elevation seed is a copy of that file.
void writeTerrainFuzzSeeds(const std::string& seeds) {
  makeFolder(seeds + "/TerrainSettings");
  writeWholeFile(seeds + "/TerrainSettings/sample.ovt", textBytes(terrainSettingsText()));
  makeFolder(seeds + "/Camera");
  writeWholeFile(seeds + "/Camera/sample.ovt", textBytes(cameraText()));
  // The elevation and tile targets read files of the data folder the seeds are made with.
  const std::string game = seeds + "/game";
  makeFolder(seeds + "/Elevation");
  writeWholeFile(seeds + "/Elevation/sample.elv", readWholeFile(game + "/data/terrain/sample.elv"));
  makeFolder(seeds + "/TerrainTiles");
  // One small set: a ".pak" of 4 packets (two full-size numbers, two half-size), a "90.pak"
  // and a preload list, each behind a 32-bit little-endian length (see the target).
  std::vector<std::pair<int32_t, std::vector<uint8_t>>> half = {
      {2, terrainTile(TerrainKind::grass, 40, halfSizeTiles)}, {3, overlayShape(1, halfSizeTiles)}};
  // The small set repeats the layout of the real one with 2 in place of 4000: full-size packets 0
  // and 1, half-size packets 2 and 3. The pictures differ in kind so that ground, overlay and
  // marker shapes all occur.
  std::vector<std::pair<int32_t, std::vector<uint8_t>>> full = {
      {0, terrainTile(TerrainKind::rock, 13, fullSizeTiles)}, {1, mineMarker(0, fullSizeTiles)}};
  const std::string work = game + "/fuzz-work";
  makeFolder(work);
  // The packet files are written to a work folder and read back, so the seed holds the very bytes
  // writePacketFile() produces.
  writePacketFile(work + "/s.pak", 4, half, packetEmpty);
  writePacketFile(work + "/s90.pak", 2, full, packetEmpty);
  std::vector<uint8_t> seed;
  auto chunk = [&seed](const std::vector<uint8_t>& bytes) {
    const uint32_t length = static_cast<uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i)
      seed.push_back(static_cast<uint8_t>(length >> (8 * i)));
    seed.insert(seed.end(), bytes.begin(), bytes.end());
  };
  chunk(readWholeFile(work + "/s.pak"));
  chunk(readWholeFile(work + "/s90.pak"));
  // The preload list names tiles 0 and 1, the two full-size packets above. With its length in
  // front it adds 12 bytes, starting 08 00 00 00. The three chunks carry no tags, so their order
  // is what tells them apart.
  chunk({0, 0, 0, 0, 1, 0, 0, 0});
  writeWholeFile(seeds + "/TerrainTiles/sample.bin", seed);
}
