// The sample multiplayer missions launched on both machines of a one-against-one game over a
// session: each machine deploys its side's forces, hears the other's deployment, writes its
// launch file and starts the mission from it. Both machines write the same file but for the
// control and ownership of the parts, and both missions hold every deployed unit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "CampaignFileFixture.h"
#include "app/SystemConfig.h"
#include "campaign/LaunchFile.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsFiles.h"
#include "campaign/MultiPlayerLink.h"
#include "campaign/MultiplayerDeployment.h"
#include "campaign/MultiplayerSession.h"
#include "core/VarEzaFile.h"
#include "mission/MissionHooks.h"
#include "mission/Scenario.h"
#include "net/MultiPlayerPeers.h"
#include "qel/QelFacets.h"
#include "support/TestFiles.h"

namespace {

std::vector<DeployForceMessage> sent;

// One machine's part of the game: what it announced and the launch file it wrote.
struct MachineLaunch {
  std::vector<DeployForceMessage> announced;
  std::string mission;
  std::string launch;
  ScenarioFile loaded;
};

// The mission's drop zones as a multiplayer game reads them.
MissionCampaignBlock zonesOf(const std::string& mission) {
  MissionCampaignBlock zones;
  VarEzaFile file;
  EXPECT_EQ(file.open((missionPath + mission + ".ovt").c_str()), 0) << mission;
  EXPECT_EQ(readMissionCampaignBlock(file, true, 1, 0, zones), 0) << logisticsErrorText();
  return zones;
}

// The slot of one of the side's zones whose place the part stands on, or -1.
int32_t slotStoodOn(const MissionCampaignBlock& zones, bool kesh, const ScenarioPartBlock& part) {
  for (int32_t z = kesh ? 3 : 0; z < (kesh ? 6 : 3) && z < zones.numDropZones; ++z)
    for (int32_t s = z * dropZoneSlots; s < (z + 1) * dropZoneSlots; ++s)
      if (part.position.x == zones.zoneX[z] + zones.offsetX[s] &&
          part.position.y == zones.zoneY[z] + zones.offsetY[s] &&
          part.rotation == zones.rotation[s])
        return s;
  return -1;
}

float distance(const ScenarioPartBlock& a, const ScenarioPartBlock& b) {
  return std::hypot(a.position.x - b.position.x, a.position.y - b.position.y);
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

bool startsWith(const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; }

class MultiplayerLaunchSample : public CampaignFileTest {
protected:
  void SetUp() override {
    CampaignFileTest::SetUp();
    if (HasFatalFailure())
      return;
    savedMission = missionHooks;
    installMultiplayerHooks();
    multiPlayerLink().clearCommanderPlayers();
    peers.sharedGame = &multiPlayerLink();
    ASSERT_TRUE(peers.start(2));
    peers.formGroups();
    peerDeployHooks.send = [](const DeployForceMessage& message) { sent.push_back(message); };
  }
  void TearDown() override {
    MPlayer = nullptr;
    peerDeployHooks = PeerDeployHooks{};
    launchSession = LaunchSession{};
    multiPlayerLink().clearCommanderPlayers();
    missionHooks = savedMission;
    setQelMultiplayer(nullptr);
    CampaignFileTest::TearDown();
  }

  // Machine `index` in logistics: loads the pack (its own side's quick start, if any), places
  // `own` units in its first slots when the pack has none, hears `heard` from the other
  // machine, writes its launch file and starts the mission from it.
  void play(size_t index, const char* pack, const std::vector<DeployForceMessage>& heard,
            MachineLaunch& out) {
    MultiPlayer& machine = *peers.players[index];
    MultiPlayer& other = *peers.players[1 - index];
    MPlayer = &machine;
    // Each launch is a game of its own: the rosters start empty.
    machine.localMovers = {};
    machine.numLocalMovers = 0;
    machine.moverRoster = {};
    machine.numMovers = 0;
    machine.playerMovers = {};
    machine.turretRoster = {};
    machine.numTurrets = 0;
    sent.clear();
    launchSession = LaunchSession{};
    log.destroy();
    ASSERT_EQ(log.init(), 0) << logisticsErrorText();
    // The teams as the session screen left them: the host on the Aurel Pact side, the client
    // on the Kesh side.
    DeploySession session;
    session.localId = machine.localId();
    session.onTeam = true;
    session.localIsKesh = index == 1;
    session.teammates = {{machine.localId(), machine.playerNumberOf(machine.localId()), "Own"}};
    session.opponents = {{other.localId(), machine.playerNumberOf(other.localId()), "Other"}};
    ASSERT_EQ(session.teammates[0].number, static_cast<int32_t>(index));
    ASSERT_EQ(session.opponents[0].number, static_cast<int32_t>(1 - index));
    ASSERT_EQ(log.initializeMultiplayer(session), 0) << logisticsErrorText();
    ASSERT_EQ(log.loadCampaign(pack, ".mpk", 0, 0), 0) << logisticsErrorText();
    if (sent.empty()) {
      placeOwnUnit(0, "lv1a", "lp01");
      placeOwnUnit(5, "lh1", nullptr);
    }
    out.announced = sent;
    for (const DeployForceMessage& message : heard)
      ASSERT_EQ(log.HandleDeployForceMessage(other.localId(), message), DeployDrop::None);
    fillLaunchSession(log.deployment->session, machine.server);
    const std::string mission = log.multiplayerMissionName;
    out.mission = mission;
    ASSERT_EQ(log.prepareScenario(mission.c_str(), "mplaunch"), 0) << logisticsErrorText();
    out.launch = testsupport::readFile(saveTempPath + "mplaunch.ovt");
    // Logistics ends before the mission starts, as on the way into the game.
    log.destroy();

    Scenario scenario;
    ScenarioOptions options;
    options.fixedFrameLength = 1.0f / 15.0f;
    options.seed = 5;
    const int32_t started = scenario.init("mplaunch", nullptr, options);
    out.loaded = scenario.file;
    scenario.destroy();
    ASSERT_EQ(started, 0) << "the mission " << mission << " from the launch file";
    ASSERT_EQ(log.init(), 0) << logisticsErrorText();
  }

  // A unit bought into the Ready Area and dropped into `slot`, announced as the briefing
  // screen announces it.
  void placeOwnUnit(int32_t slot, const char* profile, const char* pilotProfile) {
    LogPart* unit = nullptr;
    if (pilotProfile == nullptr) {
      LogVehicle* added = nullptr;
      ASSERT_EQ(log.readyVehicles->addVehicle(profile, 0, 0, &added), 0) << logisticsErrorText();
      log.dropSlots[slot].vehicle = added;
      added->deployed = 1;
      unit = added;
    } else {
      LogVorn* added = nullptr;
      ASSERT_EQ(log.readyVorns->addVorn(profile, 0, 0, 1, &added), 0) << logisticsErrorText();
      LogWarrior* pilot = nullptr;
      ASSERT_EQ(log.assignedWarriors->addWarrior(pilotProfile, 0, &pilot), 0)
          << logisticsErrorText();
      added->pilotIndex = log.assignedWarriors->getWarriorIndex(pilot);
      log.dropSlots[slot].vorn = added;
      added->deployed = pilot->deployed = 1;
      unit = added;
    }
    log.refreshDropSlots();
    log.SendAddUnitMessage(unit, slot / dropZoneSlots, slot % dropZoneSlots);
  }

  MultiPlayerPeers peers;

private:
  MissionHooks savedMission;
};

TEST_F(MultiplayerLaunchSample, BothSidesOfEachSampleMissionLaunchTheSameGame) {
  struct Case {
    const char* pack;
    size_t qyParts, keshParts; // each side's deployed units
  };
  // The quick start deploys each side's pre-set forces; the locked pack has none, so each
  // machine places a walking machine and a vehicle.
  const Case cases[] = {{"mpquick", 6, 6}, {"mplocked", 2, 2}};
  ASSERT_TRUE(peers.host().server);
  ASSERT_FALSE(peers.players[1]->server);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pack);
    // Each machine's own announcements first, then the game with the other's heard.
    MachineLaunch hostAlone, clientAlone, host, client;
    play(0, c.pack, {}, hostAlone);
    play(1, c.pack, {}, clientAlone);
    ASSERT_EQ(hostAlone.announced.size(), c.qyParts);
    ASSERT_EQ(clientAlone.announced.size(), c.keshParts);
    play(0, c.pack, clientAlone.announced, host);
    play(1, c.pack, hostAlone.announced, client);
    if (HasFatalFailure())
      return;

    // The same file but for who controls each part and whose it is.
    const std::vector<std::string> a = linesOf(host.launch), b = linesOf(client.launch);
    ASSERT_EQ(a.size(), b.size());
    size_t control = 0, ownership = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i] == b[i])
        continue;
      control += startsWith(a[i], "ul ControlType") ? 1 : 0;
      ownership += startsWith(a[i], "b PlayerPart") ? 1 : 0;
      EXPECT_TRUE(startsWith(a[i], "ul ControlType") || startsWith(a[i], "b PlayerPart"))
          << a[i] << " / " << b[i];
    }
    EXPECT_EQ(control, c.qyParts + c.keshParts);
    EXPECT_EQ(ownership, c.qyParts + c.keshParts);

    // Both missions hold every unit, each side's in its own colour.
    for (const MachineLaunch* machine : {&host, &client}) {
      const ScenarioFile& file = machine->loaded;
      ASSERT_EQ(file.parts.size(), c.qyParts + c.keshParts);
      for (size_t p = 0; p < file.parts.size(); ++p) {
        const ScenarioPartBlock& part = file.parts[p];
        const bool kesh = p >= c.qyParts;
        EXPECT_EQ(part.teamId, kesh ? 1 : 0) << p;
        EXPECT_EQ(part.commanderId, kesh ? 1 : 0) << p;
        EXPECT_EQ(part.paintScheme, multiPlayerColors[kesh ? 3 : 0]) << p;
        EXPECT_EQ(part.controlType, machine == &host ? 2u : 3u) << p;
      }
      // Each unit stands on a slot of its own side's zones, never at the map's centre, and
      // the sides stand apart: each side's units nearer one another than to any of the other's.
      const MissionCampaignBlock zones = zonesOf(machine->mission);
      float within = 0.0f, across = 1e9f;
      for (size_t p = 0; p < file.parts.size(); ++p) {
        const bool kesh = p >= c.qyParts;
        EXPECT_GE(slotStoodOn(zones, kesh, file.parts[p]), 0) << p;
        EXPECT_FALSE(file.parts[p].position.x == 0.0f && file.parts[p].position.y == 0.0f) << p;
        for (size_t q = 0; q < p; ++q) {
          const float d = distance(file.parts[p], file.parts[q]);
          if ((q >= c.qyParts) == kesh)
            within = std::max(within, d);
          else
            across = std::min(across, d);
        }
      }
      EXPECT_LT(within, across);
      // Every objective is the Aurel Pact side's; each side's strikes go to its one player.
      EXPECT_EQ(file.numAurelPactObjectives, static_cast<uint32_t>(file.objectives.size()));
      EXPECT_EQ(file.numKeshObjectives, 0u);
      for (int32_t commander : {0, 1}) {
        EXPECT_TRUE(file.commanderStrikes[commander].present) << commander;
        EXPECT_EQ(file.commanderStrikes[commander].largeStrikes, 2) << commander;
      }
    }
  }
}

} // namespace
