#pragma once
// Registers the type classes of the energy-weapon shots: lasers (type number 6) and
// projectile lasers (type number 17).

void registerLaserObjectTypes();
void unregisterLaserObjectTypes();
