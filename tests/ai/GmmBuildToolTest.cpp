// The gmmbuild tool on the sample terrain: it finds the sample rules beside the ".dat", writes
// the same long-range map the data generator wrote, and refuses what it cannot build.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/SampleData.h"
#include "support/TestFiles.h"

#ifdef IRONVALE_GMMBUILD

namespace {

int runTool(const std::string& arguments, const std::filesystem::path& log) {
  const std::string command = std::string("\"") + IRONVALE_GMMBUILD + "\" " + arguments + " > \"" +
                              log.string() + "\" 2>&1";
  return std::system(command.c_str());
}

std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

TEST(GmmBuildTool, WritesTheSampleMapAndRefusesBadInput) {
  const auto terrain = testsupport::sampleDataFolder() / "data/terrain";
  testsupport::TempFolder folder("ironvale-gmmbuild-");
  const auto built = folder.path / "sample.gmm";
  const auto log = folder.path / "log.txt";
  ASSERT_EQ(runTool(quoted(terrain / "sample.dat") + " " + quoted(built), log), 0)
      << testsupport::readFile(log);
  EXPECT_EQ(testsupport::readFile(built), testsupport::readFile(terrain / "sample.gmm"));
  EXPECT_NE(testsupport::readFile(log).find("areas"), std::string::npos);

  // A game map of 25 x 25 tiles cannot be cut into sectors; a missing file cannot be read.
  std::vector<uint8_t> odd = {25, 0, 0, 0, 25, 0, 0, 0, 0, 0, 0, 0};
  odd.resize(12 + 25 * 25 * 8, 0);
  const auto oddMap = folder.write("odd.dat", odd);
  EXPECT_NE(runTool(quoted(oddMap) + " " + quoted(folder.path / "odd.gmm"), log), 0);
  EXPECT_NE(testsupport::readFile(log).find("multiple of 10"), std::string::npos)
      << testsupport::readFile(log);
  EXPECT_FALSE(std::filesystem::exists(folder.path / "odd.gmm"));
  EXPECT_NE(runTool(quoted(folder.path / "none.dat") + " " + quoted(folder.path / "x.gmm"), log),
            0);
  EXPECT_NE(runTool("", log), 0);
}

} // namespace

#endif
