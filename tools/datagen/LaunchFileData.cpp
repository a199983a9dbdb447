// Placeholder: the launch file helper replaces this file.
#include <string>

#include "Generators.h"

void writeLaunchFileFuzzSeeds(const std::string&) {}
