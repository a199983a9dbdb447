// Placeholder until written.

#include "Generators.h"

void writeUnitBarArt(const std::string&) {}
void writeUnitBarFuzzSeeds(const std::string&) {}
