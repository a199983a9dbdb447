#pragma once
// The status bar (health bars, the selection rectangle) and the guarded pixel write.

#include <cstdint>

#include "draw/Pane.h"

// A bar from (x0, y0) to (x1, y1) in window coordinates: its first and last rows (between the
// end columns) and its end columns pass through blend row 264, and fill + 1 pixels after the
// left end through the blend row of colour (0..279; another colour draws no fill). x0 > x1
// swaps them and negates fill; y0 > y1 swaps them. Cut to the pane on all sides: a cut on the
// left shortens the fill by as much, a fill reaching x1 becomes x1 - x0 - 2, a negative fill
// becomes 0, and nothing is drawn when x1 - x0 is below 3 after cutting. The frame rows are
// drawn only where the bar's own first and last rows lie inside the pane.
void AG_StatusBar(const _pane* pane, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t colour,
                  int32_t fill);

// Writes colour at (x, y) in pane coordinates only when the point lies strictly inside the
// pane: its first and last rows and columns are never written.
void AG_pixel_write(const _pane* pane, int32_t x, int32_t y, int32_t colour);
