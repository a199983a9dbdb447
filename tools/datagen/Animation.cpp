// The GUI's sample shape animation: "spinner.shp" in the art folder, a looping busy sign of
// eight frames. Each frame is a 32 x 32 dial with a lit sweep hand one eighth of a turn on
// from the frame before; the corners stay transparent. The hot spot of every frame is its
// top-left corner, so an object that draws its animation at (0, 0) shows the whole dial.

#include <cmath>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "SamplePalette.h"
#include "draw/ShapeScan.h"

namespace {

constexpr int32_t dialSize = 32;
constexpr int32_t frames = 8;
constexpr uint8_t transparent = 255;

std::vector<uint8_t> scanFrame(std::vector<uint8_t>& pixels) {
  _window window{pixels.data(), dialSize - 1, dialSize - 1};
  _pane pane{&window, 0, 0, dialSize - 1, dialSize - 1};
  int32_t size = VFX_shape_scan(&pane, transparent, 0, 0, nullptr, 0);
  if (size < 0)
    generatorFailed("cannot scan an animation frame", size);
  std::vector<uint8_t> shape(static_cast<size_t>(size));
  size = VFX_shape_scan(&pane, transparent, 0, 0, shape.data(), shape.size());
  if (size != static_cast<int32_t>(shape.size()))
    generatorFailed("cannot scan an animation frame", size);
  return shape;
}

std::vector<uint8_t> dialFrame(int32_t frame) {
  std::vector<uint8_t> pixels(static_cast<size_t>(dialSize * dialSize), transparent);
  const double centre = (dialSize - 1) / 2.0;
  const double radius = dialSize / 2.0 - 0.5;
  const double pi = std::acos(-1.0);
  const double hand = 2.0 * pi * frame / frames;
  for (int32_t y = 0; y < dialSize; ++y)
    for (int32_t x = 0; x < dialSize; ++x) {
      const double dx = x - centre;
      const double dy = y - centre;
      const double distance = std::hypot(dx, dy);
      if (distance > radius)
        continue;
      uint8_t colour = static_cast<uint8_t>(greyRamp + 6); // dark face
      if (distance > radius - 2.0) {
        colour = static_cast<uint8_t>(greyRamp + 24); // bright rim
      } else {
        // Angle behind the hand, 0 at the hand: the sweep fades over a quarter turn.
        double behind = hand - std::atan2(dx, -dy);
        behind = std::fmod(std::fmod(behind, 2.0 * pi) + 2.0 * pi, 2.0 * pi);
        if (behind < pi / 2.0 && distance > 3.0)
          colour = static_cast<uint8_t>(greenRamp + 28 - static_cast<int>(behind * 36.0 / pi));
      }
      pixels[static_cast<size_t>(y * dialSize + x)] = colour;
    }
  return scanFrame(pixels);
}

} // namespace

void writeAnimation(const std::string& folder) {
  std::vector<std::vector<uint8_t>> shapes;
  for (int32_t frame = 0; frame < frames; ++frame)
    shapes.push_back(dialFrame(frame));
  makeFolder(folder + "/data/art");
  writeWholeFile(folder + "/data/art/spinner.shp", makeShapeTable(shapes));
}
