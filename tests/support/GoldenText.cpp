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

} // namespace testsupport
