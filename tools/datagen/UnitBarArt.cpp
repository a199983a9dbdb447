// The unit bar's pictures in data/art: the icon back "guiub00.tga" (52 x 46), the lance icon's
// pieces ("guiub01..04.tga": first curve, short line, long line, second curve) and gold stars
// ("guiubf1..4.tga"), the icons' damage diagrams ("mi%02i" for walking machines, cut from the
// sample machine models; "vi%i" for the other units, drawn from blocks; run-length shape tables
// with one shape per body location, hot spot at the diagram's top-left corner) and a portrait
// GIF for every sample pilot profile's "Picture".
// Fuzz seeds: the diagrams whole and cut short.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "GifWriter.h"
#include "SamplePalette.h"
#include "UnitDiagrams.h"
#include "draw/ShapeScan.h"
#include "draw/Tga.h"
#include "model/SpriteRender.h"
#include "model/WalkerArt.h"

namespace {

constexpr uint8_t clear = 255;
constexpr uint8_t back = 16;
// The walking machines' diagrams: the model at this scale fills the 26 x 31 picture; facing 0
// shows its front.
constexpr double walkerDiagramScale = 0.46;
constexpr double walkerDiagramFacing = 0.0;

struct Canvas {
  Canvas(int32_t w, int32_t h, uint8_t fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}
  void set(int32_t x, int32_t y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < width && y < height)
      pixels[size_t(y) * width + x] = c;
  }
  uint8_t at(int32_t x, int32_t y) const {
    return x >= 0 && y >= 0 && x < width && y < height ? pixels[size_t(y) * width + x] : clear;
  }
  void fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t c) {
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x)
        set(x, y, c);
  }
  void writeTga(const std::string& path) const {
    if (writeTGA8Bit(path.c_str(), pixels.data(), uint32_t(width), uint32_t(height),
                     samplePalette()) != 0)
      generatorFailed("cannot write " + path, 0);
  }
  std::vector<uint8_t> shape() {
    _window window{pixels.data(), width - 1, height - 1};
    _pane pane{&window, 0, 0, width - 1, height - 1};
    const int32_t size = VFX_shape_scan(&pane, clear, 0, 0, nullptr, 0);
    std::vector<uint8_t> out(size_t(size > 0 ? size : 0));
    if (size <= 0 || VFX_shape_scan(&pane, clear, 0, 0, out.data(), out.size()) != size)
      generatorFailed("cannot scan a unit icon shape", size);
    return out;
  }
  int32_t width, height;
  std::vector<uint8_t> pixels;
};

// A body location's block: its face in a light grey, its outline a shade darker, so that
// neighbouring locations stay apart.
struct Block {
  int32_t x0, y0, x1, y1;
};

std::vector<uint8_t> locationShape(int32_t width, int32_t height, const std::vector<Block>& blocks,
                                   uint8_t faceColour) {
  Canvas c(width, height, clear);
  for (const Block& b : blocks)
    c.fill(b.x0, b.y0, b.x1, b.y1, faceColour);
  Canvas edged = c;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      if (c.at(x, y) != clear && (c.at(x - 1, y) == clear || c.at(x + 1, y) == clear ||
                                  c.at(x, y - 1) == clear || c.at(x, y + 1) == clear))
        edged.set(x, y, uint8_t(faceColour - 6));
  return edged.shape();
}

// Walking machines, 26 x 31, cut from the sample machine's model standing and facing the
// viewer: the torso's top rows are the head, its middle the centre torso and its sides the
// side torsos; each arm is its own; the legs split at the middle. The machine's left is the
// picture's right.
std::vector<uint8_t> walkerDiagram(int32_t number) {
  const WalkerType& type = number % 2 == 0 ? heavyWalker : lightWalker;
  const Model model = walkerModel(type);
  const Pose pose = walkerPose(type, model, slotGesture(0), 0);
  const SpriteFrame frame{26, 31, 13, 29, walkerDiagramScale};
  const double facing = walkerDiagramFacing;
  const Picture legs = renderSprite(model, pose, walkerLegs, facing, frame);
  const Picture torso = renderSprite(model, pose, walkerTorso, facing, frame);
  const Picture leftArm = renderSprite(model, pose, walkerLeftArm, facing, frame);
  const Picture rightArm = renderSprite(model, pose, walkerRightArm, facing, frame);
  // The torso's extent, to split it.
  int32_t top = 31, bottom = -1, left = 26, right = -1;
  for (int32_t y = 0; y < 31; ++y)
    for (int32_t x = 0; x < 26; ++x)
      if (torso.at(x, y) != clear) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
  const int32_t headRows = std::max(2, (bottom - top + 1) / 4);
  const int32_t third = std::max(1, (right - left + 1) / 3);
  std::vector<Canvas> parts(8, Canvas(26, 31, clear));
  for (int32_t y = 0; y < 31; ++y)
    for (int32_t x = 0; x < 26; ++x) {
      if (uint8_t c = torso.at(x, y); c != clear) {
        int32_t location = 1;
        if (y < top + headRows && x >= left + third && x <= right - third)
          location = 0;
        else if (x < left + third)
          location = 3;
        else if (x > right - third)
          location = 2;
        parts[size_t(location)].set(x, y, c);
      }
      if (uint8_t c = rightArm.at(x, y); c != clear)
        parts[5].set(x, y, c);
      if (uint8_t c = leftArm.at(x, y); c != clear)
        parts[4].set(x, y, c);
      if (uint8_t c = legs.at(x, y); c != clear)
        parts[x < 13 ? 7 : 6].set(x, y, c);
    }
  std::vector<std::vector<uint8_t>> shapes;
  for (Canvas& part : parts)
    shapes.push_back(part.shape());
  return makeShapeTable(shapes);
}

// Ground vehicles seen from above, 24 x 30: front, left, right, rear, turret. The numbers
// vary the hull: tracked, wheeled, hover, long.
std::vector<uint8_t> vehicleDiagram(int32_t number) {
  const int32_t inset = number % 3, length = 27 + number % 2 * 2;
  const std::vector<std::vector<Block>> parts = {
      {{4 + inset, 0, 19 - inset, 6}},           {{0 + inset, 7, 4 + inset, length - 6}},
      {{19 - inset, 7, 23 - inset, length - 6}}, {{4 + inset, length - 5, 19 - inset, length}},
      {{7, 10, 16, 18}, {11, 2, 12, 9}},
  };
  std::vector<std::vector<uint8_t>> shapes;
  for (size_t i = 0; i < parts.size(); ++i)
    shapes.push_back(locationShape(24, 30, parts[i], uint8_t(greyRamp + (i == 4 ? 24 : 20))));
  return makeShapeTable(shapes);
}

// Infantry, 24 x 30: three soldiers in one shape.
std::vector<uint8_t> infantryDiagram() {
  std::vector<Block> men;
  for (int32_t m = 0; m < 3; ++m) {
    const int32_t x = 2 + m * 8;
    men.push_back({x + 1, 6, x + 3, 8});
    men.push_back({x, 9, x + 4, 18});
    men.push_back({x, 19, x + 1, 27});
    men.push_back({x + 3, 19, x + 4, 27});
  }
  return makeShapeTable({locationShape(24, 30, men, greyRamp + 22)});
}

std::string diagramName(const SampleDiagram& d) {
  char name[16];
  if (d.kind == DiagramKind::walker)
    std::snprintf(name, sizeof name, "mi%02i", d.number);
  else
    std::snprintf(name, sizeof name, "vi%i", d.number);
  return name;
}

std::vector<uint8_t> diagramOf(const SampleDiagram& d) {
  switch (d.kind) {
  case DiagramKind::walker:
    return walkerDiagram(d.number);
  case DiagramKind::vehicle:
    return vehicleDiagram(d.number);
  default:
    return infantryDiagram();
  }
}

// The icon's back: a dark panel with a sunken well under the diagram and the portrait.
void writeIconBack(const std::string& art) {
  Canvas c(52, 46, back);
  c.fill(0, 0, 51, 0, greyRamp + 12);
  c.fill(0, 0, 0, 45, greyRamp + 12);
  c.fill(1, 14, 50, 44, greyRamp + 3);
  c.fill(1, 44, 50, 44, greyRamp + 10);
  c.writeTga(art + "guiub00.tga");
}

// The lance icon: a gold star (9 x 9), a curve from the star down to the lance's rail, the
// rail's short and long pieces (rows 3 and 7 framing the band the icon fills with the lance
// colour) and the closing curve.
void writeLancePieces(const std::string& art) {
  const uint8_t rail = greyRamp + 20;
  for (int32_t lance = 1; lance <= 4; ++lance) {
    Canvas star(9, 9, clear);
    const uint8_t gold = uint8_t(yellowRamp + 18 + lance);
    for (int32_t y = 0; y < 9; ++y)
      for (int32_t x = 0; x < 9; ++x) {
        const int32_t dx = std::abs(x - 4), dy = std::abs(y - 4);
        if (dx + dy <= 2 || (dx == 0 && dy <= 4) || (dy == 0 && dx <= 4) || (dx == dy && dx <= 3))
          star.set(x, y, gold);
      }
    star.writeTga(art + "guiubf" + std::to_string(lance) + ".tga");
  }
  Canvas first(6, 13, clear);
  for (int32_t y = 4; y <= 11; ++y)
    first.set(y <= 7 ? 1 : 1 + (y - 7), y, rail);
  first.fill(1, 7, 5, 7, rail);
  first.fill(2, 11, 5, 11, rail);
  first.writeTga(art + "guiub01.tga");
  auto railPiece = [&](int32_t width, const std::string& file) {
    Canvas c(width, 9, clear);
    c.fill(0, 3, width - 1, 3, rail);
    c.fill(0, 7, width - 1, 7, rail);
    c.writeTga(art + file);
  };
  railPiece(35, "guiub02.tga");
  railPiece(51, "guiub03.tga");
  Canvas last(4, 9, clear);
  last.fill(0, 3, 1, 3, rail);
  last.fill(0, 7, 1, 7, rail);
  last.fill(2, 4, 2, 6, rail);
  last.writeTga(art + "guiub04.tga");
}

// A face of 20 x 30 in colours picked from the file name: hair, skin, collar.
std::vector<uint8_t> portraitGif(const std::string& name) {
  uint32_t hash = 2166136261u;
  for (char ch : name)
    hash = (hash ^ uint8_t(ch)) * 16777619u;
  Canvas c(20, 30, uint8_t(blueRamp + 4 + hash % 4));
  const uint8_t skin = uint8_t(brownRamp + 20 + (hash >> 4) % 8);
  const uint8_t hair = uint8_t(brownRamp + 2 + (hash >> 8) % 10);
  const uint8_t suit = uint8_t(greenRamp + 6 + (hash >> 12) % 8);
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 20; ++x) {
      const int32_t dx = x - 10, dy = y - 12;
      if (dx * dx * 16 + dy * dy * 9 <= 36 * 16)
        c.set(x, y, skin);
    }
  c.fill(4, 3, 15, 6, hair);
  c.set(7, 11, 0);
  c.set(12, 11, 0);
  c.fill(8, 16, 11, 16, uint8_t(redRamp + 12));
  c.fill(1, 23, 18, 29, suit);
  return encodeGif(c.pixels, c.width, c.height, false);
}

// The "Picture" value of a pilot profile's text, or "".
std::string profilePicture(const std::vector<uint8_t>& text) {
  const std::string body(text.begin(), text.end());
  const std::string key = "Picture=\"";
  const size_t at = body.find(key);
  if (at == std::string::npos)
    return {};
  const size_t end = body.find('"', at + key.size());
  return end == std::string::npos ? std::string()
                                  : body.substr(at + key.size(), end - at - key.size());
}

void writePortraits(const std::string& folder, const std::string& art) {
  const std::filesystem::path pilots = folder + "/data/missions/warriors";
  std::vector<std::string> pictures = {"pilotx.gif"};
  if (std::filesystem::is_directory(pilots))
    for (const auto& entry : std::filesystem::directory_iterator(pilots))
      if (entry.path().extension() == ".ovt")
        if (std::string p = profilePicture(readWholeFile(entry.path().string())); !p.empty())
          pictures.push_back(p);
  for (const std::string& picture : pictures)
    writeWholeFile(art + picture, portraitGif(picture));
}

} // namespace

void writeUnitBarArt(const std::string& folder) {
  const std::string art = folder + "/data/art/";
  makeFolder(art);
  writeIconBack(art);
  writeLancePieces(art);
  for (const SampleDiagram& d : sampleDiagrams)
    writeWholeFile(art + diagramName(d) + ".shp", diagramOf(d));
  writePortraits(folder, art);
}

void writeUnitBarFuzzSeeds(const std::string& seeds) {
  const std::string target = seeds + "/UnitIconShapes/";
  makeFolder(target);
  for (const SampleDiagram& d : sampleDiagrams) {
    const std::vector<uint8_t> whole = diagramOf(d);
    writeWholeFile(target + diagramName(d), whole);
    writeWholeFile(target + diagramName(d) + "-cut",
                   std::vector<uint8_t>(whole.begin(), whole.begin() + long(whole.size() / 3)));
  }
}
