// The crater shape file data/sprites/craters.pak: 16 packets, mark kinds 0-7 at full size and
// then the same kinds at half size, each a "1.10" table of 16 rotations. Kinds 0-5 are
// footprints of growing size, 6 a dark crater and 7 a scorch blended with the sprite colour of
// AlphaPal.ini. And the seeds of the crater and camera list fuzz targets.

#include <cmath>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "core/PacketFile.h"
#include "draw/Pane.h"
#include "draw/ShapeScan.h"

namespace {

constexpr int32_t kinds = 8;
constexpr int32_t rotations = 16;
constexpr uint8_t clear = 255;
constexpr uint8_t blendColour = 230; // AlphaPal.ini's glow of blended sprites
constexpr double pi = 3.14159265358979;

std::vector<uint8_t> scanFrame(std::vector<uint8_t>& pixels, int32_t side) {
  _window window{pixels.data(), side - 1, side - 1};
  _pane pane{&window, 0, 0, side - 1, side - 1};
  const int32_t size = VFX_shape_scan(&pane, clear, side / 2, side / 2, nullptr, 0);
  std::vector<uint8_t> shape(static_cast<size_t>(size > 0 ? size : 0));
  if (size <= 0 ||
      VFX_shape_scan(&pane, clear, side / 2, side / 2, shape.data(), shape.size()) != size)
    generatorFailed("cannot scan a crater shape", size);
  return shape;
}

// One frame of a kind, turned by rotation / 16 of a full turn, squashed to the ground's
// isometric view (half as high as wide).
std::vector<uint8_t> markFrame(int32_t kind, int32_t rotation, double scale) {
  const double length = (kind < 6 ? 6 + 2 * kind : 14) * scale;
  const int32_t side = static_cast<int32_t>(std::ceil(length * 2)) + 4;
  std::vector<uint8_t> pixels(static_cast<size_t>(side * side), clear);
  const double angle = rotation * 2 * pi / rotations;
  const double c = std::cos(angle), s = std::sin(angle);
  const double mid = side / 2.0;
  for (int32_t y = 0; y < side; ++y)
    for (int32_t x = 0; x < side; ++x) {
      // Back into the mark's own unturned, unsquashed frame.
      const double dx = x - mid + 0.5, dy = (y - mid + 0.5) * 2;
      const double u = dx * c + dy * s, v = -dx * s + dy * c;
      uint8_t colour = clear;
      if (kind < 6) {
        // Two prints side by side along the heading.
        const double w = length * 0.3;
        for (const double offset : {-w, w}) {
          const double a = u / length, b = (v - offset) / (w * 0.8);
          if (a * a + b * b <= 1)
            colour = static_cast<uint8_t>(a > 0.6 ? 20 : 24);
        }
      } else {
        const double r = std::hypot(u, v) / length;
        if (kind == 6 && r <= 1)
          colour = static_cast<uint8_t>(r > 0.8 ? 26 : r > 0.5 ? 20 : 16);
        if (kind == 7 && r <= 1 && r >= 0.2)
          colour = blendColour;
      }
      pixels[static_cast<size_t>(y * side + x)] = colour;
    }
  // A blended shape starts with the marker pixel.
  if (kind == 7)
    pixels[0] = 0;
  return scanFrame(pixels, side);
}

std::vector<uint8_t> markTable(int32_t kind, double scale) {
  std::vector<std::vector<uint8_t>> frames;
  for (int32_t r = 0; r < rotations; ++r)
    frames.push_back(markFrame(kind, r, scale));
  return makeShapeTable(frames);
}

void writeCraterFile(const std::string& path) {
  PacketFile file;
  int32_t result = file.create(path.c_str());
  if (result == 0)
    result = file.reserve(kinds * 2);
  if (result != 0)
    generatorFailed("cannot create " + path, result);
  for (int32_t p = 0; p < kinds * 2; ++p) {
    const std::vector<uint8_t> table = markTable(p % kinds, p < kinds ? 1.0 : 0.5);
    if (file.writePacket(p, table.data(), static_cast<int32_t>(table.size()), packetEmpty) <= 0)
      generatorFailed("cannot write a packet of " + path, p);
  }
  file.close();
}

} // namespace

void writeCraterData(const std::string& folder) {
  makeFolder(folder + "/data/sprites");
  writeCraterFile(folder + "/data/sprites/craters.pak");
}

void writeCraterFuzzSeeds(const std::string& seeds) {
  makeFolder(seeds + "/Craters");
  writeWholeFile(seeds + "/Craters/craters.pak",
                 readWholeFile(seeds + "/game/data/sprites/craters.pak"));
  makeFolder(seeds + "/CameraList");
  writeWholeFile(seeds + "/CameraList/sample.ovt",
                 readWholeFile(seeds + "/game/data/cameras/sample.ovt"));
}
