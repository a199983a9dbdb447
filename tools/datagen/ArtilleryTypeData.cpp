// The sample support strikes' "Artillery" blocks, their shapes and fuzz seeds.

#include "ObjectTypeBlocks.h"

void writeArtilleryTypeBlocks(const PlannedObjectType&, OvtText&) {}
uint32_t artilleryTypeAppearance(const PlannedObjectType&) { return 0; }
void writeArtilleryData(const std::string&) {}
void writeArtilleryFuzzSeeds(const std::string&) {}
