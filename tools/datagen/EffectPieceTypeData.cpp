// The sample debris pieces ("ArmFall"), lights ("LightData") and jump-jet flame ("JetData"),
// their sprites and their fuzz seeds.

#include <string>
#include <vector>

#include "DataFolder.h"
#include "ObjectTypeBlocks.h"
#include "model/SampleTypes.h"

namespace {

// A falling piece: how far its flight turns (degrees, and a random spread) and how hard it is
// thrown (a factor on the unit's velocity, and a random whole spread).
struct PiecePlan {
  int32_t id;
  double yaw;
  double yawRange;
  double velMag;
  double velRange;
};

// The arm tumbles off sideways; the hulk is heavier and barely slides.
const std::vector<PiecePlan> piecePlans = {
    {40, 30.0, 20.0, 1.5, 2.0},
    {41, 10.0, 10.0, 0.5, 1.0},
};

// A glow: whether it plays once and how high above its owner's point it stands (world units).
struct LightPlan {
  int32_t id;
  bool oneShot;
  double altitude;
};

// A shot's and a blast's flash play once; a fire's glow lasts as long as the fire.
const std::vector<LightPlan> lightPlans = {
    {662, true, 4.0},
    {663, true, 10.0},
    {664, false, 6.0},
};

// The jump flame: the sound of its start and the exhaust smoke it trails.
constexpr int32_t jumpFlameId = 454;
constexpr int32_t jumpFlameSound = 13;
constexpr int32_t jumpFlameSmoke = 451;

template <typename Plan> const Plan* findPlan(const std::vector<Plan>& plans, int32_t id) {
  for (const Plan& plan : plans)
    if (plan.id == id)
      return &plan;
  return nullptr;
}

// The fuzz target's class choice: the first byte of its input.
uint8_t fuzzClassByte(int32_t typeNum) {
  switch (typeNum) {
  case 9:
    return 0;
  case 23:
    return 1;
  default:
    return 2;
  }
}

// One fuzz input: the class byte, then the type packet's text.
std::vector<uint8_t> pieceFuzzInput(const PlannedObjectType& planned) {
  OvtText ovt;
  ovt.block("ObjectClass");
  ovt.whole("ObjectTypeNum", planned.typeNum);
  ovt.block("ObjectType");
  ovt.whole("Type", planned.typeNum);
  ovt.whole("Appearance", static_cast<int32_t>(effectPieceTypeAppearance(planned)));
  ovt.whole("ExplosionObject", -1);
  ovt.whole("DestroyedObject", -1);
  ovt.real("ExtentRadius", planned.extentRadius);
  writeEffectPieceTypeBlocks(planned, ovt);
  const std::vector<uint8_t> text = ovt.finish();
  std::vector<uint8_t> out{fuzzClassByte(planned.typeNum)};
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

} // namespace

void writeEffectPieceTypeBlocks(const PlannedObjectType& planned, OvtText& ovt) {
  if (const PiecePlan* piece = findPlan(piecePlans, planned.id)) {
    ovt.block("ArmFall");
    ovt.real("ArmFallYaw", piece->yaw);
    ovt.real("ArmFallYawRange", piece->yawRange);
    ovt.real("ArmFallVelMag", piece->velMag);
    ovt.real("ArmFallVelRange", piece->velRange);
    ovt.real("ArmFallDecelRate", 1.0);
    return;
  }
  if (const LightPlan* light = findPlan(lightPlans, planned.id)) {
    ovt.block("LightData");
    ovt.flag("OneShotFlag", light->oneShot);
    ovt.real("AltitudeOffset", light->altitude);
    return;
  }
  if (planned.id == jumpFlameId) {
    ovt.block("JetData");
    ovt.unsignedWhole("SoundEffectId", jumpFlameSound);
    ovt.unsignedWhole("SmokeObjectId", jumpFlameSmoke);
  }
}

// Debris and flames are rotating sprites (kind 6); lights are the lamp's animated glow (kind 2).
uint32_t effectPieceTypeAppearance(const PlannedObjectType& planned) {
  if (findPlan(piecePlans, planned.id) != nullptr)
    return debrisType;
  if (findPlan(lightPlans, planned.id) != nullptr)
    return lampType;
  if (planned.id == jumpFlameId)
    return jetFlameType;
  return 0;
}

void writeEffectPieceFuzzSeeds(const std::string& seeds) {
  const std::string folder = seeds + "/EffectPieceTypes";
  makeFolder(folder);
  for (const PlannedObjectType& planned : sampleObjectPlan)
    if (effectPieceTypeAppearance(planned) != 0)
      writeWholeFile(folder + "/sample-" + std::to_string(planned.id), pieceFuzzInput(planned));
  // A flame type without "JetData" loads too: it plays no sound and trails no smoke.
  OvtText bare;
  bare.block("ObjectClass");
  bare.whole("ObjectTypeNum", 16);
  bare.block("ObjectType");
  bare.whole("Type", 16);
  bare.whole("Appearance", static_cast<int32_t>(jetFlameType));
  bare.whole("ExplosionObject", -1);
  bare.whole("DestroyedObject", -1);
  bare.real("ExtentRadius", 1.0);
  const std::vector<uint8_t> text = bare.finish();
  std::vector<uint8_t> input{2};
  input.insert(input.end(), text.begin(), text.end());
  writeWholeFile(folder + "/bare-jet", input);
}
