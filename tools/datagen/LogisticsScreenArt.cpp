// Placeholder until this art is drawn.
#include <string>

#include "Generators.h"

void writeLogisticsScreenArt(const std::string&) {}
NumberedTexts logisticsScreenStrings() { return {}; }
