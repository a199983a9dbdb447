// The sample fires' "FireData" blocks, the game-system "Fire" block and their fuzz seeds.

#include <string>
#include <vector>

#include "DataFolder.h"
#include "ObjectTypeBlocks.h"
#include "model/SampleTypes.h"

namespace {

// One flame: its offset from the fire (world units), its delay (tenths of a second) and the
// random spread of both.
struct FlamePlan {
  double offsetX;
  double offsetY;
  double delay;
  int32_t randomX;
  int32_t randomY;
  int32_t randomDelay;
};

struct FirePlan {
  int32_t id;
  int32_t numLoops;
  double maxExtentRadius; // world units, taken at the flare
  std::vector<FlamePlan> flames;
};

// The brush fire runs along a forest edge: a wide row of flames that start one after another.
// The burning wreck is a tight cluster over a ruin, its flames set off a little at random.
const std::vector<FirePlan>& firePlans() {
  static const std::vector<FirePlan> plans = {
      {700,
       3,
       45.0,
       {{-24.0, 0.0, 0.0, 6, 4, 2},
        {0.0, 6.0, 3.0, 6, 4, 3},
        {24.0, 0.0, 5.0, 6, 4, 2},
        {-10.0, -10.0, 8.0, 4, 4, 4}}},
      {701,
       3,
       30.0,
       {{0.0, 0.0, 0.0, 0, 0, 0}, {-12.0, 4.0, 2.0, 4, 3, 2}, {12.0, 4.0, 4.0, 4, 3, 2}}},
  };
  return plans;
}

const FirePlan* planOf(const PlannedObjectType& planned) {
  for (const FirePlan& plan : firePlans())
    if (plan.id == planned.id)
      return &plan;
  return nullptr;
}

// One fuzz input: the type packet's text behind its 16-bit little-endian length, then the
// game-system text.
std::vector<uint8_t> fireFuzzInput(const PlannedObjectType& planned) {
  OvtText ovt;
  ovt.block("ObjectClass");
  ovt.whole("ObjectTypeNum", planned.typeNum);
  ovt.block("ObjectType");
  ovt.whole("Type", planned.typeNum);
  ovt.whole("Appearance", static_cast<int32_t>(fireType));
  ovt.whole("ExplosionObject", -1);
  ovt.whole("DestroyedObject", -1);
  ovt.real("ExtentRadius", planned.extentRadius);
  writeFireTypeBlocks(planned, ovt);
  const std::vector<uint8_t> text = ovt.finish();
  OvtText system;
  writeFireGameSystemBlock(system);
  const std::vector<uint8_t> rules = system.finish();
  std::vector<uint8_t> out{static_cast<uint8_t>(text.size() & 0xFF),
                           static_cast<uint8_t>((text.size() >> 8) & 0xFF)};
  out.insert(out.end(), text.begin(), text.end());
  out.insert(out.end(), rules.begin(), rules.end());
  return out;
}

} // namespace

void writeFireTypeBlocks(const PlannedObjectType& planned, OvtText& ovt) {
  const FirePlan* plan = planOf(planned);
  if (plan == nullptr)
    return;
  ovt.block("FireData");
  ovt.unsignedWhole("DmgLevel", 0);
  ovt.unsignedWhole("SoundEffectId", 0xFFFFFFFFll);
  // Both fires glow with the fire light.
  ovt.unsignedWhole("LightObjectId", 664);
  ovt.unsignedWhole("startLoopFrame", 0);
  ovt.unsignedWhole("numLoops", plan->numLoops);
  ovt.unsignedWhole("endLoopFrame", 0);
  ovt.real("maxExtentRadius", plan->maxExtentRadius);
  ovt.real("TimeToMaxExtent", 1.0);
  ovt.whole("TotalFireShapes", static_cast<int32_t>(plan->flames.size()));
  for (size_t i = 0; i < plan->flames.size(); ++i) {
    const FlamePlan& flame = plan->flames[i];
    const std::string n = std::to_string(i);
    ovt.real("FireOffsetX" + n, flame.offsetX);
    ovt.real("FireOffsetY" + n, flame.offsetY);
    ovt.real("FireDelay" + n, flame.delay);
    ovt.whole("FireRandomOffsetX" + n, flame.randomX);
    ovt.whole("FireRandomOffsetY" + n, flame.randomY);
    ovt.whole("FireRandomDelay" + n, flame.randomDelay);
  }
}

// Both fires play the sample fire sprite: start (state 0), burning loop (1), end (2).
uint32_t fireTypeAppearance(const PlannedObjectType& planned) {
  return planOf(planned) != nullptr ? fireType : 0;
}

void writeFireGameSystemBlock(OvtText& ovt) {
  ovt.block("Fire");
  ovt.whole("MaxFiresBurning", 24);
  ovt.real("MaxFireBurnTime", 5.0);
}

void writeFireFuzzSeeds(const std::string& seeds) {
  const std::string folder = seeds + "/FireTypes";
  makeFolder(folder);
  for (const PlannedObjectType& planned : sampleObjectPlan)
    if (planOf(planned) != nullptr)
      writeWholeFile(folder + "/sample-" + std::to_string(planned.id), fireFuzzInput(planned));
}
