// The generator is deterministic: a run that really renders (the art cache bypassed) writes
// the same files, byte for byte, as the run that made the build's sample data.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::vector<char>> filesUnder(const fs::path& root) {
  std::map<std::string, std::vector<char>> files;
  for (const auto& item : fs::recursive_directory_iterator(root))
    if (item.is_regular_file()) {
      std::ifstream in(item.path(), std::ios::binary);
      files[fs::relative(item.path(), root).string()] =
          std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  return files;
}

TEST(RepeatableData, AnUncachedRunWritesTheBuildsSampleDataByteForByte) {
  // The build's sample data folder came from this generator's art cache, which a render of
  // its own filled; a second render with the cache bypassed must agree with it.
#if defined(__SANITIZE_ADDRESS__)
  // A whole render under the sanitizers takes minutes and checks no more than the release
  // build's run of this test does.
  GTEST_SKIP() << "runs in the release build";
#endif
  const fs::path folder =
      fs::path(::testing::TempDir()) /
      ("ironvale-repeat-" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  const std::string command =
      "IRONVALE_ART_CACHE=off " + std::string(IRONVALE_DATAGEN) + " " + folder.string();
  ASSERT_EQ(std::system(command.c_str()), 0);

  const auto a = filesUnder(folder), b = filesUnder(IRONVALE_SAMPLE_DATA);
  EXPECT_GT(a.size(), 50u);
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [name, bytes] : a) {
    const auto match = b.find(name);
    ASSERT_NE(match, b.end()) << name;
    EXPECT_TRUE(bytes == match->second) << name << " differs between the runs";
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

} // namespace
