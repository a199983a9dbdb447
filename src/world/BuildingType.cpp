// The building type class: its "BuildingData" block, its objects, and what happens when
// something runs into a building.

#include "core/VarEzaFile.h"
#include "world/Building.h"
#include "world/StructureObjectTypes.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

int32_t BuildingType::init(File* package, uint32_t size) {
  VarEzaFile text;
  const int32_t result = text.open(package, static_cast<int32_t>(size), 50);
  if (result != 0)
    return result;
  return readBlocks(&text);
}

int32_t BuildingType::readBlocks(VarEzaFile* file) {
  int32_t result = file->seekBlock("BuildingData");
  if (result != 0)
    return result;
  if ((result = file->readIdULong("DmgLevel", DmgLevel)) != 0 ||
      (result = file->readIdLong("BlownEffectId", BlownEffectId)) != 0)
    return result;
  if (file->readIdLong("NormalEffectId", NormalEffectId) != 0)
    NormalEffectId = -1;
  if ((result = file->readIdLong("DamageEffectId", DamageEffectId)) != 0)
    return result;
  const auto optionalLong = [file](const char* key, int32_t& value, int32_t fallback) {
    if (file->readIdLong(key, value) != 0)
      value = fallback;
  };
  const auto optionalFloat = [file](const char* key, float& value, float fallback) {
    if (file->readIdFloat(key, value) != 0)
      value = fallback;
  };
  optionalLong("BasePixelOffsetX", BasePixelOffsetX, 0);
  optionalLong("BasePixelOffsetY", BasePixelOffsetY, 0);
  optionalLong("CollisionOffsetX", CollisionOffsetX, 0);
  optionalLong("CollisionOffsetY", CollisionOffsetY, 0);
  float extent = -1.0f;
  optionalFloat("ExtentRadius", extent, -1.0f);
  optionalFloat("Tonnage", Tonnage, 20.0f);
  optionalLong("BattleRating", BattleRating, 20);
  optionalLong("NumMarines", NumMarines, 0);
  optionalFloat("ExplosionRadius", ExplosionRadius, 0.0f);
  optionalFloat("ExplosionDamage", ExplosionDamage, 0.0f);
  optionalFloat("TimeToBurnDamage", TimeToBurnDamage, 5.0f);
  optionalFloat("BurnDamagePerTime", BurnDamagePerTime, 1.0f);
  optionalFloat("DamageLvlForBurn", DamageLvlForBurn, static_cast<float>(DmgLevel));
  int32_t contact = 0;
  optionalLong("PotentialContact", contact, 0);
  PotentialContact = contact == 1 ? 1 : 0;
  optionalLong("TeamID", TeamID, -1);
  optionalFloat("SensorRange", SensorRange, -1.0f);
  optionalLong("BuildingName", BuildingName, 163);
  if ((result = ObjectType::init(file)) != 0)
    return result;
  // The building's own radius wins over the common block's; negative: measured from the
  // sprite when the first building of the type is placed.
  ExtentRadius = extent;
  return 0;
}

BaseObject* BuildingType::createInstance() { return makeInstance<Building>(); }

int32_t BuildingType::handleCollision(GameObject* building, GameObject* other) {
  if (building == nullptr || other == nullptr || multiplayerClient())
    return 1;
  // Units, explosions and fires hit; support strikes and everything above the units do not.
  if (other->objectClass >= MoverClass || other->objectClass == ArtilleryClass)
    return 1;
  // Only while the other's collision-free time has not run out.
  if (other->getCollisionFreeTime() < scenarioTime)
    return 1;
  _WeaponShotInfo shot;
  shot.init(nullptr, -1, buildingCollisionDamage, 0, 0.0f);
  landShot(building, &shot);
  return 1;
}

ObjectType* makeBuildingType() { return new BuildingType; }

float buildingSpreadBurnSeconds(GameObject* building) {
  if (building == nullptr || building->objectClass != BuildingClass || building->type == nullptr)
    return 0.0f;
  const float interval = static_cast<BuildingType*>(building->type)->TimeToBurnDamage;
  return interval != 0.0f ? 10.0f / interval : 0.0f;
}
