// Placeholder until this art is drawn.
#include <string>

#include "Generators.h"

void writeLogisticsRepairArt(const std::string&) {}
NumberedTexts logisticsRepairStrings() { return {}; }
