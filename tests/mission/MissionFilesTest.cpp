// The controller's files: the control file, the campaign file in normal and direct mode, the
// game-system ranges and the game segments, with every way they can be refused.

#include "MissionFakes.h"

#include "../support/FailureCapture.h"
#include "app/SystemConfig.h"

#include "app/CommandLine.h"
#include "core/File.h"
#include "core/VarEzaFile.h"
#include "gui/EventRouter.h"
#include "mission/MissionCodes.h"
#include "world/MasterComponent.h"

namespace missiontest {
namespace {

// The smallest control file that init accepts. The fault cases replace pieces of it; "camp" in
// lower case occurs only in the file name, so replacing it leaves the keys and block names alone.
const std::string controlText = "VAReza\r\n[Control]\r\nl NumCampaigns=1\r\n[Campaign0]\r\n"
                                "st CampaignFile=\"camp\"\r\n";
// Built before main, when the order between source files is not fixed. That works because
// segmentText uses nothing but its arguments and a local buffer.
const std::string goodSegment = segmentText(0, 12, 0, 0, 10);

// Changes the first occurrence only. A piece that is not found fails the test, since the case
// would otherwise run on an unchanged file and prove nothing. EXPECT is used because ASSERT cannot
// return from a function that gives back a value.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos)
    text.replace(at, from.size(), to);
  return text;
}

class MissionFilesTest : public MissionTest {
protected:
  // Two movies and two scenarios, so 0 and 1 are the valid indices of each and the last scenario,
  // 1, is the highest.
  std::string campaign(const std::string& segments = goodSegment) const {
    return campaignText({"m0", "m1"}, {"s0", "s1"}, 1, segments);
  }
};

TEST_F(MissionFilesTest, TheControlFileLeadsToItsCampaignFile) {
  // The file holds a full path with doubled backslashes, yet the campaign lies in the test's
  // folder. Init can succeed only by dropping the folders and the extension and looking for "camp"
  // under missionPath.
  writeMissionFile("campaign",
                   replaced(controlText, "\"camp\"", "\"c:\\\\data\\\\missions\\\\camp.ovt\""));
  writeMissionFile("camp", campaign());
  ASSERT_EQ(mission->init("campaign"), 0);
  EXPECT_EQ(mission->movieNames, (std::vector<std::string>{"m0", "m1"}));
  EXPECT_EQ(mission->scenarioNames, (std::vector<std::string>{"s0", "s1"}));
  EXPECT_EQ(lastScenario, 1u);
  EXPECT_EQ(mission->heapSize, 100000u);
  EXPECT_EQ(mission->gameState, 12u);
  EXPECT_EQ(mission->smackerMovieId, 0);
  EXPECT_EQ(nextGameState, 10u);
  EXPECT_NE(MasterComponentList, nullptr);
  // The whole list is compared, so this also shows that the init done by the scope's constructor
  // recorded nothing.
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"logistics made", "current mission"}));
}

// Only block Campaign0 exists although the count says 3, so success shows that the blocks of the
// other campaigns are not required.
TEST_F(MissionFilesTest, AControlFileOfSeveralCampaignsPlaysTheFirst) {
  writeMissionFile("campaign", replaced(controlText, "NumCampaigns=1", "NumCampaigns=3"));
  writeMissionFile("camp", campaign());
  EXPECT_EQ(mission->init("campaign"), 0);
}

// Each case spoils one thing, and the code must come back from init as the reader gave it. A name
// of 80 characters is already too long.
TEST_F(MissionFilesTest, ControlFileFaultsReturnTheReadersCode) {
  struct Case {
    const char* name;
    std::string text;
    int32_t code;
  } cases[] = {
      {"no control block", replaced(controlText, "[Control]", "[Other]"), ovtNoBlock},
      {"no campaign count", replaced(controlText, "NumCampaigns", "Campaigns"), ovtNoKey},
      {"no campaign block", replaced(controlText, "[Campaign0]", "[Campaign1]"), ovtNoBlock},
      {"no campaign file", replaced(controlText, "CampaignFile", "File"), ovtNoKey},
      {"name of 80", replaced(controlText, "camp", std::string(80, 'c')), ovtTooLong},
      {"campaign file missing", replaced(controlText, "camp", "absent"), fileNotFound},
      {"not a settings file", "plain text\r\n", ovtNotOvt},
  };
  writeMissionFile("camp", campaign());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new mission and fresh globals for each case, so that nothing read by one init can hide a
    // key missing in the next.
    TearDown();
    SetUp();
    writeMissionFile("camp", campaign());
    writeMissionFile("campaign", c.text);
    EXPECT_EQ(mission->init("campaign"), c.code);
  }
  TearDown();
  SetUp();
  EXPECT_EQ(mission->init("absent"), fileNotFound);
}

// The cases marked direct open "camp" itself as the campaign; the others reach it through the
// control file. A missing last scenario is tried only in normal mode, as direct mode does without
// that key.
TEST_F(MissionFilesTest, CampaignFileFaultsReturnTheReadersCodeInBothModes) {
  const std::string good = campaign();
  struct Case {
    const char* name;
    std::string text;
    int32_t code;
    bool direct;
  } cases[] = {
      {"no heap block", replaced(good, "[HeapInfo]", "[Heap]"), ovtNoBlock, true},
      {"no heap size", replaced(good, "HeapSize", "Size"), ovtNoKey, true},
      {"no movie block", replaced(good, "[Movies]", "[Films]"), ovtNoBlock, true},
      {"no movie count", replaced(good, "NumMovies", "Movies"), ovtNoKey, true},
      {"a movie missing", replaced(good, "Movie1", "Film1"), ovtNoKey, true},
      {"a movie name of 100", replaced(good, "\"m1\"", '"' + std::string(100, 'm') + '"'),
       ovtTooLong, true},
      {"no scenario block", replaced(good, "[Scenarios]", "[Missions]"), ovtNoBlock, true},
      {"no scenario count", replaced(good, "NumScenarios", "Count"), ovtNoKey, true},
      {"a scenario missing", replaced(good, "Scenario1", "Mission1"), ovtNoKey, true},
      {"no last scenario", replaced(good, "LastScenario", "Last"), ovtNoKey, false},
      {"no segment", replaced(good, "[GameSegment0]", "[Segment0]"), ovtNoBlock, false},
      {"a segment key missing", replaced(good, "NextGameState", "Next"), ovtNoKey, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Set after SetUp, which puts it back to 0. A value other than 0 selects direct mode and also
    // the segment block, so the block is renamed to GameSegment7 below.
    globalGameSegment = c.direct ? 7 : 0;
    const std::string text =
        c.direct ? replaced(c.text, "[GameSegment0]", "[GameSegment7]") : c.text;
    writeMissionFile("campaign", controlText);
    writeMissionFile("camp", text);
    EXPECT_EQ(mission->init(c.direct ? "camp" : "campaign"), c.code);
  }
}

TEST_F(MissionFilesTest, OptionalKeysTakeTheirDefaults) {
  struct Case {
    const char* name;
    std::string extra;
    float waitTime;
    int32_t inDemo;
  } cases[] = {
      {"neither", "", 120.0f, 0},
      {"both", "f WaitTime=30.5\r\nb InDemo=TRUE\r\n", 30.5f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // A value that neither case expects, so the 0 of the first case proves that init writes the
    // default and does not just leave the variable alone.
    InDemo = 5;
    writeMissionFile("campaign", controlText);
    // Placed just before the next heading, the extra keys become the last ones of block "Movies".
    writeMissionFile("camp", replaced(campaign(), "[Scenarios]", c.extra + "[Scenarios]"));
    ASSERT_EQ(mission->init("campaign"), 0);
    // Both 120 and 30.5 are exact in binary floating point, so comparing without a tolerance is
    // sound.
    EXPECT_EQ(mission->waitTime, c.waitTime);
    EXPECT_EQ(InDemo, c.inDemo);
  }
}

TEST_F(MissionFilesTest, AMarkerFileTurnsTheDeveloperKeysOn) {
  writeMissionFile("campaign", controlText);
  writeMissionFile("camp", campaign());
  // Filled after SetUp, which replaces the whole FakeWorld. The name has no folder because the
  // fake compares the full string.
  world.files = {"developer.key"};
  ASSERT_EQ(mission->init("campaign"), 0);
  EXPECT_EQ(cheatsOn, 1);
}

// With two names in each list, 2 is the first index past the end. An index of -1 means none and is
// refused only where the state needs that movie or scenario: state 3 accepts both as -1, state 11
// refuses a missing scenario. An index of -2 is refused even in state 12.
TEST_F(MissionFilesTest, SegmentsThatCouldNeverMoveOnAreRefused) {
  struct Case {
    const char* name;
    std::string segment;
    int32_t last;
    int32_t code;
  } cases[] = {
      {"start without a movie", segmentText(0, 0, -1, 0, 3), 1, missionBadSegment},
      {"smacker without a movie", segmentText(0, 10, -1, 0, 3), 1, missionBadSegment},
      {"scenario without a scenario", segmentText(0, 11, 0, -1, 3), 1, missionBadSegment},
      {"movie past the names", segmentText(0, 12, 2, 0, 10), 1, missionBadSegment},
      {"movie below the names", segmentText(0, 12, -2, 0, 10), 1, missionBadSegment},
      {"scenario past the names", segmentText(0, 3, 0, 2, 3), 1, missionBadSegment},
      {"last scenario past the names", segmentText(0, 12, 0, 0, 10), 2, missionBadSegment},
      {"logistics without either", segmentText(0, 3, -1, -1, 3), 1, 0},
      {"a movie and a scenario", segmentText(0, 11, 1, 1, 3), 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    writeMissionFile("campaign", controlText);
    writeMissionFile("camp", campaignText({"m0", "m1"}, {"s0", "s1"}, c.last, c.segment));
    const uint32_t stateBefore = mission->gameState;
    EXPECT_EQ(mission->init("campaign"), c.code);
    if (c.code != 0) {
      // A refused segment must leave the mission in the state it had before the call.
      EXPECT_EQ(mission->gameState, stateBefore);
    }
  }
}

TEST_F(MissionFilesTest, DirectModeReadsTheNamedFileAsItsCampaign) {
  globalGameSegment = 2;
  // No last scenario, no game system, no logistics: the direct file needs none.
  folder.writeText("gamesys.ovt", "not read");
  // There are no movies, and the last scenario, 9, lies past the two names; normal mode would
  // refuse that. Scenario index 1 is "skirmish".
  writeMissionFile("Tarvessa1",
                   campaignText({}, {"sample1", "skirmish"}, 9, segmentText(2, 12, -1, 1, 10)));
  // All three spellings must lead to the same file, so the extension is dropped whatever its case.
  for (const char* name : {"Tarvessa1.ovt", "Tarvessa1.OVT", "Tarvessa1"}) {
    SCOPED_TRACE(name);
    TearDown();
    SetUp();
    globalGameSegment = 2;
    ASSERT_EQ(mission->init(name), 0);
    EXPECT_EQ(mission->gameState, uint32_t(startScenarioState));
    EXPECT_EQ(mission->scenarioId, 1);
    EXPECT_TRUE(mission->movieNames.empty());
    // No component list and no recorded calls: direct mode skips both the game system and
    // logistics.
    EXPECT_EQ(MasterComponentList, nullptr);
    EXPECT_TRUE(takeCalls().empty());
  }
}

// Just one extension goes, so "x.ovt.ovt" keeps its first. "ovt" has no dot and stays whole, while
// ".ovt" and a null pointer both give an empty name.
TEST_F(MissionFilesTest, MissionFileNamesLoseOneOvtExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"Tarvessa1.ovt", "Tarvessa1"}, {"a.OvT", "a"}, {"plain", "plain"}, {".ovt", ""},
      {"x.ovt.ovt", "x.ovt"},         {"ovt", "ovt"},
  };
  for (const auto& [name, base] : cases)
    EXPECT_EQ(missionFileBase(name), base) << name;
  EXPECT_EQ(missionFileBase(nullptr), "");
}

// These faults are raised as a failure with a text instead of being returned as a code. A weapon
// range of 0 gives the same text as a missing one.
TEST_F(MissionFilesTest, GameSystemFaultsAreFatalWithTheirTexts) {
  const std::string good = gameSystemText;
  struct Case {
    const char* name;
    std::string text; // empty: no file
    const char* failure;
  } cases[] = {
      {"no file", "", " Could not open GameSys.Ovt file "},
      {"no general block", replaced(good, "[General]", "[Other]"),
       " Could not find General Block in GameSys "},
      {"no visual range", replaced(good, "MaxVisualRange", "Visual"),
       " Could not find MaxVisualRange in GameSys "},
      {"no weapon range", replaced(good, "MaxWeaponRange", "Weapon"),
       " Could not find MaxWeaponRange in GameSys "},
      {"a zero weapon range", replaced(good, "MaxWeaponRange=600.0", "MaxWeaponRange=0.0"),
       " Could not find MaxWeaponRange in GameSys "},
      {"no sensor range", replaced(good, "BaseSensorRange", "Sensor"),
       " Could not find BaseSensorRange in GameSys "},
      {"no component list", good, " Could not load compBas.csv "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    writeMissionFile("campaign", controlText);
    writeMissionFile("camp", campaign());
    // The scope has just written a good file, which must go first so that the "no file" case
    // really has none.
    std::filesystem::remove(folder.path / "gamesys.ovt");
    if (!c.text.empty())
      folder.writeText("gamesys.ovt", c.text);
    // Here the ranges are all good, so init gets as far as the component list, which the test's
    // folder does not hold. The next TearDown puts objectPath back.
    if (std::string(c.failure) == " Could not load compBas.csv ")
      objectPath = folder.path.string() + "/";
    try {
      mission->init("campaign");
      ADD_FAILURE() << "no failure";
    } catch (const FailureRaised& failure) {
      EXPECT_NE(std::string(failure.what()).find(c.failure), std::string::npos) << failure.what();
    }
  }
}

} // namespace
} // namespace missiontest
