// The sample debris pieces, lights and jump-jet flame.

#include "ObjectTypeBlocks.h"

void writeEffectPieceTypeBlocks(const PlannedObjectType&, OvtText&) {}
uint32_t effectPieceTypeAppearance(const PlannedObjectType&) { return 0; }
void writeEffectPieceFuzzSeeds(const std::string&) {}
