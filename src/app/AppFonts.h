#pragma once
// The 26 bitmap fonts start-up loads: eight colours in three sizes (base, medium, large) and
// two drop-shadow fonts. The table `fonts` has a row per colour and a column per size; the
// medium column of the two drop-shadow rows holds the same fonts as their base column, and
// their large column is empty. Each font also has a global of its own; systemFont is
// greyFont. The window tree's widgets find the table through aUseFontTable (gui/aTextFonts.h).

#include <cstdint>

#include "gui/aTextFonts.h"

class aFont;

inline constexpr int32_t loadedFontCount = 26;

extern aFont* fonts[fontRowCount][fontColumnCount];

extern aFont* blackFont;
extern aFont* medBlackFont;
extern aFont* lgBlackFont;
extern aFont* redFont;
extern aFont* medRedFont;
extern aFont* lgRedFont;
extern aFont* yellowFont;
extern aFont* medYellowFont;
extern aFont* lgYellowFont;
extern aFont* greenFont;
extern aFont* medGreenFont;
extern aFont* lgGreenFont;
extern aFont* blueFont;
extern aFont* medBlueFont;
extern aFont* lgBlueFont;
extern aFont* greyFont;
extern aFont* medGreyFont;
extern aFont* lgGreyFont;
extern aFont* whiteFont;
extern aFont* medWhiteFont;
extern aFont* lgWhiteFont;
extern aFont* dimFont;
extern aFont* medDimFont;
extern aFont* lgDimFont;
extern aFont* yellowDropFont;
extern aFont* blueDropFont;
extern aFont* systemFont;

// Loads every font from the font folder into its global and its cells of the table and hands
// the table to the widgets. A font file that cannot be read leaves that font empty (its texts
// draw nothing). False when a font object cannot be allocated; what was made stays for
// releaseFonts.
bool loadFonts();

// Destroys and deletes each font once (the shared drop-shadow cells included), clears the
// table and every global and takes the table back from the widgets.
void releaseFonts();
