// The sample smoke types, their puff shapes, the game-system "Smoke" block and the battle
// file's "Smoke Manager" block.

#include "ObjectTypeBlocks.h"

void writeSmokeTypeBlocks(const PlannedObjectType&, OvtText&) {}
void writeSmokeData(const std::string&) {}
void writeSmokeGameSystemBlock(OvtText&) {}
void writeSmokeManagerBlock(OvtText&) {}
void writeSmokeFuzzSeeds(const std::string&) {}
