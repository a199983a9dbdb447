/*
 * Turns 8-bit pixel rectangles into text and back, and checks a test's rendered text against a
 * stored file. matches() ties the parts together: when updating it overwrites the file, otherwise
 * it reads the file, parses both texts and compares the two images, by size first and then pixel
 * by pixel. The fresh text goes through parse() as well, so an image holding an index without a
 * character fails instead of comparing equal. toChar() and toIndex() share one alphabet, whose
 * order gives the stored files their meaning.
 */
#include "Golden.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace golden {

namespace {

const char alphabet[] = ".123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
// sizeof counts the terminating zero, so one is taken off: 62 characters for indices 0 to 61.
constexpr int alphabetSize = sizeof(alphabet) - 1;

std::string pathOf(const std::string& name) {
  return std::string(IRONVALE_TEST_SOURCE_DIR) + "/tests/draw/golden/" + name + ".txt";
}

// Pairs the texts line by line until both have run out, so the extra rows of a taller image stand
// beside blanks.
std::string sideBySide(const std::string& expected, const std::string& actual) {
  std::istringstream a(expected), b(actual);
  std::string out = "expected | actual\n", la, lb;
  for (;;) {
    bool ha = static_cast<bool>(std::getline(a, la));
    bool hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb)
      break;
    out += (ha ? la : std::string()) + " | " + (hb ? lb : std::string()) + "\n";
    la.clear();
    lb.clear();
  }
  return out;
}

} // namespace

char toChar(uint8_t index) {
  if (index < alphabetSize)
    return alphabet[index];
  // toIndex() returns -1 for '?', which is how parse() comes to reject such an image.
  return index == 255 ? '#' : '?';
}

int toIndex(char c) {
  if (c == '#')
    return 255;
  for (int i = 0; i < alphabetSize; ++i)
    if (alphabet[i] == c)
      return i;
  return -1;
}

std::string render(const uint8_t* pixels, int32_t width, int32_t height, int32_t stride) {
  std::string text;
  text.reserve(static_cast<size_t>((width + 1) * height));
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x)
      text += toChar(pixels[static_cast<size_t>(y) * stride + x]);
    text += '\n';
  }
  return text;
}

std::string render(const _window& window) {
  // wnd_x1 and wnd_y1 are the last column and row, hence the + 1; rows are taken as packed, with
  // the stride equal to the width.
  return render(window.buffer, window.wnd_x1 + 1, window.wnd_y1 + 1, window.wnd_x1 + 1);
}

bool parse(const std::string& text, Image& image) {
  // Old contents are dropped first. After a failure the image holds whatever was read up to that
  // point; empty text succeeds as a 0 x 0 image.
  image = Image{};
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // Files are opened in binary mode, so a carriage return before the newline survives to here
    // and would count as a pixel.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (image.height == 0)
      image.width = static_cast<int32_t>(line.size());
    else if (static_cast<int32_t>(line.size()) != image.width)
      return false;
    for (char c : line) {
      int index = toIndex(c);
      if (index < 0)
        return false;
      image.pixels.push_back(static_cast<uint8_t>(index));
    }
    ++image.height;
  }
  return true;
}

bool load(const std::string& name, Image& image) {
  std::ifstream in(pathOf(name), std::ios::binary);
  if (!in)
    return false;
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), image);
}

bool updating() {
  const char* flag = std::getenv("IRONVALE_UPDATE_GOLDEN");
  // Just the exact value "1" turns updating on; unset, "0" or "true" all mean compare.
  return flag != nullptr && std::string(flag) == "1";
}

::testing::AssertionResult matches(const std::string& name, const std::string& text) {
  if (updating()) {
    std::ofstream out(pathOf(name), std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
      return ::testing::AssertionFailure() << "cannot write golden " << pathOf(name);
    return ::testing::AssertionSuccess();
  }
  std::ifstream in(pathOf(name), std::ios::binary);
  if (!in)
    return ::testing::AssertionFailure()
           << "golden " << name << " missing; run with IRONVALE_UPDATE_GOLDEN=1 to create it\n"
           << text;
  std::ostringstream stored;
  stored << in.rdbuf();
  Image want, got;
  if (!parse(stored.str(), want))
    return ::testing::AssertionFailure() << "golden " << name << " is malformed";
  if (!parse(text, got))
    return ::testing::AssertionFailure() << "image for " << name << " holds unnamed indices\n"
                                         << text;
  // Equal sizes let one index i address both images below; i = 23 in an image 10 wide is reported
  // as (3, 2).
  if (want.width != got.width || want.height != got.height)
    return ::testing::AssertionFailure()
           << "golden " << name << " is " << want.width << "x" << want.height << ", image is "
           << got.width << "x" << got.height << "\n"
           << sideBySide(stored.str(), text);
  for (size_t i = 0; i < want.pixels.size(); ++i)
    if (want.pixels[i] != got.pixels[i])
      return ::testing::AssertionFailure()
             << "golden " << name << " differs first at (" << i % want.width << ", "
             << i / want.width << "): want " << int(want.pixels[i]) << ", got "
             << int(got.pixels[i]) << "\n"
             << sideBySide(stored.str(), text);
  return ::testing::AssertionSuccess();
}

} // namespace golden
