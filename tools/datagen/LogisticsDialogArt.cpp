// Placeholder: the dialogs helper replaces this file.
#include <string>

#include "Generators.h"

void writeLogisticsDialogArt(const std::string&) {}
