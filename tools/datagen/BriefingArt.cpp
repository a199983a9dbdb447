// Placeholder (owner: l3brief): the briefing screen's art and the maps' top-down pictures.
#include "Generators.h"

void writeBriefingArt(const std::string&) {}
NumberedTexts briefingStrings() { return {}; }
