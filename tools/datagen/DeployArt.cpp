// Placeholder (owner: l3deploy): the deploy blocks' art.
#include "Generators.h"

void writeDeployArt(const std::string&) {}
NumberedTexts deployStrings() { return {}; }
