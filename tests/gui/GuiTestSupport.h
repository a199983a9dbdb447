#pragma once
// Shared by the port and font tests: a fresh temporary folder, a GIF encoder for fixtures,
// the generated sample data folder, and golden images kept as text under tests/gui/golden/
// (one character per pixel: '.' 0, '1'..'9', 'a'..'z' 10..35, 'A'..'Z' 36..61, '#' 255,
// '?' anything else). IRONVALE_UPDATE_GOLDEN=1 rewrites the goldens from the current images.

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "draw/Pane.h"

namespace guitest {

namespace fs = std::filesystem;

// A folder of its own under the test temporary folder, removed with the object.
class TempFolder {
public:
  TempFolder() {
    std::string pattern = (fs::path(::testing::TempDir()) / "ironvale-gui-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) != nullptr)
      path = name.data();
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path.empty())
      fs::remove_all(path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(path / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  fs::path path;
};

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

// The data generator's output for this process, made once and removed at exit.
inline const fs::path& sampleDataFolder() {
  struct Folder {
    fs::path path;
    bool written = false;
    Folder() {
      std::string unique =
          std::to_string(getpid()) + "-" +
          std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
      path = fs::path(::testing::TempDir()) / ("ironvale-gui-data-" + unique);
      written = std::system((std::string(IRONVALE_DATAGEN) + " " + path.string()).c_str()) == 0;
    }
    ~Folder() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  };
  static Folder folder;
  EXPECT_TRUE(folder.written) << "the data generator failed";
  return folder.path;
}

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
  const fs::path file = fs::path(IRONVALE_TEST_SOURCE_DIR) / "tests/gui/golden" / (name + ".txt");
  const char* update = std::getenv("IRONVALE_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(file) << text;
    return ::testing::AssertionSuccess();
  }
  std::ifstream in(file);
  if (!in)
    return ::testing::AssertionFailure() << "golden " << name << " missing; run with "
                                         << "IRONVALE_UPDATE_GOLDEN=1 to create it\n"
                                         << text;
  std::stringstream want;
  want << in.rdbuf();
  if (want.str() != text)
    return ::testing::AssertionFailure() << "golden " << name << " differs\nwant:\n"
                                         << want.str() << "got:\n"
                                         << text;
  return ::testing::AssertionSuccess();
}

} // namespace guitest
