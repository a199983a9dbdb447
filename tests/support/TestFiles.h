#pragma once
// Files for tests: a fresh folder of the test's own, reading a whole file, and this test
// program's own command line (a test that starts the program again as a child reads it).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// A folder of its own under the test temporary folder (ctest runs tests in parallel
// processes, so mkdtemp makes the name unique), removed with its content afterwards.
class TempFolder {
public:
  explicit TempFolder(const std::string& prefix = "ironvale-");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Writes `bytes` to the file `name` of the folder and returns its path.
  std::filesystem::path writeText(const std::string& name, const std::string& text) const;
  std::filesystem::path write(const std::string& name, const std::vector<uint8_t>& bytes) const;

  std::filesystem::path path; // empty when the folder could not be made
};

// The whole file; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);

// The arguments this process was started with, from /proc/self/cmdline.
std::vector<std::string> ownArguments();

} // namespace testsupport
