#pragma once
// How the message boxes break their texts into lines, shared by the measuring and the
// drawing so that a box is always as tall as the text it shows: a line ends at the last
// blank that fits (the blank is skipped); a word wider than the line is cut by characters,
// and every line takes at least one character, so the walk always ends.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gui/aFont.h"

// Calls line(start, length) for every line; returns how many there were (0 without a font or
// text).
template <typename LineFunction>
int32_t forEachWrappedLine(const aFont* font, const char* text, int32_t width, LineFunction line) {
  if (font == nullptr || text == nullptr)
    return 0;
  const size_t length = std::strlen(text);
  int32_t lines = 0;
  for (size_t at = 0; at < length;) {
    const char* rest = text + at;
    const size_t restLength = length - at;
    int32_t count = font->charactersToWidth(rest, restLength, width, 1);
    bool skipBlank = false;
    if (count < 0) {
      count = font->charactersToWidth(rest, restLength, width, 0);
      if (count < 1)
        count = 1;
    } else if (static_cast<size_t>(count) < restLength) {
      skipBlank = true;
    }
    line(rest, static_cast<size_t>(count));
    ++lines;
    at += static_cast<size_t>(count) + (skipBlank ? 1 : 0);
  }
  return lines;
}

inline int32_t countWrappedLines(const aFont* font, const char* text, int32_t width) {
  return forEachWrappedLine(font, text, width, [](const char*, size_t) {});
}
