#pragma once
// An 8-bit picture in the sample palette drawn pixel by pixel: the base the generators of
// interface pictures build their own drawing on.

#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "SamplePalette.h"
#include "draw/Tga.h"

class FlatPicture {
public:
  FlatPicture(int32_t w, int32_t h, uint8_t fillColour)
      : width(w), height(h), pixels(static_cast<size_t>(w * h), fillColour) {}

  void set(int32_t x, int32_t y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < width && y < height)
      pixels[static_cast<size_t>(y * width + x)] = c;
  }
  // Corners included.
  void fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t c) {
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x)
        set(x, y, c);
  }
  void frame(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t light, uint8_t dark) {
    fill(x0, y0, x1, y0, light);
    fill(x0, y0, x0, y1, light);
    fill(x0, y1, x1, y1, dark);
    fill(x1, y0, x1, y1, dark);
  }
  void writeTga(const std::string& path) const {
    if (writeTGA8Bit(path.c_str(), pixels.data(), static_cast<uint32_t>(width),
                     static_cast<uint32_t>(height), samplePalette()) != 0)
      generatorFailed("cannot write " + path, 0);
  }

  int32_t width, height;
  std::vector<uint8_t> pixels;
};
