/*
 * Fills the table of object type classes by pairing each type number with a function that makes
 * its type object, and clears the same entries by registering null makers. Explosions and bullets
 * have their makers here, the laser types register themselves through their own pair of calls, and
 * the remaining makers are declared in the included headers.
 */
#include "world/WorldObjectTypes.h"

#include <initializer_list>

#include "world/Bullet.h"
#include "world/EffectObjectTypes.h"
#include "world/Explosion.h"
#include "world/Fire.h"
#include "world/LaserObjectTypes.h"
#include "world/StructureObjectTypes.h"

namespace {

// Returns a new object on each call; nothing here keeps or deletes it.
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
  registerObjectTypeClass(smokeTypeNum, makeSmokeType);
  registerObjectTypeClass(debrisTypeNum, makeDebrisType);
  registerObjectTypeClass(jetTypeNum, makeJetType);
  registerObjectTypeClass(cameraDroneTypeNum, makeCameraDroneType);
  registerObjectTypeClass(lightTypeNum, makeLightType);
  registerObjectTypeClass(treeTypeNum, makeTreeType);
  registerObjectTypeClass(terrainObjectTypeNum, makeTerrainObjectType);
  registerObjectTypeClass(treeBuildingTypeNum, makeTreeBuildingType);
  registerObjectTypeClass(trainCarTypeNum, makeTrainCarType);
  registerObjectTypeClass(gateTypeNum, makeGateType);
}

// Has to mirror registerWorldObjectTypes(): a type number added there but not here would keep its
// maker in the table after this call.
void unregisterWorldObjectTypes() {
  registerObjectTypeClass(explosionTypeNum, nullptr);
  registerObjectTypeClass(bulletTypeNum, nullptr);
  unregisterLaserObjectTypes();
  // These numbers match the registrations that follow the laser types above.
  for (int32_t typeNum :
       {buildingTypeNum, fireTypeNum, artilleryTypeNum, miscTerrainObjectTypeNum, turretTypeNum,
        smokeTypeNum, debrisTypeNum, jetTypeNum, cameraDroneTypeNum, lightTypeNum, treeTypeNum,
        terrainObjectTypeNum, treeBuildingTypeNum, trainCarTypeNum, gateTypeNum})
    registerObjectTypeClass(typeNum, nullptr);
}
