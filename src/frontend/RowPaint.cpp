/*
 * Draws into 8-bit ports for the inventory rows, creates such ports, and finds the port that holds
 * a given row. The drawing steps write nothing when the port or what they draw with is missing, so
 * callers need no checks of their own.
 */
#include "frontend/RowPaint.h"

#include <algorithm>

#include "app/AppFonts.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogisticsView.h"
#include "frontend/lPort.h"
#include "gui/aFont.h"

namespace RowPaint {

void firstLine(lPort* port, int32_t x, int32_t y, const char* text) {
  if (port != nullptr && yellowDropFont != nullptr && text != nullptr)
    yellowDropFont->writeString(port->frame(), x, y, text);
}

void secondLine(lPort* port, int32_t x, int32_t y, const char* text) {
  if (port != nullptr && blueDropFont != nullptr && text != nullptr)
    blueDropFont->writeString(port->frame(), x, y, text);
}

void fill(lPort* port, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t colour) {
  if (port == nullptr || port->bits() == nullptr)
    return;
  // Both far edges are inclusive: in a port 100 wide, an x1 of 150 becomes 99. A box wholly
  // outside ends up with its start past its end, and the loops do not run.
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, port->width() - 1);
  y1 = std::min(y1, port->height() - 1);
  for (int32_t y = y0; y <= y1; ++y)
    for (int32_t x = x0; x <= x1; ++x)
      port->bits()[size_t(y) * size_t(port->width()) + size_t(x)] = colour;
}

void recolour(lPort* port, int32_t x, int32_t y, int32_t width, int32_t height,
              const uint8_t* table) {
  if (port == nullptr || port->bits() == nullptr || table == nullptr)
    return;
  // Here the far edges are exclusive, unlike in fill: x -5 with width 20 touches columns 0 to 14.
  const int32_t x1 = std::min(x + width, port->width());
  const int32_t y1 = std::min(y + height, port->height());
  for (int32_t row = std::max(y, 0); row < y1; ++row)
    for (int32_t col = std::max(x, 0); col < x1; ++col) {
      uint8_t& pixel = port->bits()[size_t(row) * size_t(port->width()) + size_t(col)];
      // Replaced in place, so a second pass maps the already mapped colours again.
      pixel = table[pixel];
    }
}

// The caller owns the port.
lPort* makePort(int32_t width, int32_t height, uint8_t colour) {
  auto* port = new lPort;
  if (port == nullptr)
    return nullptr;
  if (port->init(width, height, true) != 0 || port->bits() == nullptr) {
    delete port;
    return nullptr;
  }
  fill(port, 0, 0, width - 1, height - 1, colour);
  return port;
}

// The port stays logView's. The row must fit whole: row 4 needs a height of five rows.
lPort* rowPort(int32_t tab, int32_t row) {
  if (tab < 0 || tab > 3 || row < 0)
    return nullptr;
  lPort* port = logView.inventoryPorts[tab];
  if (port == nullptr || port->bits() == nullptr ||
      int64_t(row + 1) * inventoryRowHeight > port->height())
    return nullptr;
  return port;
}

} // namespace RowPaint
