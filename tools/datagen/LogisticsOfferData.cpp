// Placeholder until the pilots' and offers' data lands.
#include "Generators.h"
#include "LogisticsData.h"

std::vector<DescriptionEntry> pilotDescriptions() { return {}; }
void writeLogisticsOffers(const std::string&) {}
void writeLogisticsOfferFuzzSeeds(const std::string&) {}
