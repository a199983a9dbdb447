// Placeholder until this art is drawn.
#include <string>

#include "Generators.h"

void writeLogisticsPurchaseArt(const std::string&) {}
NumberedTexts logisticsPurchaseStrings() { return {}; }
