// The table that darkens the logistics pictures (disabled rows, pilots that cannot be
// assigned, the blocks of unselected units): each colour of the logistics palette becomes the
// palette colour nearest to half its brightness. Made once per logistics phase from the
// palette picture; the identity while that picture cannot be read.

#include <cstdint>
#include <string>
#include <vector>

#include "core/File.h"
#include "draw/Tga.h"
#include "frontend/LogisticsView.h"
#include "gui/GuiGlobals.h"

namespace {

uint8_t fadeTable[256];
bool fadeTableMade = false;

bool readLogisticsPalette(VFX_RGB* palette) {
  File file;
  if (file.open((std::string(artPath) + "logart\\lsrupm05.tga").c_str()) != 0)
    return false;
  const int32_t length = file.getLength();
  std::vector<uint8_t> image(length > 0 ? static_cast<size_t>(length) : 0);
  const bool read = length > 0 && file.read(image.data(), length) == length &&
                    readTGAPalette(image.data(), length, palette) == 0;
  file.close();
  return read;
}

} // namespace

void forgetLogisticsFadeTable() { fadeTableMade = false; }

const uint8_t* logisticsFadeTable() {
  if (fadeTableMade)
    return fadeTable;
  fadeTableMade = true;
  for (int32_t i = 0; i < 256; ++i)
    fadeTable[i] = static_cast<uint8_t>(i);
  VFX_RGB palette[256];
  if (!readLogisticsPalette(palette))
    return fadeTable;
  for (int32_t i = 0; i < 256; ++i) {
    const int32_t halfRed = palette[i].r / 2, halfGreen = palette[i].g / 2,
                  halfBlue = palette[i].b / 2;
    int64_t best = -1;
    for (int32_t j = 0; j < 256; ++j) {
      const int64_t red = palette[j].r - halfRed, green = palette[j].g - halfGreen,
                    blue = palette[j].b - halfBlue;
      const int64_t distance = red * red + green * green + blue * blue;
      if (best < 0 || distance < best) {
        best = distance;
        fadeTable[i] = static_cast<uint8_t>(j);
      }
    }
  }
  return fadeTable;
}
