// Placeholder until written.

#include "Generators.h"

void writeDataViewDiagrams(const std::string&) {}
void writeDamageDiagramFuzzSeeds(const std::string&) {}
