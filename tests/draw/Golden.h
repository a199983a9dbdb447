#pragma once
// Golden 8-bit images kept as text under tests/draw/golden/<name>.txt: one line per pixel row,
// one character per pixel. '.' is index 0, '1'..'9' are 1..9, 'a'..'z' 10..35, 'A'..'Z'
// 36..61 and '#' is 255; any other index is written as '?', which never matches.
// Run the tests with IRONVALE_UPDATE_GOLDEN=1 to write the current images as the new goldens.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "draw/Pane.h"

namespace golden {

struct Image {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels; // width * height indices, row by row
};

// The character for one index, and back (-1 for a character outside the alphabet).
char toChar(uint8_t index);
int toIndex(char c);

// Text of a rectangle of pixels, stride bytes a row.
std::string render(const uint8_t* pixels, int32_t width, int32_t height, int32_t stride);
// Text of a whole window.
std::string render(const _window& window);

// Parses an image's text; false on ragged rows or unknown characters.
bool parse(const std::string& text, Image& image);

// Reads tests/draw/golden/<name>.txt; false when it is missing or malformed.
bool load(const std::string& name, Image& image);

// Compares text with the golden <name>, or rewrites the golden when updating is asked for.
// On a mismatch the message shows both images and the first differing pixel.
::testing::AssertionResult matches(const std::string& name, const std::string& text);

bool updating();

} // namespace golden
