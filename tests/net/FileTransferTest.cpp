// Files go to every other machine byte for byte, into the home folder only.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "NetTestPeers.h"

namespace {

namespace fs = std::filesystem;

// Owns a temporary folder with one home per peer and deletes all of it when the test ends, even
// after a failed assertion. The object's address in the name keeps two live instances of one
// process apart.
struct Homes {
  Homes()
      : root(fs::temp_directory_path() /
             ("ironvale-files-" +
              std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              std::to_string(reinterpret_cast<uintptr_t>(this)))) {
    fs::create_directories(root);
  }
  ~Homes() { fs::remove_all(root); }
  // Creates the peer's folder on first use. Calling it again is harmless and gives the same path.
  std::string home(size_t peer) const {
    fs::path folder = root / ("peer" + std::to_string(peer));
    fs::create_directories(folder);
    return folder.string();
  }
  fs::path root;
};

std::vector<uint8_t> readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The stream is closed on return, so the bytes are in the file before a test broadcasts it.
void writeAll(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// The callback is a plain function and cannot capture, so it reaches the running test's list
// through this pointer. It must be set before a file can arrive.
std::vector<std::string>* receivedNames = nullptr;
void noteReceived(const char* name, uintptr_t) { receivedNames->push_back(name); }

TEST(FileTransfer, ABinaryFileArrivesWholeThroughLossAtEveryOtherMachine) {
  NetTestPeers net(21);
  ASSERT_TRUE(net.startSession(3));
  Homes homes;
  std::vector<std::string> names;
  receivedNames = &names;
  for (size_t i = 0; i < 3; ++i) {
    net.peers[i]->SetHomeDirectory(homes.home(i).c_str());
    net.peers[i]->SetFileReceivedCallback(noteReceived, 0);
  }
  // Zero bytes everywhere, including at the ends of chunks.
  std::vector<uint8_t> content(5000);
  // A fixed seed gives the same content on every run.
  std::mt19937 random(4);
  for (size_t i = 0; i < content.size(); ++i) {
    // Index 99 is zero through the first condition and index 98 through the second, as 98 is 14
    // times 7.
    content[i] = i % 100 == 99 || i % 7 == 0 ? 0 : static_cast<uint8_t>(random());
  }
  fs::create_directories(homes.home(1) + "/maps");
  writeAll(homes.home(1) + "/maps/arena.map", content);
  // Loss and reordering start only after the session stands, so they disturb the transfer and not
  // the joining.
  net.network.setLoss(30);
  net.network.setReordering(30);
  // The counter's address travels through the callback's integer argument, so it has to stay alive
  // while the network runs.
  int sent = 0;
  ASSERT_GE(net.peers[1]->BroadcastFile(
                "arena.map", "maps",
                [](const char*, uintptr_t user) { ++*reinterpret_cast<int*>(user); },
                reinterpret_cast<uintptr_t>(&sent)),
            0);
  net.run(60000, 20);
  // One broadcast reports completion once, although two machines receive the file.
  EXPECT_EQ(sent, 1);
  // Both receivers write into the same list. The sender gets no entry, and the names come without
  // the maps folder.
  EXPECT_EQ(names, (std::vector<std::string>{"arena.map", "arena.map"}));
  for (size_t peer : {0u, 2u}) {
    EXPECT_EQ(readAll(homes.home(peer) + "/arena.map"), content) << peer;
    // Nothing but the file itself is left in the home folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(homes.home(peer)), fs::directory_iterator()), 1);
  }
  // The list is a local of this test, so the pointer must not outlast it.
  receivedNames = nullptr;
}

TEST(FileTransfer, ASenderLeavingAbortsAndDeletesTheUnfinishedFile) {
  NetTestPeers net(22);
  ASSERT_TRUE(net.startSession(2));
  Homes homes;
  net.peers[0]->SetHomeDirectory(homes.home(0).c_str());
  net.peers[1]->SetHomeDirectory(homes.home(1).c_str());
  writeAll(homes.home(1) + "/big.dat", std::vector<uint8_t>(20000, 1));
  ASSERT_GE(net.peers[1]->BroadcastFile("big.dat", "", nullptr), 0);
  net.run(60);
  // Proves that the transfer has begun and is still unfinished; otherwise the departure below
  // would not exercise the abort.
  ASSERT_EQ(net.peers[0]->filesBeingReceived(), 1u);
  net.peers[1]->LeaveSession();
  net.run(200);
  EXPECT_EQ(net.peers[0]->filesBeingReceived(), 0u);
  // A count of 0 alone would also fit a completed transfer. The empty folder shows that neither
  // the whole file nor a part of it stayed behind.
  EXPECT_TRUE(fs::is_empty(homes.home(0)));
}

TEST(FileTransfer, TheSenderRefusesWhatItCannotSend) {
  NetTestPeers net(23);
  ASSERT_TRUE(net.startSession(2));
  Homes homes;
  net.peers[1]->SetHomeDirectory(homes.home(1).c_str());
  net.peers[1]->setFileSizeCap(100);
  // At 101 bytes the file exceeds the cap of 100 by just one.
  writeAll(homes.home(1) + "/large.dat", std::vector<uint8_t>(101, 1));
  // A refusal shows at once as -1, where an accepted broadcast returns 0 or more, so the network
  // is never run here.
  EXPECT_EQ(net.peers[1]->BroadcastFile("large.dat", "", nullptr), -1);
  EXPECT_EQ(net.peers[1]->BroadcastFile("missing.dat", "", nullptr), -1);
  EXPECT_EQ(net.peers[1]->BroadcastFile("../large.dat", "", nullptr), -1);
}

} // namespace
