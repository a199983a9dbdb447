// data\art\art.pak: the art package. The GUI's pictures sit at the packet numbers the widgets
// load them from, drawn procedurally in the sample palette at the sizes the widgets take:
//   12, 13  spinner up arrow (up, pressed), 10 x 10     37, 38  spinner down arrow, 10 x 10
//   14, 15  combo box toggle (up, pressed), 16 x 16     16, 17  message box OK button, 60 x 20
//   18, 19  title bar close box, 13 x 13                20..23  the two zoom buttons, 13 x 13
//   24, 25  camera-mode button, 13 x 13                 39, 40  scroll bar arrows, 16 x 8
//   41      resize handle, 8 x 8
//   3, 4    the unit icons' dead-pilot and ejected-pilot portraits, 20 x 30
//   10      the unit icons' overlay over a disabled or destroyed unit's diagram: a red cross
//           on clear, 26 x 31
//   45..47  run-length shape tables of the start-up sequence (not GIF): a 640 x 480 backdrop,
//           the uplink banner and two frames of the final picture, hot spots on (320, 240)
// Packet 0 is a backdrop, the others are plain panels.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "GifWriter.h"
#include "SamplePalette.h"
#include "core/PacketFile.h"
#include "draw/Pane.h"
#include "draw/ShapeScan.h"

namespace {

constexpr int artPacketCount = 48;

constexpr uint8_t face = greyRamp + 21;
constexpr uint8_t faceDown = greyRamp + 17;
constexpr uint8_t lightEdge = greyRamp + 29;
constexpr uint8_t darkEdge = greyRamp + 9;
constexpr uint8_t ink = 0;
constexpr uint8_t clear = 255;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  Picture(int w, int h, uint8_t fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}
  void set(int x, int y, uint8_t colour) {
    if (x >= 0 && y >= 0 && x < width && y < height)
      pixels[size_t(y) * width + x] = colour;
  }
};

// A bevelled face: light top-left and dark bottom-right edges when up, swapped when pressed.
Picture bevel(int width, int height, bool down) {
  Picture p(width, height, down ? faceDown : face);
  const uint8_t topLeft = down ? darkEdge : lightEdge, bottomRight = down ? lightEdge : darkEdge;
  for (int x = 0; x < width; ++x) {
    p.set(x, 0, topLeft);
    p.set(x, height - 1, bottomRight);
  }
  for (int y = 0; y < height; ++y) {
    p.set(0, y, topLeft);
    p.set(width - 1, y, bottomRight);
  }
  return p;
}

// A filled triangle pointing up or down, centred; pressed faces shift it one pixel.
Picture arrow(int width, int height, bool down, bool pointsUp) {
  Picture p = bevel(width, height, down);
  const int shift = down ? 1 : 0, rows = std::max(1, (height - 3) / 2 + 1);
  const int cx = width / 2, top = (height - rows) / 2;
  for (int r = 0; r < rows; ++r) {
    const int half = pointsUp ? r : rows - 1 - r;
    for (int x = cx - half; x <= cx + half - 1 + (width % 2); ++x)
      p.set(x + shift, top + r + shift, ink);
  }
  return p;
}

Picture closeBox(bool down) {
  Picture p = bevel(13, 13, down);
  const int s = down ? 1 : 0;
  for (int i = 3; i <= 9; ++i) {
    p.set(i + s, i + s, ink);
    p.set(12 - i + s, i + s, ink);
  }
  return p;
}

// Zoom buttons: a magnifier with a plus (zoom in) or a minus (zoom out).
Picture zoomButton(bool down, bool plus) {
  Picture p = bevel(13, 13, down);
  const int s = down ? 1 : 0;
  for (int i = 0; i < 24; ++i) {
    const double a = i * 2 * std::numbers::pi / 24;
    p.set(5 + s + int(std::lround(3.5 * std::cos(a))), 5 + s + int(std::lround(3.5 * std::sin(a))),
          ink);
  }
  for (int i = 0; i < 3; ++i)
    p.set(8 + i + s, 8 + i + s, ink);
  for (int i = 3; i <= 7; ++i) {
    p.set(i + s, 5 + s, ink);
    if (plus)
      p.set(5 + s, i + s, ink);
  }
  return p;
}

// Camera mode: a small camera body with a lens.
Picture cameraButton(bool down) {
  Picture p = bevel(13, 13, down);
  const int s = down ? 1 : 0;
  for (int y = 4; y <= 9; ++y)
    for (int x = 2; x <= 10; ++x)
      p.set(x + s, y + s, (x == 2 || x == 10 || y == 4 || y == 9) ? ink : darkEdge);
  for (int x = 5; x <= 7; ++x)
    p.set(x + s, 3 + s, ink);
  for (int y = 6; y <= 7; ++y)
    for (int x = 5; x <= 7; ++x)
      p.set(x + s, y + s, blueRamp + 20);
  return p;
}

// "OK" in 3 x 5 letters, centred on a 60 x 20 button.
Picture okButton(bool down) {
  Picture p = bevel(60, 20, down);
  static const char* letters[2][5] = {{"###", "#.#", "#.#", "#.#", "###"},
                                      {"#.#", "##.", "#..", "##.", "#.#"}};
  const int s = down ? 1 : 0;
  for (int l = 0; l < 2; ++l)
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 3; ++x)
        if (letters[l][y][x] == '#') {
          // Each letter pixel is 2 x 2 so the word reads at button size.
          for (int d = 0; d < 4; ++d)
            p.set(22 + l * 10 + x * 2 + d % 2 + s, 5 + y * 2 + d / 2 + s, ink);
        }
  return p;
}

// Resize handle: three diagonal grip lines, dark with a light shine, toward the lower right.
Picture resizeHandle() {
  Picture p(8, 8, face);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      for (int line : {7, 10, 13}) {
        if (x + y == line)
          p.set(x, y, darkEdge);
        else if (x + y == line - 1)
          p.set(x, y, lightEdge);
      }
  return p;
}

Picture backdrop() {
  Picture p(160, 120, 0);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      p.set(x, y, uint8_t(brownRamp + 4 + ((x / 8 + y / 8) % 2) * 6 + y / 20));
  return p;
}

Picture panel(int index, DataRandom& random) {
  const int width = 24 + int(random.below(40)), height = 16 + int(random.below(32));
  Picture p = bevel(width, height, false);
  for (int y = 1; y < height - 1; ++y)
    for (int x = 1; x < width - 1; ++x)
      p.set(x, y, uint8_t(greyRamp + 6 + (index * 5 + x / 4 + y / 4) % 20));
  return p;
}

// The portrait of a pilot who is dead (a dark frame with a cross) or has ejected (an empty
// seat under an open canopy).
Picture pilotGone(bool dead) {
  Picture p(20, 30, uint8_t(greyRamp + 3));
  for (int x = 0; x < 20; ++x) {
    p.set(x, 0, uint8_t(greyRamp + 10));
    p.set(x, 29, uint8_t(greyRamp + 10));
  }
  if (dead) {
    for (int y = 5; y <= 24; ++y)
      for (int x = 9; x <= 10; ++x)
        p.set(x, y, uint8_t(greyRamp + 24));
    for (int x = 5; x <= 14; ++x)
      for (int y = 10; y <= 11; ++y)
        p.set(x, y, uint8_t(greyRamp + 24));
  } else {
    for (int y = 16; y <= 26; ++y)
      for (int x = 5; x <= 14; ++x)
        p.set(x, y, uint8_t(brownRamp + 8));
    for (int x = 3; x <= 16; ++x)
      p.set(x, 6 + std::abs(x - 10) / 2, uint8_t(blueRamp + 20));
  }
  return p;
}

// A red cross over the diagram, clear elsewhere.
Picture iconOverlay() {
  Picture p(26, 31, clear);
  for (int y = 0; y < 31; ++y) {
    const int x = y * 25 / 30;
    for (int t = 0; t < 2; ++t) {
      p.set(x + t, y, uint8_t(redRamp + 20));
      p.set(25 - x - t, y, uint8_t(redRamp + 20));
    }
  }
  return p;
}

Picture picture(int index, DataRandom& random) {
  const bool down = index % 2 == 1;
  switch (index) {
  case 0:
    return backdrop();
  case 12:
  case 13:
    return arrow(10, 10, index == 13, true);
  case 37:
  case 38:
    return arrow(10, 10, index == 38, false);
  case 14:
  case 15:
    return arrow(16, 16, index == 15, false);
  case 16:
  case 17:
    return okButton(index == 17);
  case 18:
  case 19:
    return closeBox(down);
  case 20:
  case 21:
    return zoomButton(down, true);
  case 22:
  case 23:
    return zoomButton(down, false);
  case 24:
  case 25:
    return cameraButton(down);
  case 39:
    return arrow(16, 8, false, true);
  case 40:
    return arrow(16, 8, false, false);
  case 41:
    return resizeHandle();
  case 3:
  case 4:
  case 10:
    // The panel these packets once held still takes its draws, so the others keep theirs.
    panel(index, random);
    return index == 10 ? iconOverlay() : pilotGone(index == 3);
  default:
    return panel(index, random);
  }
}

// One shape of a picture, clear pixels left out, hot spot at (hotX, hotY).
std::vector<uint8_t> shapeOf(Picture& p, int hotX, int hotY) {
  _window window{p.pixels.data(), p.width - 1, p.height - 1};
  _pane pane{&window, 0, 0, p.width - 1, p.height - 1};
  int32_t size = VFX_shape_scan(&pane, clear, hotX, hotY, nullptr, 0);
  if (size < 0)
    generatorFailed("cannot scan a start-up shape", size);
  std::vector<uint8_t> shape(static_cast<size_t>(size));
  if (VFX_shape_scan(&pane, clear, hotX, hotY, shape.data(), shape.size()) != size)
    generatorFailed("cannot scan a start-up shape", size);
  return shape;
}

// The start-up sequence's full-screen backdrop: a dark map grid with coast lines.
std::vector<uint8_t> startupBackdrop() {
  Picture p(640, 480, 0);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const double coast = 240 + 60 * std::sin(x / 70.0) + 30 * std::cos(y / 45.0);
      uint8_t colour = x < coast ? uint8_t(greenRamp + 3 + (x + y) % 3) : uint8_t(blueRamp + 3);
      if (x % 40 == 0 || y % 40 == 0)
        colour = greenRamp + 10;
      p.set(x, y, colour);
    }
  return makeShapeTable({shapeOf(p, 320, 240)});
}

// A framed banner of 200 x 40 placed below the centre.
std::vector<uint8_t> uplinkBanner() {
  Picture p(200, 40, clear);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x)
      p.set(x, y, (x < 2 || y < 2 || x > 197 || y > 37) ? greenRamp + 24 : greenRamp + 2);
  for (int x = 10; x < 190; x += 6)
    for (int y = 16; y < 24; ++y)
      p.set(x, y, greenRamp + 20);
  return makeShapeTable({shapeOf(p, 100, -160)});
}

// The final picture in two frames: a target ring, steady and flickering.
std::vector<uint8_t> finalPicture() {
  std::vector<std::vector<uint8_t>> frames;
  for (int frame = 0; frame < 2; ++frame) {
    Picture p(120, 120, clear);
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 120; ++x) {
        const double d = std::hypot(x - 59.5, y - 59.5);
        if ((d > 50 && d < 56) || (d < 4) || std::abs(x - 60) < 1 || std::abs(y - 60) < 1)
          p.set(x, y, frame == 0 ? redRamp + 24 : redRamp + 12);
      }
    frames.push_back(shapeOf(p, 60, 60));
  }
  return makeShapeTable(frames);
}

} // namespace

void writeArtPackage(const std::string& folder) {
  makeFolder(folder + "/data/art");
  std::string name = folder + "/data/art/art.pak";
  PacketFile file;
  int32_t result = file.create(name.c_str());
  if (result != 0 || file.reserve(artPacketCount) != 0)
    generatorFailed("cannot create " + name, result);

  DataRandom random(0x417274);
  for (int index = 0; index < artPacketCount; ++index) {
    std::vector<uint8_t> bytes;
    if (index == 45) {
      bytes = startupBackdrop();
    } else if (index == 46) {
      bytes = uplinkBanner();
    } else if (index == 47) {
      bytes = finalPicture();
    } else {
      Picture p = picture(index, random);
      // Every fifth picture interlaced, so both row orders are read whenever the package is.
      bytes = encodeGif(p.pixels, p.width, p.height, index % 5 == 4);
    }
    // Packet 0 is always packed and packet 1 always raw, the others packed when that is
    // smaller, so every storage kind is read whenever the package is.
    int32_t type = index == 0 ? packetLzw : index == 1 ? packetRaw : packetEmpty;
    if (file.writePacket(index, bytes.data(), int32_t(bytes.size()), type) == 0)
      generatorFailed("cannot write art packet " + std::to_string(index), 0);
  }
  file.close();
}
