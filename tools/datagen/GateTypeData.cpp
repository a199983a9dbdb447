// The sample gates and where they stand.

#include "ObjectBlockPlacement.h"
#include "ObjectTypeBlocks.h"

void writeGateTypeBlocks(const PlannedObjectType&, OvtText&) {}
uint32_t gateTypeAppearance(const PlannedObjectType&) { return 0; }
int32_t gateTypeAlignment(const PlannedObjectType&) { return 0; }
void writeGateFuzzSeeds(const std::string&) {}
std::vector<PlacedObject> gatePlacements() { return {}; }
