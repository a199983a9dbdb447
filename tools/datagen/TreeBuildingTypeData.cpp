// The sample tree buildings, their shadows and where they stand.

#include "ObjectBlockPlacement.h"
#include "ObjectTypeBlocks.h"

void writeTreeBuildingTypeBlocks(const PlannedObjectType&, OvtText&) {}
uint32_t treeBuildingTypeAppearance(const PlannedObjectType&) { return 0; }
void writeTreeBuildingData(const std::string&) {}
void writeTreeBuildingFuzzSeeds(const std::string&) {}
std::vector<PlacedObject> treeBuildingPlacements() { return {}; }
