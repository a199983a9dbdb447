/*
 * Keeps one borrowed pointer to the font table and answers cell lookups, checking row and column
 * before indexing.
 */
#include "gui/aTextFonts.h"

namespace {

aFont* (*fontTable)[fontColumnCount] = nullptr;

} // namespace

void aUseFontTable(aFont* (*table)[fontColumnCount]) { fontTable = table; }

aFont* aTableFont(int32_t row, int32_t column) {
  if (fontTable == nullptr || row < 0 || row >= fontRowCount || column < 0 ||
      column >= fontColumnCount)
    return nullptr;
  return fontTable[row][column];
}
