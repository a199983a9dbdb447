// Ground vehicle weapon fire and the replay of a received shot.

#include "units/GroundVehicle.h"

int32_t GroundVehicle::fireWeapon(GameObject*, float, int32_t, int32_t, int32_t, vector_3d*) {
  return 4;
}
int32_t GroundVehicle::handleWeaponFire(int32_t, GameObject*, vector_3d*, int32_t, float, int32_t,
                                        int32_t, int32_t, int32_t) {
  return 0;
}
float GroundVehicle::calcAttackChance(GameObject* target, int32_t aimLocation, float time,
                                      int32_t weapon, float modifier, int32_t* output,
                                      vector_3d* point) {
  return Mover::calcAttackChance(target, aimLocation, time, weapon, modifier, output, point);
}
