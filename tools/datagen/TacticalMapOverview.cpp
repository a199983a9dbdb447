// Placeholder until written.

#include "Generators.h"

void writeTacticalMapOverview(const std::string&) {}
void writeTacticalMapFuzzSeeds(const std::string&) {}
