// The data view's damage diagrams: one shape table per sample unit type, a front view of a
// walking machine (its armour shells, its inner structure, rear torso plates and two outlines)
// or a top view of a vehicle (hull sides, turret and outline). Each body part is a block of
// the silhouette; its armour is the block's rim, its structure the core inside the rim.
// Location pixels use colours 230 and 232, the two the destroyed look keeps.

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "UnitDiagrams.h"
#include "draw/ShapeScan.h"

namespace {

constexpr int32_t diagramWidth = 75;
constexpr int32_t diagramHeight = 96;
constexpr uint8_t clear = 255;
constexpr uint8_t body = 230;
constexpr uint8_t rim = 232;
constexpr uint8_t outline = 227;
constexpr int32_t rimWidth = 3;

struct Box {
  int32_t x0, y0, x1, y1;
};

class Picture {
public:
  Picture() : pixels(size_t(diagramWidth) * diagramHeight, clear) {}
  void set(int32_t x, int32_t y, uint8_t colour) {
    if (x >= 0 && y >= 0 && x < diagramWidth && y < diagramHeight)
      pixels[size_t(y) * diagramWidth + size_t(x)] = colour;
  }
  // The block's border (one pixel inside the box).
  void border(const Box& b, uint8_t colour) {
    for (int32_t x = b.x0; x <= b.x1; ++x) {
      set(x, b.y0, colour);
      set(x, b.y1, colour);
    }
    for (int32_t y = b.y0; y <= b.y1; ++y) {
      set(b.x0, y, colour);
      set(b.x1, y, colour);
    }
  }
  // The rim: the band of rimWidth pixels inside the border.
  void rimOf(const Box& b) {
    for (int32_t y = b.y0 + 1; y < b.y1; ++y)
      for (int32_t x = b.x0 + 1; x < b.x1; ++x) {
        const bool inner = x > b.x0 + rimWidth && x < b.x1 - rimWidth && y > b.y0 + rimWidth &&
                           y < b.y1 - rimWidth;
        if (!inner)
          set(x, y, x == b.x0 + 1 || y == b.y0 + 1 ? rim : body);
      }
  }
  // The core inside the rim.
  void coreOf(const Box& b) {
    for (int32_t y = b.y0 + rimWidth + 1; y < b.y1 - rimWidth; ++y)
      for (int32_t x = b.x0 + rimWidth + 1; x < b.x1 - rimWidth; ++x)
        set(x, y, body);
  }
  std::vector<uint8_t> shape() {
    _window window{pixels.data(), diagramWidth - 1, diagramHeight - 1};
    _pane pane{&window, 0, 0, diagramWidth - 1, diagramHeight - 1};
    const int32_t size = VFX_shape_scan(&pane, clear, 0, 0, nullptr, 0);
    std::vector<uint8_t> out(size_t(size > 0 ? size : 0));
    if (size <= 0 || VFX_shape_scan(&pane, clear, 0, 0, out.data(), out.size()) != size)
      generatorFailed("cannot scan a damage diagram", size);
    return out;
  }

private:
  std::vector<uint8_t> pixels;
};

// Head, centre, left and right torso, left and right arm, left and right leg; a heavier
// machine (diagram 2) is broader in the torso and shorter in the leg.
std::array<Box, 8> walkerParts(int32_t number) {
  const int32_t broad = number == 2 ? 3 : 0;
  return {{{30, 0, 44, 13},
           {26 - broad / 2, 15, 48 + broad / 2, 48},
           {13 - broad, 17, 24 - broad / 2, 46},
           {50 + broad / 2, 17, 61 + broad, 46},
           {1, 19, 11 - broad / 3, 58},
           {63 + broad / 3, 19, 73, 58},
           {17, 50, 34, 95 - broad * 2},
           {40, 50, 57, 95 - broad * 2}}};
}

// Frames: 8 front shells, 3 rear torso plates, 8 cores, the rear outline, the front outline.
std::vector<uint8_t> walkerDiagram(int32_t number) {
  const std::array<Box, 8> parts = walkerParts(number);
  std::vector<std::vector<uint8_t>> shapes;
  for (const Box& part : parts) {
    Picture p;
    p.rimOf(part);
    shapes.push_back(p.shape());
  }
  for (int32_t torso = 1; torso <= 3; ++torso) {
    Picture p;
    p.rimOf(parts[size_t(torso)]);
    p.coreOf(parts[size_t(torso)]);
    shapes.push_back(p.shape());
  }
  for (const Box& part : parts) {
    Picture p;
    p.coreOf(part);
    shapes.push_back(p.shape());
  }
  Picture rear;
  for (const Box& part : parts)
    rear.border(part, outline);
  shapes.push_back(rear.shape());
  Picture front;
  for (const Box& part : parts)
    front.border(part, outline);
  // The cockpit's window marks the front.
  for (int32_t x = 34; x <= 40; ++x)
    front.set(x, 5, outline);
  shapes.push_back(front.shape());
  return makeShapeTable(shapes);
}

// Front, left, right, rear, turret; the hull grows with the diagram number, so every type
// has its own outline.
std::vector<uint8_t> vehicleDiagram(int32_t number) {
  const int32_t length = 70 + (number % 7) * 3;
  const int32_t top = (diagramHeight - length) / 2;
  const int32_t bottom = top + length - 1;
  const std::array<Box, 5> parts = {{{14, top, 60, top + 12},
                                     {2, top, 13, bottom},
                                     {61, top, 72, bottom},
                                     {14, bottom - 12, 60, bottom},
                                     {24, top + 20, 50, top + 46}}};
  std::vector<std::vector<uint8_t>> shapes;
  for (const Box& part : parts) {
    Picture p;
    p.rimOf(part);
    p.coreOf(part);
    shapes.push_back(p.shape());
  }
  Picture hull;
  for (const Box& part : parts)
    hull.border(part, outline);
  // The gun.
  for (int32_t y = top + 2; y < top + 20; ++y)
    hull.set(37, y, outline);
  shapes.push_back(hull.shape());
  return makeShapeTable(shapes);
}

std::string diagramName(const SampleDiagram& diagram) {
  char name[32];
  if (diagram.kind == DiagramKind::walker)
    std::snprintf(name, sizeof name, "vornrep%02i", static_cast<int>(diagram.number));
  else if (diagram.number == 0)
    std::snprintf(name, sizeof name, "vr129");
  else
    std::snprintf(name, sizeof name, "vr%i", static_cast<int>(diagram.number));
  return name;
}

} // namespace

void writeDataViewDiagrams(const std::string& folder) {
  const std::string art = folder + "/data/art/";
  for (const SampleDiagram& diagram : sampleDiagrams) {
    if (diagram.kind == DiagramKind::infantry)
      continue;
    const std::vector<uint8_t> table = diagram.kind == DiagramKind::walker
                                           ? walkerDiagram(diagram.number)
                                           : vehicleDiagram(diagram.number);
    writeWholeFile(art + diagramName(diagram) + ".shp", table);
  }
}

void writeDamageDiagramFuzzSeeds(const std::string& seeds) {
  const std::string target = seeds + "/DamageDiagrams";
  makeFolder(target);
  writeWholeFile(target + "/walker", walkerDiagram(1));
  writeWholeFile(target + "/vehicle", vehicleDiagram(10));
  std::vector<uint8_t> cut = walkerDiagram(2);
  cut.resize(cut.size() / 3);
  writeWholeFile(target + "/cut-walker", cut);
}
