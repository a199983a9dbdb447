// Placeholder until the logistics controller's data lands.
#include "Generators.h"
#include "LogisticsData.h"

std::vector<DescriptionEntry> logisticsNamedDescriptions() { return {}; }
void writeLogisticsControllerData(const std::string&) {}
void writeLogisticsControllerFuzzSeeds(const std::string&) {}
