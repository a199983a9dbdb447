// The sample trees (a pine and an oak) and terrain objects (a boulder and a supply crate), the
// trees' shadow shapes, where they stand on the battlefield, and the fuzz seeds of both type
// classes.
//
// On the map (tile row and column = vertex row and column): a grove on each side of the wall
// (row 60) between the skirmish's start areas, where the lances walk into the trees and knock
// them over, with a boulder and a supply crate among them; woods further off, north-east of the
// skirmish and in the south-west; a dense grove where the multiplayer battle's sides meet, whose
// fires spread from tree to tree. No tree or terrain object stands on a unit's start tile.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "ObjectBlockPlacement.h"
#include "ObjectTypeBlocks.h"
#include "SamplePalette.h"
#include "draw/Pane.h"
#include "draw/ShapeScan.h"
#include "model/SampleTypes.h"

namespace {

constexpr int32_t pineId = 20, boulderId = 21, oakId = 22, crateId = 23;

// The multiplayer battle's grove, past the wall's east end on the Kesh side, where the second
// pair of commanders' machines meet under the guns: its north-west vertex, its size in vertices
// and how far its trees stand from their vertex (world units).
constexpr int32_t groveRow = 61, groveColumn = 51, groveRows = 4, groveColumns = 4,
                  groveSpacing = 28;

struct SampleTree {
  int32_t id;
  uint32_t appearance;
  const char* normalShadow;
  const char* destroyedShadow;
  // The shadows' half widths and heights, full-size pixels.
  int32_t crownX, crownY, trunkLength;
};

constexpr SampleTree sampleTrees[] = {
    {pineId, coniferTreeType, "PineShadow", "PineFallenShadow", 12, 5, 30},
    {oakId, broadleafTreeType, "OakShadow", "OakFallenShadow", 16, 7, 34},
};

struct SampleTerrainObject {
  int32_t id;
  uint32_t appearance;
  uint32_t damageLevel;
  float extentRadius; // negative: measured from the sprite
};

constexpr SampleTerrainObject sampleTerrainObjects[] = {
    {boulderId, boulderType, 400, -1.0f},
    {crateId, supplyCrateType, 60, 4.0f},
};

// The names the fuzz targets write their shadow bytes under.
constexpr const char* fuzzShadowName = "fuzzshadow";

const SampleTree* sampleTree(int32_t id) {
  for (const SampleTree& tree : sampleTrees)
    if (tree.id == id)
      return &tree;
  return nullptr;
}

const SampleTerrainObject* sampleTerrainObject(int32_t id) {
  for (const SampleTerrainObject& object : sampleTerrainObjects)
    if (object.id == id)
      return &object;
  return nullptr;
}

void writeTreeBlock(OvtText& ovt, const std::string& normal, const std::string& destroyed) {
  ovt.block("TreeData");
  ovt.unsignedWhole("DmgLevel", 1);
  ovt.real("ExplosionRadius", 0.0);
  ovt.real("ExplosionDamage", 0.0);
  ovt.string("NormalShadow", normal);
  ovt.string("DestroyedShadow", destroyed);
}

void writeTerrainObjectBlock(const SampleTerrainObject& object, OvtText& ovt) {
  ovt.block("TerrainObjectData");
  ovt.unsignedWhole("DmgLevel", object.damageLevel);
  ovt.whole("BasePixelOffsetX", 0);
  ovt.whole("BasePixelOffsetY", 0);
  ovt.whole("SetImpassable", 0);
  if (object.extentRadius >= 0.0f)
    ovt.real("ExtentRadius", object.extentRadius);
}

// A shadow: an ellipse of a dark grey, its centre (cx, cy) from the hot spot at the tree's foot,
// transparent (255) elsewhere; one full-size shape.
std::vector<uint8_t> shadowShape(int32_t radiusX, int32_t radiusY, int32_t cx, int32_t cy) {
  const int32_t width = 2 * (radiusX + std::abs(cx)) + 2;
  const int32_t height = 2 * (radiusY + std::abs(cy)) + 2;
  const int32_t hotX = width / 2, hotY = height / 2;
  std::vector<uint8_t> pixels(static_cast<size_t>(width * height), 255);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      const float dx = static_cast<float>(x - hotX - cx) / static_cast<float>(radiusX);
      const float dy = static_cast<float>(y - hotY - cy) / static_cast<float>(radiusY);
      if (dx * dx + dy * dy <= 1.0f)
        pixels[static_cast<size_t>(y * width + x)] = static_cast<uint8_t>(greyRamp + 3);
    }
  _window window;
  window.buffer = pixels.data();
  window.wnd_x1 = width - 1;
  window.wnd_y1 = height - 1;
  _pane pane{&window, 0, 0, width - 1, height - 1};
  const int32_t length = VFX_shape_scan(&pane, 255, hotX, hotY, nullptr, 0);
  if (length <= 0)
    generatorFailed("tree shadow shape", length);
  std::vector<uint8_t> out(static_cast<size_t>(length));
  VFX_shape_scan(&pane, 255, hotX, hotY, out.data(), out.size());
  return makeShapeTable({out});
}

// The standing tree's shadow falls to the lower right of its foot; the fallen one's is the
// long trunk lying beside it.
std::vector<uint8_t> normalShadowFile(const SampleTree& tree) {
  return shadowShape(tree.crownX, tree.crownY, tree.crownX, tree.crownY / 2);
}

std::vector<uint8_t> destroyedShadowFile(const SampleTree& tree) {
  return shadowShape(tree.trunkLength / 2, 4, tree.trunkLength / 3, 2);
}

// One fuzz input: the type packet's text behind its 16-bit little-endian length, then the
// shadow file's bytes (both shadows name it).
std::vector<uint8_t> fuzzInput(const std::vector<uint8_t>& text,
                               const std::vector<uint8_t>& shadow) {
  std::vector<uint8_t> out{static_cast<uint8_t>(text.size() & 0xFF),
                           static_cast<uint8_t>((text.size() >> 8) & 0xFF)};
  out.insert(out.end(), text.begin(), text.end());
  out.insert(out.end(), shadow.begin(), shadow.end());
  return out;
}

std::vector<uint8_t> typeText(const PlannedObjectType& planned, bool withBlock) {
  OvtText ovt;
  ovt.block("ObjectClass");
  ovt.whole("ObjectTypeNum", planned.typeNum);
  ovt.block("ObjectType");
  ovt.whole("Type", planned.typeNum);
  ovt.whole("Appearance", static_cast<int32_t>(treeTypeAppearance(planned)));
  ovt.whole("ExplosionObject", planned.explosion);
  ovt.whole("DestroyedObject", planned.wreck);
  ovt.real("ExtentRadius", planned.extentRadius);
  if (withBlock) {
    if (sampleTree(planned.id) != nullptr)
      writeTreeBlock(ovt, fuzzShadowName, fuzzShadowName);
    else if (const SampleTerrainObject* object = sampleTerrainObject(planned.id))
      writeTerrainObjectBlock(*object, ovt);
  }
  return ovt.finish();
}

using Placed = PlacedObject;

// The units' start tiles in the sample battles near which scenery stands: the skirmish's two
// lances and its held-back machine, and the vehicles battle's units by the wall.
const int32_t startTiles[][2] = {{54, 56}, {56, 56}, {54, 59}, {56, 59}, {54, 62}, {64, 58},
                                 {66, 58}, {64, 61}, {66, 61}, {54, 60}, {63, 58}, {61, 33}};

void checkOffStartTiles(const std::vector<Placed>& placed) {
  for (const Placed& p : placed)
    for (const auto& tile : startTiles)
      if (p.row == tile[0] && p.column == tile[1]) {
        std::fprintf(stderr, "datagen: scenery on a start tile at %d, %d\n", p.row, p.column);
        std::exit(1);
      }
}

} // namespace

void writeTreeTypeBlocks(const PlannedObjectType& planned, OvtText& ovt) {
  if (const SampleTree* tree = sampleTree(planned.id))
    writeTreeBlock(ovt, tree->normalShadow, tree->destroyedShadow);
  else if (const SampleTerrainObject* object = sampleTerrainObject(planned.id))
    writeTerrainObjectBlock(*object, ovt);
}

uint32_t treeTypeAppearance(const PlannedObjectType& planned) {
  if (const SampleTree* tree = sampleTree(planned.id))
    return tree->appearance;
  if (const SampleTerrainObject* object = sampleTerrainObject(planned.id))
    return object->appearance;
  return 0;
}

void writeTreeData(const std::string& folder) {
  makeFolder(folder + "/data/sprites");
  for (const SampleTree& tree : sampleTrees) {
    writeWholeFile(folder + "/data/sprites/" + tree.normalShadow + ".shp", normalShadowFile(tree));
    writeWholeFile(folder + "/data/sprites/" + tree.destroyedShadow + ".shp",
                   destroyedShadowFile(tree));
  }
}

void writeTreeFuzzSeeds(const std::string& seeds) {
  const std::string trees = seeds + "/TreeTypes";
  const std::string objects = seeds + "/TerrainObjectTypes";
  makeFolder(trees);
  makeFolder(objects);
  for (const PlannedObjectType& planned : sampleObjectPlan) {
    if (const SampleTree* tree = sampleTree(planned.id)) {
      const std::string name = trees + "/type" + std::to_string(planned.id);
      writeWholeFile(name, fuzzInput(typeText(planned, true), normalShadowFile(*tree)));
      writeWholeFile(name + "-no-shadow", fuzzInput(typeText(planned, true), {}));
      writeWholeFile(name + "-no-block", fuzzInput(typeText(planned, false), {}));
    } else if (sampleTerrainObject(planned.id) != nullptr) {
      const std::string name = objects + "/type" + std::to_string(planned.id);
      writeWholeFile(name, typeText(planned, true));
      writeWholeFile(name + "-no-block", typeText(planned, false));
    }
  }
}

std::vector<PlacedObject> treePlacements() {
  std::vector<Placed> placed = {
      // North of the wall, in the first lance's way south.
      {pineId, 57, 55, 0},
      {oakId, 57, 57, 0},
      {pineId, 58, 56, 0},
      {oakId, 58, 58, 0},
      {pineId, 57, 60, 0},
      {oakId, 58, 61, 0},
      {pineId, 59, 57, 0, -20, 0},
      {pineId, 59, 57, 0, 20, 0},
      {boulderId, 59, 54, 0},
      {crateId, 57, 63, 0},
      // South of the wall, in the second lance's way north.
      {pineId, 62, 57, 0},
      {oakId, 62, 59, 0},
      {pineId, 63, 60, 0},
      {oakId, 62, 62, 0},
      {pineId, 63, 56, 0},
      {oakId, 61, 59, 0, 0, 15},
      {boulderId, 61, 63, 0},
      {crateId, 62, 55, 0},
  };
  // Woods north-east of the skirmish and in the south-west.
  for (int32_t row = 36; row <= 44; row += 2)
    for (int32_t column = 66; column <= 76; column += 2)
      placed.push_back({(row + column) % 4 == 0 ? oakId : pineId, row, column, 0});
  for (int32_t row = 78; row <= 86; row += 2)
    for (int32_t column = 36; column <= 48; column += 3)
      placed.push_back({(row + column) % 3 == 0 ? oakId : pineId, row, column, 0});
  placed.push_back({boulderId, 40, 71, 0});
  placed.push_back({crateId, 82, 40, 0});
  // The multiplayer battle's grove, where its sides meet: three trees to a vertex, close enough
  // that a burning tree's flames reach the next.
  for (int32_t row = groveRow; row < groveRow + groveRows; ++row)
    for (int32_t column = groveColumn; column < groveColumn + groveColumns; ++column) {
      const int32_t id = (row + column) % 2 == 0 ? pineId : oakId;
      placed.push_back({id, row, column, 0, -groveSpacing, 0});
      placed.push_back({id, row, column, 0, groveSpacing, 0});
      placed.push_back({pineId + oakId - id, row, column, 0, 0, groveSpacing});
    }
  checkOffStartTiles(placed);
  return placed;
}
