// The sample train cars.

#include "ObjectTypeBlocks.h"

void writeTrainCarTypeBlocks(const PlannedObjectType&, OvtText&) {}
uint32_t trainCarTypeAppearance(const PlannedObjectType&) { return 0; }
void writeTrainFuzzSeeds(const std::string&) {}
