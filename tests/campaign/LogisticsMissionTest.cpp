// A mission's "Campaign" block and the controller's current mission.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "LogisticsFixture.h"
#include "campaign/GameHookTables.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsFiles.h"
#include "campaign/LogisticsScreenHooks.h"
#include "core/VarEzaFile.h"
#include "mission/Mission.h"
#include "mission/MissionHooks.h"

namespace {

using logtest::missionText;

// Only the first occurrence of `from` is changed. When it is absent the test is marked failed and
// the text comes back unaltered, so a case can't quietly run on a mission it did not modify.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos)
    text.replace(at, from.size(), to);
  return text;
}

// Goes through a real file in a temporary folder and returns the reader's own code, or -1 when the
// file does not open. `file` is declared after `folder`, so it is destroyed first. The defaults
// describe a single-player read.
int32_t readBlock(const std::string& text, MissionCampaignBlock& out, bool multiplayer = false,
                  int32_t players = 1, int32_t team = 0) {
  testsupport::TempFolder folder;
  VarEzaFile file;
  if (file.open(folder.writeText("m.ovt", text).c_str()) != 0)
    return -1;
  return readMissionCampaignBlock(file, multiplayer, players, team, out);
}

TEST(LogisticsMissionBlock, SlotsFollowZonesAndSlotCounts) {
  struct Case {
    int32_t zones, slots;
    int32_t enabled; // flags set, in zone-major order
  };
  // The last two cases cover a zone without slots and a slot count without any zone; neither may
  // enable anything.
  const Case cases[] = {{3, 4, 12}, {2, 2, 4}, {1, 0, 0}, {0, 4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.zones) + " zones of " + std::to_string(c.slots));
    MissionCampaignBlock block;
    ASSERT_EQ(readBlock(missionText(c.zones, c.slots), block), 0) << logisticsErrorText();
    int32_t enabled = 0;
    for (int32_t s = 0; s < dropSlotCount; ++s) {
      // Slots are numbered zone by zone, four to a zone. With 2 zones of 2 slots the enabled ones
      // are 0, 1, 4 and 5: slot 5 is zone 1, place 1, while slot 2 is zone 0, place 2 and stays
      // off.
      const bool expected = s / dropZoneSlots < c.zones && s % dropZoneSlots < c.slots;
      EXPECT_EQ(block.slotEnabled[s], expected ? 1 : 0) << s;
      enabled += block.slotEnabled[s];
    }
    EXPECT_EQ(enabled, c.enabled);
    EXPECT_EQ(block.numDropZones, c.zones);
  }
  MissionCampaignBlock block;
  ASSERT_EQ(readBlock(missionText(2, 2), block), 0);
  EXPECT_EQ(block.maxTonnage, 300);
  EXPECT_STREQ(block.briefingFileName, "brief1");
  EXPECT_STREQ(block.mapFileName, "map1");
  EXPECT_FLOAT_EQ(block.zoneX[1], 200.0f);
  EXPECT_FLOAT_EQ(block.zoneY[1], -100.0f);
  // Index 1 * 4 + 1 = 5 is the second slot of the second zone, whose offset in the fixture is 1 *
  // 10 + 1 = 11.
  EXPECT_FLOAT_EQ(block.offsetX[1 * dropZoneSlots + 1], 11.0f);
  EXPECT_FLOAT_EQ(block.rotation[1], 90.0f);
}

// The mission of a multiplayer game names a briefing per team.
std::string teamMissionText(int32_t zones, int32_t slots) {
  // The single-player key is replaced, not kept beside the team keys, so reading this text in
  // single-player mode fails for want of BriefingFile.
  return replaced(missionText(zones, slots), "st BriefingFile=\"brief1\"",
                  "st QyBriefingFile=\"qy\"\r\nst KeshBriefingFile=\"kesh\"");
}

TEST(LogisticsMissionBlock, MultiplayerReadsEverySlotAndSharesTheTonnage) {
  MissionCampaignBlock block;
  // Single player reads only the slots it enables; multiplayer needs all four.
  EXPECT_EQ(readBlock(teamMissionText(1, 2), block, true, 4), logisticsBadFile);
  // The zone gives offsets for two slots only, so the read stops at an absent OffsetX key and the
  // message names it.
  EXPECT_NE(std::strstr(logisticsErrorText(), "OffsetX"), nullptr);
  ASSERT_EQ(readBlock(teamMissionText(3, 4), block, true, 4), 0);
  // The mission's 300 tons are divided among the players: 300 / 4 = 75.
  EXPECT_EQ(block.maxTonnage, 75);
  for (int32_t flag : block.slotEnabled)
    EXPECT_EQ(flag, 0); // the player's share sets them
  // With zero players there is nothing to divide by, and the full 300 must come back.
  ASSERT_EQ(readBlock(teamMissionText(3, 4), block, true, 0), 0);
  EXPECT_EQ(block.maxTonnage, 300);
  const std::string teams = teamMissionText(3, 4);
  // The last argument is the team: 0 takes the Qy briefing, 1 the Kesh one. With one player the
  // tonnage share plays no part here.
  ASSERT_EQ(readBlock(teams, block, true, 1, 0), 0);
  EXPECT_STREQ(block.briefingFileName, "qy");
  ASSERT_EQ(readBlock(teams, block, true, 1, 1), 0);
  EXPECT_STREQ(block.briefingFileName, "kesh");
  EXPECT_EQ(readBlock(teams, block), logisticsBadFile);
}

// Multiplayer reads up to six zones (the Kesh side's are 3 to 5); single player keeps to
// three. A mission shared with single player gives multiplayer its count of its own.
TEST(LogisticsMissionBlock, MultiplayerReadsBothSidesZones) {
  const std::string six = teamMissionText(6, 4);
  // Both counts stand in one file, so the same text must yield 6 zones in multiplayer and 2 in
  // single player.
  const std::string shared =
      replaced(six, "l NumDropZones=6", "l NumDropZones=2\r\nl NumMultiplayerDropZones=6");
  struct Case {
    const char* what;
    std::string text;
    bool multiplayer;
    int32_t zones; // -1: refused as too many
  };
  const Case cases[] = {
      {"six in multiplayer", six, true, 6},
      {"six in single player", six, false, -1},
      {"seven in multiplayer", teamMissionText(7, 4), true, -1},
      {"the multiplayer count of a shared mission", shared, true, 6},
      {"single player's count of a shared mission", shared, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Single player reads its own briefing key.
    const std::string text =
        c.multiplayer ? c.text
                      : replaced(c.text, "st QyBriefingFile=\"qy\"", "st BriefingFile=\"b\"");
    // A new block for each case, because the zeros expected past the last zone could otherwise be
    // values left from the case before.
    MissionCampaignBlock block;
    const int32_t result = readBlock(text, block, c.multiplayer);
    if (c.zones < 0) {
      EXPECT_EQ(result, logisticsBadFile);
      EXPECT_STREQ(logisticsErrorText(), "Too many drop zones");
      continue;
    }
    ASSERT_EQ(result, 0) << logisticsErrorText();
    EXPECT_EQ(block.numDropZones, c.zones);
    // Every zone read has its own place and slot offsets; none past them.
    for (int32_t z = 0; z < missionZoneCount; ++z) {
      // Zone 3, for example, has X 100 * 4 = 400, and its last slot, index 3 * 4 + 3 = 15, has
      // offset 33. A zone past the count must still read 0.
      const bool read = z < c.zones;
      EXPECT_FLOAT_EQ(block.zoneX[z], read ? 100.0f * static_cast<float>(z + 1) : 0.0f) << z;
      EXPECT_FLOAT_EQ(block.offsetX[z * dropZoneSlots + 3], read ? 10.0f * z + 3.0f : 0.0f) << z;
    }
  }
}

TEST(LogisticsMissionBlock, MissingOrBadKeysAreRefused) {
  struct Case {
    const char* from;
    const char* to;
    const char* message;
  };
  // Each row spoils one thing in a good mission of 3 zones with 4 slots. Renaming [DropZone2]
  // leaves the count at 3, so the third zone's block can't be found. Counts are tried one above
  // the limit and below zero, and a name that is too long is reported under the same key as a
  // missing one.
  const Case cases[] = {
      {"[Campaign]", "[Other]", "Campaign block"},
      {"l MaxTonnage=300", "", "MaxTonnage"},
      {"st BriefingFile=\"brief1\"", "", "BriefingFile"},
      {"st BriefingFile=\"brief1\"", "st BriefingFile=\"a name far too long for it\"",
       "BriefingFile"},
      {"st MapFile=\"map1\"", "", "MapFile"},
      {"l NumDropZones=3", "", "NumDropZones"},
      {"l NumDropZones=3", "l NumDropZones=4", "Too many drop zones"},
      {"l NumDropZones=3", "l NumDropZones=-1", "Too many drop zones"},
      {"[DropZone2]", "[DropZoneX]", "DropZone"},
      {"l NumSlots=4", "l NumSlots=5", "Too many drop slots"},
      {"l NumSlots=4", "l NumSlots=-1", "Too many drop slots"},
      {"l NumSlots=4", "", "NumSlots"},
      {"f PositionX=100.0", "", "PositionX"},
      {"f PositionY=-50.0", "", "PositionY"},
      {"f OffsetY0=1.5", "", "OffsetY"},
      {"f Rotation3=90.0", "", "Rotation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    MissionCampaignBlock block;
    // Every row gives the same code, so only the message shows that the read was refused for the
    // intended reason.
    EXPECT_EQ(readBlock(replaced(missionText(3, 4), c.from, c.to), block), logisticsBadFile);
    EXPECT_NE(std::strstr(logisticsErrorText(), c.message), nullptr) << logisticsErrorText();
  }
}

// The controller reads the current scenario's file, keeps what it read, and clears the
// zones before a read that fails.
class CurrentMission : public ::testing::Test {
protected:
  void SetUp() override {
    hooks.save();
    ASSERT_EQ(log.init(), 0) << logisticsErrorText();
    // The scenario id indexes these names. "missing" has no file on purpose, and "bad" gets its
    // file from the test that uses it.
    play.scenarioNames = {"m1", "missing", "bad"};
    play.scenarioId = 0;
    savedMission = mission;
    mission = &play;
    logisticsScreenHooks.showBriefingText = [](const char* name) { shown = name; };
  }
  void TearDown() override {
    logisticsScreenHooks.showBriefingText = nullptr;
    // `mission` is a global and `play` dies with the fixture, so the old pointer has to be back
    // before that.
    mission = savedMission;
    log.destroy();
    hooks.restore();
  }

  // Static because the hook's lambda captures nothing and so can't reach the fixture object. The
  // text therefore outlives a test.
  static inline std::string shown;
  logtest::DataFolder data;
  Logistics log;
  Mission play;
  Mission* savedMission = nullptr;
  testsupport::GameHookTables hooks;
};

TEST_F(CurrentMission, ReadsTheScenariosBlockAndClearsZonesOnFailure) {
  data.write("data/missions/bad.ovt",
             replaced(missionText(3, 4), "l NumDropZones=3", "l NumDropZones=4"));
  // Drops whatever an earlier test's briefing hook left, so the name seen below comes from this
  // read.
  shown.clear();
  ASSERT_EQ(log.getCurrentMission(), 0) << logisticsErrorText();
  EXPECT_EQ(maxDeployTonnage, 300);
  EXPECT_EQ(log.numDropZones, 3);
  EXPECT_STREQ(log.mapFileName, "map1");
  EXPECT_STREQ(log.briefingFileName, "brief1");
  EXPECT_EQ(shown, "brief1");
  for (const DropSlot& slot : log.dropSlots)
    EXPECT_EQ(slot.enabled, 1);
  EXPECT_FLOAT_EQ(log.zoneX[2], 300.0f);

  // A unit in a slot leaves it when the zones go.
  LogVorn* unit = new LogVorn;
  ASSERT_NE(unit, nullptr);
  unit->assigned = unit->deployed = 1;
  // The unit is linked into the ready list by hand, so head and count must be set together.
  log.readyVorns->head = unit;
  log.readyVorns->count = 1;
  log.dropSlots[5].vorn = unit;
  log.refreshDropSlots();
  // refreshDropSlots turns the slot's pointer into a position in the ready list; the unit is at
  // its head, hence 0. An empty slot has -1.
  EXPECT_EQ(log.dropSlots[5].vornIndex, 0);

  for (int32_t id : {1, 2}) {
    SCOPED_TRACE(play.scenarioNames[static_cast<size_t>(id)]);
    play.scenarioId = id;
    EXPECT_NE(log.getCurrentMission(), 0);
    EXPECT_EQ(log.numDropZones, 0);
    for (const DropSlot& slot : log.dropSlots)
      EXPECT_TRUE(slot.enabled == 0 && slot.vorn == nullptr && slot.vornIndex == -1);
    EXPECT_EQ(unit->deployed, 0);
  }
  // The loop ends on id 2, the file with four zones, so the last error is the refused block and
  // not the absent file.
  EXPECT_EQ(logisticsErrorCode(), logisticsBadFile);
  play.scenarioId = 1;
  EXPECT_EQ(log.getCurrentMission(), logisticsNoFile);
  // Only three scenarios are named, so id 7 must be answered with the no-file code instead of
  // indexing past the list.
  play.scenarioId = 7;
  EXPECT_EQ(log.getCurrentMission(), logisticsNoFile);
  // The test deletes the unit itself, so the list must let go of it first; TearDown still calls
  // destroy on the controller.
  log.readyVorns->head = nullptr;
  log.readyVorns->count = 0;
  delete unit;
}

TEST_F(CurrentMission, BriefingNameMustStayInTheMissionsFolder) {
  // The names cover both kinds of slash, a drive colon and the bare parent folder. The first one
  // reaches the file with two backslashes.
  for (const char* name : {"..\\\\sys", "a/b", "c:x", ".."}) {
    SCOPED_TRACE(name);
    data.write("data/missions/m1.ovt",
               replaced(missionText(1, 1), "\"brief1\"", std::string("\"") + name + "\""));
    EXPECT_EQ(log.getCurrentMission(), logisticsBadFile);
    EXPECT_EQ(log.numDropZones, 0);
  }
}

TEST_F(CurrentMission, MultiplayerKeepsThePlayersSlots) {
  data.write("data/missions/m1.ovt", teamMissionText(3, 4));
  missionHooks.multiplayer = [] { return true; };
  log.multiplayerMissionName = logCopyText("m1", 31);
  log.homeTeamPlayers = 2;
  // Player 1 of 2 gets the second half of the twelve slots, 6 to 11. The share is set before the
  // mission is read, and the read must leave it standing.
  log.SetupSlotsForMultiplayer(1, 2);
  ASSERT_EQ(log.getCurrentMission(), 0) << logisticsErrorText();
  missionHooks.multiplayer = nullptr;
  // 300 tons between the two home players.
  EXPECT_EQ(maxDeployTonnage, 150);
  for (int32_t s = 0; s < dropSlotCount; ++s)
    EXPECT_EQ(log.dropSlots[s].enabled, s >= 6 ? 1 : 0);
  EXPECT_FLOAT_EQ(log.dropSlots[11].offsetX, 23.0f);
}

// A side's drop slots stand in its own zones (the Kesh side's are the mission's 3 to 5); a
// slot of a zone the mission does not give the side takes no unit, rather than standing at
// the map's centre.
TEST_F(CurrentMission, MultiplayerSlotsAreTheHomeSidesZones) {
  struct Case {
    int32_t team, zones;
    int32_t open; // the first slots of the one player's share still enabled
  };
  // Team 1 starts at zone 3, so a mission of 5 zones leaves it zones 3 and 4, which is 8 slots,
  // and one of 3 zones leaves it none. Team 0 with 2 zones also has 8.
  const Case cases[] = {{1, 6, 12}, {1, 5, 8}, {1, 3, 0}, {0, 6, 12}, {0, 2, 8}};
  missionHooks.multiplayer = [] { return true; };
  log.multiplayerMissionName = logCopyText("m1", 31);
  for (const Case& c : cases) {
    SCOPED_TRACE("team " + std::to_string(c.team) + ", " + std::to_string(c.zones) + " zones");
    data.write("data/missions/m1.ovt", teamMissionText(c.zones, 4));
    log.homeTeam = c.team;
    // A sole player's share is all twelve slots. It is set up again for each case because the read
    // switches off slots whose zone is absent.
    log.SetupSlotsForMultiplayer(0, 1);
    ASSERT_EQ(log.getCurrentMission(), 0) << logisticsErrorText();
    EXPECT_EQ(log.numDropZones, c.zones);
    for (int32_t s = 0; s < dropSlotCount; ++s) {
      EXPECT_EQ(log.dropSlots[s].enabled, s < c.open ? 1 : 0) << s;
      // The fixture's offsets name their zone and slot: zone * 10 + slot.
      const int32_t zone = s / dropZoneSlots + 3 * c.team;
      const float expected =
          zone < c.zones ? static_cast<float>(zone * 10 + s % dropZoneSlots) : 0.0f;
      EXPECT_FLOAT_EQ(log.dropSlots[s].offsetX, expected) << s;
    }
    // zoneX and slotPlaces are indexed by the mission's own zone number, whichever side is at
    // home. With 6 zones the last has X 600, and slotPlaces[22] has offset 52.
    EXPECT_FLOAT_EQ(log.zoneX[c.zones - 1], 100.0f * static_cast<float>(c.zones));
    EXPECT_FLOAT_EQ(log.slotPlaces[(c.zones - 1) * dropZoneSlots + 2].offsetX,
                    static_cast<float>((c.zones - 1) * 10 + 2));
  }
  missionHooks.multiplayer = nullptr;
}

} // namespace
