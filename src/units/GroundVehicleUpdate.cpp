// Ground vehicle frame update and drawing.

#include "units/GroundVehicle.h"

int32_t GroundVehicle::update() { return 1; }
void GroundVehicle::render() {}
int32_t GroundVehicle::onScreen() { return 0; }
