// The sample tree buildings: a wooded bunker of the Aurel Pact with a sensor whose crew comes
// out as marines, and a repair bay for walking machines. Their "TreeData" blocks, their
// shadow shapes (data/sprites), where they stand on the sample terrain and the fuzz seeds.
//
// On the map (tile row and column = vertex row and column): the bunker stands north of the
// skirmish's northern lances (row 54), the bay south-east of its southern lances (row 64),
// clear of the units' start tiles, the wall (row 60) and the other structures' vertices.

#include <cstdint>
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

struct TreeBuildingPlan {
  int32_t id;
  uint32_t damagePoints;
  bool canRefit;
  bool vornBay;
  int32_t teamId;     // -1 none
  double sensorRange; // -1 none
  int32_t numMarines;
  int32_t nameNumber; // in the string table
  const char* normalShadow;
  const char* destroyedShadow;
};

// The fire every sample tree building burns with.
constexpr int32_t burningWreck = 701;
constexpr int32_t woodedBunkerId = 91, repairBayId = 92;

constexpr TreeBuildingPlan plans[] = {
    {woodedBunkerId, 140, false, false, 0, 350.0, 2, 191, "BunkerShadow", "BunkerRuinShadow"},
    {repairBayId, 300, true, true, -1, -1.0, 0, 192, "BayShadow", "BayRuinShadow"},
};

const TreeBuildingPlan* planOf(const PlannedObjectType& planned) {
  for (const TreeBuildingPlan& plan : plans)
    if (plan.id == planned.id)
      return &plan;
  return nullptr;
}

// The name the fuzz target writes its shadow bytes under.
constexpr const char* fuzzShadowName = "fuzzshadow";

void writeTreeData(OvtText& ovt, const TreeBuildingPlan& plan, const std::string& normal,
                   const std::string& destroyed) {
  ovt.block("TreeData");
  ovt.unsignedWhole("DmgLevel", plan.damagePoints);
  ovt.unsignedWhole("NormalEffectId", -1);
  ovt.unsignedWhole("BlownEffectId", burningWreck);
  ovt.unsignedWhole("DamageEffectId", -1);
  ovt.flag("CanRefit", plan.canRefit);
  if (plan.canRefit)
    ovt.flag("VornBay", plan.vornBay);
  if (!normal.empty())
    ovt.string("NormalShadow", normal);
  if (!destroyed.empty())
    ovt.string("DestroyedShadow", destroyed);
  ovt.real("ExplosionRadius", 25.0);
  ovt.real("ExplosionDamage", 8.0);
  ovt.real("TimeToBurnDamage", 5.0);
  ovt.real("BurnDamagePerTime", 1.0);
  ovt.real("DamageLvlForBurn", static_cast<double>(plan.damagePoints) / 2.0);
  if (plan.sensorRange > -1.0) {
    ovt.real("SensorRange", plan.sensorRange);
    ovt.whole("TeamID", plan.teamId);
  }
  ovt.real("Tonnage", 40.0);
  ovt.whole("BattleRating", 25);
  ovt.whole("NumMarines", plan.numMarines);
  ovt.whole("BuildingName", plan.nameNumber);
}

// A shadow: a flat dark lozenge thrown towards the lower right of the hot spot (the sun
// stands to the upper left); a ruin's is lower and broken up.
std::vector<uint8_t> shadowShape(bool ruin, int32_t width) {
  const int32_t height = width / 2;
  std::vector<uint8_t> pixels(static_cast<size_t>(width * height), 255);
  const float cx = static_cast<float>(width) / 2.0f, cy = static_cast<float>(height) / 2.0f;
  const float rx = cx - 1.0f, ry = cy - 1.0f;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      const float dx = (static_cast<float>(x) - cx) / rx, dy = (static_cast<float>(y) - cy) / ry;
      if (dx < 0 ? -dx - dy > 1.0f || -dx + dy > 1.0f : dx - dy > 1.0f || dx + dy > 1.0f)
        continue;
      if (ruin && ((x / 6 + y / 4) % 3 == 0))
        continue;
      pixels[static_cast<size_t>(y * width + x)] = static_cast<uint8_t>(greyRamp + 2);
    }
  _window window;
  window.buffer = pixels.data();
  window.wnd_x1 = width - 1;
  window.wnd_y1 = height - 1;
  _pane pane{&window, 0, 0, width - 1, height - 1};
  // The hot spot (the building's vertex) sits at the lozenge's upper left.
  const int32_t hotX = width / 4, hotY = height / 4;
  const int32_t length = VFX_shape_scan(&pane, 255, hotX, hotY, nullptr, 0);
  if (length <= 0)
    generatorFailed("tree building shadow", length);
  std::vector<uint8_t> out(static_cast<size_t>(length));
  VFX_shape_scan(&pane, 255, hotX, hotY, out.data(), out.size());
  return makeShapeTable({out});
}

std::vector<uint8_t> shadowFile(const TreeBuildingPlan& plan, bool ruin) {
  return shadowShape(ruin, plan.id == repairBayId ? 120 : 88);
}

// One fuzz input: the type packet's text behind its 16-bit little-endian length, then the
// shadow file's bytes (both shadows read it).
std::vector<uint8_t> fuzzInput(const PlannedObjectType& planned, const TreeBuildingPlan* plan,
                               const std::vector<uint8_t>& shadow) {
  OvtText ovt;
  ovt.block("ObjectClass");
  ovt.whole("ObjectTypeNum", planned.typeNum);
  ovt.block("ObjectType");
  ovt.whole("Type", planned.typeNum);
  ovt.whole("Appearance", static_cast<int32_t>(treeBuildingType));
  ovt.whole("ExplosionObject", planned.explosion);
  ovt.whole("DestroyedObject", planned.wreck);
  ovt.real("ExtentRadius", planned.extentRadius);
  if (plan != nullptr)
    writeTreeData(ovt, *plan, fuzzShadowName, fuzzShadowName);
  const std::vector<uint8_t> text = ovt.finish();
  std::vector<uint8_t> out{static_cast<uint8_t>(text.size() & 0xFF),
                           static_cast<uint8_t>((text.size() >> 8) & 0xFF)};
  out.insert(out.end(), text.begin(), text.end());
  out.insert(out.end(), shadow.begin(), shadow.end());
  return out;
}

} // namespace

uint32_t treeBuildingTypeAppearance(const PlannedObjectType& planned) {
  return planOf(planned) != nullptr ? treeBuildingType : 0;
}

void writeTreeBuildingTypeBlocks(const PlannedObjectType& planned, OvtText& ovt) {
  if (const TreeBuildingPlan* plan = planOf(planned))
    writeTreeData(ovt, *plan, plan->normalShadow, plan->destroyedShadow);
}

void writeTreeBuildingData(const std::string& folder) {
  makeFolder(folder + "/data/sprites");
  for (const TreeBuildingPlan& plan : plans) {
    writeWholeFile(folder + "/data/sprites/" + plan.normalShadow + ".shp", shadowFile(plan, false));
    writeWholeFile(folder + "/data/sprites/" + plan.destroyedShadow + ".shp",
                   shadowFile(plan, true));
  }
}

void writeTreeBuildingFuzzSeeds(const std::string& seeds) {
  const std::string folder = seeds + "/TreeBuildingTypes";
  makeFolder(folder);
  for (const PlannedObjectType& planned : sampleObjectPlan) {
    const TreeBuildingPlan* plan = planOf(planned);
    if (plan == nullptr)
      continue;
    const std::string name = folder + "/type" + std::to_string(planned.id);
    writeWholeFile(name, fuzzInput(planned, plan, shadowFile(*plan, false)));
    writeWholeFile(name + "-no-shadow", fuzzInput(planned, plan, {}));
    writeWholeFile(name + "-no-block", fuzzInput(planned, nullptr, shadowFile(*plan, false)));
  }
}

std::vector<PlacedObject> treeBuildingPlacements() {
  return {
      // North of the northern lances, between the depot (51, 58) and the stockade (50, 64).
      {woodedBunkerId, 48, 61, 0},
      // South-east of the southern lances, beside the pop-up gun (67, 64).
      {repairBayId, 68, 67, 0},
  };
}

PlacedObject repairBayPlacement() {
  for (const PlacedObject& placed : treeBuildingPlacements())
    if (placed.typeId == repairBayId)
      return placed;
  return {};
}
