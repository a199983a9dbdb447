#pragma once
// The copy behind CopySprite and the transform draws. Positions are 64-bit so that a shape's
// offsets read from data cannot overflow them.

#include <cstdint>

#include "draw/Pane.h"

enum class SpriteZero {
  Transparent, // colour 0 goes through blend row 0 and leaves the destination (CopySprite)
  Opaque,      // colour 0 is written (a plain shape's black); 255 still leaves the destination
};

void copySprite(const _pane* pane, const uint8_t* buffer, int64_t x, int64_t y, int32_t width,
                int32_t height, bool mirror, bool fullSize, SpriteZero zero);
