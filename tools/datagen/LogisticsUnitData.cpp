// Placeholder until the logistics units' data lands.
#include "Generators.h"
#include "LogisticsData.h"

std::vector<DescriptionEntry> unitDescriptions() { return {}; }
std::vector<DescriptionEntry> componentDescriptions() { return {}; }
void writeLogisticsUnits(const std::string&) {}
void writeLogisticsUnitFuzzSeeds(const std::string&) {}
