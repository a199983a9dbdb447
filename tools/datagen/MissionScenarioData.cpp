// The sample missions' scenario files (data/missions/sample1.ovt, sample2.ovt, sample3.ovt),
// each with a plain briefing text beside it (sample1.txt, ...). They play on the skirmish's
// ground with its profiles and pilots: sample1 is the full mission, with every block the
// scenario start reads; sample2 and sample3 are shorter.
//
// sample1: the player's lance (commander 0) north of the wall faces a Kesh lance south of it
// with a tracked tank, a hover scout, a carrier with a jump squad aboard (and a pilot riding
// along) and a pop-up gun; an allied tank (commander 2) guards the west; a machine of the player
// is held back until the script sends it in; the skirmish's train crosses the river's bridge.
// For the command interface it also has a mine layer of the player's and a crewless Kesh scout
// far to the east that the player's sensors pick up before anyone sees it; its script makes
// the Kesh hover scout capturable and hands the map's repair bay to the player's side.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "LogisticsControllerData.h"
#include "ObjectTypeBlocks.h"
#include "OvtText.h"
#include "SampleBattlefield.h"
#include "ScenarioBlocks.h"

namespace {

// A part of a mission: its object type, profile ("NONE" without one), pilot (0 none), side
// (team 0 Aurel Pact, 1 Kesh, 2 allied; the commander has the team's number), start tile and
// heading, and whether it is on the battlefield from the start.
struct MissionPart {
  int32_t typeId;
  const char* profile;
  int32_t pilot;
  int32_t team;
  int32_t row;
  int32_t column;
  double rotation;
  int32_t exists = 1;
  // The control data kind of the unit's class: 1 walking machines, 2 vehicles, 3 infantry, 0
  // for objects without control.
  int32_t controlData = 1;
  int32_t captureable = 0;
  // Inactive until the script calls it (a lent unit of the player's side).
  int32_t active = 1;
  // A placeholder of the player's forces: a campaign launch puts the deployed units in its
  // place; played directly, the part plays as it stands.
  int32_t player = 0;
};

struct MissionWarrior {
  const char* profile;
  const char* brain;
};

// Part numbers in a group, up to 12 (the rest of the slots stay 0).
struct MissionGroup {
  int32_t commander;
  int32_t group;
  std::vector<int32_t> mates;
};

struct MissionCarrier {
  int32_t carrier;
  std::vector<int32_t> infantry;
};

struct MissionBus {
  int32_t bus;
  std::vector<int32_t> passengers; // warrior numbers
};

// The missions are played on screen: their camera file has the main view.
ScenarioSystems missionSystems() {
  ScenarioSystems systems;
  systems.camera = "mission";
  return systems;
}

struct Mission {
  std::string script;
  ScenarioSystems systems = missionSystems();
  int32_t captureChance = 2;
  std::vector<MissionWarrior> warriors;
  std::vector<MissionPart> parts;
  bool train = false;
  std::vector<MissionCarrier> carriers;
  std::vector<MissionBus> buses;
  int32_t timeLeft = -1;
  std::vector<SampleObjective> objectives;
  std::vector<MissionGroup> groups;
  int32_t campaignNumber = 0; // the sample mission's number: its "Campaign" block
};

void writePart(OvtText& ovt, int32_t number, const MissionPart& part) {
  ovt.block("Part" + std::to_string(number));
  ovt.unsignedWhole("ObjectNumber", part.typeId);
  ovt.unsignedWhole("ControlType", part.controlData == 0 ? 0 : 2);
  ovt.unsignedWhole("ControlDataType", part.controlData);
  ovt.string("ObjectProfile", part.profile);
  ovt.unsignedWhole("Pilot", part.pilot);
  ovt.real("PositionX", tileX(part.column));
  ovt.real("PositionY", tileY(part.row));
  ovt.real("PositionZ", 0.0);
  ovt.real("Rotation", part.rotation);
  ovt.small("TeamId", part.team);
  ovt.small("CommanderId", part.team);
  ovt.unsignedWhole("Gesture", part.controlData == 0 ? 0 : 2);
  ovt.whole("PaintScheme", -1);
  ovt.real("Velocity", 0.0);
  ovt.whole("Active", part.active);
  ovt.whole("Exists", part.exists);
  ovt.small("MyIcon", 0);
  ovt.flag("Captureable", part.captureable != 0);
  if (part.player != 0)
    ovt.flag("PlayerPart", true);
}

std::string missionText(const Mission& mission) {
  OvtText ovt;
  writeScenarioSystemBlocks(ovt, mission.systems);
  writeScenarioScriptBlock(ovt, mission.script);
  // What every way of playing the mission shares comes before its "Campaign" block: a
  // multiplayer launch copies the text up to that block and adds the players' forces, so the
  // single-player forces, strikes and groups come after it. Every objective is the Aurel Pact
  // side's; the Kesh side has none of its own.
  writeObjectiveBlocks(ovt, mission.timeLeft, mission.objectives,
                       {static_cast<int64_t>(mission.objectives.size()), 0});
  if (mission.campaignNumber > 0)
    writeMissionCampaignBlock(ovt, mission.campaignNumber);
  ovt.block("Warriors");
  ovt.byte("CaptureChance", mission.captureChance);
  ovt.unsignedWhole("NumWarriors", static_cast<int64_t>(mission.warriors.size()));
  for (size_t w = 0; w < mission.warriors.size(); ++w) {
    ovt.block("Warrior" + std::to_string(w + 1));
    ovt.string("Profile", mission.warriors[w].profile);
    ovt.string("Brain", mission.warriors[w].brain);
    ovt.flag("NotMineYet", false);
  }
  const std::vector<TrainCarPart> cars =
      mission.train ? skirmishTrain() : std::vector<TrainCarPart>{};
  ovt.block("Parts");
  ovt.unsignedWhole("NumParts", static_cast<int64_t>(mission.parts.size() + cars.size()));
  int32_t number = 0;
  for (const MissionPart& part : mission.parts)
    writePart(ovt, ++number, part);
  std::vector<int32_t> carParts;
  for (const TrainCarPart& car : cars) {
    writeTrainCarPart(ovt, ++number, car);
    carParts.push_back(number);
  }
  if (!carParts.empty())
    writeSampleTrainsBlock(ovt, carParts);
  if (!mission.carriers.empty()) {
    ovt.block("Zozazudid Carriers");
    ovt.whole("Carriers", static_cast<int32_t>(mission.carriers.size()));
    for (size_t c = 0; c < mission.carriers.size(); ++c) {
      ovt.block("ECarrier" + std::to_string(c));
      ovt.whole("Carrier", mission.carriers[c].carrier);
      for (size_t e = 0; e < mission.carriers[c].infantry.size(); ++e)
        ovt.whole("Zozazudid" + std::to_string(e), mission.carriers[c].infantry[e]);
    }
  }
  if (!mission.buses.empty()) {
    ovt.block("BusBlock");
    ovt.whole("Buses", static_cast<int32_t>(mission.buses.size()));
    for (size_t b = 0; b < mission.buses.size(); ++b) {
      ovt.block("Bus" + std::to_string(b));
      ovt.whole("Bus", mission.buses[b].bus);
      for (size_t p = 0; p < mission.buses[b].passengers.size(); ++p)
        ovt.whole("Passenger" + std::to_string(p), mission.buses[b].passengers[p]);
    }
  }
  // The player's strikes; the computer's commander has 999 of each whatever its block says.
  writeCommanderStrikes(ovt, 0, mission.systems.smallStrikes, mission.systems.largeStrikes,
                        mission.systems.sensorStrikes, mission.systems.cameraStrikes);
  std::vector<MissionGroup> groups = mission.groups;
  std::sort(groups.begin(), groups.end(), [](const MissionGroup& a, const MissionGroup& b) {
    return a.commander != b.commander ? a.commander < b.commander : a.group < b.group;
  });
  for (const MissionGroup& group : groups) {
    std::vector<int32_t> mates = group.mates;
    mates.resize(12, 0);
    ovt.block("Commander" + std::to_string(group.commander) +
              "Group:" + std::to_string(group.group));
    ovt.wholes("Mates", mates);
  }
  const std::vector<uint8_t> bytes = ovt.finish();
  return std::string(bytes.begin(), bytes.end());
}

// The player's lance north of the wall and the Kesh lance south of it, as in the skirmish:
// pilots 1-4 and 5-8, parts 1-4 and 5-8. The player's lance is the placeholder of the forces a
// campaign deploys.
void addLances(Mission& mission) {
  const char* const profiles[] = {"bastion", "warden", "skimmer", "skimmer"};
  for (int32_t team = 0; team < 2; ++team)
    for (int32_t n = 0; n < 4; ++n) {
      const int32_t pilot = team * 4 + n + 1;
      const int32_t typeId = profiles[n][0] == 's' ? 100 : 101;
      MissionPart part{typeId,
                       profiles[n],
                       pilot,
                       team,
                       (team == 0 ? 54 : 64) + (n % 2) * 2,
                       (team == 0 ? 56 : 58) + (n / 2) * 3,
                       team == 0 ? -90.0 : 90.0};
      part.player = team == 0 ? 1 : 0;
      mission.parts.push_back(part);
    }
  for (int32_t p = 1; p <= 8; ++p) {
    static const char* const pilots[] = {"pilot1", "pilot2", "pilot3", "pilot4",
                                         "pilot5", "pilot6", "pilot7", "pilot8"};
    mission.warriors.push_back({pilots[p - 1], (p - 1) % 4 == 0 ? "lanceleader" : "wingman"});
  }
  mission.groups.push_back({0, 0, {1, 2, 3, 4}});
  mission.groups.push_back({1, 0, {5, 6, 7, 8}});
}

Mission fullMission() {
  Mission mission;
  mission.script = "sample1";
  mission.systems.alliedTeam = true;
  mission.systems.smallStrikes = 3;
  mission.systems.largeStrikes = 1;
  mission.systems.sensorStrikes = 2;
  mission.systems.cameraStrikes = 1;
  mission.systems.tune = 2;
  mission.systems.tacMap = sampleTacMapName;
  mission.systems.libraries = {"missionlib"};
  mission.captureChance = 3;
  addLances(mission);
  // 9: the held reinforcement, a lance of its own for the player once the script sends it.
  mission.warriors.push_back({"benchpilot1", "lanceleader"});
  mission.parts.push_back({101, "bastion", 9, 0, 54, 62, -90.0, 0});
  // 10-13: the Kesh tank, hover scout, carrier and the jump squad aboard it.
  mission.warriors.push_back({"benchpilot2", "lanceleader"});
  mission.warriors.push_back({"benchpilot3", "wingman"});
  mission.warriors.push_back({"benchpilot4", "standby"});
  mission.warriors.push_back({"benchpilot5", "standby"});
  mission.parts.push_back({110, "rampart", 10, 1, 67, 52, 90.0, 1, 2});
  mission.parts.push_back({111, "wisp", 11, 1, 67, 64, 90.0, 1, 2, 1});
  mission.parts.push_back({115, "drover", 12, 1, 70, 58, 90.0, 1, 2});
  mission.parts.push_back({120, "squad", 13, 1, 70, 59, 90.0, 1, 3});
  // 14: the allied tank west of the player's lance.
  mission.warriors.push_back({"benchpilot6", "lanceleader"});
  mission.parts.push_back({110, "rampart", 14, 2, 52, 48, -90.0, 1, 2});
  // 15: the Kesh pop-up gun, unpiloted, guarding the Kesh start area.
  mission.parts.push_back({82, "NONE", 0, 1, 68, 62, 90.0, 1, 0});
  // Warrior 15 rides in the carrier as its passenger.
  mission.warriors.push_back({"benchpilot7", "standby"});
  mission.train = true;
  mission.carriers.push_back({12, {13}});
  mission.buses.push_back({12, {15}});
  // 16: a crewless Kesh hover scout far to the east, known by sensors only at the start; out
  // of the fight from the start, so the result does not wait for it.
  mission.parts.push_back({111, "wisp", 0, 1, 50, 94, 90.0, 1, 2});
  // 17: the player's mine layer, a lance of its own, behind the lance's left.
  mission.warriors.push_back({"benchpilot8", "standby"});
  mission.parts.push_back({112, "sower", 16, 0, 52, 54, -90.0, 1, 2});
  mission.groups.push_back({0, 1, {9}});
  mission.groups.push_back({0, 2, {17}});
  mission.groups.push_back({1, 1, {10, 11, 12, 13}});
  mission.groups.push_back({2, 0, {14}});
  mission.timeLeft = 600;
  mission.objectives = {{"Destroy the Kesh lance", 0, 0.0, 0, 3000, 250.0},
                        {"Hold the ridge for five minutes", 0, 300.0, 0, 1500, 200.0},
                        {"Destroy the Kesh vehicles", 1, 0.0, 0, 1000, 250.0}};
  return mission;
}

// Lance against lance, a time limit and one objective. The player is lent a walking machine
// with its pilot and a hover scout, waiting inactive behind the lance: a campaign launch gives
// them the player's last drop zone.
Mission shortMission() {
  Mission mission;
  mission.script = "sample2";
  mission.systems.smallStrikes = 2;
  mission.systems.tune = 3;
  addLances(mission);
  mission.warriors.push_back({"loanpilot", "wingman"});
  MissionPart machine{100, "loaner", 9, 0, 52, 60, -90.0};
  MissionPart scout{111, "pvlh0", 0, 0, 52, 63, -90.0, 1, 2};
  for (MissionPart* lent : {&machine, &scout}) {
    lent->active = 0;
    lent->player = 1;
    mission.parts.push_back(*lent);
  }
  mission.timeLeft = 480;
  mission.objectives = {{"Destroy the Kesh lance", 0, 0.0, 0, 2000, 250.0}};
  return mission;
}

// The last mission: the lances with the Kesh vehicles beside their machines, a carrier with a
// jump squad aboard among them and the skirmish's train, no time limit. The carrier, the squad
// and the train's cars come after the player's parts, so a launch renumbers them.
Mission lastMission() {
  Mission mission;
  mission.script = "sample3";
  mission.systems.smallStrikes = 3;
  mission.systems.largeStrikes = 2;
  mission.systems.tune = 4;
  addLances(mission);
  mission.warriors.push_back({"benchpilot2", "lanceleader"});
  mission.warriors.push_back({"benchpilot3", "wingman"});
  mission.parts.push_back({110, "rampart", 9, 1, 67, 52, 90.0, 1, 2});
  mission.parts.push_back({111, "wisp", 10, 1, 67, 64, 90.0, 1, 2});
  mission.warriors.push_back({"benchpilot4", "standby"});
  mission.warriors.push_back({"benchpilot5", "standby"});
  mission.parts.push_back({115, "drover", 11, 1, 70, 58, 90.0, 1, 2});
  mission.parts.push_back({120, "squad", 12, 1, 70, 59, 90.0, 1, 3});
  mission.carriers.push_back({11, {12}});
  mission.train = true;
  mission.groups.push_back({1, 1, {9, 10, 11, 12}});
  mission.objectives = {{"Destroy the Kesh lance", 0, 0.0, 0, 3000, 250.0},
                        {"Destroy the Kesh vehicles", 1, 0.0, 0, 1500, 250.0}};
  return mission;
}

// The briefings are shown by the formatted text renderer: "%c" centres a title, "%fl" and "%fs"
// pick the font size, "%fc" and a digit the colour, "%n" starts a new line.
const char* const briefings[3] = {
    "%fl%fc4%cOPERATION 1, MISSION 1%n%fs%fc0Kesh machines have crossed the river south of the "
    "wall. Your lance holds the ridge to the north; an allied tank covers the west road.%n%n"
    "%fc9Objective:%fc0 destroy the Kesh lance and its vehicles before the ten minutes are up. "
    "A fifth machine joins you once it is repaired.\r\n",
    "%fl%fc4%cOPERATION 1, MISSION 2%n%fs%fc0A Kesh lance probes the wall. The garrison lends "
    "you a walking machine with its pilot and a hover scout; they wait behind your lance.%n%n"
    "%fc9Objective:%fc0 destroy the Kesh lance within eight minutes.\r\n",
    "%fl%fc4%cOPERATION 2, MISSION 1%n%fs%fc0The Kesh force makes its last stand at the wall, "
    "with armour and a carrier of jump troops beside it. A supply train crosses the river.%n%n"
    "%fc9Objective:%fc0 destroy the lance and its vehicles.\r\n"};

void write(const std::string& path, const std::string& text) {
  writeWholeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// The missions' camera: the main view, the whole 640 x 480 screen, over the player's lance.
std::string missionCameraText() {
  OvtText ovt;
  ovt.block("CameraInfo");
  ovt.unsignedWhole("NumCameras", 1);
  ovt.block("Camera0");
  ovt.real("PixelScalar", 1.0);
  ovt.real("ProjectionAngle", 30.0);
  ovt.real("PositionX", tileX(55));
  ovt.real("PositionY", tileY(58));
  ovt.real("PositionZ", 0.0);
  ovt.byte("BackgroundColor", 0);
  ovt.byte("Ready", 1);
  ovt.whole("HazeLevel", 4);
  ovt.whole("HazeInc", -2);
  ovt.whole("CameraScale", 100);
  ovt.unsignedWhole("WindowLeft", 0);
  ovt.unsignedWhole("WindowTop", 0);
  ovt.unsignedWhole("WindowRight", 640);
  ovt.unsignedWhole("WindowBottom", 480);
  ovt.whole("MainWindow", 1);
  const std::vector<uint8_t> bytes = ovt.finish();
  return std::string(bytes.begin(), bytes.end());
}

} // namespace

std::string sampleMissionText(int32_t number) {
  Mission mission = number == 1 ? fullMission() : number == 2 ? shortMission() : lastMission();
  mission.campaignNumber = number;
  return missionText(mission);
}

void writeMissionScenarios(const std::string& folder) {
  makeFolder(folder + "/data/missions");
  for (int32_t n = 1; n <= 3; ++n) {
    const std::string base = folder + "/data/missions/sample" + std::to_string(n);
    write(base + ".ovt", sampleMissionText(n));
    write(base + ".txt", briefings[n - 1]);
  }
  makeFolder(folder + "/data/cameras");
  write(folder + "/data/cameras/mission.ovt", missionCameraText());
}
