/*
 * Creates the fonts named in one list, publishes each through a global and a table cell, and later
 * deletes them by walking the same list. The globals own the fonts, while the table and systemFont
 * only borrow them. Loading ends by handing the table to the widgets, and releasing begins by
 * taking it away. A second load needs a release first, because loadFonts overwrites the globals
 * without looking at them.
 */
#include "app/AppFonts.h"

#include <new>

#include "gui/aFont.h"

// Starts out all null, so a cell that no font is loaded for, such as the large size of a
// drop-shadow font, reads as null.
aFont* fonts[fontRowCount][fontColumnCount] = {};

aFont* blackFont = nullptr;
aFont* medBlackFont = nullptr;
aFont* lgBlackFont = nullptr;
aFont* redFont = nullptr;
aFont* medRedFont = nullptr;
aFont* lgRedFont = nullptr;
aFont* yellowFont = nullptr;
aFont* medYellowFont = nullptr;
aFont* lgYellowFont = nullptr;
aFont* greenFont = nullptr;
aFont* medGreenFont = nullptr;
aFont* lgGreenFont = nullptr;
aFont* blueFont = nullptr;
aFont* medBlueFont = nullptr;
aFont* lgBlueFont = nullptr;
aFont* greyFont = nullptr;
aFont* medGreyFont = nullptr;
aFont* lgGreyFont = nullptr;
aFont* whiteFont = nullptr;
aFont* medWhiteFont = nullptr;
aFont* lgWhiteFont = nullptr;
aFont* dimFont = nullptr;
aFont* medDimFont = nullptr;
aFont* lgDimFont = nullptr;
aFont* yellowDropFont = nullptr;
aFont* blueDropFont = nullptr;
aFont* systemFont = nullptr;

namespace {

// Ties a file to both places its font is reached from: a table cell and the address of the owning
// global.
struct FontFile {
  const char* name;
  int32_t row;
  int32_t column;
  aFont** global;
};

// In the order start-up loads them: the base sizes, the drop shadows, the medium sizes, then
// the large sizes.
const FontFile fontFiles[loadedFontCount] = {
    {"blkfnt.fnt", fontRowBlack, fontSizePlain, &blackFont},
    {"red.fnt", fontRowRed, fontSizePlain, &redFont},
    {"yellow.fnt", fontRowYellow, fontSizePlain, &yellowFont},
    {"green.fnt", fontRowGreen, fontSizePlain, &greenFont},
    {"blue.fnt", fontRowBlue, fontSizePlain, &blueFont},
    {"gryfnt.fnt", fontRowGrey, fontSizePlain, &greyFont},
    {"white.fnt", fontRowWhite, fontSizePlain, &whiteFont},
    {"dim.fnt", fontRowDim, fontSizePlain, &dimFont},
    {"yelldrp.fnt", fontRowYellowDrop, fontSizePlain, &yellowDropFont},
    {"bluedrp.fnt", fontRowBlueDrop, fontSizePlain, &blueDropFont},
    {"blkfnt10.fnt", fontRowBlack, fontSizeMedium, &medBlackFont},
    {"red10.fnt", fontRowRed, fontSizeMedium, &medRedFont},
    {"yellow10.fnt", fontRowYellow, fontSizeMedium, &medYellowFont},
    {"green10.fnt", fontRowGreen, fontSizeMedium, &medGreenFont},
    {"blue10.fnt", fontRowBlue, fontSizeMedium, &medBlueFont},
    {"gryfnt10.fnt", fontRowGrey, fontSizeMedium, &medGreyFont},
    {"white10.fnt", fontRowWhite, fontSizeMedium, &medWhiteFont},
    {"dim10.fnt", fontRowDim, fontSizeMedium, &medDimFont},
    {"blkfnt12.fnt", fontRowBlack, fontSizeLarge, &lgBlackFont},
    {"red12.fnt", fontRowRed, fontSizeLarge, &lgRedFont},
    {"yellow12.fnt", fontRowYellow, fontSizeLarge, &lgYellowFont},
    {"green12.fnt", fontRowGreen, fontSizeLarge, &lgGreenFont},
    {"blue12.fnt", fontRowBlue, fontSizeLarge, &lgBlueFont},
    {"gryfnt12.fnt", fontRowGrey, fontSizeLarge, &lgGreyFont},
    {"white12.fnt", fontRowWhite, fontSizeLarge, &lgWhiteFont},
    {"dim12.fnt", fontRowDim, fontSizeLarge, &lgDimFont},
};

} // namespace

// Stops at the first failed allocation. The fonts made so far are then in their globals and cells,
// but systemFont is not set and the widgets have not been given the table.
bool loadFonts() {
  for (const FontFile& file : fontFiles) {
    // The nothrow form gives null on failure, which the test below turns into a false result
    // instead of an exception.
    aFont* font = new (std::nothrow) aFont;
    if (font == nullptr)
      return false;
    // A missing or damaged file has already been reported by init, or leaves the font empty.
    font->init(file.name);
    *file.global = font;
    fonts[file.row][file.column] = font;
  }
  // These cells share the base-size font, so deleting through the table would delete it twice.
  fonts[fontRowYellowDrop][fontSizeMedium] = yellowDropFont;
  fonts[fontRowBlueDrop][fontSizeMedium] = blueDropFont;
  systemFont = greyFont;
  aUseFontTable(fonts);
  return true;
}

void releaseFonts() {
  // Comes first so that the widgets no longer hold the table while its fonts are being deleted.
  aUseFontTable(nullptr);
  // Every font is owned by its global alone; the table's shared cells only point at them.
  for (const FontFile& file : fontFiles) {
    aFont* font = *file.global;
    // Entries after a failed allocation, or after an earlier release, are null and have nothing to
    // free.
    if (font == nullptr)
      continue;
    font->destroy();
    delete font;
    *file.global = nullptr;
  }
  for (auto& row : fonts)
    for (aFont*& cell : row)
      cell = nullptr;
  // An alias of greyFont, which the loop above has already deleted, so it is only cleared.
  systemFont = nullptr;
}
