// Placeholder (owner: l3screens): the main menu's screen files and their art.
#include "Generators.h"

void writeFrontEndScreenFiles(const std::string&) {}
NumberedTexts frontEndScreenStrings() { return {}; }
void writeFrontEndFuzzSeeds(const std::string&) {}
