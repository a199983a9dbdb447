// The mouse cursors: "cursors.pak" in the sprite folder, one run-length shape table per packet.
//   0        the arrow (hot spot at its tip)
//   1        the arrow with a small busy dial (what the animated cursor's type stands for)
//   2..13    crosshairs in the colour ramps (hot spot at the centre)
//   14..109  three families of 32 directional arrows, 0 up and clockwise in steps of 1/32
//            turn (scroll: yellow, move: green, attack: red), hot spot at the centre
//   17       the animated cursor: a dial of eight frames, its sweep hand stepping 1/8 turn
// Everything is drawn in the sample palette; 255 is transparent.

#include <cmath>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "SamplePalette.h"
#include "core/PacketFile.h"
#include "draw/ShapeScan.h"

namespace {

constexpr int32_t cursorPackets = 110;
constexpr int32_t directionalFirst = 14;
constexpr int32_t directions = 32;
constexpr int32_t animatedShape = 17;
constexpr int32_t animatedFrames = 8;
constexpr uint8_t transparent = 255;
constexpr uint8_t outline = 0;
const uint8_t white = static_cast<uint8_t>(greyRamp + 31);

struct Canvas {
  int32_t size;
  std::vector<uint8_t> pixels;
  explicit Canvas(int32_t side)
      : size(side), pixels(static_cast<size_t>(side * side), transparent) {}
  void set(int32_t x, int32_t y, uint8_t colour) {
    if (x >= 0 && y >= 0 && x < size && y < size)
      pixels[static_cast<size_t>(y * size + x)] = colour;
  }
  uint8_t get(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= size || y >= size)
      return transparent;
    return pixels[static_cast<size_t>(y * size + x)];
  }
  // Outlines every drawn pixel's transparent neighbours in black.
  void addOutline() {
    std::vector<uint8_t> copy = pixels;
    for (int32_t y = 0; y < size; ++y)
      for (int32_t x = 0; x < size; ++x) {
        if (get(x, y) != transparent)
          continue;
        const bool touches = get(x - 1, y) != transparent || get(x + 1, y) != transparent ||
                             get(x, y - 1) != transparent || get(x, y + 1) != transparent;
        if (touches && get(x - 1, y) != outline && get(x + 1, y) != outline)
          copy[static_cast<size_t>(y * size + x)] = outline;
      }
    pixels = copy;
  }
  std::vector<uint8_t> scan(int32_t hotX, int32_t hotY) {
    _window window{pixels.data(), size - 1, size - 1};
    _pane pane{&window, 0, 0, size - 1, size - 1};
    int32_t length = VFX_shape_scan(&pane, transparent, hotX, hotY, nullptr, 0);
    if (length < 0)
      generatorFailed("cannot scan a cursor", length);
    std::vector<uint8_t> shape(static_cast<size_t>(length));
    length = VFX_shape_scan(&pane, transparent, hotX, hotY, shape.data(), shape.size());
    if (length != static_cast<int32_t>(shape.size()))
      generatorFailed("cannot scan a cursor", length);
    return shape;
  }
};

// The classic slanted arrow, 12 wide and 19 high, tip at (1, 1).
Canvas arrow(uint8_t fill) {
  Canvas canvas(20);
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x <= y * 2 / 3; ++x)
      canvas.set(1 + x, 1 + y, fill);
  for (int32_t y = 12; y < 19; ++y)
    for (int32_t x = 4 + (y - 12) / 2; x < 7 + (y - 12) / 2; ++x)
      canvas.set(x, y, fill);
  canvas.addOutline();
  return canvas;
}

void dial(Canvas& canvas, int32_t centreX, int32_t centreY, double radius, double hand,
          uint8_t face, uint8_t lit) {
  const double pi = std::acos(-1.0);
  for (int32_t y = 0; y < canvas.size; ++y)
    for (int32_t x = 0; x < canvas.size; ++x) {
      const double dx = x - centreX;
      const double dy = y - centreY;
      const double distance = std::hypot(dx, dy);
      if (distance > radius)
        continue;
      double behind = hand - std::atan2(dx, -dy);
      behind = std::fmod(std::fmod(behind, 2.0 * pi) + 2.0 * pi, 2.0 * pi);
      canvas.set(x, y, behind < pi / 3.0 && distance > 1.5 ? lit : face);
    }
}

std::vector<uint8_t> busyArrow() {
  Canvas canvas = arrow(white);
  dial(canvas, 15, 15, 4.5, 0.0, static_cast<uint8_t>(greyRamp + 8),
       static_cast<uint8_t>(greenRamp + 28));
  return canvas.scan(1, 1);
}

std::vector<uint8_t> crosshair(int32_t index) {
  static const int ramps[] = {redRamp, yellowRamp, greenRamp, blueRamp, brownRamp, orangeRamp};
  const uint8_t colour = static_cast<uint8_t>(ramps[index % 6] + 20 + (index / 6) * 6);
  Canvas canvas(25);
  const int32_t centre = 12;
  const int32_t radius = 6 + index % 4;
  for (int32_t i = 2; i <= 11; ++i) {
    canvas.set(centre + i, centre, colour);
    canvas.set(centre - i, centre, colour);
    canvas.set(centre, centre + i, colour);
    canvas.set(centre, centre - i, colour);
  }
  const double pi = std::acos(-1.0);
  for (int32_t step = 0; step < 96; ++step) {
    const double angle = 2.0 * pi * step / 96.0;
    canvas.set(centre + static_cast<int32_t>(std::lround(radius * std::cos(angle))),
               centre + static_cast<int32_t>(std::lround(radius * std::sin(angle))), colour);
  }
  canvas.set(centre, centre, white);
  return canvas.scan(centre, centre);
}

// An arrow of the family's colour pointing `direction` 32nds of a turn clockwise from up.
std::vector<uint8_t> directional(int32_t family, int32_t direction) {
  static const int ramps[] = {yellowRamp, greenRamp, redRamp};
  const uint8_t colour = static_cast<uint8_t>(ramps[family] + 24);
  Canvas canvas(25);
  const double centre = 12.0;
  const double pi = std::acos(-1.0);
  const double angle = 2.0 * pi * direction / directions;
  const double ux = std::sin(angle);
  const double uy = -std::cos(angle);
  for (int32_t y = 0; y < canvas.size; ++y)
    for (int32_t x = 0; x < canvas.size; ++x) {
      const double dx = x - centre;
      const double dy = y - centre;
      const double along = dx * ux + dy * uy;   // towards the tip
      const double across = dx * -uy + dy * ux; // sideways
      const bool head = along >= 0.0 && along <= 10.0 && std::fabs(across) <= (10.0 - along) * 0.6;
      const bool shaft = along < 0.0 && along >= -9.0 && std::fabs(across) <= 1.6;
      if (head || shaft)
        canvas.set(x, y, colour);
    }
  canvas.addOutline();
  return canvas.scan(12, 12);
}

std::vector<uint8_t> animatedDial(int32_t frame) {
  Canvas canvas(24);
  const double pi = std::acos(-1.0);
  dial(canvas, 11, 11, 10.5, 2.0 * pi * frame / animatedFrames, static_cast<uint8_t>(greyRamp + 6),
       static_cast<uint8_t>(tealRamp + 10));
  canvas.addOutline();
  return canvas.scan(11, 11);
}

std::vector<uint8_t> cursorTable(int32_t index) {
  if (index == 0)
    return makeShapeTable({arrow(white).scan(1, 1)});
  if (index == 1)
    return makeShapeTable({busyArrow()});
  if (index == animatedShape) {
    std::vector<std::vector<uint8_t>> frames;
    for (int32_t frame = 0; frame < animatedFrames; ++frame)
      frames.push_back(animatedDial(frame));
    return makeShapeTable(frames);
  }
  if (index < directionalFirst)
    return makeShapeTable({crosshair(index - 2)});
  const int32_t offset = index - directionalFirst;
  return makeShapeTable({directional(offset / directions, offset % directions)});
}

} // namespace

void writeCursors(const std::string& folder) {
  makeFolder(folder + "/data/sprites");
  const std::string name = folder + "/data/sprites/cursors.pak";
  PacketFile file;
  int32_t result = file.create(name.c_str());
  if (result != 0 || file.reserve(cursorPackets) != 0)
    generatorFailed("cannot create " + name, result);
  for (int32_t index = 0; index < cursorPackets; ++index) {
    const std::vector<uint8_t> table = cursorTable(index);
    if (file.writePacket(index, table.data(), static_cast<int32_t>(table.size()), packetEmpty) == 0)
      generatorFailed("cannot write cursor packet " + std::to_string(index), 0);
  }
  file.close();
}
