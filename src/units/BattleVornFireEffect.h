#pragma once
// The effect object that carries a unit's shot (walking machines and ground vehicles): the
// bullet, laser or projectile laser named by the weapon's effect index starts at the weapon's
// mount and flies to the target (aimed, on a walking machine, at the hot spot behind the
// armour that was hit) or to a point. When none can be made (full heap, an index outside the
// effect table, a type that carries no shot) the shot is applied at once instead, so no damage
// is lost.

#include <cstdint>

#include "core/Vector3d.h"
#include "world/WeaponChunks.h"

class GameObject;
class Mover;

// The shots of one firing: a shot's damage is a byte, so a larger volley goes as several.
struct VornVolley {
  static constexpr int32_t maxShots = 16;
  // Adds the damage, rounded down to a quarter, as shots of at most 255.
  void add(GameObject* attacker, int32_t masterId, float damage, int32_t hitLocation,
           float entryAngle);

  _WeaponShotInfo shot[maxShots];
  int32_t count = 0;
};

// Makes the weapon's effect for a target (point null) or a point (target null) and puts it in
// the weapon list: false when none was made.
bool launchWeaponEffect(Mover* unit, int32_t weapon, GameObject* target, const vector_3d* point,
                        int32_t hitLocation, const VornVolley& volley);
// The shots without an effect: each hits the target at once; at a point, an armed mine there
// goes off.
void deliverVolleyAtOnce(GameObject* target, const vector_3d* point, const VornVolley& volley);
// Carries the volley by the weapon's effect object, or applies it at once when none can be
// made (a hit lands on the target, a shot at the ground sets off a mine under it), so a missing
// effect never costs the shot.
void carryVolley(Mover* unit, int32_t weapon, GameObject* target, const vector_3d* point,
                 int32_t hitLocation, const VornVolley& volley);
