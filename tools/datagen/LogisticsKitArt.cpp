// Placeholder: the widget kit helper replaces this file.
#include <string>

#include "Generators.h"

void writeLogisticsKitArt(const std::string&) {}
