// The sample buildings' "BuildingData" blocks, sprites and fuzz seeds.

#include "ObjectTypeBlocks.h"

void writeBuildingTypeBlocks(const PlannedObjectType&, OvtText&) {}
uint32_t buildingTypeAppearance(const PlannedObjectType&) { return 0; }
void writeBuildingFuzzSeeds(const std::string&) {}
