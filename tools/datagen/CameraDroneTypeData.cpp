// The sample camera drone.

#include "ObjectTypeBlocks.h"

void writeCameraDroneTypeBlocks(const PlannedObjectType&, OvtText&) {}
uint32_t cameraDroneTypeAppearance(const PlannedObjectType&) { return 0; }
void writeCameraDroneFuzzSeeds(const std::string&) {}
