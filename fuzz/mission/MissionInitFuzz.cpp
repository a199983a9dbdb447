// Reads arbitrary bytes as the mission controller's files through Mission::init, with the
// mission's hooks null (no logistics, no multiplayer, no sound):
//  - in direct mode, as the campaign file itself, for game segments 1 and 2;
//  - in normal mode, as the campaign file a fixed control file names, and as the control file
//    beside a fixed campaign file named "campaign1".
// A failure the controller reports through Fatal or Assert throws and is caught; any crash,
// leak or sanitizer finding is the fault. With IRONVALE_SAMPLE_DATA naming the sample data
// folder the game-system step loads its component list once; without it that step's
// assertion ends every normal-mode input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "app/CommandLine.h"
#include "app/SystemConfig.h"
#include "core/Failure.h"
#include "mission/Mission.h"
#include "world/MasterComponent.h"

namespace {

struct Stop : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int throwingSink(uint32_t, const char* line) { throw Stop(line); }

const std::string& folder() {
  // Never destroyed: the exit handler that removes the folder still needs its name.
  static const std::string& path = *new std::string([] {
    std::string made = "/tmp/ironvale-mission-fuzz-" + std::to_string(::getpid());
    std::filesystem::create_directories(made);
    // The folder goes with the process.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder(), ignored);
    });
    return made;
  }());
  return path;
}

void writeFile(const std::string& name, const std::string& text) {
  std::FILE* out = std::fopen((folder() + "/" + name).c_str(), "wb");
  if (out == nullptr)
    return;
  if (!text.empty())
    std::fwrite(text.data(), 1, text.size(), out);
  std::fclose(out);
}

const char* const controlText = "VAReza\r\n[Control]\r\nl NumCampaigns=1\r\n[Campaign0]\r\n"
                                "st CampaignFile=\"data\\missions\\fuzzed.ovt\"\r\n";
const char* const campaignText =
    "VAReza\r\n[HeapInfo]\r\nl HeapSize=65536\r\n[Movies]\r\nl NumMovies=1\r\n"
    "st Movie0=\"sample\"\r\n[Scenarios]\r\nl NumScenarios=1\r\nl LastScenario=0\r\n"
    "st Scenario0=\"sample1\"\r\n[GameSegment0]\r\nl GameState=12\r\nl SmackerMovieId=0\r\n"
    "l ScenarioId=0\r\nl NextGameState=10\r\n";
const char* const gameSystemText = "VAReza\r\n[General]\r\nf MaxVisualRange=600.0\r\n"
                                   "f MaxWeaponRange=600.0\r\nf BaseSensorRange=500.0\r\n";

void initOnce(const char* name, int32_t segment) {
  globalGameSegment = segment;
  mission = new Mission;
  try {
    mission->init();
    mission->init(name);
  } catch (const Stop&) {
  }
  mission->destroy();
  delete mission;
  mission = nullptr;
  globalGameSegment = 0;
}

void setUp() {
  setFailureSink(throwingSink);
  missionPath = folder() + "/";
  writeFile("gamesys.ovt", gameSystemText);
  writeFile("campaign1.ovt", campaignText);
  writeFile("control.ovt", controlText);
  if (const char* data = std::getenv("IRONVALE_SAMPLE_DATA"); data != nullptr) {
    objectPath = std::string(data) + "/data/objects/";
    writeFile("fuzzed.ovt", campaignText);
    initOnce("control", 0);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (setUp(), true);
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);

  writeFile("fuzzed.ovt", text);
  initOnce("fuzzed.ovt", 1);
  initOnce("fuzzed", 2);
  initOnce("control", 0);

  writeFile("fuzzedcontrol.ovt", text);
  initOnce("fuzzedcontrol", 0);
  return 0;
}
