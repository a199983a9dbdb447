// Class blocks of the sample package's types of this kind.

#include "ObjectTypeBlocks.h"

void writeVornTypeBlocks(const PlannedObjectType&, OvtText&) {}

void writeVornGameSystemBlocks(OvtText&) {}
