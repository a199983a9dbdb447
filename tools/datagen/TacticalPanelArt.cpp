// Placeholder until written.

#include "Generators.h"

void writeTacticalPanelArt(const std::string&) {}
