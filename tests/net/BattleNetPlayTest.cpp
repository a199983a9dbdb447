// Battle runners play the sample multiplayer battle over loopback with loss, duplicates and
// reordering dealt on every machine's sends, and compare what they print: every checkpoint a
// client hashes and its final hash after the end of the mission must equal the server's. The
// leave runs: a client gone without a word mid-game, the server gone at a checkpoint (the next
// machine of the ping order takes over, says so, and the survivors go on agreeing), and the
// last of two players left alone, whose mission ends.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/SampleData.h"

#ifdef IRONVALE_BATTLE

namespace {

namespace fs = std::filesystem;

struct Machine {
  std::string name;
  std::string arguments;
};

// What one process printed.
struct Printed {
  std::string log;
  std::string status;
  std::map<int, std::string> checkpoints;
  std::string finalHash;
  // The world state's fire records sent (the server) or applied (a client); -1: no line.
  long fires = -1;
  bool has(const std::string& text) const { return log.find(text) != std::string::npos; }
};

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

Printed readPrinted(const fs::path& root, const std::string& name) {
  Printed run;
  run.log = readText(root / (name + ".log"));
  run.status = readText(root / (name + ".rc"));
  std::istringstream lines(run.log);
  for (std::string line; std::getline(lines, line);) {
    int number = 0;
    char hash[17] = {};
    if (std::sscanf(line.c_str(), "checkpoint %d rhash %16s", &number, hash) == 2)
      run.checkpoints[number] = hash;
    else if (std::sscanf(line.c_str(), "final rhash %16s", hash) == 1)
      run.finalHash = hash;
    else
      std::sscanf(line.c_str(), "fires %ld", &run.fires);
  }
  return run;
}

class BattleNetPlay : public ::testing::Test {
protected:
  void SetUp() override {
    std::random_device device;
    port = 20000 + static_cast<int>(device() % 30000);
    root = fs::temp_directory_path() / ("ironvale-battleplay-" + std::to_string(port));
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }

  // The first machine hosts; the others start half a second later, together.
  std::map<std::string, Printed> play(const std::vector<Machine>& machines,
                                      const std::string& common) {
    const std::string base = "'" + testsupport::sampleDataFolder().string() +
                             "' --battle mpbattle --port " + std::to_string(port) + " " + common;
    std::string script;
    for (size_t m = 0; m < machines.size(); ++m) {
      const Machine& machine = machines[m];
      script += "( '" + std::string(IRONVALE_BATTLE) + "' " + base + " " + machine.arguments +
                " > '" + (root / (machine.name + ".log")).string() + "' 2>&1; echo $? > '" +
                (root / (machine.name + ".rc")).string() + "' ) & ";
      if (m == 0)
        script += "sleep 0.5; ";
    }
    script += "wait";
    EXPECT_EQ(std::system(("/bin/sh -c \"" + script + "\"").c_str()), 0);
    std::map<std::string, Printed> runs;
    for (const Machine& machine : machines)
      runs[machine.name] = readPrinted(root, machine.name);
    return runs;
  }

  int port = 0;
  fs::path root;
};

// The hash of checkpoint n ("none" when the machine did not print it).
std::string checkpointOf(const Printed& run, int n) {
  const auto at = run.checkpoints.find(n);
  return at == run.checkpoints.end() ? "none" : at->second;
}

// Every checkpoint the machine hashed equals the reference's of the same number.
void expectAgree(const Printed& reference, const Printed& run, const std::string& name) {
  SCOPED_TRACE(name + ":\n" + run.log);
  EXPECT_FALSE(run.checkpoints.empty());
  for (const auto& [number, hash] : run.checkpoints) {
    const auto at = reference.checkpoints.find(number);
    ASSERT_NE(at, reference.checkpoints.end()) << "checkpoint " << number;
    EXPECT_EQ(hash, at->second) << "checkpoint " << number;
  }
  EXPECT_FALSE(run.has("differs from the server's"));
}

// Each machine's transport drops and delays by its own seed, from `seed` up.
std::vector<Machine> game(int players, const std::string& extra, int seed = 101) {
  std::vector<Machine> machines{{"host", "--net host --players " + std::to_string(players) +
                                             " --loss " + std::to_string(seed) + ",5,3,5 " +
                                             extra}};
  for (int n = 1; n < players; ++n)
    machines.push_back({"m" + std::to_string(n), "--net join --side " + std::to_string(n % 2) +
                                                     " --loss " + std::to_string(seed + n) +
                                                     ",5,3,5 " + extra});
  return machines;
}

TEST_F(BattleNetPlay, MachinesUnderLossAgreeOnEveryCheckpointAndTheEnd) {
  // The first client's strike on the grove sets trees burning, and a burnt-down fire may spread
  // (a roll of the server's dice). The clients' orders reach the server on their own timing, so
  // its dice fall differently from run to run and a game may spread no fire: with six machines
  // only agreement counts; two machines play again with other transport seeds, up to three
  // games, until one spreads a fire, so that a fire is seen to travel.
  for (int players : {2, 6}) {
    const int games = players == 2 ? 3 : 1;
    for (int attempt = 0; attempt < games; ++attempt) {
      SCOPED_TRACE(std::to_string(players) + " machines, game " + std::to_string(attempt + 1));
      const std::vector<Machine> machines = game(players, "--orders 5", 101 + 10 * attempt);
      auto runs = play(machines, "--frames 360 --checkpoint-every 3");
      const Printed& server = runs["host"];
      SCOPED_TRACE("host:\n" + server.log);
      EXPECT_EQ(server.status, "0\n");
      ASSERT_GE(server.checkpoints.size(), 4u);
      ASSERT_FALSE(server.finalHash.empty());
      for (const Machine& machine : machines) {
        const Printed& run = runs[machine.name];
        EXPECT_EQ(run.status, "0\n") << run.log;
        expectAgree(server, run, machine.name);
        // A client hears every checkpoint: the chat line is guaranteed.
        EXPECT_EQ(run.checkpoints.size(), server.checkpoints.size()) << run.log;
        EXPECT_EQ(run.finalHash, server.finalHash) << run.log;
        EXPECT_TRUE(run.has(" result 4\n")) << run.log;
        // Every fire the server spread reached every client's world.
        EXPECT_EQ(run.fires, server.fires) << run.log;
      }
      if (server.fires >= 1)
        break;
      if (players == 2 && attempt + 1 == games)
        ADD_FAILURE() << "no fire spread in " << games << " games of two machines";
    }
  }
}

TEST_F(BattleNetPlay, ClientGoneMidGameTimesOutAndTheOthersAgree) {
  auto runs = play({{"host", "--net host --players 3 --loss 201,5,3,5"},
                    {"a", "--net join --side 1 --loss 202,5,3,5"},
                    {"b", "--net join --side 0 --loss 203,5,3,5 --quit-at 3"}},
                   "--frames 150 --checkpoint-every 3 --timeout 2000");
  const Printed& server = runs["host"];
  SCOPED_TRACE("host:\n" + server.log);
  EXPECT_EQ(server.status, "0\n");
  EXPECT_TRUE(runs["b"].has("battle: quit at checkpoint 3\n")) << runs["b"].log;
  EXPECT_FALSE(runs["b"].has("final rhash"));
  // The host times the silent client out and says so, as the server it already was.
  EXPECT_TRUE(server.has("chat: join left the game.\n"));
  EXPECT_FALSE(server.has("I have become the server."));
  EXPECT_TRUE(runs["a"].has("chat: join left the game.\n")) << runs["a"].log;
  expectAgree(server, runs["a"], "a");
  expectAgree(server, runs["b"], "b");
  ASSERT_FALSE(server.checkpoints.empty());
  EXPECT_GT(server.checkpoints.rbegin()->first, 3);
  EXPECT_EQ(runs["a"].finalHash, server.finalHash);
}

TEST_F(BattleNetPlay, ServerGoneAtACheckpointHandsOverAndTheSurvivorsAgree) {
  auto runs = play({{"host", "--net host --players 3 --loss 301,5,3,5 --quit-at 3"},
                    {"a", "--net join --side 1 --loss 302,5,3,5"},
                    {"b", "--net join --side 0 --loss 303,5,3,5"}},
                   "--frames 150 --checkpoint-every 3 --timeout 2000");
  const Printed& old = runs["host"];
  SCOPED_TRACE("host:\n" + old.log);
  EXPECT_TRUE(old.has("battle: quit at checkpoint 3\n"));
  // One of the two takes over: it and the other say 898 and 899 once.
  const bool aServes = runs["a"].has("battle: this machine is the server now");
  const bool bServes = runs["b"].has("battle: this machine is the server now");
  ASSERT_NE(aServes, bServes) << runs["a"].log << runs["b"].log;
  const Printed& server = aServes ? runs["a"] : runs["b"];
  const Printed& other = aServes ? runs["b"] : runs["a"];
  SCOPED_TRACE("new server:\n" + server.log);
  EXPECT_TRUE(server.has("0 units refused computer control"));
  for (const Printed* run : {&server, &other}) {
    EXPECT_EQ(run->status, "0\n") << run->log;
    EXPECT_TRUE(run->has("chat: host left the game.  I have become the server.\n")) << run->log;
    // Up to the hand-over they agree with the old server, after it with the new one.
    for (int n = 1; n <= 3; ++n)
      EXPECT_EQ(checkpointOf(*run, n), checkpointOf(old, n)) << n << "\n" << run->log;
  }
  expectAgree(server, other, "the other survivor");
  ASSERT_FALSE(server.checkpoints.empty());
  EXPECT_GT(server.checkpoints.rbegin()->first, 3);
  EXPECT_FALSE(server.finalHash.empty());
  EXPECT_EQ(other.finalHash, server.finalHash);
}

TEST_F(BattleNetPlay, OfTwoPlayersOneLeavingEndsTheMissionForTheOther) {
  for (const bool serverLeaves : {false, true}) {
    SCOPED_TRACE(serverLeaves ? "the server leaves" : "the client leaves");
    auto runs = play(
        {{"host", std::string("--net host --players 2") + (serverLeaves ? " --quit-at 2" : "")},
         {"a", std::string("--net join") + (serverLeaves ? "" : " --quit-at 2")}},
        "--frames 300 --checkpoint-every 3 --timeout 2000");
    const Printed& left = serverLeaves ? runs["host"] : runs["a"];
    const Printed& stays = serverLeaves ? runs["a"] : runs["host"];
    EXPECT_TRUE(left.has("battle: quit at checkpoint 2\n")) << left.log;
    EXPECT_EQ(stays.status, "0\n") << stays.log;
    EXPECT_TRUE(stays.has("battle: the last player left; the mission ends\n")) << stays.log;
    EXPECT_EQ(checkpointOf(stays, 2), checkpointOf(left, 2)) << stays.log;
    // Long before the server's frames would have run out.
    EXPECT_FALSE(stays.has("result 4\n")) << stays.log;
  }
}

} // namespace

#endif
