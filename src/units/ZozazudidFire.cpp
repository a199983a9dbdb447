// Infantry damage and weapon fire.

#include "units/Zozazudid.h"

int32_t Zozazudid::handleWeaponHit(_WeaponShotInfo*, int32_t) { return 0; }
float Zozazudid::calcAttackChance(GameObject* target, int32_t aimLocation, float time,
                                  int32_t weapon, float modifier, int32_t* output,
                                  vector_3d* point) {
  return Mover::calcAttackChance(target, aimLocation, time, weapon, modifier, output, point);
}
int32_t Zozazudid::fireWeapon(GameObject*, float, int32_t, int32_t, int32_t, vector_3d*) {
  return 4;
}
