// The sample turrets' "TurretData" blocks, sprites, sides and fuzz seeds.

#include "ObjectTypeBlocks.h"

void writeTurretTypeBlocks(const PlannedObjectType&, OvtText&) {}
uint32_t turretTypeAppearance(const PlannedObjectType&) { return 0; }
int32_t turretTypeAlignment(const PlannedObjectType&) { return 0; }
void writeTurretFuzzSeeds(const std::string&) {}
