// Placeholder (owner: l3files): the save list's scroll bar art.
#include "Generators.h"

void writeFileListArt(const std::string&) {}
NumberedTexts fileListStrings() { return {}; }
