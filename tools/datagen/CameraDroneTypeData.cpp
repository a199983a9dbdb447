// The sample camera drone (517), which the camera strike (516) launches: its "General" block,
// its sprite and the fuzz seeds of the drone type's reader.

#include <string>

#include "DataFolder.h"
#include "ObjectTypeBlocks.h"
#include "model/SampleTypes.h"

namespace {

constexpr int32_t sampleDroneId = 517;

bool isSampleDrone(const PlannedObjectType& planned) {
  return planned.typeNum == 19 && planned.id == sampleDroneId;
}

void writeDroneGeneralBlock(OvtText& ovt) {
  ovt.block("General");
  // A tile of the sample map (128 world units) takes it about a second and a half.
  ovt.real("maxVelocity", 25.0);
  ovt.whole("maxDamage", 12);
  ovt.whole("BRValue", 5);
}

} // namespace

void writeCameraDroneTypeBlocks(const PlannedObjectType& planned, OvtText& ovt) {
  if (isSampleDrone(planned))
    writeDroneGeneralBlock(ovt);
}

uint32_t cameraDroneTypeAppearance(const PlannedObjectType& planned) {
  return isSampleDrone(planned) ? droneType : 0;
}

void writeCameraDroneFuzzSeeds(const std::string& seeds) {
  const std::string types = seeds + "/CameraDroneTypes";
  makeFolder(types);
  for (const PlannedObjectType& planned : sampleObjectPlan) {
    if (!isSampleDrone(planned))
      continue;
    OvtText ovt;
    ovt.block("ObjectClass");
    ovt.whole("ObjectTypeNum", planned.typeNum);
    ovt.block("ObjectType");
    ovt.whole("Type", planned.typeNum);
    ovt.whole("Appearance", static_cast<int32_t>(droneType));
    ovt.whole("ExplosionObject", planned.explosion);
    ovt.whole("DestroyedObject", planned.wreck);
    ovt.real("ExtentRadius", planned.extentRadius);
    writeDroneGeneralBlock(ovt);
    writeWholeFile(types + "/type" + std::to_string(planned.id), ovt.finish());
  }
  // Without a battle rating, and without the block the type cannot do without.
  OvtText unrated;
  unrated.block("ObjectClass");
  unrated.whole("ObjectTypeNum", 19);
  unrated.block("General");
  unrated.real("maxVelocity", 40.0);
  unrated.whole("maxDamage", 1);
  unrated.block("ObjectType");
  unrated.whole("Appearance", static_cast<int32_t>(droneType));
  unrated.whole("ExplosionObject", -1);
  writeWholeFile(types + "/unrated", unrated.finish());
  OvtText bare;
  bare.block("ObjectType");
  bare.whole("Appearance", static_cast<int32_t>(droneType));
  writeWholeFile(types + "/no-general", bare.finish());
}
