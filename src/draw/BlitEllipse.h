#pragma once
// Ellipses that blend: a colour whose SpecialColor entry is 1 lays AlphaTable[colour][d] over
// each destination pixel d instead of writing the colour, so a point or span drawn twice (the
// axes, rows shared by several steps) is blended twice. Colours 256..279 name effect rows.
// Centres are in pane coordinates; every point is clipped to the pane on all four sides.
// A radius of 0 on either axis draws the kit line from (cx - rx, cy - ry) to (cx + rx, cy + ry)
// in mode 0 instead; a negative radius, or one above ellipseRadiusLimit (far beyond any
// screen), draws nothing.

#include <cstdint>

#include "draw/Pane.h"

inline constexpr int32_t ellipseRadiusLimit = 16383;

void AG_ellipse_draw(const _pane* pane, int32_t cx, int32_t cy, int32_t rx, int32_t ry,
                     int32_t colour);
void AG_ellipse_fill(const _pane* pane, int32_t cx, int32_t cy, int32_t rx, int32_t ry,
                     int32_t colour);
