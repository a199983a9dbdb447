#pragma once
// The two records every 8-bit drawing operation works on. A window is a pixel buffer of
// palette indices, row by row, (wnd_x1 + 1) bytes a row; a pane is an inclusive rectangle of
// a window that drawing is clipped to. Coordinates are pane-relative unless a routine says
// it takes window coordinates.

#include <cstdint>

struct _window {
  uint8_t* buffer = nullptr;
  int32_t wnd_x1 = -1; // last column
  int32_t wnd_y1 = -1; // last row
  void* stencil = nullptr;
  void* shadow = nullptr;
};

struct _pane {
  _window* window = nullptr;
  int32_t x0 = 0;
  int32_t y0 = 0;
  int32_t x1 = -1;
  int32_t y1 = -1;
};
