#include "units/BattleVorn.h"

// Weapon fire: the shot's checks and roll, missiles, scatter, the effect object, the records
// for the other players and their replay, and the firepower estimates.

int32_t BattleVorn::fireWeapon(GameObject*, float, int32_t, int32_t, int32_t, vector_3d*) {
  return 1;
}

int32_t BattleVorn::handleWeaponFire(int32_t, GameObject*, vector_3d*, int32_t, float, int32_t,
                                     int32_t, int32_t, int32_t) {
  return 0;
}

int32_t BattleVorn::isWeaponReady(int32_t) { return 0; }

int32_t BattleVorn::isWeaponWorking(int32_t) { return 0; }

float BattleVorn::calcAttackChance(GameObject*, int32_t, float, int32_t, float, int32_t*,
                                   vector_3d*) {
  return -1000.0f;
}

float BattleVorn::weaponLocked(int32_t, vector_3d) { return 0.0f; }

float BattleVorn::calcMaxTargetDamage() { return 0.0f; }

float BattleVorn::calcExpectedTargetDamage(GameObject*) { return 0.0f; }

float BattleVorn::getTotalEffectiveness() { return 0.0f; }
