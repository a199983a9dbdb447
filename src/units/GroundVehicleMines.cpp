// Ground vehicle mines: setting them off, sweeping and laying them.

#include "units/GroundVehicle.h"

void GroundVehicle::mineCheck() {}
void GroundVehicle::layMines() {}
int32_t GroundVehicle::isLayingMines() { return 0; }
