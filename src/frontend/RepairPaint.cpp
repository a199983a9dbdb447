/*
 * Draws on an lPort's pixels, one byte each, for the repair blocks, and loads the art and texts
 * they show. Boxes and recolouring clip to the port and write its bits directly, while pictures
 * and text go through the port's frame. Null ports, art, fonts and tables are skipped, so a
 * missing resource leaves a gap in the drawing.
 */
#include "frontend/RepairPaint.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "core/File.h"
#include "frontend/lPort.h"
#include "gui/GuiGlobals.h"
#include "gui/aFont.h"
#include "gui/aTextFonts.h"

namespace repairpaint {

namespace {

// The rectangle clipped to the port; false when nothing of it is inside.
bool clip(const lPort* port, int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) {
  if (port == nullptr || port->bits() == nullptr)
    return false;
  // The corners are inclusive and changed in place: on a port 410 wide, columns -5 to 500 become 0
  // to 409.
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, port->width() - 1);
  y1 = std::min(y1, port->height() - 1);
  // A rectangle wholly outside ends up reversed, such as columns 420 to 409, and is rejected here.
  return x0 <= x1 && y0 <= y1;
}

} // namespace

void box(lPort* port, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t colour) {
  if (!clip(port, x0, y0, x1, y1))
    return;
  for (int32_t y = y0; y <= y1; ++y)
    std::fill_n(port->bits() + static_cast<size_t>(y) * size_t(port->width()) + size_t(x0),
                x1 - x0 + 1, colour);
}

// The table is indexed by the old pixel value, so it needs an entry for every value the port can
// hold.
void recolour(lPort* port, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const uint8_t* table) {
  if (table == nullptr || !clip(port, x0, y0, x1, y1))
    return;
  for (int32_t y = y0; y <= y1; ++y) {
    uint8_t* row = port->bits() + static_cast<size_t>(y) * size_t(port->width());
    for (int32_t x = x0; x <= x1; ++x)
      row[x] = table[row[x]];
  }
}

void picture(lPort* port, const lPort* source, int32_t x, int32_t y, bool transparent) {
  if (port == nullptr || source == nullptr || port->frame() == nullptr || source->bits() == nullptr)
    return;
  const_cast<lPort*>(source)->copyTo(port->frame(), x, y, transparent ? 1 : 0);
}

// Tries the art path first and opens the bare relative path only if that fails. The caller owns
// the returned port.
lPort* loadArt(const char* name) {
  const std::string relative = std::string("logart\\") + name;
  File file;
  if (file.open((std::string(artPath) + relative).c_str(), fileModeRead) != 0 &&
      file.open(relative.c_str(), fileModeRead) != 0)
    return nullptr;
  const int32_t size = file.getLength();
  if (size <= 0)
    return nullptr;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (file.read(bytes.data(), size) != size)
    return nullptr;
  lPort* port = new lPort;
  if (port == nullptr)
    return nullptr;
  if (port->initFromArt(bytes.data(), bytes.size()) != 0) {
    delete port;
    return nullptr;
  }
  return port;
}

// Reads the file on every call. A failed load gives null, which both picture and delete accept.
void artFile(lPort* port, const char* name, int32_t x, int32_t y, bool transparent) {
  lPort* art = loadArt(name);
  picture(port, art, x, y, transparent);
  delete art;
}

void text(lPort* port, int32_t fontRow, int32_t x, int32_t y, const char* line) {
  const aFont* font = aTableFont(fontRow, fontSizeMedium);
  if (font == nullptr || port == nullptr || port->frame() == nullptr || line == nullptr)
    return;
  font->writeString(port->frame(), x, y, line, -1);
}

void tableText(int32_t number, char* buffer, int32_t size) {
  if (size <= 0)
    return;
  // Emptied first so that a load that writes nothing leaves an empty string, which formatTonsTitle
  // takes as the sign to use its fallback.
  buffer[0] = '\0';
  cLoadString(number + languageOffset, buffer, size);
}

int32_t fontHeight(int32_t fontRow) {
  const aFont* font = aTableFont(fontRow, fontSizeMedium);
  // Without the font, 10 stands in, so callers still get a line height above zero.
  return font != nullptr ? font->height() : 10;
}

} // namespace repairpaint
