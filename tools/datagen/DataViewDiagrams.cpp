// The data view's damage diagrams: one shape table per sample unit type, cut from its model: a
// walking machine from the front (its armour shells, its inner structure, rear torso plates
// seen from behind and the two outlines) or a vehicle from above (hull sides, turret and
// outline). A location's armour is its rim, its structure the core inside the rim; the
// outline runs round the silhouette and between the locations. Location pixels use colours
// 230 and 232, the two the destroyed look keeps.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "DiagramCut.h"
#include "Generators.h"
#include "UnitDiagrams.h"
#include "draw/ShapeScan.h"
#include "model/PaletteRules.h"

namespace {

constexpr int32_t diagramWidth = 75;
constexpr int32_t diagramHeight = 96;
constexpr uint8_t body = 230;
constexpr uint8_t rim = 232;
constexpr uint8_t outline = 227;
constexpr int32_t rimWidth = 3;

// Which location owns each pixel of a cut (-1 none; a later location covers an earlier one),
// which pixels the outline takes, and how far each location pixel lies inside its location.
class Regions {
public:
  explicit Regions(const LocationCuts& cuts)
      : owner(size_t(diagramWidth) * diagramHeight, -1), depth(owner.size(), 0) {
    for (size_t k = 0; k < cuts.size(); ++k)
      for (int32_t y = 0; y < diagramHeight; ++y)
        for (int32_t x = 0; x < diagramWidth; ++x)
          if (cuts[k].at(x, y) != clearColour)
            owner[index(x, y)] = int32_t(k);
    // The outline: silhouette pixels on its edge or where a location meets another to the
    // right or below, so that neighbours never touch.
    std::vector<int32_t> located = owner;
    for (int32_t y = 0; y < diagramHeight; ++y)
      for (int32_t x = 0; x < diagramWidth; ++x) {
        const int32_t k = ownerAt(x, y);
        if (k >= 0 && (ownerAt(x - 1, y) < 0 || ownerAt(x, y - 1) < 0 || ownerAt(x + 1, y) != k ||
                       ownerAt(x, y + 1) != k))
          located[index(x, y)] = edge;
      }
    owner = located;
    // Depth by peeling: 1 on a location's border, one more for each ring inside.
    for (int32_t ring = 1; ring <= rimWidth + 1; ++ring)
      for (int32_t y = 0; y < diagramHeight; ++y)
        for (int32_t x = 0; x < diagramWidth; ++x) {
          const int32_t k = ownerAt(x, y);
          if (k < 0 || depth[index(x, y)] != 0)
            continue;
          bool border = false;
          for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            const int32_t d = depthAt(x + dx, y + dy);
            border = border || ownerAt(x + dx, y + dy) != k || (d != 0 && d < ring);
          }
          if (border)
            depth[index(x, y)] = ring;
        }
  }

  // The location with its rim: the border in the rim colour, the rest in the body colour.
  Picture whole(int32_t k) const {
    return drawn([&](int32_t x, int32_t y) -> int32_t {
      return ownerAt(x, y) != k ? -1 : depthAt(x, y) == 1 ? rim : body;
    });
  }
  // The armour shell: the rim only (all of a location too thin for a core).
  Picture shell(int32_t k) const {
    const int32_t r = rimOf(k);
    return drawn([&](int32_t x, int32_t y) -> int32_t {
      if (ownerAt(x, y) != k || (r > 0 && deep(x, y, r)))
        return -1;
      return depthAt(x, y) == 1 ? rim : body;
    });
  }
  // The structure: the core inside the rim (all of a location too thin for one).
  Picture core(int32_t k) const {
    const int32_t r = rimOf(k);
    return drawn([&](int32_t x, int32_t y) -> int32_t {
      return ownerAt(x, y) == k && (r == 0 || deep(x, y, r)) ? body : -1;
    });
  }
  Picture lines() const {
    return drawn(
        [&](int32_t x, int32_t y) -> int32_t { return owner[index(x, y)] == edge ? outline : -1; });
  }

private:
  static constexpr int32_t edge = -2;
  static size_t index(int32_t x, int32_t y) { return size_t(y) * diagramWidth + size_t(x); }
  static bool inside(int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < diagramWidth && y < diagramHeight;
  }
  int32_t ownerAt(int32_t x, int32_t y) const { return inside(x, y) ? owner[index(x, y)] : -1; }
  // 0 for pixels deeper than the rim.
  int32_t depthAt(int32_t x, int32_t y) const { return inside(x, y) ? depth[index(x, y)] : 0; }
  bool deep(int32_t x, int32_t y, int32_t r) const {
    return depthAt(x, y) == 0 || depthAt(x, y) > r;
  }
  // The rim's width in a location: thin locations keep a core of at least a pixel, and one
  // that is all border (r 0) is shell and core alike.
  int32_t rimOf(int32_t k) const {
    int32_t deepest = 0;
    for (int32_t y = 0; y < diagramHeight; ++y)
      for (int32_t x = 0; x < diagramWidth; ++x)
        if (ownerAt(x, y) == k)
          deepest = std::max(deepest, depthAt(x, y) == 0 ? rimWidth + 1 : depthAt(x, y));
    return deepest <= 1 ? 0 : std::min(rimWidth, deepest - 1);
  }
  template <typename Colour> Picture drawn(Colour colour) const {
    Picture p;
    p.width = diagramWidth;
    p.height = diagramHeight;
    p.pixels.assign(owner.size(), clearColour);
    for (int32_t y = 0; y < diagramHeight; ++y)
      for (int32_t x = 0; x < diagramWidth; ++x)
        if (const int32_t c = colour(x, y); c >= 0)
          p.pixels[index(x, y)] = uint8_t(c);
    return p;
  }

  std::vector<int32_t> owner;
  std::vector<int32_t> depth;
};

// Frames: 8 front shells, the 3 torso locations from behind, 8 cores, the rear outline, the
// front outline.
std::vector<uint8_t> walkerDiagram(int32_t number) {
  const WalkerType& type = number % 2 == 0 ? heavyWalker : lightWalker;
  const SpriteFrame frame = fittedWalkerFrame(type, diagramWidth, diagramHeight);
  const Regions front(walkerCut(type, frame, false));
  const Regions rear(walkerCut(type, frame, true));
  std::vector<std::vector<uint8_t>> shapes;
  for (int32_t k = 0; k < 8; ++k)
    shapes.push_back(diagramShape(front.shell(k)));
  for (int32_t torso = 1; torso <= 3; ++torso)
    shapes.push_back(diagramShape(rear.whole(torso)));
  for (int32_t k = 0; k < 8; ++k)
    shapes.push_back(diagramShape(front.core(k)));
  shapes.push_back(diagramShape(rear.lines()));
  shapes.push_back(diagramShape(front.lines()));
  return makeShapeTable(shapes);
}

// Front, left, right, rear, turret, the outline.
std::vector<uint8_t> vehicleDiagram(int32_t typeId) {
  const Regions hull(vehicleCut(typeId, diagramWidth, diagramHeight));
  std::vector<std::vector<uint8_t>> shapes;
  for (int32_t k = 0; k < 5; ++k)
    shapes.push_back(diagramShape(hull.whole(k)));
  shapes.push_back(diagramShape(hull.lines()));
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
                                           : vehicleDiagram(diagram.typeId);
    writeWholeFile(art + diagramName(diagram) + ".shp", table);
  }
}

void writeDamageDiagramFuzzSeeds(const std::string& seeds) {
  const std::string target = seeds + "/DamageDiagrams";
  makeFolder(target);
  writeWholeFile(target + "/walker", walkerDiagram(1));
  writeWholeFile(target + "/vehicle", vehicleDiagram(110));
  std::vector<uint8_t> cut = walkerDiagram(2);
  cut.resize(cut.size() / 3);
  writeWholeFile(target + "/cut-walker", cut);
}
