// The sample terrain's map objects: the ".obj" packets (one per terrain block) and the
// ".bdg" records of its walls, bridge and forest edges, and their fuzz seeds.

#include "ObjectTypeBlocks.h"

void writeObjectBlockData(const std::string&) {}
void writeObjectBlockFuzzSeeds(const std::string&) {}
