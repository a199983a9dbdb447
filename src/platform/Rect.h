#pragma once
// Screen rectangles and points as the window system's calls take them: left and top
// inclusive, right and bottom exclusive.

#include <cstdint>

struct RECT {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

struct POINT {
  int32_t x = 0;
  int32_t y = 0;
};
