// The sample buildings' "BuildingData" blocks, sprites and fuzz seeds: an Aurel Pact depot
// and a Kesh watch tower that carry sensors, a capturable stockade that holds prisoners, and
// barracks whose crew comes out as marines.

#include <string>

#include "DataFolder.h"
#include "ObjectTypeBlocks.h"
#include "model/SampleTypes.h"

namespace {

// One row of sample data per building. The rows hold only what differs between buildings; values
// they all share are written as constants in writeBuildingTypeBlocks, and the extent radius comes
// from the object plan.
struct BuildingPlan {
  int32_t id;
  uint32_t appearance;
  uint32_t damagePoints;
  double tonnage;
  int32_t teamId;     // -1 none
  double sensorRange; // -1 none
  int32_t numMarines;
  int32_t nameNumber; // in the string table
  int32_t pixelOffsetX;
  int32_t pixelOffsetY;
};

// The fire every sample building burns with.
constexpr int32_t burningWreck = 701;

// Ids must stay unique, since the lookup stops at the first match, and must equal the ids in the
// object plan, or the row is never used.
constexpr BuildingPlan buildingPlans[] = {
    {30, bunkerType, 160, 60.0, 0, 400.0, 0, 170, 0, 0},
    {31, towerType, 80, 40.0, 1, 600.0, 0, 197, 0, -20},
    {32, bunkerType, 120, 30.0, -1, -1.0, 0, 198, 10, 0},
    {33, towerType, 100, 45.0, -1, -1.0, 3, 199, 0, 0},
};

// Matches on the id alone, not on the type number. The result points into the constant table, so
// it stays valid and needs no freeing; null means the object has no row here.
const BuildingPlan* planOf(const PlannedObjectType& planned) {
  for (const BuildingPlan& plan : buildingPlans)
    if (plan.id == planned.id)
      return &plan;
  return nullptr;
}

} // namespace

uint32_t buildingTypeAppearance(const PlannedObjectType& planned) {
  const BuildingPlan* plan = planOf(planned);
  return plan != nullptr ? plan->appearance : 0;
}

// Appends to the text the caller has begun. An object without a row adds nothing, not even the
// block's heading.
void writeBuildingTypeBlocks(const PlannedObjectType& planned, OvtText& ovt) {
  const BuildingPlan* plan = planOf(planned);
  if (plan == nullptr)
    return;
  ovt.block("BuildingData");
  ovt.unsignedWhole("DmgLevel", plan->damagePoints);
  ovt.whole("BlownEffectId", burningWreck);
  ovt.whole("NormalEffectId", -1);
  ovt.whole("DamageEffectId", -1);
  ovt.whole("BasePixelOffsetX", plan->pixelOffsetX);
  ovt.whole("BasePixelOffsetY", plan->pixelOffsetY);
  ovt.whole("CollisionOffsetX", 0);
  ovt.whole("CollisionOffsetY", 0);
  ovt.real("ExtentRadius", planned.extentRadius);
  ovt.real("Tonnage", plan->tonnage);
  ovt.whole("BattleRating", 20);
  ovt.whole("NumMarines", plan->numMarines);
  ovt.real("ExplosionRadius", 30.0);
  ovt.real("ExplosionDamage", 10.0);
  ovt.real("TimeToBurnDamage", 5.0);
  ovt.real("BurnDamagePerTime", 1.0);
  // Half the damage points, divided as a real number so an odd count keeps its fraction: 160 gives
  // 80.0.
  ovt.real("DamageLvlForBurn", static_cast<double>(plan->damagePoints) / 2.0);
  ovt.whole("PotentialContact", 0);
  // The -1 of a building without team or sensor is written out like any other value, not left out.
  ovt.whole("TeamID", plan->teamId);
  ovt.real("SensorRange", plan->sensorRange);
  ovt.whole("BuildingName", plan->nameNumber);
}

void writeBuildingFuzzSeeds(const std::string& seeds) {
  const std::string folder = seeds + "/BuildingTypes";
  makeFolder(folder);
  for (const PlannedObjectType& planned : sampleObjectPlan) {
    if (planned.typeNum != 1)
      continue;
    // A fresh text for each type, so every seed file stands alone with its own ObjectClass,
    // ObjectType and BuildingData blocks.
    OvtText ovt;
    ovt.block("ObjectClass");
    ovt.whole("ObjectTypeNum", planned.typeNum);
    ovt.block("ObjectType");
    ovt.whole("Type", planned.typeNum);
    ovt.whole("Appearance", static_cast<int32_t>(buildingTypeAppearance(planned)));
    ovt.whole("ExplosionObject", planned.explosion);
    ovt.whole("DestroyedObject", planned.wreck);
    ovt.real("ExtentRadius", planned.extentRadius);
    writeBuildingTypeBlocks(planned, ovt);
    writeWholeFile(folder + "/type" + std::to_string(planned.id), ovt.finish());
  }
}
