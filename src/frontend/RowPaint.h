#pragma once
// Small drawing steps of the inventory rows: texts in the rows' two fonts, filled boxes and
// recolouring through a table, each clipped to the port.

#include <cstdint>

class lPort;

namespace RowPaint {
// The first line's font (yellow) and the second's (blue).
void firstLine(lPort* port, int32_t x, int32_t y, const char* text);
void secondLine(lPort* port, int32_t x, int32_t y, const char* text);
void fill(lPort* port, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t colour);
// Every pixel of the rectangle through the 256-entry table.
void recolour(lPort* port, int32_t x, int32_t y, int32_t width, int32_t height,
              const uint8_t* table);
// A new port of the size filled with `colour`; null when it cannot be made.
lPort* makePort(int32_t width, int32_t height, uint8_t colour);
// The rows' port of a tab, when it holds row `row`.
lPort* rowPort(int32_t tab, int32_t row);
} // namespace RowPaint
