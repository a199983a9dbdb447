#pragma once
// Clipping shared by the drawing kit. A pane is first clamped to its window: x0 and y0 are
// raised to 0, x1 and y1 lowered to the window's last column and row. Pane coordinates are
// relative to the clamped pane's top-left corner, so for a pane that lies inside its window
// (the normal case) they are relative to (x0, y0). Nothing outside the clamped rectangle is
// ever written.

#include <cstdint>

#include "draw/Pane.h"

struct KitClip {
  uint8_t* buffer = nullptr; // first byte of the window
  int32_t stride = 0;        // bytes per window row
  // Window coordinates of the writable rectangle, inclusive.
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = -1;
  int32_t bottom = -1;

  bool empty() const { return left > right || top > bottom; }
  int32_t width() const { return right - left + 1; }
  int32_t height() const { return bottom - top + 1; }
  uint8_t* row(int32_t windowY) const { return buffer + static_cast<int64_t>(windowY) * stride; }
  uint8_t* at(int32_t windowX, int32_t windowY) const { return row(windowY) + windowX; }
};

// Fills clip from pane. Returns 0, or kitNoPane when the pane, its window or its buffer is
// missing or the window's sizes are negative. An empty clip (pane wholly outside its window,
// or inverted) is returned as 0 with clip.empty() true.
int32_t kitClipPane(const _pane* pane, KitClip& clip);
