// The generator is deterministic: two runs that both really render (the art cache bypassed)
// write the same files, byte for byte.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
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

TEST(RepeatableData, TwoUncachedRunsWriteTheSameBytes) {
  const fs::path base =
      fs::path(::testing::TempDir()) /
      ("ironvale-repeat-" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  const fs::path first = base / "first", second = base / "second";
  // Both runs at once: each renders everything, so together they take the time of one.
  int results[2] = {-1, -1};
  auto run = [](const fs::path& folder, int& result) {
    const std::string command =
        "IRONVALE_ART_CACHE=off " + std::string(IRONVALE_DATAGEN) + " " + folder.string();
    result = std::system(command.c_str());
  };
  std::thread other(run, std::cref(first), std::ref(results[0]));
  run(second, results[1]);
  other.join();
  ASSERT_EQ(results[0], 0);
  ASSERT_EQ(results[1], 0);

  const auto a = filesUnder(first), b = filesUnder(second);
  EXPECT_GT(a.size(), 50u);
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [name, bytes] : a) {
    const auto match = b.find(name);
    ASSERT_NE(match, b.end()) << name;
    EXPECT_TRUE(bytes == match->second) << name << " differs between the runs";
  }
  std::error_code ignored;
  fs::remove_all(base, ignored);
}

} // namespace
