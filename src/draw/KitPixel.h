#pragma once
// Single pixels in pane coordinates.

#include <cstdint>

#include "draw/Pane.h"

// The index at (x, y), or -1 when the point is outside the pane (or there is no pane).
int32_t VFX_pixel_read(const _pane* pane, int32_t x, int32_t y);

// Writes colour (its low byte) at (x, y) and returns the index that was there; returns -1 and
// writes nothing when the point is outside the pane (or there is no pane).
int32_t VFX_pixel_write(const _pane* pane, int32_t x, int32_t y, int32_t colour);
