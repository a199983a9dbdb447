// Placeholder until this art is drawn.
#include <string>

#include "Generators.h"

void writeLogisticsRowArt(const std::string&) {}
NumberedTexts logisticsRowStrings() { return {}; }
