#pragma once
// Small clipped drawing steps of the repair blocks onto a port's pixels: lines, boxes,
// pictures and table texts, so that each element of a block reads as its coordinates.

#include <cstdint>

class lPort;
class aFont;

namespace repairpaint {
// Inclusive rectangle, clipped to the port.
void box(lPort* port, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t colour);
inline void hline(lPort* port, int32_t x0, int32_t x1, int32_t y, uint8_t colour) {
  box(port, x0, y, x1, y, colour);
}
inline void vline(lPort* port, int32_t x, int32_t y0, int32_t y1, uint8_t colour) {
  box(port, x, y0, x, y1, colour);
}
inline void pixel(lPort* port, int32_t x, int32_t y, uint8_t colour) {
  box(port, x, y, x, y, colour);
}
// Recolours the rectangle through a 256-entry table.
void recolour(lPort* port, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const uint8_t* table);
// Copies `picture` to (x, y) of the port (255 transparent when `transparent`).
void picture(lPort* port, const lPort* picture, int32_t x, int32_t y, bool transparent = false);
// Loads the logistics art file and copies it; nothing when the file cannot be read.
void artFile(lPort* port, const char* name, int32_t x, int32_t y, bool transparent = false);
// A logistics art file as a port of its own ("logart\" + name); null when unreadable.
lPort* loadArt(const char* name);
// Text in a font of the table (none drawn without fonts).
void text(lPort* port, int32_t fontRow, int32_t x, int32_t y, const char* text);
// The string-table text `number` (with the language offset) into the buffer.
void tableText(int32_t number, char* buffer, int32_t size);
// The font's line height, 10 without fonts.
int32_t fontHeight(int32_t fontRow);
} // namespace repairpaint
