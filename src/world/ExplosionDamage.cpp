// What an explosion does to the objects within its reach, once, in its damage frame.

#include <cmath>
#include <cstdio>

#include "render/Terrain.h"
#include "world/Explosion.h"
#include "world/ObjectQueue.h"
#include "world/StaticCollision.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

LittleExtentReader littleExtentOf = nullptr;

namespace {

// Hits of the standard size until the damage is used up: ceil(damage / size) hits.
void hitInPieces(GameObject* explosion, GameObject* other, float damage, bool aimed) {
  const int32_t networkFlag = multiplayerGame() ? 1 : 0;
  for (float left = damage; left > 0.0f; left -= explosionHitSize) {
    _WeaponShotInfo shot;
    shot.init(nullptr, -1, explosionHitSize, 0, 0.0f);
    if (aimed)
      shot.hitLocation = other->calcHitLocation(explosion, -1, 4, 0);
    other->handleWeaponHit(&shot, networkFlag);
  }
}

} // namespace

int32_t ExplosionType::handleCollision(GameObject* explosion, GameObject* other) {
  if (explosion == nullptr || other == nullptr)
    return 0;
  if (multiplayerClient())
    return 0;
  const float damage = explosion->getExplDmg();
  if (damage == 0.0f || !std::isfinite(damage))
    return 0;
  const int32_t objectClass = other->objectClass;
  if (isUnitClass(objectClass)) {
    hitInPieces(explosion, other, damage, true);
  } else if (objectClass == TurretClass || objectClass == GateClass) {
    const vector_3d apart = other->position - explosion->position;
    const float distance = std::sqrt(apart.x * apart.x + apart.y * apart.y + apart.z * apart.z);
    const float extent = littleExtentOf != nullptr ? littleExtentOf(other) : defaultLittleExtent;
    if (distance > extent && distance - extent > explosion->getExtentRadius())
      return 0;
    hitInPieces(explosion, other, damage, false);
  } else {
    // One hit of the whole damage; a hit's damage is one byte, so more goes in several.
    const int32_t networkFlag = multiplayerGame() ? 1 : 0;
    for (float left = damage; left > 0.0f; left -= 255.0f) {
      _WeaponShotInfo shot;
      shot.init(nullptr, -1, left > 255.0f ? 255.0f : left, 0, 0.0f);
      other->handleWeaponHit(&shot, networkFlag);
    }
  }
  return 0;
}

int32_t Explosion::handleStaticCollision() {
  if (collisionFlag == 0 || objectList == nullptr)
    return 0;
  return detectBlockCollisions(this);
}
