// The sample "BridgeData" block of the walls, bridges and forest edges, the forest edges'
// shapes and the fuzz seeds.

#include "ObjectTypeBlocks.h"

void writeMiscTerrainTypeBlocks(const PlannedObjectType&, OvtText&) {}
void writeMiscTerrainData(const std::string&) {}
void writeMiscTerrainFuzzSeeds(const std::string&) {}
