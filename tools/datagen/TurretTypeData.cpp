// The sample turrets' "TurretData" blocks, sprites, sides and fuzz seeds: a gun of the first
// side that shows itself (81) and a rocket pop-up of the second side (82).

#include <string>
#include <vector>

#include "DataFolder.h"
#include "ObjectTypeBlocks.h"
#include "StructureTypeText.h"
#include "model/SampleTypes.h"

namespace {

struct SampleTurret {
  int32_t id;
  uint32_t appearance;
  int32_t alignment;
  int32_t weaponRow; // of the sample component list
  float yawRate;     // degrees a second
  int32_t pilotSkill;
  uint32_t damageLevel;
};

// 22 the slug thrower (a tracer round), 24 the short rocket rack (four rockets a volley).
constexpr SampleTurret sampleTurrets[] = {
    {81, gunTurretType, 1, 22, 90.0f, 60, 60},
    {82, popUpTurretType, -1, 24, 120.0f, 50, 45},
};

const SampleTurret* sampleTurret(const PlannedObjectType& planned) {
  for (const SampleTurret& turret : sampleTurrets)
    if (turret.id == planned.id)
      return &turret;
  return nullptr;
}

} // namespace

void writeTurretTypeBlocks(const PlannedObjectType& planned, OvtText& ovt) {
  const SampleTurret* turret = sampleTurret(planned);
  if (turret == nullptr)
    return;
  ovt.block("TurretData");
  ovt.unsignedWhole("DmgLevel", turret->damageLevel);
  writeStructureWreckKeys(ovt);
  ovt.real("Tonnage", 30.0f);
  // The attack radius is the planned extent: the collision pass finds targets within it.
  ovt.real("AttackRadius", planned.extentRadius);
  ovt.real("MaxTurretYawRate", turret->yawRate);
  ovt.whole("WeaponType", turret->weaponRow);
  ovt.whole("PilotSkill", turret->pilotSkill);
  ovt.real("LittleExtent", 20.0f);
  ovt.whole("BuildingName", 164);
}

uint32_t turretTypeAppearance(const PlannedObjectType& planned) {
  const SampleTurret* turret = sampleTurret(planned);
  return turret != nullptr ? turret->appearance : 0;
}

int32_t turretTypeAlignment(const PlannedObjectType& planned) {
  const SampleTurret* turret = sampleTurret(planned);
  return turret != nullptr ? turret->alignment : 0;
}

void writeTurretFuzzSeeds(const std::string& seeds) {
  const std::string types = seeds + "/TurretTypes";
  makeFolder(types);
  for (const PlannedObjectType& planned : sampleObjectPlan) {
    if (sampleTurret(planned) == nullptr)
      continue;
    OvtText ovt;
    writeStructureSeedHead(planned, turretTypeAppearance(planned), turretTypeAlignment(planned),
                           ovt);
    writeTurretTypeBlocks(planned, ovt);
    writeWholeFile(types + "/type" + std::to_string(planned.id), ovt.finish());
  }
  // Record words: a location miss, a static hit, a mover hit with missiles, a bad kind.
  const std::string records = seeds + "/TurretRecords";
  makeFolder(records);
  const uint32_t words[][4] = {
      {0x00000003u, 0x00001081u, 0x00000080u, 0xFFFFFFFFu},
      {0x00402083u, 0x00000000u, 0x12345678u, 0x00000002u},
  };
  int32_t n = 0;
  for (const auto& set : words) {
    std::vector<uint8_t> bytes;
    for (uint32_t word : set)
      for (int32_t shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(word >> shift));
    writeWholeFile(records + "/words" + std::to_string(n++), bytes);
  }
}
