// Three battle runners play the sample multiplayer battle over loopback: a host waiting for
// three players and two joiners. Each prints the start line (roster, commanders' players and
// the pilots' random flags); the three lines are the same, although every machine drew its
// pilots with a seed of its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "support/SampleData.h"

#ifdef IRONVALE_BATTLE

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string startLineOf(const std::string& log) {
  const size_t at = log.find("start: ");
  return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
}

TEST(BattleNetProcesses, ThreeMachinesPrintTheSameStart) {
  std::random_device device;
  const int port = 20000 + static_cast<int>(device() % 30000);
  const fs::path root = fs::temp_directory_path() / ("ironvale-battlenet-" + std::to_string(port));
  fs::remove_all(root);
  fs::create_directories(root);

  const std::string common = "'" + testsupport::sampleDataFolder().string() +
                             "' --battle mpbattle --port " + std::to_string(port) + " --frames 20";
  auto run = [&](const std::string& name, const std::string& arguments) {
    return "( '" + std::string(IRONVALE_BATTLE) + "' " + common + " " + arguments + " > '" +
           (root / (name + ".log")).string() + "' 2>&1; echo $? > '" +
           (root / (name + ".rc")).string() + "' ) & ";
  };
  const std::string script = run("host", "--net host --players 3") + "sleep 0.5; " +
                             run("a", "--net join --side 1") + run("b", "--net join --side 0") +
                             "wait";
  ASSERT_EQ(std::system(("/bin/sh -c \"" + script + "\"").c_str()), 0);

  const std::string hostLine = startLineOf(readText(root / "host.log"));
  EXPECT_NE(hostLine.find(" commander 2 player "), std::string::npos) << hostLine;
  EXPECT_NE(hostLine.find(" flags "), std::string::npos) << hostLine;
  for (const char* name : {"host", "a", "b"}) {
    const std::string log = readText(root / (std::string(name) + ".log"));
    SCOPED_TRACE(std::string(name) + ":\n" + log);
    EXPECT_EQ(readText(root / (std::string(name) + ".rc")), "0\n");
    EXPECT_EQ(startLineOf(log), hostLine);
  }
  fs::remove_all(root);
}

} // namespace

#endif
