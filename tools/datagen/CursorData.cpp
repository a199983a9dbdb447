// The mouse cursors: "cursors.pak" in the sprite folder, one run-length shape table per packet,
// drawn for what the command interface means by each:
//   0        the pointer: the arrow (hot spot at its tip)
//   1        attack: a red crosshair
//   2..4     attack at long, medium and short range: the crosshair with three, two or one range
//            bars under it and a ring the smaller the shorter the range
//   5        attack from position or an aimed shot: the crosshair with corner brackets and a
//            filled centre
//   6        guard: a blue shield
//   7        no command possible: a grey ring crossed out
//   8        strike target: orange rings round a diamond
//   9        refit or repair: a green cross
//   10, 11   capture: a teal flag; blocked, crossed out in red
//   12       lance forming: four yellow diamonds in a lance's formation
//   13       information: a blue disc with a white "i"
//   14..109  three families of 32 directional arrows (move: green, full speed: yellow with a
//            double head, jump: blue with a broken shaft); frame 0 points left and the frames
//            turn clockwise in steps of 1/32 turn (8 up, 16 right, 24 down); hot spot at the
//            centre
//   17       the animated cursor, in the place of a move frame: a dial of eight frames, its
//            sweep hand stepping 1/8 turn
// Every shape but the arrow has its hot spot at its centre (the flags at the pole's foot).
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
// The frame that points straight up: frame 0 points left.
constexpr int32_t upFrame = 8;
constexpr int32_t animatedShape = 17;
constexpr int32_t animatedFrames = 8;
constexpr uint8_t transparent = 255;
constexpr uint8_t outline = 0;
const uint8_t white = static_cast<uint8_t>(greyRamp + 31);
const uint8_t attackRed = static_cast<uint8_t>(redRamp + 24);
const double pi = std::acos(-1.0);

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
  void fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t colour) {
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x)
        set(x, y, colour);
  }
  // A ring of the given radius and thickness round (cx, cy).
  void ring(double cx, double cy, double radius, double thickness, uint8_t colour) {
    for (int32_t y = 0; y < size; ++y)
      for (int32_t x = 0; x < size; ++x)
        if (std::fabs(std::hypot(x - cx, y - cy) - radius) <= thickness / 2.0)
          set(x, y, colour);
  }
  void disc(double cx, double cy, double radius, uint8_t colour) {
    for (int32_t y = 0; y < size; ++y)
      for (int32_t x = 0; x < size; ++x)
        if (std::hypot(x - cx, y - cy) <= radius)
          set(x, y, colour);
  }
  // A straight stroke from (x0, y0) to (x1, y1), `width` wide.
  void line(double x0, double y0, double x1, double y1, double width, uint8_t colour) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double length2 = dx * dx + dy * dy;
    for (int32_t y = 0; y < size; ++y)
      for (int32_t x = 0; x < size; ++x) {
        double t = length2 > 0.0 ? ((x - x0) * dx + (y - y0) * dy) / length2 : 0.0;
        t = std::fmin(1.0, std::fmax(0.0, t));
        if (std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2.0)
          set(x, y, colour);
      }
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

// The marks are drawn on a 25 x 25 canvas round its centre.
constexpr int32_t markSide = 25;
constexpr int32_t centre = 12;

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

// The crosshair's four arms, from `gap` out to the canvas's edge less one.
void crossArms(Canvas& canvas, int32_t gap, uint8_t colour) {
  for (int32_t i = gap; i <= centre - 1; ++i) {
    canvas.set(centre + i, centre, colour);
    canvas.set(centre - i, centre, colour);
    canvas.set(centre, centre + i, colour);
    canvas.set(centre, centre - i, colour);
  }
}

// Attack (bars 0), attack at a range (bars 3 long, 2 medium, 1 short).
std::vector<uint8_t> attackMark(int32_t bars) {
  Canvas canvas(markSide);
  const double radius = bars == 0 ? 7.0 : 3.0 + 2.0 * bars;
  canvas.ring(centre, centre, radius, 1.2, attackRed);
  crossArms(canvas, 3, attackRed);
  // The range bars stand in the lower right quarter, one above the other.
  for (int32_t bar = 0; bar < bars; ++bar) {
    const int32_t y = markSide - 3 - bar * 3;
    canvas.fill(markSide - 8, y, markSide - 3, y + 1, static_cast<uint8_t>(yellowRamp + 26));
  }
  canvas.set(centre, centre, white);
  canvas.addOutline();
  return canvas.scan(centre, centre);
}

// Attack from position or an aimed shot: brackets at the corners and a filled centre.
std::vector<uint8_t> aimedMark() {
  Canvas canvas(markSide);
  crossArms(canvas, 5, attackRed);
  for (int32_t sx : {-1, 1})
    for (int32_t sy : {-1, 1}) {
      const int32_t x = centre + sx * 9, y = centre + sy * 9;
      for (int32_t i = 0; i < 4; ++i) {
        canvas.set(x - sx * i, y, attackRed);
        canvas.set(x, y - sy * i, attackRed);
      }
    }
  canvas.fill(centre - 2, centre - 2, centre + 2, centre + 2, attackRed);
  canvas.set(centre, centre, white);
  canvas.addOutline();
  return canvas.scan(centre, centre);
}

// Guard: a shield, flat on top and pointed at the bottom, with a pale rim.
std::vector<uint8_t> guardMark() {
  Canvas canvas(markSide);
  const uint8_t body = static_cast<uint8_t>(blueRamp + 20);
  const uint8_t rim = static_cast<uint8_t>(blueRamp + 28);
  for (int32_t y = 3; y <= 21; ++y) {
    // Straight sides down to the middle, then narrowing to the point.
    const int32_t half = y <= 12 ? 8 : 8 - (y - 12) * 8 / 9;
    for (int32_t x = centre - half; x <= centre + half; ++x)
      canvas.set(x, y, (x == centre - half || x == centre + half || y == 3) ? rim : body);
  }
  canvas.addOutline();
  return canvas.scan(centre, centre);
}

// No command possible: a grey ring with a stroke across it.
std::vector<uint8_t> noCommandMark() {
  Canvas canvas(markSide);
  const uint8_t grey = static_cast<uint8_t>(greyRamp + 22);
  canvas.ring(centre, centre, 8.5, 2.5, grey);
  canvas.line(centre - 6, centre - 6, centre + 6, centre + 6, 2.5, grey);
  canvas.addOutline();
  return canvas.scan(centre, centre);
}

// Strike target: two orange rings round a diamond.
std::vector<uint8_t> strikeMark() {
  Canvas canvas(markSide);
  const uint8_t orange = static_cast<uint8_t>(orangeRamp + 12);
  canvas.ring(centre, centre, 10.5, 1.2, orange);
  canvas.ring(centre, centre, 6.5, 1.2, orange);
  for (int32_t y = -3; y <= 3; ++y)
    for (int32_t x = -3 + std::abs(y); x <= 3 - std::abs(y); ++x)
      canvas.set(centre + x, centre + y, static_cast<uint8_t>(yellowRamp + 28));
  canvas.addOutline();
  return canvas.scan(centre, centre);
}

// Refit or repair: a thick green cross.
std::vector<uint8_t> repairMark() {
  Canvas canvas(markSide);
  const uint8_t green = static_cast<uint8_t>(greenRamp + 24);
  canvas.fill(centre - 2, centre - 9, centre + 2, centre + 9, green);
  canvas.fill(centre - 9, centre - 2, centre + 9, centre + 2, green);
  canvas.set(centre, centre, white);
  canvas.addOutline();
  return canvas.scan(centre, centre);
}

// Capture: a flag on a pole whose foot is the hot spot; blocked, a red stroke crosses it.
std::vector<uint8_t> captureMark(bool blocked) {
  Canvas canvas(markSide);
  const int32_t poleX = 6, footY = 22;
  canvas.fill(poleX, 2, poleX + 1, footY, static_cast<uint8_t>(brownRamp + 20));
  for (int32_t y = 0; y <= 10; ++y) {
    // A pennant narrowing to its tip.
    const int32_t length = 15 - std::abs(y - 5) * 3;
    for (int32_t x = 0; x < length; ++x)
      canvas.set(poleX + 2 + x, 2 + y, static_cast<uint8_t>(tealRamp + 8));
  }
  if (blocked)
    canvas.line(3, 21, 21, 3, 2.5, static_cast<uint8_t>(redRamp + 22));
  canvas.addOutline();
  return canvas.scan(poleX, footY);
}

// Lance forming: four yellow diamonds, one ahead and three behind.
std::vector<uint8_t> lanceMark() {
  Canvas canvas(markSide);
  const uint8_t yellow = static_cast<uint8_t>(yellowRamp + 26);
  const int32_t places[4][2] = {{0, -7}, {-7, 2}, {7, 2}, {0, 8}};
  for (const auto& place : places)
    for (int32_t y = -3; y <= 3; ++y)
      for (int32_t x = -3 + std::abs(y); x <= 3 - std::abs(y); ++x)
        canvas.set(centre + place[0] + x, centre + place[1] + y, yellow);
  canvas.addOutline();
  return canvas.scan(centre, centre);
}

// Information: a blue disc with a white "i".
std::vector<uint8_t> informationMark() {
  Canvas canvas(markSide);
  canvas.disc(centre, centre, 10.0, static_cast<uint8_t>(blueRamp + 18));
  canvas.fill(centre - 1, centre - 7, centre + 1, centre - 5, white);
  canvas.fill(centre - 1, centre - 2, centre + 1, centre + 6, white);
  canvas.fill(centre - 3, centre + 6, centre + 3, centre + 7, white);
  canvas.addOutline();
  return canvas.scan(centre, centre);
}

void dial(Canvas& canvas, int32_t centreX, int32_t centreY, double radius, double hand,
          uint8_t face, uint8_t lit) {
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

// An arrow of the family (0 move, 1 full speed, 2 jump) pointing the way of `frame`: frame 0
// left, then clockwise.
std::vector<uint8_t> directional(int32_t family, int32_t frame) {
  static const int ramps[] = {greenRamp, yellowRamp, blueRamp};
  const uint8_t colour = static_cast<uint8_t>(ramps[family] + 24);
  Canvas canvas(markSide);
  const double angle = 2.0 * pi * (frame - upFrame) / directions;
  const double ux = std::sin(angle);
  const double uy = -std::cos(angle);
  for (int32_t y = 0; y < canvas.size; ++y)
    for (int32_t x = 0; x < canvas.size; ++x) {
      const double dx = x - centre;
      const double dy = y - centre;
      const double along = dx * ux + dy * uy;   // towards the tip
      const double across = dx * -uy + dy * ux; // sideways
      bool head = along >= 0.0 && along <= 10.0 && std::fabs(across) <= (10.0 - along) * 0.6;
      bool shaft = along < 0.0 && along >= -9.0 && std::fabs(across) <= 1.6;
      if (family == 1) {
        // Full speed: a second head behind the first, the shaft shorter.
        const double back = along + 6.0;
        head = head || (back >= 0.0 && back <= 6.0 && along < 0.0 &&
                        std::fabs(across) <= (6.0 - back) * 0.9);
        shaft = along < -6.0 && along >= -9.0 && std::fabs(across) <= 1.6;
      } else if (family == 2) {
        // Jump: the shaft broken into dashes.
        shaft = shaft && std::fmod(-along, 4.0) < 2.5;
      }
      if (head || shaft)
        canvas.set(x, y, colour);
    }
  canvas.addOutline();
  return canvas.scan(centre, centre);
}

std::vector<uint8_t> animatedDial(int32_t frame) {
  Canvas canvas(24);
  dial(canvas, 11, 11, 10.5, 2.0 * pi * frame / animatedFrames, static_cast<uint8_t>(greyRamp + 6),
       static_cast<uint8_t>(tealRamp + 10));
  canvas.addOutline();
  return canvas.scan(11, 11);
}

std::vector<uint8_t> markOf(int32_t index) {
  switch (index) {
  case 0:
    return arrow(white).scan(1, 1);
  case 1:
    return attackMark(0);
  case 2:
  case 3:
  case 4:
    return attackMark(5 - index);
  case 5:
    return aimedMark();
  case 6:
    return guardMark();
  case 7:
    return noCommandMark();
  case 8:
    return strikeMark();
  case 9:
    return repairMark();
  case 10:
  case 11:
    return captureMark(index == 11);
  case 12:
    return lanceMark();
  default:
    return informationMark();
  }
}

std::vector<uint8_t> cursorTable(int32_t index) {
  if (index == animatedShape) {
    std::vector<std::vector<uint8_t>> frames;
    for (int32_t frame = 0; frame < animatedFrames; ++frame)
      frames.push_back(animatedDial(frame));
    return makeShapeTable(frames);
  }
  if (index < directionalFirst)
    return makeShapeTable({markOf(index)});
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
