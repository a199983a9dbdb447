// The multiplayer launch file from a fixed deployment: goldens for the server and a client of
// one team, the failures of a bad mission file, and peers' data that must not stop a launch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "LogisticsFixture.h"
#include "campaign/LaunchFile.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "core/VarEzaFile.h"
#include "mission/OvtBlocks.h"
#include "mission/ScenarioFile.h"
#include "support/GoldenText.h"
#include "support/TestFiles.h"

namespace {

// A mission of CR-LF lines with a description longer than any line limit.
std::string missionText() {
  std::string text = "VAReza\r\n[Scenario]\r\nst Name = \"Ridge\"\r\n";
  text += "st Description = \"" + std::string(600, 'd') + "\"\r\n\r\n";
  text += "[Campaign]\r\nst MapFile = \"ridge.map\"\r\nl MaxTonnage = 400\r\n"
          "l NumDropZones = 6\r\nst QyBriefingFile = \"qybrief\"\r\n"
          "st KeshBriefingFile = \"keshbrief\"\r\n\r\n";
  text += "[QyArtillery]\r\nl NumLargeStrikes = 3\r\nl NumSmallStrikes = 5\r\n"
          "l NumSensorStrikes = 1\r\nl NumCameraStrikes = 2\r\n\r\n";
  text += "[KeshArtillery]\r\nl NumLargeStrikes = 4\r\nl NumSmallStrikes = 7\r\n"
          "l NumSensorStrikes = 2\r\nl NumCameraStrikes = 0\r\n\r\nOVTend\r\n";
  return text;
}

LaunchUnit unit(int32_t kind, uint32_t object, int32_t commander, const char* pilot = "") {
  LaunchUnit u;
  u.kind = kind;
  u.objectNumber = object;
  u.commanderId = commander;
  u.pilotProfile = pilot;
  return u;
}

// Four players, two a side: commanders 1 and 3 on the Qy side, 2 and 4 on the Kesh side. The
// Qy table's first zone alternates commanders 1 and 3.
struct Deployment {
  LaunchUnit qy[launchTableSlots];
  LaunchUnit kesh[launchTableSlots];
  Deployment() {
    qy[0] = unit(1, 101, 1, "warr0001");
    qy[1] = unit(2, 201, 1);
    qy[2] = unit(1, 102, 3, "pilotB");
    qy[3] = unit(1, 103, 1, "warr0002");
    qy[4] = unit(1, 104, 1, "warr0003"); // commander 1 goes on into zone 1
    qy[6] = unit(2, 202, 3);
    qy[7] = unit(1, 105, 3, "pilotC");
    kesh[0] = unit(1, 301, 2, "keshA");
    kesh[5] = unit(1, 302, 2, "keshB");
    kesh[6] = unit(2, 401, 4);
  }
};

// The input as the machine of `localCommander` (on the Qy side) sees the deployment.
LaunchInput inputFor(int32_t localCommander, bool server) {
  const Deployment d;
  LaunchInput input;
  input.server = server;
  input.localIsKesh = false;
  input.players = {{1, false}, {2, true}, {3, false}, {4, true}};
  LaunchUnit local[launchTableSlots];
  for (int32_t i = 0; i < launchTableSlots; ++i) {
    (d.qy[i].commanderId == localCommander ? local[i] : input.homeTable[i]) = d.qy[i];
    input.enemyTable[i] = d.kesh[i];
  }
  bindLocalUnits(input, local);
  for (int32_t z = 0; z < launchZones; ++z) {
    input.zoneX[z] = 1000.0f * static_cast<float>(z) + 1234.567f;
    input.zoneY[z] = 0.1f + static_cast<float>(z);
    for (int32_t s = 0; s < 4; ++s) {
      input.slotX[z][s] = 10.0f * static_cast<float>(s);
      input.slotY[z][s] = -5.5f * static_cast<float>(s);
      input.slotRotation[z][s] = 0.7853982f * static_cast<float>(s);
    }
  }
  const int32_t colours[6] = {11, 12, 13, 21, 22, 23};
  std::memcpy(input.colours, colours, sizeof colours);
  return input;
}

class LaunchFile : public ::testing::Test {
protected:
  void SetUp() override {
    mission = folder.writeText("ridge.ovt", missionText()).string();
    launch = (folder.path / "bridge.ovt").string();
    clearLogisticsError();
  }
  std::string written() const { return testsupport::readFile(launch); }
  testsupport::TempFolder folder;
  std::string mission, launch;
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

TEST_F(LaunchFile, ServerAndClientOfOneTeamDifferOnlyInControlAndOwnership) {
  std::vector<std::string> profiles;
  LaunchInput server = inputFor(1, true);
  server.writeProfile = [&profiles](const LaunchUnit&, const char* name) {
    profiles.push_back(name);
    return 0;
  };
  ASSERT_EQ(writeLaunchFile(server, mission.c_str(), launch.c_str()), 0) << logisticsErrorText();
  const std::string serverText = written();
  EXPECT_TRUE(testsupport::matchesGoldenText("campaign/golden", "launch_server", serverText));
  EXPECT_EQ(profiles, (std::vector<std::string>{"part1", "part2", "part3", "part4", "part5",
                                                "part6", "part7", "part8", "part9", "part10"}));
  // The long mission line arrives whole.
  EXPECT_NE(serverText.find("st Description = \"" + std::string(600, 'd') + "\"\n"),
            std::string::npos);

  ASSERT_EQ(writeLaunchFile(inputFor(3, false), mission.c_str(), launch.c_str()), 0)
      << logisticsErrorText();
  const std::string clientText = written();
  EXPECT_TRUE(testsupport::matchesGoldenText("campaign/golden", "launch_client", clientText));

  const std::vector<std::string> a = linesOf(serverText), b = linesOf(clientText);
  ASSERT_EQ(a.size(), b.size());
  int32_t differing = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i])
      continue;
    ++differing;
    EXPECT_TRUE(a[i].rfind("ul ControlType", 0) == 0 || a[i].rfind("b PlayerPart", 0) == 0)
        << a[i] << " / " << b[i];
  }
  EXPECT_EQ(differing, 10 + 7); // every ControlType; the parts of commanders 1 and 3
}

// A machine on the other side has the tables the other way round; it still paints every unit
// as the server does. Only the briefing is its own side's.
TEST_F(LaunchFile, AMachineOfTheOtherSideWritesTheSameParts) {
  ASSERT_EQ(writeLaunchFile(inputFor(1, true), mission.c_str(), launch.c_str()), 0);
  const std::string serverText = written();
  LaunchInput kesh = inputFor(1, false);
  kesh.localIsKesh = true;
  for (int32_t i = 0; i < launchTableSlots; ++i) {
    std::swap(kesh.homeTable[i], kesh.enemyTable[i]);
    kesh.homeTable[i].local = kesh.homeTable[i].kind != 0 && kesh.homeTable[i].commanderId == 2;
    kesh.enemyTable[i].local = false;
  }
  ASSERT_EQ(writeLaunchFile(kesh, mission.c_str(), launch.c_str()), 0) << logisticsErrorText();
  const std::vector<std::string> a = linesOf(serverText), b = linesOf(written());
  ASSERT_EQ(a.size(), b.size());
  std::vector<std::string> differing;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i])
      differing.push_back(a[i].substr(0, a[i].find(' ', 3)));
  // The briefing, every part's control, and the ownership of commanders 1's and 2's parts.
  EXPECT_EQ(std::count(differing.begin(), differing.end(), "st BriefingFile"), 1);
  EXPECT_EQ(std::count(differing.begin(), differing.end(), "ul ControlType"), 10);
  EXPECT_EQ(std::count(differing.begin(), differing.end(), "b PlayerPart"), 4 + 2);
  EXPECT_EQ(differing.size(), 1u + 10u + 6u) << ::testing::PrintToString(differing);
}

TEST_F(LaunchFile, PositionsKeepEveryBitOfTheFloat) {
  ASSERT_EQ(writeLaunchFile(inputFor(1, true), mission.c_str(), launch.c_str()), 0);
  const std::string text = written();
  const size_t at = text.find("f PositionX             = ");
  ASSERT_NE(at, std::string::npos);
  const float readBack = std::stof(text.substr(at + 26));
  EXPECT_EQ(readBack, 1234.567f); // zone 0, slot 0
}

// A multiplayer mission with every block the scenario start needs before its campaign part.
std::string fullMissionText() {
  OvtBlocks ovt;
  ovt.add("PaletteSystem", {"st PaletteSystem=\"field\""})
      .add("Teams", {"b AlliedTeam=FALSE"})
      .add("Artillery", {"l NumLargeStrikes=0"})
      .add("Music", {"uc scenarioTuneNum=4"})
      .add("GameScale", {"f WorldUnitsPerMeter=3.34", "f MetersPerWorldUnit=0.299401",
                         "ul Duration=3600", "f CycleLength=60.0"})
      .add("ElementSystem", {"ul ElementHeapSize=65536", "ul MaxElements=4000", "ul MaxGroups=200"})
      .add("SensorContactShape", {"st shapeName=\"contacts\""})
      .add("CraterSystem",
           {"l NumCraters=50", "ul CraterShapeSize=32768", "st CraterFile=\"craters\""})
      .add("CameraSystem", {"ul CameraHeapSize=65536", "st CameraFileName=\"battle\""})
      .add("ObjectSystem", {"ul ObjectHeapSize=4194304", "ul ObjectTypeHeapSize=1572864",
                            "ul NumObjects=2000", "st ObjectFileName=\"sample\""})
      .add("SpriteSystem", {"ul SpriteHeapSize=4194304", "ul SpriteManagerHeapSize=16777216",
                            "ul SpriteDataHeapSize=4194304", "st SpriteFileName=\"types\"",
                            "st ShapeFileName=\"shapes\""})
      .add("SpriteManager",
           {"ul LegHeapSize=1000", "ul TorsoHeapSize=2000", "ul RightArmHeapSize=3000",
            "ul LeftArmHeapSize=4000", "ul TotalVorns=9"})
      .add("PotentialContactManager", {"l MaxPotentialContacts=500"})
      .add("TerrainSystem", {"st TerrainFileName=\"sample\""})
      .add("QELibraries", {"st Library0=\"tools\""})
      .add("Script", {"st ScenarioScript=\"skirmish\""})
      .add("Objectives", {"l TimeLeft=600", "ul NumObjectives=1", "ul NumAurelPactObjectives=1",
                          "ul NumKeshObjectives=0"})
      .add("Objective0", {"st Name=\"Hold\"", "ul Type=0", "f TimeLeft=-1.0", "ul Status=0"})
      .add("Campaign", {"st MapFile=\"ridge.map\"", "l MaxTonnage=400", "l NumDropZones=6",
                        "st QyBriefingFile=\"qy\"", "st KeshBriefingFile=\"kesh\""})
      .add("QyArtillery", {"l NumLargeStrikes=2"}) // the other Qy counts are 0
      .add("KeshArtillery", {"l NumLargeStrikes=4", "l NumSmallStrikes=7", "l NumSensorStrikes=2",
                             "l NumCameraStrikes=1"});
  return ovt.text();
}

TEST_F(LaunchFile, TheScenarioReaderTakesTheLaunchFile) {
  folder.writeText("ridge.ovt", fullMissionText());
  ASSERT_EQ(writeLaunchFile(inputFor(1, true), mission.c_str(), launch.c_str()), 0)
      << logisticsErrorText();
  VarEzaFile file;
  ASSERT_EQ(file.open(launch.c_str()), 0);
  ScenarioFile out;
  readScenarioFile(file, true, out);
  ASSERT_EQ(out.parts.size(), 10u);
  ASSERT_EQ(out.warriors.size(), 10u); // seven pilots and three vehicle crews
  EXPECT_EQ(out.parts[1].objectNumber, 201u);
  EXPECT_EQ(out.parts[1].controlDataType, 2u);
  EXPECT_EQ(out.warriors[out.parts[1].pilotIndex - 1].profile, "PCREWB");
  EXPECT_EQ(out.warriors[out.parts[2].pilotIndex - 1].profile, "pilotB");
  EXPECT_EQ(out.parts[7].teamId, 1);
  EXPECT_EQ(out.parts[7].commanderId, 2);
  EXPECT_EQ(out.parts[7].paintScheme, 21);
  EXPECT_EQ(out.parts[0].position.x, 1234.567f);
  EXPECT_EQ(out.commanderStrikes[2].largeStrikes, 2); // 4 Kesh strikes, two Kesh players
  EXPECT_EQ(out.commanderStrikes[3].largeStrikes, 1);
  EXPECT_EQ(out.commanderStrikes[3].smallStrikes, 0); // missing Qy count
  // Zone 0 alternates commanders 1, 3, 1, and commander 1 goes on into zone 1.
  std::vector<std::string> groups;
  for (const ScenarioGroupBlock& g : out.groups)
    groups.push_back(std::to_string(g.commander) + ":" + std::to_string(g.group) + "=" +
                     std::to_string(g.mates[0]) + "," + std::to_string(g.mates[1]));
  // The reader orders them by commander; without a count of its own per commander, 1's
  // second group in zone 0 would repeat the name "Commander1Group:0".
  EXPECT_EQ(groups, (std::vector<std::string>{"1:0=1,2", "1:1=4,0", "1:2=5,0", "2:0=8,0", "2:1=9,0",
                                              "3:0=3,0", "3:1=6,7", "4:0=10,0"}));
}

TEST_F(LaunchFile, PeersDataCannotStopTheLaunch) {
  LaunchInput input = inputFor(1, true);
  // A peer already holds slot 8, which this machine also fills; a peer's walking machine
  // without a pilot and a unit of an unknown kind are left out.
  input.homeTable[8] = unit(1, 150, 3, "pilotD");
  LaunchUnit local[launchTableSlots];
  local[8] = unit(1, 999, 1, "warr0009");
  local[9] = unit(2, 203, 1);
  bindLocalUnits(input, local);
  EXPECT_EQ(input.homeTable[8].objectNumber, 150u);
  EXPECT_FALSE(input.homeTable[8].local);
  EXPECT_TRUE(input.homeTable[9].local);
  EXPECT_EQ(input.homeTable[9].commanderId, 1);
  input.enemyTable[1] = unit(1, 303, 2, "");
  input.enemyTable[2] = unit(9, 304, 2, "x");
  ASSERT_EQ(writeLaunchFile(input, mission.c_str(), launch.c_str()), 0) << logisticsErrorText();
  const std::string text = written();
  EXPECT_NE(text.find("ObjectNumber         = 150\n"), std::string::npos);
  for (const char* absent : {"= 999\n", "= 303\n", "= 304\n"})
    EXPECT_EQ(text.find(std::string("ObjectNumber         ") + absent), std::string::npos)
        << absent;
  EXPECT_NE(text.find("ul NumParts = 12\n"), std::string::npos);
}

// A unit in a drop zone the mission does not have is left out rather than placed at the
// map's centre. The deployment fills Qy zones 0 and 1 and Kesh zones 3 and 4.
TEST_F(LaunchFile, UnitsOfZonesTheMissionLacksAreLeftOut) {
  struct Case {
    const char* zones; // the mission's lines
    int32_t parts;
    int32_t written; // the launch file's zone count
  };
  const Case cases[] = {
      {"l NumDropZones = 6", 10, 6},
      {"l NumDropZones = 4", 8, 4}, // Kesh zone 4 missing: its two units
      {"l NumDropZones = 2", 7, 2}, // no Kesh zone at all
      {"l NumDropZones = 2\r\nl NumMultiplayerDropZones = 6", 10, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zones);
    std::string text = fullMissionText();
    const std::string six = "l NumDropZones=6";
    text.replace(text.find(six), six.size(), c.zones);
    folder.writeText("ridge.ovt", text);
    ASSERT_EQ(writeLaunchFile(inputFor(1, true), mission.c_str(), launch.c_str()), 0)
        << logisticsErrorText();
    EXPECT_NE(written().find("l NumDropZones = " + std::to_string(c.written) + "\n"),
              std::string::npos);
    VarEzaFile file;
    ASSERT_EQ(file.open(launch.c_str()), 0);
    ScenarioFile out;
    readScenarioFile(file, true, out);
    ASSERT_EQ(out.parts.size(), static_cast<size_t>(c.parts));
    for (const ScenarioPartBlock& part : out.parts)
      EXPECT_GE(part.position.x, 1234.0f) << part.objectNumber; // every zone's x is past that
  }
}

TEST_F(LaunchFile, ABadMissionOrTeamIsRefusedAndTheOldFileStays) {
  struct Case {
    const char* what;
    std::string cut;         // text removed from the mission
    std::string replacement; // put in its place
    const char* message;
  };
  const Case cases[] = {
      {"no campaign block", "[Campaign]", "[Camp]", "Could not find campaign block"},
      {"no map file", "st MapFile", "st Map", "Could not find map file"},
      {"no tonnage", "l MaxTonnage", "l Tonnage", "Could not find max tonnage"},
      {"no zones", "l NumDropZones", "l Zones", "Could not find numdropzones"},
      {"no briefing of the local side", "st QyBriefingFile", "st Brief",
       "Could not find briefing file"},
      {"no Qy artillery", "[QyArtillery]", "[Qy]", "No [QyArtillery] section in mission file"},
      {"no Kesh artillery", "[KeshArtillery]", "[Kesh]",
       "No [Kesh Artillery] section in mission file"},
      {"a Kesh count missing", "l NumCameraStrikes = 0", "",
       "No Kesh NumCameraStrikes section in mission file"},
  };
  const std::string before = "previous launch file";
  folder.writeText("bridge.ovt", before);
  for (const Case& c : cases) {
    std::string text = missionText();
    const size_t at = c.cut.empty() ? std::string::npos : text.rfind(c.cut);
    ASSERT_NE(at, std::string::npos) << c.what;
    text.replace(at, c.cut.size(), c.replacement);
    folder.writeText("ridge.ovt", text);
    clearLogisticsError();
    EXPECT_NE(writeLaunchFile(inputFor(1, true), mission.c_str(), launch.c_str()), 0) << c.what;
    EXPECT_STREQ(logisticsErrorText(), c.message) << c.what;
    EXPECT_EQ(written(), before) << c.what;
  }

  folder.writeText("ridge.ovt", missionText());
  LaunchInput alone = inputFor(1, true);
  alone.players = {{1, false}, {3, false}};
  EXPECT_NE(writeLaunchFile(alone, mission.c_str(), launch.c_str()), 0);
  EXPECT_STREQ(logisticsErrorText(), " No Enemy Team ");
  alone.players = {};
  EXPECT_NE(writeLaunchFile(alone, mission.c_str(), launch.c_str()), 0);
  EXPECT_STREQ(logisticsErrorText(), " No Home Team ");
  EXPECT_NE(writeLaunchFile(inputFor(1, true), (folder.path / "none.ovt").c_str(), launch.c_str()),
            0);
  EXPECT_STREQ(logisticsErrorText(), "Could not open input mission file");

  LaunchInput failing = inputFor(1, true);
  failing.writeProfile = [](const LaunchUnit&, const char* name) {
    return std::strcmp(name, "part3") == 0 ? logisticsFail(logisticsNoFile, "disk full") : 0;
  };
  EXPECT_EQ(writeLaunchFile(failing, mission.c_str(), launch.c_str()), logisticsNoFile);
  EXPECT_EQ(written(), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path),
                          std::filesystem::directory_iterator()),
            2); // the mission and the old launch file, no temporary
}

} // namespace

namespace {

// The input from the logistics state: the local drop slots join the home table under the
// local commander, with the pilot's profile; a slot a peer holds keeps the peer's unit.
TEST(LaunchFileInput, LocalDropSlotsJoinTheHomeTable) {
  logtest::DataFolder data;
  Logistics log;
  ASSERT_EQ(log.init(), 0) << logisticsErrorText();
  auto* pilot = new LogWarrior;
  std::strcpy(pilot->profileFileName, "warr0003");
  auto* other = new LogWarrior;
  std::strcpy(other->profileFileName, "warr0001");
  ASSERT_EQ(log.assignedWarriors->addWarrior(other, 0), 0);
  ASSERT_EQ(log.assignedWarriors->addWarrior(pilot, 0), 0);
  auto* vorn = new LogVorn;
  vorn->chassis = 77;
  vorn->pilotIndex = log.assignedWarriors->getWarriorIndex(pilot);
  auto* vehicle = new LogVehicle;
  vehicle->chassis = 88;
  auto* held = new LogVehicle;
  held->chassis = 89;
  log.dropSlots[2].vorn = vorn;
  log.dropSlots[4].vehicle = vehicle;
  log.dropSlots[6].vehicle = held;
  log.zoneX[1] = 500.0f;
  log.zoneX[4] = 800.0f;
  log.slotPlaces[4 * dropZoneSlots + 2] = {7.0f, 8.0f, 9.0f}; // a Kesh zone's own slot

  LaunchSession session;
  session.server = true;
  session.localCommanderId = 4;
  session.players = {{4, false}, {2, true}};
  session.remoteHome[6] = unit(1, 150, 5, "peer");
  session.remoteEnemy[0] = unit(1, 301, 2, "keshA");
  session.remoteEnemy[0].local = true; // a peer cannot make its unit this player's
  const LaunchInput input = gatherLaunchInput(log, session);

  EXPECT_TRUE(input.server);
  EXPECT_EQ(input.players.size(), 2u);
  EXPECT_EQ(input.zoneX[1], 500.0f);
  EXPECT_EQ(input.zoneX[4], 800.0f);
  EXPECT_EQ(input.slotX[4][2], 7.0f);
  EXPECT_EQ(input.slotY[4][2], 8.0f);
  EXPECT_EQ(input.slotRotation[4][2], 9.0f);
  EXPECT_EQ(input.slotX[1][2], 0.0f); // not another zone's
  const LaunchUnit& v = input.homeTable[2];
  EXPECT_EQ(v.kind, 1);
  EXPECT_EQ(v.objectNumber, 77u);
  EXPECT_TRUE(v.local);
  EXPECT_EQ(v.commanderId, 4);
  EXPECT_EQ(v.pilotProfile, "warr0003");
  EXPECT_EQ(v.source, vorn);
  EXPECT_EQ(input.homeTable[4].kind, 2);
  EXPECT_EQ(input.homeTable[4].source, vehicle);
  EXPECT_EQ(input.homeTable[6].objectNumber, 150u); // the peer's unit stays
  EXPECT_FALSE(input.homeTable[6].local);
  EXPECT_EQ(input.enemyTable[0].objectNumber, 301u);
  EXPECT_FALSE(input.enemyTable[0].local);
  EXPECT_EQ(input.homeTable[0].kind, 0);
  EXPECT_TRUE(input.writeProfile);

  for (DropSlot& slot : log.dropSlots)
    slot = DropSlot{};
  delete vorn;
  delete vehicle;
  delete held;
  log.destroy();
}

} // namespace
