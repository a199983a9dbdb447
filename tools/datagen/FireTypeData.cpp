// The sample fires' "FireData" blocks, the game-system "Fire" block and their fuzz seeds.

#include "ObjectTypeBlocks.h"

void writeFireTypeBlocks(const PlannedObjectType&, OvtText&) {}
uint32_t fireTypeAppearance(const PlannedObjectType&) { return 0; }
void writeFireGameSystemBlock(OvtText&) {}
void writeFireFuzzSeeds(const std::string&) {}
