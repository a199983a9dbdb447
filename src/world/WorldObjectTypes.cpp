#include "world/WorldObjectTypes.h"

#include <initializer_list>

#include "world/Bullet.h"
#include "world/Explosion.h"
#include "world/Fire.h"
#include "world/LaserObjectTypes.h"
#include "world/StructureObjectTypes.h"

namespace {

ObjectType* makeExplosionType() { return new ExplosionType; }
ObjectType* makeBulletType() { return new BulletType; }

} // namespace

void registerWorldObjectTypes() {
  registerObjectTypeClass(explosionTypeNum, makeExplosionType);
  registerObjectTypeClass(bulletTypeNum, makeBulletType);
  registerLaserObjectTypes();
  registerObjectTypeClass(buildingTypeNum, makeBuildingType);
  registerObjectTypeClass(fireTypeNum, makeFireType);
  registerObjectTypeClass(artilleryTypeNum, makeArtilleryType);
  registerObjectTypeClass(miscTerrainObjectTypeNum, makeMiscTerrainObjectType);
  registerObjectTypeClass(turretTypeNum, makeTurretType);
}

void unregisterWorldObjectTypes() {
  registerObjectTypeClass(explosionTypeNum, nullptr);
  registerObjectTypeClass(bulletTypeNum, nullptr);
  unregisterLaserObjectTypes();
  for (int32_t typeNum :
       {buildingTypeNum, fireTypeNum, artilleryTypeNum, miscTerrainObjectTypeNum, turretTypeNum})
    registerObjectTypeClass(typeNum, nullptr);
}
