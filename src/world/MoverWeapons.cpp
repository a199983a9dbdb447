// Interface placeholders; the weapon bookkeeping follows.
#include "world/Mover.h"

int16_t clampToShort(float value) {
  if (!(value == value))
    return 0;
  if (value >= 32767.0f)
    return 32767;
  if (value <= -32768.0f)
    return -32768;
  return static_cast<int16_t>(value);
}

int32_t Mover::isWeaponMissile(int32_t) { return 0; }
int32_t Mover::getContacts(int32_t*, int32_t, int32_t) { return 0; }
float Mover::weaponLocked(int32_t, vector_3d point) { return relFacingTo(point, -1); }
int32_t Mover::weaponInRange(int32_t, float) { return 0; }
int32_t Mover::getWeaponsReady(int32_t*, int32_t) { return 0; }
int32_t Mover::getWeaponsLocked(int32_t*, int32_t) { return 0; }
int32_t Mover::getWeaponsInRange(int32_t*, int32_t, float) { return 0; }
int32_t Mover::getWeaponShots(int32_t) { return -1; }
float Mover::getWeaponAmmoLevel(int32_t) { return -1.0f; }
void Mover::calcWeaponEffectiveness(int32_t) {}
int32_t Mover::calcWeaponRangeRatings() { return 0; }
int32_t Mover::calcAmmoTotals() { return 0; }
int32_t Mover::calcOptimalRange(GameObject*) { return 0; }
int32_t Mover::calcLongestRangeWeapon() { return 255; }
float Mover::getFireRange(int32_t) { return -1.0f; }
float Mover::getMaxFireRange() { return getFireRange(-2); }
int32_t Mover::isWeaponReady(int32_t) { return 0; }
void Mover::startWeaponRecycle(int32_t) {}
int32_t Mover::tallyAmmo(int32_t) { return 0; }
int32_t Mover::reduceAmmo(int32_t, int32_t amount) { return amount; }
int32_t Mover::deductWeaponShot(int32_t, int32_t) { return 0; }
int32_t Mover::needsRefit() { return 0; }
int32_t Mover::sortWeapons(int32_t*, int32_t*, int32_t, int32_t, int32_t) { return 0; }
float Mover::calcAttackChance(GameObject*, int32_t, float, int32_t, float, int32_t*, vector_3d*) {
  return notAWeaponChance;
}
int32_t Mover::ammoExplosion(int32_t) { return 0; }
int32_t Mover::reduceAntiMissileAmmo(int32_t) { return 0; }
int32_t Mover::fireAntiMissileSystem(int32_t missiles, int32_t& ammoUsed) {
  ammoUsed = 0;
  return missiles;
}
int32_t Mover::setOtherItem(int32_t, int32_t) { return 0; }
int32_t Mover::setWeaponItem(int32_t, int32_t, int32_t) { return 0; }
int32_t Mover::setAmmoItem(int32_t, int32_t, int32_t) { return 0; }
int32_t Mover::addAntiMissileSystem(int32_t) { return 0; }
void Mover::assignAmmoTypeIndexes() {}
int32_t Mover::getItemHealth(int32_t) { return 0; }
int32_t Mover::damageItem(int32_t) { return -1; }
