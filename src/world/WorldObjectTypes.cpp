#include "world/WorldObjectTypes.h"

#include "world/Bullet.h"
#include "world/Explosion.h"
#include "world/LaserObjectTypes.h"

namespace {

ObjectType* makeExplosionType() { return new ExplosionType; }
ObjectType* makeBulletType() { return new BulletType; }

} // namespace

void registerWorldObjectTypes() {
  registerObjectTypeClass(explosionTypeNum, makeExplosionType);
  registerObjectTypeClass(bulletTypeNum, makeBulletType);
  registerLaserObjectTypes();
}

void unregisterWorldObjectTypes() {
  registerObjectTypeClass(explosionTypeNum, nullptr);
  registerObjectTypeClass(bulletTypeNum, nullptr);
  unregisterLaserObjectTypes();
}
