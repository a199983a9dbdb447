/*
 * Prepares the shot that a hit handler receives and delivers it to its target. On a multiplayer
 * server, init() and the setters reduce damage and angle to the steps a packed hit can carry,
 * while elsewhere the values stay exact.
 */
#include <cmath>

#include "core/Failure.h"
#include "world/GameObject.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

// The side ranges are open, so exactly 45 or -45 counts as 0, and 135, -135 and anything beyond
// fall through to 1.
int8_t entryQuadrant(float angle) {
  if (angle >= -45.0f && angle <= 45.0f)
    return 0;
  if (angle > -135.0f && angle < -45.0f)
    return 2;
  if (angle > 45.0f && angle < 135.0f)
    return 3;
  return 1;
}

// The table follows entryQuadrant()'s numbering, so converting a result back gives the same
// quadrant: 60 becomes 3, then 90, then 3 again.
float quadrantAngle(int32_t quadrant) {
  static constexpr float angles[4] = {0.0f, 180.0f, -90.0f, 90.0f};
  return angles[quadrant & 3];
}

namespace {

// Every machine applies the server's hit: damage in quarters, angles by quadrant.
float serverDamage(float value) {
  // Truncation never raises the amount: 2.6 becomes 10 quarters, or 2.5.
  return multiplayerServer() ? std::trunc(value * 4.0f) / 4.0f : value;
}

float serverAngle(float angle) {
  return multiplayerServer() ? quadrantAngle(entryQuadrant(angle)) : angle;
}

} // namespace

void _WeaponShotInfo::init(GameObject* shooter, int32_t master, float amount, int32_t location,
                           float angle) {
  attacker = shooter;
  masterId = master;
  hitLocation = location;
  Assert(amount >= 0.0f && amount <= 255.0f, static_cast<uint32_t>(static_cast<int32_t>(amount)),
         " WeaponShotInfo.init: damage out of range ");
  damage = serverDamage(amount);
  entryAngle = serverAngle(angle);
}

void _WeaponShotInfo::setDamage(float value) { damage = serverDamage(value); }

void _WeaponShotInfo::setEntryAngle(float angle) { entryAngle = serverAngle(angle); }

void landShot(GameObject* target, _WeaponShotInfo* shot) {
  if (target != nullptr && !multiplayerClient())
    target->handleWeaponHit(shot, multiplayerGame() ? 1 : 0);
}
