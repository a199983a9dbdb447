// Placeholder: the text widgets helper replaces this file.
#include <string>

#include "Generators.h"

void writeLogisticsTextArt(const std::string&) {}
void writeLogisticsTextFuzzSeeds(const std::string&) {}
