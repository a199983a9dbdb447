// Ground vehicle hits: location, armour and structure, disabling and the combat value.

#include "units/GroundVehicle.h"

int32_t GroundVehicle::calcHitLocation(GameObject*, int32_t, int32_t, int32_t) { return 0; }
int32_t GroundVehicle::handleWeaponHit(_WeaponShotInfo*, int32_t) { return 0; }
int32_t GroundVehicle::injureBodyLocation(int32_t, float) { return 0; }
int32_t GroundVehicle::hitInventoryItem(int32_t, int32_t) { return 0; }
int32_t GroundVehicle::disable(uint32_t cause) { return Mover::disable(cause); }
void GroundVehicle::createVehiclePilot() {}
int32_t GroundVehicle::calcCV(int32_t) { return 0; }
float GroundVehicle::getTotalEffectiveness() { return 0.0f; }
int32_t GroundVehicle::getBodyState() { return 0; }
int32_t GroundVehicle::buildStatusChunk() { return 0; }
int32_t GroundVehicle::handleStatusChunk(int32_t, uint32_t) { return 0; }
