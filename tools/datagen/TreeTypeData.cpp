// The sample trees and terrain objects, the trees' shadows and where they stand.

#include "ObjectBlockPlacement.h"
#include "ObjectTypeBlocks.h"

void writeTreeTypeBlocks(const PlannedObjectType&, OvtText&) {}
uint32_t treeTypeAppearance(const PlannedObjectType&) { return 0; }
void writeTreeData(const std::string&) {}
void writeTreeFuzzSeeds(const std::string&) {}
std::vector<PlacedObject> treePlacements() { return {}; }
