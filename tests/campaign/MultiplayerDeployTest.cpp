// Peers' deploy and remove messages on the sample data: a teammate's unit shows in its own
// share of slots, an opponent's stays hidden in the enemy lists, and every message that fails a
// check is dropped, counted and changes nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "CampaignFileFixture.h"
#include "app/SystemConfig.h"
#include "campaign/GameHookTables.h"
#include "campaign/LaunchFile.h"
#include "campaign/LogisticsError.h"
#include "campaign/MultiplayerDeployment.h"
#include "campaign/MultiplayerSession.h"
#include "mission/MissionHooks.h"
#include "net/GameMessages.h"
#include "world/MasterComponent.h"

namespace {

constexpr uint32_t localId = 100, mateId = 200, foeId = 300, otherFoeId = 400;
// A component id the sample master list defines (found when the list is loaded).
uint16_t knownId = 0;

// The local player (number 0) and a teammate (1) on the Aurel Pact side against two
// opponents (2, 3): each team's first player has slots 0-5, its second 6-11.
DeploySession twoOnTwo() {
  DeploySession session;
  session.localId = localId;
  session.onTeam = true;
  session.teammates = {{localId, 0, "Local"}, {mateId, 1, "Mate"}};
  session.opponents = {{foeId, 2, "Foe"}, {otherFoeId, 3, "Other"}};
  return session;
}

DeployForceMessage vornAt(int32_t zone, int32_t slot, uint8_t nameIndex = 1, int32_t variant = 0) {
  DeployForceMessage message;
  message.flags = static_cast<uint8_t>(1 | (variant << 2) | (zone << 4) | (slot << 6));
  message.nameIndex = nameIndex;
  message.pilotNameIndex = 0;
  message.components = {knownId, knownId, knownId};
  return message;
}

DeployForceMessage vehicleAt(int32_t zone, int32_t slot, uint8_t nameIndex = 1) {
  DeployForceMessage message;
  message.flags = static_cast<uint8_t>((zone << 4) | (slot << 6));
  message.nameIndex = nameIndex;
  message.pilotNameIndex = 255;
  message.components = {knownId};
  return message;
}

int32_t deployedCount = 0, removedCount = 0, lastShownSlot = -1;

class MultiplayerDeploy : public CampaignFileTest {
protected:
  void SetUp() override {
    CampaignFileTest::SetUp();
    for (knownId = 1; knownId < 255 && masterComponent(knownId) == nullptr; ++knownId) {
    }
    ASSERT_LT(knownId, 255);
    launchSession = LaunchSession{};
    deployedCount = removedCount = 0;
    lastShownSlot = -1;
    peerDeployHooks.unitDeployed = [](LogPart*, int32_t index) {
      ++deployedCount;
      lastShownSlot = index;
    };
    peerDeployHooks.unitRemoved = [](int32_t) { ++removedCount; };
    ASSERT_EQ(log.initializeMultiplayer(twoOnTwo()), 0) << logisticsErrorText();
  }
  void TearDown() override {
    peerDeployHooks = PeerDeployHooks{};
    CampaignFileTest::TearDown();
  }

  // Everything a dropped message could have changed.
  std::string state() const {
    std::ostringstream out;
    for (int32_t i = 0; i < multiplayerListCount; ++i)
      for (const void* list : {static_cast<const void*>(log.friendlyVorns[i]),
                               static_cast<const void*>(log.enemyVorns[i])})
        out << (list != nullptr ? static_cast<const LogVornList*>(list)->count : -1) << ",";
    for (int32_t i = 0; i < multiplayerListCount; ++i)
      out << (log.friendlyVehicles[i] != nullptr ? log.friendlyVehicles[i]->count : -1) << ","
          << (log.enemyVehicles[i] != nullptr ? log.enemyVehicles[i]->count : -1) << ",";
    out << "p" << log.multiplayerWarriors->count << " ";
    for (int32_t s = 0; s < dropSlotCount; ++s)
      out << log.deployment->teammateSlots[s].owner << "/" << log.deployment->enemySlots[s].owner
          << "/" << launchSession.remoteHome[s].kind << launchSession.remoteEnemy[s].kind << " ";
    return out.str() + std::to_string(deployedCount) + std::to_string(removedCount);
  }
};

TEST_F(MultiplayerDeploy, OffersAndShareComeFromTheSession) {
  EXPECT_EQ(log.deployment->vornNames.size(), 18u);
  EXPECT_EQ(log.deployment->pilotNames.size(), 12u);
  EXPECT_EQ(log.deployment->vehicleNames.size(), 3u);
  EXPECT_EQ(log.deployment->vornNames[4], "lv1w");
  EXPECT_EQ(log.friendlyVorns[1]->playerId, mateId);
  EXPECT_EQ(log.enemyVehicles[0]->playerId, foeId);
  EXPECT_EQ(log.friendlyVorns[2], nullptr);
  for (int32_t s = 0; s < dropSlotCount; ++s)
    EXPECT_EQ(log.dropSlots[s].enabled, s < 6 ? 1 : 0) << s;
  EXPECT_STREQ(log.purchaseFileName, "keshpur");
  // A second initialisation keeps the state it has.
  LogVornList* list = log.friendlyVorns[0];
  EXPECT_EQ(log.initializeMultiplayer(twoOnTwo()), 0);
  EXPECT_EQ(log.friendlyVorns[0], list);
}

TEST_F(MultiplayerDeploy, ATeammateSeesTheUnitAndAnOpponentKeepsItHidden) {
  // The teammate's unit arrives in its own share and shows on the briefing screen.
  ASSERT_EQ(log.HandleDeployForceMessage(mateId, vornAt(1, 3)), DeployDrop::None);
  EXPECT_EQ(deployedCount, 1);
  EXPECT_EQ(lastShownSlot, 7);
  LogVorn* unit = log.deployment->teammateSlots[7].vorn;
  ASSERT_NE(unit, nullptr);
  EXPECT_STREQ(unit->profileFileName, "lv1a");
  EXPECT_EQ(unit->pilotFromRoster, 0);
  ASSERT_NE(unit->pilot, nullptr);
  EXPECT_STREQ(unit->pilot->profileFileName, "lp01");
  // Three of the same component arrive as three pieces of one entry.
  EXPECT_EQ(unit->components->numItems, 1);
  int32_t pieces = 0;
  for (const _LogInventoryStat* stat = unit->components->firstItem->firstStat; stat != nullptr;
       stat = stat->next)
    ++pieces;
  EXPECT_EQ(pieces, 3);
  EXPECT_EQ(launchSession.remoteHome[7].kind, logPartVorn);
  EXPECT_EQ(launchSession.remoteHome[7].commanderId, 1);
  EXPECT_EQ(launchSession.remoteHome[7].pilotProfile, "lp01");

  // The same unit from an opponent: kept in the enemy lists and slots, never shown. The flag
  // bit claiming a side is not believed: the session says who is an opponent.
  DeployForceMessage claimsFriend = vehicleAt(0, 1, 2);
  claimsFriend.flags |= 2;
  ASSERT_EQ(log.HandleDeployForceMessage(foeId, claimsFriend), DeployDrop::None);
  EXPECT_EQ(deployedCount, 1);
  EXPECT_EQ(log.enemyVehicles[0]->count, 1);
  EXPECT_EQ(log.deployment->enemySlots[1].vehicle, log.enemyVehicles[0]->head);
  EXPECT_EQ(launchSession.remoteEnemy[1].kind, logPartVehicle);
  EXPECT_EQ(launchSession.remoteEnemy[1].commanderId, 2);
  EXPECT_EQ(launchSession.remoteHome[1].kind, 0);

  // What the local sender would announce for the received unit names the same offer entry.
  DeployForceMessage again;
  ASSERT_TRUE(buildDeployMessage(log, unit, 1, 3, again));
  EXPECT_EQ(again.walkingMachine(), true);
  EXPECT_EQ(3 * again.nameIndex + again.variant(), 3);
  EXPECT_EQ(again.zone(), 1);
  EXPECT_EQ(again.slot(), 3);
  EXPECT_EQ(again.components, (std::vector<uint16_t>{knownId, knownId, knownId}));

  // Removing empties the slots, the lists, the pilots and the launch records.
  RemoveForceMessage remove;
  remove.zone = 1;
  remove.slot = 3;
  EXPECT_EQ(log.HandleRemoveForceMessage(mateId, remove), DeployDrop::None);
  EXPECT_EQ(removedCount, 1);
  EXPECT_EQ(log.friendlyVorns[1]->count, 0);
  EXPECT_EQ(log.multiplayerWarriors->count, 0);
  EXPECT_EQ(launchSession.remoteHome[7].kind, 0);
  remove.zone = 0;
  remove.slot = 1;
  EXPECT_EQ(log.HandleRemoveForceMessage(foeId, remove), DeployDrop::None);
  EXPECT_EQ(log.enemyVehicles[0]->count, 0);
  EXPECT_EQ(removedCount, 1); // an opponent's removal shows nothing either
  EXPECT_EQ(launchSession.remoteEnemy[1].kind, 0);
  // Removing from an empty slot changes nothing and is not a drop.
  EXPECT_EQ(log.HandleRemoveForceMessage(foeId, remove), DeployDrop::None);
  EXPECT_EQ(log.deployment->lastDrop, DeployDrop::None);
}

TEST_F(MultiplayerDeploy, BadMessagesAreDroppedCountedAndChangeNothing) {
  // Slot 0 of the first opponent and slot 7 of the teammate are taken before the table runs.
  ASSERT_EQ(log.HandleDeployForceMessage(foeId, vornAt(0, 0)), DeployDrop::None);
  ASSERT_EQ(log.HandleDeployForceMessage(mateId, vornAt(1, 3)), DeployDrop::None);
  int32_t undefined = 1;
  while (undefined < 255 && masterComponent(undefined) != nullptr)
    ++undefined;
  ASSERT_LT(undefined, 255);

  struct Row {
    const char* what;
    uint32_t sender;
    DeployForceMessage message;
    DeployDrop reason;
  };
  std::vector<Row> rows = {
      {"from ourselves", localId, vornAt(0, 1), DeployDrop::FromOurselves},
      {"a player of no team", 999, vornAt(1, 2), DeployDrop::UnknownSender},
      {"a unit past the walking-machine offer", mateId, vornAt(1, 2, 6), DeployDrop::UnitIndex},
      {"a variant past the offer", mateId, vornAt(1, 2, 5, 3), DeployDrop::UnitIndex},
      {"a vehicle past the vehicle offer", mateId, vehicleAt(1, 2, 3), DeployDrop::UnitIndex},
      {"a slot of the local player's share", mateId, vornAt(0, 2), DeployDrop::SlotNotShared},
      {"an opponent in its teammate's share", foeId, vornAt(2, 0), DeployDrop::SlotNotShared},
      {"a taken slot", mateId, vehicleAt(1, 3), DeployDrop::SlotTaken},
      {"an opponent's taken slot", foeId, vehicleAt(0, 0), DeployDrop::SlotTaken},
  };
  DeployForceMessage pilot = vornAt(1, 2);
  pilot.pilotNameIndex = 12;
  rows.push_back({"a pilot past the pilot offer", mateId, pilot, DeployDrop::PilotIndex});
  DeployForceMessage big = vornAt(1, 2);
  big.components.assign(deployMaxComponents + 1, knownId);
  rows.push_back({"more components than the buffer", mateId, big, DeployDrop::TooManyComponents});
  DeployForceMessage wide = vornAt(1, 2);
  wide.components.push_back(0x0190);
  rows.push_back({"an id wider than a byte", mateId, wide, DeployDrop::MasterId});
  DeployForceMessage unknown = vehicleAt(1, 2);
  unknown.components.push_back(static_cast<uint16_t>(undefined));
  rows.push_back({"an undefined master id", mateId, unknown, DeployDrop::MasterId});

  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string before = state();
    const uint64_t counted = log.deployment->dropped(row.reason);
    EXPECT_EQ(log.HandleDeployForceMessage(row.sender, row.message), row.reason);
    EXPECT_EQ(log.deployment->dropped(row.reason), counted + 1);
    EXPECT_EQ(state(), before);
  }

  // A profile that cannot be read leaves nothing behind either.
  log.deployment->vornNames[3] = "nosuch";
  const std::string before = state();
  EXPECT_EQ(log.HandleDeployForceMessage(mateId, vornAt(1, 2)), DeployDrop::UnitUnreadable);
  EXPECT_EQ(state(), before);

  // A player whose number is the local one cannot command units here.
  log.deployment->session.opponents[1].number = 0;
  EXPECT_EQ(log.HandleDeployForceMessage(otherFoeId, vornAt(2, 0)), DeployDrop::WrongCommander);
  EXPECT_EQ(state(), before);

  struct RemoveRow {
    const char* what;
    uint32_t sender;
    uint8_t zone, slot;
    DeployDrop reason;
  };
  const RemoveRow removes[] = {
      {"from ourselves", localId, 1, 3, DeployDrop::FromOurselves},
      {"a player of no team", 999, 1, 3, DeployDrop::UnknownSender},
      {"another opponent's unit", otherFoeId, 0, 0, DeployDrop::NotOwner},
  };
  for (const RemoveRow& row : removes) {
    SCOPED_TRACE(row.what);
    RemoveForceMessage message;
    message.zone = row.zone;
    message.slot = row.slot;
    const uint64_t counted = log.deployment->dropped(row.reason);
    EXPECT_EQ(log.HandleRemoveForceMessage(row.sender, message), row.reason);
    EXPECT_EQ(log.deployment->dropped(row.reason), counted + 1);
    EXPECT_EQ(state(), before);
  }
}

TEST_F(MultiplayerDeploy, TheLeaveTextNamesThePlayerAndWhereTheGameGoes) {
  EXPECT_EQ(lostPlayerText("Mate", false),
            "Mate has left the game.  Returning you to the main screen. ");
  EXPECT_EQ(lostPlayerText("Mate", true),
            "Mate has left the game.  Returning you to the game lobby.");
}

TEST_F(MultiplayerDeploy, AMissingListIsLoggedInTheSaveFolder) {
  int32_t index = 7;
  EXPECT_EQ(log.FindMPVornList(foeId, 1, &index), nullptr);
  EXPECT_EQ(index, -1);
  std::ifstream file(savePath + "novornlist.log");
  ASSERT_TRUE(file.good());
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);)
    lines.push_back(line);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "Deploying vorn - isTeammate = 1");
  EXPECT_EQ(lines[1], "Player is Foewith id: 300");
  EXPECT_EQ(lines[2], "Sanity Check!!!");
  EXPECT_EQ(lines[3], "Friendly List DPID 0 = 100");
  EXPECT_EQ(lines[4], "Enemy List DPID 0 = 300");
  EXPECT_EQ(lines[9], "Friendly List DPID 2 = NULL List!");
  // The list that exists is found, with its place.
  EXPECT_EQ(log.FindMPVornList(foeId, 0, &index), log.enemyVorns[0]);
  EXPECT_EQ(index, 0);
}

TEST_F(MultiplayerDeploy, TheStateEndsWithItsUnitsAndLaunchRecords) {
  ASSERT_EQ(log.HandleDeployForceMessage(mateId, vornAt(1, 3)), DeployDrop::None);
  ASSERT_EQ(log.HandleDeployForceMessage(foeId, vornAt(0, 1, 2, 2)), DeployDrop::None);
  log.destroyMultiplayer();
  EXPECT_EQ(log.deployment, nullptr);
  EXPECT_EQ(log.multiplayerWarriors, nullptr);
  EXPECT_EQ(launchSession.remoteHome[7].source, nullptr);
  EXPECT_EQ(launchSession.remoteEnemy[1].source, nullptr);
  // Without the state every message is refused uncounted.
  EXPECT_EQ(log.HandleDeployForceMessage(mateId, vornAt(1, 3)), DeployDrop::NotInitialised);
  // The controller's end leaves the heap as it found it (checked by the fixture) with the
  // state made again and units in it.
  ASSERT_EQ(log.initializeMultiplayer(twoOnTwo()), 0);
  ASSERT_EQ(log.HandleDeployForceMessage(mateId, vornAt(1, 3)), DeployDrop::None);
}

TEST(MultiplayerLogistics, RefusesASessionWithoutTheLocalPlayer) {
  Logistics log;
  DeploySession session = twoOnTwo();
  session.teammates.erase(session.teammates.begin());
  EXPECT_NE(log.initializeMultiplayer(session), 0);
  EXPECT_STREQ(logisticsErrorText(), "Local player not in teammate list.");
  EXPECT_EQ(log.multiplayerInitialised, 0);
  EXPECT_EQ(log.deployment, nullptr);
  EXPECT_FALSE(handlePrepareScenarioMessage());
}

TEST(MultiplayerLogistics, TheLeaveTextNamesThePlayer) {
  EXPECT_EQ(lostPlayerText("Mate", false).rfind("Mate ", 0), 0u);
}

} // namespace

namespace {

std::vector<DeployForceMessage> sentMessages;

// The ".mpk" packets of the sample save folder, loaded as the local player of a two-player
// Aurel Pact team would.
class MultiplayerPackLoad : public MultiplayerDeploy {
protected:
  void SetUp() override {
    hooks.save();
    MultiplayerDeploy::SetUp();
    missionHooks.multiplayer = [] { return true; };
    sentMessages.clear();
    peerDeployHooks.send = [](const DeployForceMessage& message) {
      sentMessages.push_back(message);
    };
    log.teamResourcePoints[0] = 500000;
    log.teamResourcePoints[1] = 7;
  }
  void TearDown() override {
    hooks.restore();
    MultiplayerDeploy::TearDown();
  }
  testsupport::GameHookTables hooks;
};

TEST_F(MultiplayerPackLoad, AQuickStartFillsOnlyTheLocalShare) {
  ASSERT_EQ(log.loadCampaign("mpquick", ".MPK", 0, 0), 0) << logisticsErrorText();
  EXPECT_STREQ(log.multiplayerMissionName, "sample1");
  EXPECT_EQ(log.planningTime, 180u);
  EXPECT_EQ(log.hammerDown, 1);
  // The home team's points shared by its two players.
  EXPECT_EQ(ResourcePoints, 250000);
  // Slots 0, 1 and 4 are the local share's; 6 and 9 belong to the teammate.
  EXPECT_EQ(log.readyVorns->count, 2);
  EXPECT_EQ(log.readyVehicles->count, 1);
  EXPECT_EQ(log.assignedWarriors->count, 2);
  ASSERT_NE(log.dropSlots[0].vorn, nullptr);
  ASSERT_NE(log.dropSlots[1].vorn, nullptr);
  ASSERT_NE(log.dropSlots[4].vehicle, nullptr);
  EXPECT_STREQ(log.dropSlots[0].vorn->profileFileName, "lv1a");
  EXPECT_STREQ(log.dropSlots[4].vehicle->profileFileName, "lh1");
  for (int32_t s : {0, 1}) {
    LogWarrior* pilot = nullptr;
    ASSERT_EQ(log.assignedWarriors->getWarriorInfo(log.dropSlots[s].vorn->pilotIndex, &pilot), 0);
    EXPECT_STREQ(pilot->profileFileName, s == 0 ? "lp01" : "lp02");
    EXPECT_EQ(pilot->deployed, 1);
  }
  EXPECT_EQ(log.dropSlots[6].vorn, nullptr);
  // Each deployed unit was announced with its slot.
  ASSERT_EQ(sentMessages.size(), 3u);
  EXPECT_TRUE(sentMessages[0].walkingMachine());
  EXPECT_EQ(sentMessages[2].zone() * 4 + sentMessages[2].slot(), 4);
  EXPECT_FALSE(sentMessages[2].walkingMachine());

  // The teammate's and an opponent's units join; the launch file is written from all of them.
  ASSERT_EQ(log.HandleDeployForceMessage(mateId, vornAt(1, 3)), DeployDrop::None);
  ASSERT_EQ(log.HandleDeployForceMessage(foeId, vehicleAt(0, 0)), DeployDrop::None);
  // The sample mission with the artillery counts a multiplayer mission carries.
  {
    std::ifstream in(missionPath + "sample1.ovt", std::ios::binary);
    std::string mission((std::istreambuf_iterator<char>(in)), {});
    const size_t end = mission.rfind("OVTend");
    ASSERT_NE(end, std::string::npos);
    mission.insert(end, "[QyArtillery]\r\nl NumLargeStrikes=1\r\nl NumSmallStrikes=0\r\n"
                        "l NumSensorStrikes=0\r\nl NumCameraStrikes=0\r\n[KeshArtillery]\r\n"
                        "l NumLargeStrikes=1\r\nl NumSmallStrikes=0\r\nl NumSensorStrikes=0\r\n"
                        "l NumCameraStrikes=0\r\n");
    std::ofstream(missionPath + "mpsample.ovt", std::ios::binary) << mission;
  }
  fillLaunchSession(log.deployment->session, true);
  EXPECT_EQ(launchSession.localCommanderId, 0);
  ASSERT_EQ(launchSession.players.size(), 4u);
  EXPECT_FALSE(launchSession.players[1].kesh);
  EXPECT_TRUE(launchSession.players[2].kesh);
  EXPECT_EQ(launchSession.remoteHome[7].commanderId, 1); // the peers' records stay
  ASSERT_EQ(log.prepareMultiplayerScenario("mpsample", "mplaunch"), 0) << logisticsErrorText();
  std::ifstream launch(saveTempPath + "mplaunch.ovt");
  std::stringstream text;
  text << launch.rdbuf();
  for (const char* commander :
       {"CommanderId\t\t    = 0", "CommanderId\t\t    = 1", "CommanderId\t\t    = 2"})
    EXPECT_NE(text.str().find(commander), std::string::npos) << commander;
}

// Every player of a team of one, two or three on either side finds units of the quick start in
// its own share of slots, and only there, each announced to the other players: a share left
// empty would leave its player nothing to fight with. Between them the team's players field
// all six units of their side.
TEST_F(MultiplayerPackLoad, EveryShareOfTheQuickStartHoldsUnits) {
  for (const bool kesh : {false, true})
    for (int32_t size = 1; size <= 3; ++size) {
      size_t team = 0;
      for (int32_t place = 0; place < size; ++place) {
        SCOPED_TRACE((kesh ? "Kesh, " : "Aurel Pact, ") + std::to_string(size) +
                     " players, place " + std::to_string(place));
        DeploySession session;
        session.localId = localId;
        session.onTeam = true;
        session.localIsKesh = kesh;
        for (int32_t k = 0; k < size; ++k)
          session.teammates.push_back(
              {k == place ? localId : mateId + static_cast<uint32_t>(k), k, "Player"});
        session.opponents = {{foeId, size, "Foe"}};
        log.destroyMultiplayer();
        ASSERT_EQ(log.initializeMultiplayer(session), 0) << logisticsErrorText();
        log.teamResourcePoints[kesh ? 1 : 0] = 500000;
        sentMessages.clear();
        ASSERT_EQ(log.loadCampaign("mpquick", ".MPK", 0, 0), 0) << logisticsErrorText();
        const int32_t share = dropSlotCount / size;
        size_t deployed = 0;
        for (int32_t slot = 0; slot < dropSlotCount; ++slot) {
          const DropSlot& drop = log.dropSlots[slot];
          if (drop.vorn == nullptr && drop.vehicle == nullptr)
            continue;
          ++deployed;
          EXPECT_EQ(slot / share, place) << slot;
        }
        EXPECT_GT(deployed, 0u);
        EXPECT_EQ(sentMessages.size(), deployed);
        team += deployed;
      }
      EXPECT_EQ(team, 6u) << (kesh ? "Kesh, " : "Aurel Pact, ") << size << " players";
    }
}

TEST_F(MultiplayerPackLoad, ALockedPackWithoutQuickStartSharesThePoints) {
  ASSERT_EQ(log.loadCampaign("mplocked", ".mpk", 0, 0), 0) << logisticsErrorText();
  EXPECT_STREQ(log.multiplayerMissionName, "sample2");
  EXPECT_EQ(ResourcePoints, 250000);
  EXPECT_EQ(log.readyVorns->count, 0);
  EXPECT_TRUE(sentMessages.empty());
  // A team of one keeps all its points; a team without points has none (never a division by
  // zero players).
  log.deployment->session.teammates.resize(1);
  ASSERT_EQ(log.loadCampaign("mplocked", ".mpk", 0, 0), 0) << logisticsErrorText();
  EXPECT_EQ(ResourcePoints, 500000);
}

TEST_F(MultiplayerPackLoad, ACampaignFileIsNotAMultiplayerPack) {
  std::filesystem::copy_file(savePathOf("start0", ".pkk"), savePathOf("start0", ".mpk"));
  ResourcePoints = 1234;
  EXPECT_NE(log.loadCampaign("start0", ".mpk", 0, 0), 0);
  EXPECT_STREQ(logisticsErrorText(), "This is not a multiplayer file!");
  EXPECT_EQ(ResourcePoints, 1234);
  EXPECT_EQ(log.multiplayerMissionName, nullptr);
  // Only a base name opens.
  EXPECT_NE(log.loadCampaign("../save/mpquick", ".mpk", 0, 0), 0);
}

} // namespace
