// Class blocks of the sample package's types of this kind.

#include "ObjectTypeBlocks.h"

void writeLaserTypeBlocks(const PlannedObjectType&, OvtText&) {}
