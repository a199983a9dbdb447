/*
 * Gives the draw tests one object that owns the pixels, the window and the pane laid over them.
 * The window points into the pixel vector and the pane points at the window, so both links must
 * follow the object when it is copied. Tests draw through pane, read through at(), and then check
 * the border or render the whole window, border included.
 */
#pragma once
// A pane inset in a larger window whose border holds a guard colour, so a test can show that
// a draw never writes outside its pane.

#include <cstdint>
#include <string>
#include <vector>

#include "Golden.h"
#include "draw/Pane.h"

struct GuardedPane {
  static constexpr uint8_t guardColour = 255;

  GuardedPane(int32_t width = 32, int32_t height = 32, int32_t border = 4, uint8_t inside = 0)
      : border(border), width(width), height(height),
        pixels(static_cast<size_t>(width + 2 * border) * (height + 2 * border), guardColour) {
    window.buffer = pixels.data();
    // The limits are inclusive: 32 pixels with a border of 4 make a window of 40, wnd_x1 is 39 and
    // the pane runs from 4 to 35.
    window.wnd_x1 = width + 2 * border - 1;
    window.wnd_y1 = height + 2 * border - 1;
    pane = {&window, border, border, border + width - 1, border + height - 1};
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x)
        at(x, y) = inside;
  }

  GuardedPane(const GuardedPane& other)
      : border(other.border), width(other.width), height(other.height), pixels(other.pixels),
        window(other.window), pane(other.pane) {
    // The copied pointers still lead to the other object's members; left so, draws into the copy
    // would land in the original.
    window.buffer = pixels.data();
    pane.window = &window;
  }
  GuardedPane& operator=(const GuardedPane&) = delete;

  int32_t stride() const { return width + 2 * border; }
  // Pane coordinates.
  uint8_t& at(int32_t x, int32_t y) {
    // For the default sizes (0, 0) is element 4 * 40 + 4 = 164.
    return pixels[static_cast<size_t>(y + border) * stride() + x + border];
  }

  bool guardIntact() const {
    for (int32_t y = 0; y < height + 2 * border; ++y)
      for (int32_t x = 0; x < stride(); ++x) {
        const bool inside = x >= border && x < border + width && y >= border && y < border + height;
        if (!inside && pixels[static_cast<size_t>(y) * stride() + x] != guardColour)
          return false;
      }
    return true;
  }

  std::string image() const { return golden::render(window); }

  int32_t border, width, height;
  std::vector<uint8_t> pixels;
  _window window;
  _pane pane;
};
