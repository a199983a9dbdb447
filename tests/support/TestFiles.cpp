/*
 * Gives tests a scratch folder that lives as long as its object, binary reads and writes of whole
 * files, and the process's own argument list, which comes from /proc through the same reader.
 */
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace testsupport {

namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& prefix) {
  std::string pattern = (fs::path(::testing::TempDir()) / (prefix + "XXXXXX")).string();
  // mkdtemp replaces the six X characters in place, so pattern is the real folder name only once
  // it succeeds; otherwise path stays empty.
  if (::mkdtemp(pattern.data()) != nullptr)
    path = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!path.empty())
    fs::remove_all(path, ignored);
}

fs::path TempFolder::writeText(const std::string& name, const std::string& text) const {
  const fs::path file = path / name;
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

fs::path TempFolder::write(const std::string& name, const std::vector<uint8_t>& bytes) const {
  return writeText(name, std::string(bytes.begin(), bytes.end()));
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> ownArguments() {
  std::string all = readFile("/proc/self/cmdline");
  std::vector<std::string> arguments;
  // A zero byte ends each argument: a, 0, b, 0 gives two entries, and an empty argument is kept.
  for (size_t start = 0; start < all.size();) {
    size_t end = all.find('\0', start);
    if (end == std::string::npos)
      end = all.size();
    arguments.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

} // namespace testsupport
