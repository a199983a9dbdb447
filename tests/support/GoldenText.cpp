/*
 * Compares a test's text with a stored file, or rewrites that file when the environment variable
 * is exactly 1, and turns a frame of pixels into text fit for such a comparison.
 */
#include "support/GoldenText.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/TestFiles.h"

namespace testsupport {

::testing::AssertionResult matchesGoldenText(const std::string& folder, const std::string& name,
                                             const std::string& text) {
  const std::filesystem::path file =
      std::filesystem::path(IRONVALE_TEST_SOURCE_DIR) / "tests" / folder / (name + ".txt");
  const char* update = std::getenv("IRONVALE_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    // Binary mode keeps the line ends as given on every platform; nothing is compared in this
    // branch.
    std::ofstream(file, std::ios::binary) << text;
    return ::testing::AssertionSuccess();
  }
  if (!std::filesystem::exists(file))
    return ::testing::AssertionFailure() << "golden " << name << " missing; run with "
                                         << "IRONVALE_UPDATE_GOLDEN=1 to create it\n"
                                         << text;
  const std::string want = readFile(file);
  if (want != text)
    return ::testing::AssertionFailure() << "golden " << name << " differs\nwant:\n"
                                         << want << "got:\n"
                                         << text;
  return ::testing::AssertionSuccess();
}

std::string sampledFrameText(const std::vector<uint8_t>& pixels) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  // A buffer too small for the whole frame gives an empty text rather than a read past its end.
  if (pixels.size() < size_t(640) * 480)
    return text;
  for (int32_t y = 0; y < 480; y += 4) {
    for (int32_t x = 0; x < 640; x += 4) {
      const uint8_t p = pixels[size_t(y) * 640 + size_t(x)];
      // High digit first: 167 becomes a7. A full frame is 120 lines of 320 digits.
      text += digits[p >> 4];
      text += digits[p & 15];
    }
    text += '\n';
  }
  return text;
}

} // namespace testsupport
