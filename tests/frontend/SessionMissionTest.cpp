// The mission packet reader: the team points from Team1Points, Team2Points and numPoints, the
// time limit, the lock, and every packet it refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SessionFixture.h"
#include "frontend/SessionMission.h"
#include "support/TestFiles.h"

namespace {

using sessiontest::fullMultiplayer;
using sessiontest::missionText;

// Each test writes a packet file, reads it back with readSessionMission and checks the filled
// SessionMission, or for a bad file only that the result is not 0. Packet 0 holds the mission text
// and packet 1 the description. Every write goes to the same m.mpk in folder, so a returned path
// stands for the latest packets only and must be read before the next write.
class SessionMissionRead : public ::testing::Test {
protected:
  std::string write(const std::vector<std::string>& packets) {
    const std::string path = (folder.path / "m.mpk").string();
    sessiontest::writePacketFile(path, packets);
    return path;
  }
  testsupport::TempFolder folder{"ironvale-mpk-"};
};

// A team's own key wins over numPoints, which fills in for the team without one: Team1Points=5000
// with numPoints=3000 gives 5000 and 3000. With neither key a team has 0, and -5 is raised to 0.
TEST_F(SessionMissionRead, TeamPointsComeFromTheirKeysOrTheSharedNumber) {
  struct Case {
    std::vector<std::string> points;
    int32_t team1, team2;
  } cases[] = {
      {{"l Team1Points=5000", "l Team2Points=7000", "l numPoints=1"}, 5000, 7000},
      {{"l Team1Points=5000", "l numPoints=3000"}, 5000, 3000},
      {{"l Team2Points=4000", "l numPoints=3000"}, 3000, 4000},
      {{"l Team1Points=5000"}, 5000, 0},
      {{"l numPoints=2500"}, 2500, 2500},
      {{}, 0, 0},
      {{"l Team1Points=-5"}, 0, 0},
  };
  for (const Case& c : cases) {
    // A fresh mission for each row, so that points left by the row before cannot pass for a
    // result.
    SessionMission mission;
    ASSERT_EQ(readSessionMission(write({missionText(fullMultiplayer, c.points), "text"}), mission),
              0);
    EXPECT_EQ(mission.team1Points, c.team1) << c.points.size();
    EXPECT_EQ(mission.team2Points, c.team2) << c.points.size();
  }
}

TEST_F(SessionMissionRead, NamesTimeLockAndDescriptionAreRead) {
  SessionMission mission;
  ASSERT_EQ(readSessionMission(write({missionText(fullMultiplayer, {}, true),
                                      "First line\r\nSecond line\r\n" + std::string(300, 'x')}),
                               mission),
            0);
  EXPECT_EQ(mission.missionName, "Iron Ridge");
  EXPECT_EQ(mission.mapName, "Ridge Valley");
  EXPECT_EQ(mission.mapFileName, "ridge");
  EXPECT_EQ(sessionMissionTime(mission), "12:34");
  EXPECT_TRUE(mission.lock);
  ASSERT_EQ(mission.description.size(), 3u);
  EXPECT_EQ(mission.description[1], "Second line");
  // The text is split at each line end, giving three lines, and the 300 x's of the last are cut to
  // the limit.
  EXPECT_EQ(mission.description[2].size(), sessionMissionTextLimit);

  // The last entry of fullMultiplayer carries the time limit, so it must stay last for this slice
  // to remove it. The mission is reused on purpose: the earlier "12:34" and lock must be cleared
  // by the second read. An empty description packet still counts as present.
  ASSERT_EQ(readSessionMission(
                write({missionText({fullMultiplayer.begin(), fullMultiplayer.end() - 1}, {}), ""}),
                mission),
            0);
  EXPECT_EQ(sessionMissionTime(mission), "") << "no time limit";
  EXPECT_FALSE(mission.lock);
}

// Any nonzero result counts as a refusal; the rows do not tell one error from another.
TEST_F(SessionMissionRead, MissingOrDamagedPacketsAreRefused) {
  const std::vector<std::string> noMapFile = {"st LongMissionName=\"a\"", "st LongMapName=\"b\""};
  struct Case {
    const char* what;
    std::vector<std::string> packets;
  } cases[] = {
      {"packet 0 not text", {"garbage", "x"}},
      {"no Multiplayer block", {"VAReza\r\n[Other]\r\nOVTend\r\n", "x"}},
      {"no map file name", {missionText(noMapFile, {}), "x"}},
      {"a map file name with a folder",
       {missionText(
            {"st LongMissionName=\"a\"", "st LongMapName=\"b\"", "st MapFileName=\"maps/ridge\""},
            {}),
        "x"}},
      {"no ResourcePoints block",
       {"VAReza\r\n[Multiplayer]\r\nst LongMissionName=\"a\"\r\nst LongMapName=\"b\"\r\n"
        "st MapFileName=\"c\"\r\nOVTend\r\n",
        "x"}},
      {"no description packet", {missionText(fullMultiplayer, {})}},
  };
  for (const Case& c : cases) {
    SessionMission mission;
    EXPECT_NE(readSessionMission(write(c.packets), mission), 0) << c.what;
  }
  SessionMission mission;
  EXPECT_NE(readSessionMission((folder.path / "none.mpk").string(), mission), 0);
  // Unlike none.mpk this file exists, but its two bytes hold no packet that can be read.
  folder.writeText("short.mpk", "ab");
  EXPECT_NE(readSessionMission((folder.path / "short.mpk").string(), mission), 0);
}

} // namespace
