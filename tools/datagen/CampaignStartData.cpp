// Placeholder: the campaign files helper replaces this file.
#include <string>

#include "Generators.h"

void writeCampaignStartFile(const std::string&) {}
void writeCampaignFileFuzzSeeds(const std::string&) {}
