#pragma once
// The mission controller's world replaced by fakes: a scenario that starts, runs and ends on
// command, a clock moved by hand, movie windows that stay open until closed, the mission's
// hooks recording what they are asked, and a results screen whose closing does what the real
// screen's destroy does (the scenario's end and the next state). Every call lands in `calls`
// in order, so a test reads the controller's road as a list.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../support/TestFiles.h"
#include "mission/Mission.h"
#include "mission/MissionHooks.h"
#include "mission/MissionServices.h"

namespace missiontest {

struct FakeWorld {
  std::vector<std::string> calls;
  bool scenario = false;
  bool pastStartDelay = true;
  uint32_t frameResult = 0;
  int32_t scenarioInitResult = 0;
  std::string scenarioName = "sample1";
  float scenarioTime = 0.0f;
  int64_t now = 0;
  bool movieWindow = false;
  bool videoWindow = false;
  std::set<std::string> files;
  int32_t aviResult = 0;
  bool mainMenu = true;
  bool multiplayer = false;
  int32_t resultsWritten = 0;
  int32_t writeResultsCode = 0;
  int32_t prepareCode = 0; // what the launch's hand-over answers
};

// The fake world the fakes below read and write.
FakeWorld& fakeWorld();

// The controller's world replaced for as long as the scope lives: `mission` made and
// initialised, the services and hooks replaced by the fakes, missionPath at `folder`, full
// screen, single player, normal start; a game-system file beside the mission files and the
// sample data's component list. Everything is put back and freed at its end.
class FakeMissionScope {
public:
  explicit FakeMissionScope(const std::filesystem::path& folder);
  ~FakeMissionScope();
  FakeMissionScope(const FakeMissionScope&) = delete;
  FakeMissionScope& operator=(const FakeMissionScope&) = delete;

private:
  MissionServices savedServices{};
  MissionHooks savedHooks{};
  std::string savedMissionPath;
  std::string savedObjectPath;
  std::string savedMoviePath;
  int32_t savedFullScreen = 0;
};

// A test of the controller in a fake world (see FakeMissionScope).
class MissionTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Writes "<name>.ovt" into the missions folder.
  void writeMissionFile(const std::string& name, const std::string& text);
  // Runs the state machine `frames` times.
  void runFrames(int32_t frames);
  // The calls made since the last take, and forgets them.
  std::vector<std::string> takeCalls();
  // Asks for the results screen's close as its button does.
  void closeResults();

  testsupport::TempFolder folder{"ironvale-mission-"};
  FakeWorld& world = fakeWorld();

private:
  std::unique_ptr<FakeMissionScope> scope;
};

// The game-system file the fixture writes: the three ranges of block "General".
extern const char* const gameSystemText;

// A campaign text: HeapInfo, the movies, WaitTime when given, the scenarios and `segments`
// (whole "[GameSegment%d]" blocks).
std::string campaignText(const std::vector<std::string>& movies,
                         const std::vector<std::string>& scenarios, int32_t lastScenario,
                         const std::string& segments);
// One "[GameSegment<n>]" block.
std::string segmentText(int32_t number, int32_t state, int32_t movie, int32_t scenarioIndex,
                        int32_t next);

} // namespace missiontest
