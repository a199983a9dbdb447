// The inventory rows' art. In data/art: the damage diagrams and icons of the logistics screens
// ("vornrep%02d", "mi%02d" for walking machines 0-17; "vr1%02d", "vi1%02d" for vehicles 0-28,
// the last two left out so the reader's missing-file path is exercised), cut from the sample
// models, one frame per body location in the marker colours (234 edge, 232 inside): frames
// 0-7 armour, 8-10 the rear torso, 11-18 structure, 19 the "sold out" cross; and the offer's
// pilot portraits "pilot%02d.tga" (simple faces), and in logart a face for every pilot
// profile whose picture the art folder lacks. Files another generator already wrote (the
// mission's own diagrams) are kept. In data/art/logart: the row background "invblock", the
// component rows' backgrounds by range ("greeninv", "blueinv", "redinv") and their icons
// "lscicc%02d". The string table's texts of the rows.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "DiagramCut.h"
#include "FlatPicture.h"
#include "Generators.h"
#include "GifWriter.h"
#include "SamplePalette.h"
#include "draw/ShapeScan.h"
#include "model/PaletteRules.h"

namespace {

constexpr uint8_t edgeColour = 234;
constexpr uint8_t markerColour = 232;
constexpr int32_t framesPerDiagram = 20;
constexpr int32_t firstStructureFrame = 11;
constexpr int32_t soldOutFrame = 19;
constexpr int32_t walkerDiagrams = 18;
constexpr int32_t vehicleDiagrams = 29;
constexpr int32_t vehiclesLeftOut = 2;
constexpr int32_t portraitCount = 20;
constexpr int32_t componentIcons = 40;
// The sample package's ground vehicle types, used in turn by name index.
constexpr int32_t sampleVehicleTypes[] = {111, 110, 112, 113, 115};

uint8_t grey(int step) { return uint8_t(greyRamp + step); }

Picture blank(int32_t width, int32_t height) {
  Picture p;
  p.width = width;
  p.height = height;
  p.pixels.assign(size_t(width) * size_t(height), clearColour);
  return p;
}

bool drawn(const Picture& p, int32_t x, int32_t y) {
  return x >= 0 && y >= 0 && x < p.width && y < p.height && p.at(x, y) != clearColour;
}

// The location in the marker colours: its edge in 234, the inside in 232. `core` keeps only
// the inside.
Picture marked(const Picture& cut, bool core) {
  Picture p = blank(cut.width, cut.height);
  for (int32_t y = 0; y < cut.height; ++y)
    for (int32_t x = 0; x < cut.width; ++x) {
      if (!drawn(cut, x, y))
        continue;
      const bool edge = !drawn(cut, x - 1, y) || !drawn(cut, x + 1, y) || !drawn(cut, x, y - 1) ||
                        !drawn(cut, x, y + 1);
      if (core && edge)
        continue;
      p.pixels[size_t(y) * size_t(cut.width) + size_t(x)] = edge ? edgeColour : markerColour;
    }
  return p;
}

Picture soldOut(int32_t width, int32_t height) {
  Picture p = blank(width, height);
  for (int32_t i = 0; i < std::min(width, height); ++i) {
    p.pixels[size_t(i) * size_t(width) + size_t(i)] = markerColour;
    p.pixels[size_t(i) * size_t(width) + size_t(width - 1 - i)] = markerColour;
  }
  return p;
}

std::vector<uint8_t> diagramTable(const LocationCuts& front, const LocationCuts& rear,
                                  int32_t width, int32_t height) {
  std::vector<std::vector<uint8_t>> shapes(framesPerDiagram, diagramShape(blank(width, height)));
  for (size_t k = 0; k < front.size() && k < 8; ++k) {
    shapes[k] = diagramShape(marked(front[k], false));
    shapes[firstStructureFrame + k] = diagramShape(marked(front[k], true));
  }
  for (size_t torso = 1; torso <= 3 && torso < rear.size(); ++torso)
    shapes[7 + torso] = diagramShape(marked(rear[torso], false));
  shapes[soldOutFrame] = diagramShape(soldOut(width, height));
  return makeShapeTable(shapes);
}

std::vector<uint8_t> walkerTable(int32_t index, int32_t width, int32_t height) {
  const WalkerType& type = index % 2 == 0 ? lightWalker : heavyWalker;
  const SpriteFrame frame = fittedWalkerFrame(type, width, height);
  return diagramTable(walkerCut(type, frame, false), walkerCut(type, frame, true), width, height);
}

std::vector<uint8_t> vehicleTable(int32_t index, int32_t width, int32_t height) {
  const int32_t type = sampleVehicleTypes[index % std::size(sampleVehicleTypes)];
  return diagramTable(vehicleCut(type, width, height), {}, width, height);
}

void writeNew(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (!std::filesystem::exists(path))
    writeWholeFile(path, bytes);
}

std::string numbered(const char* pattern, int32_t n) {
  char name[32];
  std::snprintf(name, sizeof name, pattern, static_cast<int>(n));
  return name;
}

// The row background: a dark panel with a sunken well for the picture.
FlatPicture rowBackground(uint8_t face) {
  FlatPicture row(173, 43, face);
  row.frame(0, 0, 172, 42, grey(20), grey(4));
  row.fill(3, 2, 34, 33, 16);
  row.frame(2, 1, 35, 34, grey(4), grey(20));
  return row;
}

// A component's icon: a 30 x 30 emblem, its shape and colour from its number.
FlatPicture componentIcon(int32_t n) {
  FlatPicture icon(30, 30, 16);
  const uint8_t colour = uint8_t((n % 3 == 0 ? redRamp : n % 3 == 1 ? blueRamp : greenRamp) + 20);
  icon.frame(0, 0, 29, 29, grey(22), grey(6));
  const int32_t bars = 1 + n % 4;
  for (int32_t b = 0; b < bars; ++b)
    icon.fill(5 + b * 6, 8 + (n % 5), 8 + b * 6, 22, colour);
  icon.fill(4, 24, 25, 25, grey(24));
  return icon;
}

// A simple face: skin oval, hair, eyes and mouth, varied by number.
FlatPicture portrait(int32_t n) {
  FlatPicture face(30, 30, uint8_t(blueRamp + 6 + n % 5));
  const uint8_t skin = uint8_t(brownRamp + 18 + n % 6);
  const uint8_t hair = uint8_t((n % 2 == 0 ? brownRamp : yellowRamp) + 4 + (n * 3) % 10);
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 30; ++x) {
      const int32_t dx = x - 15, dy = y - 15;
      if (dx * dx * 100 / 81 + dy * dy * 100 / 144 <= 100)
        face.set(x, y, skin);
    }
  face.fill(7, 2, 22, 5 + n % 3, hair);
  face.fill(10, 12, 12, 13, 16);
  face.fill(18, 12, 20, 13, 16);
  face.fill(12, 21, 18, 21 + n % 2, uint8_t(redRamp + 12));
  face.fill(4, 28, 25, 29, uint8_t(greenRamp + 8 + n % 4));
  return face;
}

// The "Picture" value of a pilot profile's text, or "".
std::string pictureOf(const std::vector<uint8_t>& text) {
  const std::string body(text.begin(), text.end());
  const std::string key = "Picture=\"";
  const size_t at = body.find(key);
  const size_t end = at == std::string::npos ? at : body.find('"', at + key.size());
  return end == std::string::npos ? std::string()
                                  : body.substr(at + key.size(), end - at - key.size());
}

// Every pilot profile whose picture the art folder lacks gets a face in logart, where the
// rows look first.
void writeProfilePortraits(const std::string& folder, const std::string& art,
                           const std::string& logart) {
  const std::filesystem::path pilots = folder + "/data/missions/warriors";
  if (!std::filesystem::is_directory(pilots))
    return;
  std::vector<std::filesystem::path> profiles;
  for (const auto& entry : std::filesystem::directory_iterator(pilots))
    if (entry.path().extension() == ".ovt")
      profiles.push_back(entry.path());
  std::sort(profiles.begin(), profiles.end());
  int32_t n = 0;
  for (const auto& profile : profiles) {
    const std::string picture = pictureOf(readWholeFile(profile.string()));
    if (picture.empty() || std::filesystem::exists(art + picture))
      continue;
    const FlatPicture face = portrait(n++);
    writeWholeFile(logart + picture, encodeGif(face.pixels, face.width, face.height));
  }
}

} // namespace

void writeLogisticsRowArt(const std::string& folder) {
  const std::string art = folder + "/data/art/";
  const std::string logart = art + "logart/";
  makeFolder(art);
  makeFolder(logart);
  for (int32_t n = 0; n < walkerDiagrams; ++n) {
    writeNew(art + numbered("vornrep%02d.shp", n), walkerTable(n, 60, 76));
    writeNew(art + numbered("mi%02d.shp", n), walkerTable(n, 25, 30));
  }
  for (int32_t n = 0; n < vehicleDiagrams - vehiclesLeftOut; ++n) {
    writeNew(art + numbered("vr1%02d.shp", n), vehicleTable(n, 60, 76));
    writeNew(art + numbered("vi1%02d.shp", n), vehicleTable(n, 24, 30));
  }
  rowBackground(grey(12)).writeTga(logart + "invblock.tga");
  rowBackground(uint8_t(greenRamp + 6)).writeTga(logart + "greeninv.tga");
  rowBackground(uint8_t(blueRamp + 6)).writeTga(logart + "blueinv.tga");
  rowBackground(uint8_t(redRamp + 6)).writeTga(logart + "redinv.tga");
  for (int32_t n = 0; n < componentIcons; ++n)
    componentIcon(n).writeTga(logart + numbered("lscicc%02d.tga", n));
  for (int32_t n = 0; n < portraitCount; ++n)
    portrait(n).writeTga(art + numbered("pilot%02d.tga", n));
  writeProfilePortraits(folder, art, logart);
}

void writeInventoryRowFuzzSeeds(const std::string& seeds) {
  const std::string target = seeds + "/InventoryDiagrams";
  makeFolder(target);
  writeWholeFile(target + "/walker", walkerTable(0, 25, 30));
  writeWholeFile(target + "/vehicle", vehicleTable(1, 24, 30));
  std::vector<uint8_t> cut = walkerTable(1, 25, 30);
  cut.resize(cut.size() / 2);
  writeWholeFile(target + "/cut-walker", cut);
}

NumberedTexts logisticsRowStrings() {
  return {
      {45, "Drag into Battalion Inventory to sell."},
      {46, "Drag into Battalion Inventory to transfer."},
      {49, "Drag into Ready Area to add a Pilot, Repair, or Rearm."},
      {50, "Drag into BattleVorn to install."},
      {51, "Drag into BattleVorn to assign."},
      {71, "Drag into Ready Area to prepare for deployment."},
      {78, "%.0f Ton %s 'Vorn"},
      {95, "Permanently remove pilot"},
      {99, "There is insufficient room for the component."},
      {110, "Tons"},
      {645, "The Ready Area has only has room for 15 units."},
      {647, "VornRider"},
      {893, "Inventory: "},
  };
}
