// The unit bar's pictures in data/art: the icon back "guiub00.tga" (52 x 46), the lance icon's
// pieces ("guiub01..04.tga": first curve, short line, long line, second curve) and gold stars
// ("guiubf1..4.tga"), the icons' damage diagrams ("mi%02i" for walking machines, "vi%i" for the
// other units; cut from the sample models: machines from the front, vehicles from above,
// infantry as a squad; run-length shape tables with one shape per body location, hot spot at
// the diagram's top-left corner) and a portrait GIF for every sample pilot profile's "Picture".
// Fuzz seeds: the diagrams whole and cut short.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "DiagramCut.h"
#include "Generators.h"
#include "GifWriter.h"
#include "SamplePalette.h"
#include "UnitDiagrams.h"
#include "draw/ShapeScan.h"
#include "draw/Tga.h"

namespace {

constexpr uint8_t clear = 255;
constexpr uint8_t back = 16;
// The walking machines' diagrams: the model at this scale fills the 26 x 31 picture.
constexpr double walkerDiagramScale = 0.46;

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
  int32_t width, height;
  std::vector<uint8_t> pixels;
};

// Walking machines, 26 x 31, cut from the sample machine's model standing and facing the
// viewer.
std::vector<uint8_t> walkerDiagram(int32_t number) {
  const WalkerType& type = number % 2 == 0 ? heavyWalker : lightWalker;
  std::vector<std::vector<uint8_t>> shapes;
  for (const Picture& part : walkerCut(type, {26, 31, 13, 29, walkerDiagramScale}, false))
    shapes.push_back(diagramShape(part));
  return makeShapeTable(shapes);
}

// Ground vehicles, 24 x 30, cut from their models seen from above: front, left, right, rear,
// turret.
std::vector<uint8_t> vehicleDiagram(int32_t typeId) {
  std::vector<std::vector<uint8_t>> shapes;
  for (const Picture& part : vehicleCut(typeId, 24, 30))
    shapes.push_back(diagramShape(part));
  return makeShapeTable(shapes);
}

// Infantry, 24 x 30: three troopers in one shape.
std::vector<uint8_t> infantryDiagram() {
  return makeShapeTable({diagramShape(squadCut(3, 24, 30))});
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
    return vehicleDiagram(d.typeId);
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
