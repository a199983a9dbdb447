#pragma once
// Shared by the GUI tests: a fresh temporary folder, a GIF encoder for fixtures, the generated
// sample data folder, and golden images kept as text under tests/gui/golden/ (one character per
// pixel: '.' 0, '1'..'9', 'a'..'z' 10..35, 'A'..'Z' 36..61, '#' 255,
// '?' anything else). IRONVALE_UPDATE_GOLDEN=1 rewrites the goldens from the current images.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "draw/Pane.h"
#include "support/GoldenText.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"

namespace guitest {

using testsupport::TempFolder;

inline int appendGifBytes(GifFileType* gif, const GifByteType* bytes, int count) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), bytes, bytes + count);
  return count;
}

// One image of raw indices; an interlaced image is handed over in pass order.
inline std::vector<uint8_t> encodeGif(int width, int height, const std::vector<uint8_t>& pixels,
                                      bool interlace) {
  std::vector<uint8_t> out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, appendGifBytes, &error);
  GifColorType colours[256] = {};
  ColorMapObject* map = GifMakeMapObject(256, colours);
  EGifPutScreenDesc(gif, width, height, 8, 0, map);
  EGifPutImageDesc(gif, 0, 0, width, height, interlace, nullptr);
  std::vector<int> rows;
  if (interlace) {
    for (int start : {0, 4, 2, 1})
      for (int y = start; y < height; y += start == 0 ? 8 : start == 4 ? 8 : start == 2 ? 4 : 2)
        rows.push_back(y);
  } else {
    for (int y = 0; y < height; ++y)
      rows.push_back(y);
  }
  for (int y : rows) {
    std::vector<GifPixelType> line(pixels.begin() + y * width, pixels.begin() + (y + 1) * width);
    EGifPutLine(gif, line.data(), width);
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

using testsupport::sampleDataFolder;

inline char goldenChar(uint8_t index) {
  if (index == 0)
    return '.';
  if (index < 10)
    return char('0' + index);
  if (index < 36)
    return char('a' + index - 10);
  if (index < 62)
    return char('A' + index - 36);
  return index == 255 ? '#' : '?';
}

// Text of a pixel rectangle, stride bytes a row.
inline std::string render(const uint8_t* pixels, int width, int height, int stride) {
  std::string text;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      text += goldenChar(pixels[y * stride + x]);
    text += '\n';
  }
  return text;
}

inline std::string render(const _window& window) {
  return render(window.buffer, window.wnd_x1 + 1, window.wnd_y1 + 1, window.wnd_x1 + 1);
}

inline ::testing::AssertionResult matchesGolden(const std::string& name, const std::string& text) {
  return testsupport::matchesGoldenText("gui/golden", name, text);
}

} // namespace guitest
