// Whole game processes over loopback, driven through the multiplayer screens by input scripts:
// each runs on its own copy of the sample data with its own user folders and login name, its
// sessions kept on loopback on a port of the run's own. The host creates a LAN session, the
// others find and join it, the ready room fills and the host's GO takes everyone to the session
// screen; the host drags the names into two teams, chooses the quick-start mission packet, which
// every machine checks it holds, and begins: every machine reaches the briefing with its own
// share of the packet's units deployed, sees its teammates' units in their slots and learns of
// the opponents' units without showing them, says it is ready, waits for everyone else and
// the mission starts.
// Each script notes the steps it reached on stderr, so a run that stops shows where.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/SampleData.h"

#ifdef IRONVALE_GAME

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Screen positions of the sample screen files' buttons and lists. A click moves the pointer
// first; a button that takes the place of the one just pressed needs the pointer to leave and
// come back before it lights up and takes a press.
constexpr const char* mainMenuToConnect = "click 320 270\n"; // Multiplayer
constexpr const char* connectToLan = "click 320 252\n";      // LAN (TCP/IP)
constexpr const char* noticeOk = "click 354 267\n";          // the message box's OK
constexpr const char* lanHostPage = "click 320 432\n";       // Host Game
constexpr const char* lanCreate = "click 320 432\n";         // Create, in Host Game's place
constexpr const char* lanFirstSession = "click 100 124\n";   // the session list's first line
constexpr const char* lanJoin = "click 500 432\n";           // Join Game
constexpr const char* readyRoomGo = "click 500 432\n";       // GO
constexpr const char* pointerAway = "move 320 300\nwait 3\n";
constexpr const char* sessionMapButton = "click 310 218\n"; // the session screen's map
constexpr const char* loadSecondFile = "click 300 155\n";   // the load screen's second packet
constexpr const char* loadAction = "click 140 372\n";       // its Load button
constexpr const char* sessionBegin = "click 525 445\n";     // the session screen's begin
constexpr const char* briefingReady = "click 570 338\n";    // the briefing's start (ready)

// The host drags the first unassigned name (the column's top one) into a team's slot: the
// pointer rests on the name first, then carries it in steps onto the slot.
std::string dragFirstUnassigned(int32_t team, int32_t slot) {
  const int32_t x = team == 1 ? 257 : 451;
  const int32_t y = slot == 0 ? 314 : slot == 1 ? 336 : 357;
  const std::string to = std::to_string(x) + " " + std::to_string(y);
  return "move 21 362\nwait 2\ndown 21 362\nwait 2\nmove 140 340\nwait 2\nmove " + to +
         "\nwait 2\nup " + to + "\nwait 10\n";
}

// The way to the LAN screen every machine takes: the main menu's Multiplayer (once the menu
// has settled), the connect screen's LAN button and OK on the notice that it is TCP/IP.
std::string toLanScreen() {
  return std::string("until screen 1\nnote main menu\nwait 40\n") + mainMenuToConnect +
         "until screen 10\nnote connect screen\nwait 20\n" + connectToLan +
         "until screen 11\nwait 10\n" + noticeOk + "wait 10\nnote lan screen\n";
}

// What every machine sees on the briefing of the quick-start packet: each side fields six units,
// two in each share of a team of three.
struct Deployment {
  int32_t own;
  int32_t mates;
  int32_t hidden;
};

Deployment quickStartDeployment(int32_t players) {
  return players == 2 ? Deployment{6, 0, 6} : Deployment{2, 4, 6};
}

// Every machine on the briefing: its own units in its slots, the teammates' shown in theirs,
// the opponents' announced and hidden; then ready, until every player is and the mission runs.
std::string briefingScript(int32_t players) {
  const Deployment seen = quickStartDeployment(players);
  return "until screen 3\nnote briefing\nuntil own " + std::to_string(seen.own) +
         "\nnote own units\nuntil mates " + std::to_string(seen.mates) +
         "\nnote teammates' units\nuntil hidden " + std::to_string(seen.hidden) +
         "\nnote opponents' units\nwait 20\n" + pointerAway + briefingReady + "until ready " +
         std::to_string(players) +
         "\nnote everyone ready\nuntil mission 1\nnote mission started\nwait 30\nquit\n";
}

// The host: a LAN session, GO once the room is full, the players dragged into the teams by
// turns, the quick-start packet loaded and checked on every machine, begin.
std::string hostScript(int32_t players) {
  std::string script = toLanScreen() + lanHostPage + "wait 3\n" + pointerAway + lanCreate +
                       "until screen 14\nnote ready room\nuntil players " +
                       std::to_string(players) + "\nnote room full\nwait 5\n" + pointerAway +
                       readyRoomGo + "until screen 8\nnote session screen\nwait 30\n";
  for (int32_t k = 0; k < players; ++k)
    script += dragFirstUnassigned(1 + k % 2, k / 2);
  return script + "note teams\n" + pointerAway + sessionMapButton + "until screen 5\nwait 10\n" +
         loadSecondFile + "wait 5\n" + loadAction +
         "until screen 8\nwait 5\nuntil dialog 0\nnote mission confirmed\n" + pointerAway +
         sessionBegin + briefingScript(players);
}

std::string joinScript(int32_t players) {
  return toLanScreen() + "until sessions 1\nnote session listed\n" + lanFirstSession + "wait 3\n" +
         lanJoin + "until screen 14\nnote ready room\nuntil screen 8\n" + "note session screen\n" +
         briefingScript(players);
}

struct Machine {
  std::string name;
  std::string log;
  std::string status;
  bool reached(const std::string& step) const {
    return log.find("input script: " + step + "\n") != std::string::npos;
  }
};

// Runs `count` game processes (the first hosts) to their scripts' ends, each stopped after
// `seconds` at the latest, and returns what each printed.
std::vector<Machine> runMachines(int32_t count, int32_t seconds) {
  std::random_device device;
  const int port = 20000 + static_cast<int>(device() % 30000);
  const fs::path root = fs::temp_directory_path() / ("ironvale-games-" + std::to_string(port));
  fs::remove_all(root);
  std::string script;
  std::vector<Machine> machines;
  for (int32_t k = 0; k < count; ++k) {
    Machine machine;
    machine.name = "player" + std::to_string(k);
    const fs::path folder = root / machine.name;
    EXPECT_EQ(testsupport::writeSampleData(folder / "game"), 0);
    std::string environment = "env -u ASAN_OPTIONS ASAN_OPTIONS=detect_leaks=0"
                              " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy"
                              " USER=" +
                              machine.name + " LOGNAME=" + machine.name + " HOME='" +
                              (folder / "home").string() + "'";
    for (const char* variable :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
      fs::create_directories(folder / variable);
      fs::permissions(folder / variable, fs::perms::owner_all);
      environment += std::string(" ") + variable + "='" + (folder / variable).string() + "'";
    }
    fs::create_directories(folder / "home");
    writeText(folder / "input.txt", k == 0 ? hostScript(count) : joinScript(count));
    environment += " IRONVALE_LOOPBACK_PORT=" + std::to_string(port) + " IRONVALE_INPUT_SCRIPT='" +
                   (folder / "input.txt").string() + "'";
    script += "( cd '" + (folder / "game").string() + "' && " + environment + " timeout " +
              std::to_string(seconds) + " '" + IRONVALE_GAME + "' > '" +
              (folder / "out.log").string() + "' 2>&1; echo $? > '" + (folder / "rc").string() +
              "' ) & ";
    if (k == 0)
      script += "sleep 1; ";
    machines.push_back(machine);
  }
  script += "wait";
  EXPECT_EQ(std::system(("/bin/sh -c \"" + script + "\"").c_str()), 0);
  for (Machine& machine : machines) {
    machine.log = readText(root / machine.name / "out.log");
    machine.status = readText(root / machine.name / "rc");
  }
  fs::remove_all(root);
  return machines;
}

void expectMissionOnEvery(const std::vector<Machine>& machines) {
  for (const Machine& machine : machines) {
    SCOPED_TRACE(machine.name + ":\n" + machine.log);
    for (const char* step :
         {"lan screen", "ready room", "session screen", "briefing", "own units", "teammates' units",
          "opponents' units", "everyone ready", "mission started"})
      EXPECT_TRUE(machine.reached(step)) << step;
    EXPECT_EQ(machine.status, "0\n");
  }
  const Machine& host = machines.front();
  EXPECT_TRUE(host.reached("room full"));
  EXPECT_TRUE(host.reached("teams"));
  EXPECT_TRUE(host.reached("mission confirmed"));
}

// The time limits only stop a run that is stuck; a loaded machine may take long.
TEST(GameProcesses, TwoMachinesSetUpASessionDeployAndStartTheMission) {
  expectMissionOnEvery(runMachines(2, 240));
}

TEST(GameProcesses, SixMachinesSetUpASessionDeployAndStartTheMission) {
  expectMissionOnEvery(runMachines(6, 360));
}

} // namespace

#endif
