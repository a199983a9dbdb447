// Placeholder (owner: l3menu): the texts of the main menu's callbacks.
#include "Generators.h"

NumberedTexts frontEndMenuStrings() { return {}; }
