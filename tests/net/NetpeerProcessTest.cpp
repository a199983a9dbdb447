// Three netpeer programs meet over real loopback sockets (discovery by the loopback broadcast
// and by a loopback address), exchange numbered guaranteed messages and a file, and each
// reports every stream complete and in order.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#ifdef IRONVALE_NETPEER

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(NetpeerProcesses, ThreePeersExchangeMessagesAndAFileOverLoopback) {
  std::random_device device;
  const int port = 20000 + static_cast<int>(device() % 30000);
  const fs::path root = fs::temp_directory_path() / ("ironvale-netpeer-" + std::to_string(port));
  fs::remove_all(root);
  for (const char* folder : {"host", "a", "b"}) {
    fs::create_directories(root / folder);
  }
  std::string blob;
  for (int i = 0; i < 2500; ++i) {
    blob.push_back(static_cast<char>(i % 7 == 0 ? 0 : device()));
  }
  std::ofstream(root / "host" / "blob.bin", std::ios::binary) << blob;

  const std::string peer = IRONVALE_NETPEER;
  const std::string common =
      " --loopback --port " + std::to_string(port) + " --players 3 --messages 150 --seconds 40";
  auto run = [&](const std::string& name, const std::string& arguments) {
    const fs::path folder = root / name;
    return "( '" + peer + "' " + arguments + common + " --home '" + folder.string() + "' > '" +
           (root / (name + ".log")).string() + "' 2>&1; echo $? > '" +
           (root / (name + ".rc")).string() + "' ) & ";
  };
  // The host first; one joiner finds it by broadcast, the other by its address.
  const std::string script = run("host", "host --file blob.bin") + "sleep 0.5; " +
                             run("a", "join --expect-files 1") +
                             run("b", "join 127.0.0.1 --expect-files 1") + "wait";
  ASSERT_EQ(std::system(("/bin/sh -c \"" + script + "\"").c_str()), 0);

  for (const char* name : {"host", "a", "b"}) {
    SCOPED_TRACE(readText(root / (std::string(name) + ".log")));
    EXPECT_EQ(readText(root / (std::string(name) + ".rc")), "0\n");
    EXPECT_NE(readText(root / (std::string(name) + ".log")).find("\ndone\n"), std::string::npos);
  }
  EXPECT_EQ(readText(root / "a" / "blob.bin"), blob);
  EXPECT_EQ(readText(root / "b" / "blob.bin"), blob);
  fs::remove_all(root);
}

} // namespace

#endif
