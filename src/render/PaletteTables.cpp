// The colour tables the drawing code asks for: haze and darkening levels, paint schemes and the
// depth table of the camera's altitude.

#include <algorithm>

#include "render/Palette.h"

void Palette::recalculateDepthVsHazeInfo(int32_t altitude) {
  if (depthTables == nullptr || numDepthTables < 1)
    return;
  int32_t table = 0;
  if (altitude >= maxAltitude)
    table = numDepthTables - 1;
  else if (altitude > 0)
    table = altitude >> altitudeShift;
  currentDepthTable = depthTables + int64_t(table) * entriesPerDepthTable;
  firstDepth = currentDepthTable[0];
  lastDepth = currentDepthTable[entriesPerDepthTable - 1];
}

const uint8_t* Palette::getHazePalette(int32_t level) const {
  const int32_t n = numBitmapHazeLevels;
  if (level == 0 || n == 0 || fadeTables == nullptr || numFadeTables < 2 * n)
    return nullptr;
  // min(-level, n) written so that the most negative level cannot overflow.
  const int32_t table = level > 0 ? std::min(level, n) - 1 : n - std::max(level, -n) - 1;
  return fadeTables + int64_t(table) * paletteTableSize;
}

int32_t Palette::numPaintSchemes() const {
  return fadeTables == nullptr ? 0 : std::max(numFadeTables - 2 * numBitmapHazeLevels, 0);
}

const uint8_t* Palette::getPaintSchemeTable(int32_t scheme) const {
  if (scheme < 0 || scheme >= numPaintSchemes())
    return nullptr;
  return fadeTables + (int64_t(2) * numBitmapHazeLevels + scheme) * paletteTableSize;
}
