// Placeholder: the bridge helper replaces this file.
#include <string>

#include "Generators.h"

void writeCampaignMissions(const std::string&) {}
void writeCampaignBridgeFuzzSeeds(const std::string&) {}
