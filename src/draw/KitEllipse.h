#pragma once
// Ellipses on the axes. The filled ellipse of centre (cx, cy) and radii rx, ry is every pixel
// (cx + x, cy + y) with (x / (rx + 1/2))^2 + (y / (ry + 1/2))^2 <= 1: it reaches exactly rx
// columns and ry rows from the centre, a radius of 0 gives a line one pixel wide, both radii 0
// a single pixel. The outline is the set of filled pixels with at least one of their four
// neighbours outside the ellipse; each pixel is written once.

#include <cstdint>

#include "draw/Pane.h"

// Largest radius taken; larger ones make the call return kitBadArgument.
inline constexpr int32_t kitMaxRadius = (1 << 28) - 1;

// Both return 0, kitNoPane, or kitBadArgument for a negative or oversized radius. Centres are
// pane coordinates; colour's low byte is written.
int32_t VFX_ellipse_draw(const _pane* pane, int32_t cx, int32_t cy, int32_t rx, int32_t ry,
                         int32_t colour);
int32_t VFX_ellipse_fill(const _pane* pane, int32_t cx, int32_t cy, int32_t rx, int32_t ry,
                         int32_t colour);
