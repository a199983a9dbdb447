#pragma once
// Straight lines. A line covers every pixel a symmetric Bresenham walk visits from one end
// point to the other, both ends included; the same pixels are drawn whichever end comes first.
// Lines are clipped analytically, so far-away end points cost nothing.

#include <cstdint>

#include "draw/Pane.h"

inline constexpr int32_t lineModeDraw = 0;      // each pixel becomes the colour
inline constexpr int32_t lineModeTranslate = 1; // each pixel d becomes table[d]

// Draws from (x0, y0) to (x1, y1) in pane coordinates. Mode lineModeDraw writes colour (its
// low byte); lineModeTranslate maps every covered pixel through the 256-byte table, which must
// then be given. Returns 0, kitNoPane, or kitBadArgument (unknown mode, missing table).
int32_t VFX_line_draw(const _pane* pane, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                      int32_t mode, int32_t colour, const uint8_t* table = nullptr);
