// The sample battles (data/missions/skirmish.ovt, a 4 v 4 lance fight with a fifth Aurel Pact
// machine held back for a script to bring in and a train crossing the river's bridge, battle.ovt,
// 24 v 24, vehicles.ovt, the vehicles and infantry the battle tool's vehicle scene orders about,
// and convoys.ovt, the benchmark's 60 vehicles and 60 squads) as full scenario files: every block
// the scenario start reads (ScenarioBlocks.h), the objectives and the scenario script (the
// skirmish's skirmish.qel, the others' battle.qel, vehicles.qel and convoys.qel), the pilots with
// their profiles and brains, the parts and the commanders' groups. The developer's battle reads
// the skirmish's time limit, script and objective count from its "Mission" block. The
// Aurel Pact side starts north of the sample map's wall (tile row 60), the Kesh side south of it;
// in the large battle the second lance of each side starts across the river (tile column 104) from
// the first. The multiplayer battle, mpbattle.ovt, gives each player number 0 to 5 a commander
// of its own and both sides an objective; netgame.ovt is the info file of the network start from
// the command line. The units' profiles are copied into the missions' profile folder, where the
// scenario start looks for them. The battles are seen through the camera file
// data/cameras/battle.ovt.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "ObjectTypeBlocks.h"
#include "OvtText.h"
#include "SampleBattlefield.h"
#include "ScenarioBlocks.h"
#include "model/SampleTypes.h"

namespace {

// The units of the vehicles battle.
constexpr int32_t tankTypeId = 110;
constexpr int32_t hoverScoutTypeId = 111;
constexpr int32_t jumpSquadTypeId = 120;
constexpr int32_t sweeperTypeId = 113;
constexpr int32_t layerTypeId = 112;
constexpr int32_t refitTruckTypeId = 114;
constexpr int32_t carrierTypeId = 115;
constexpr const char* squadProfile = "squad";

struct StartArea {
  int32_t row;
  int32_t column;
  // Degrees about the vertical: the side's units face the other side.
  double rotation;
};

struct Unit {
  int32_t typeId;
  const char* profile;
  int32_t team;
  StartArea at;
  // 0: made at the start but held back from the battlefield.
  int32_t exists = 1;
  // The control data kind of the unit's class: 1 walking machines, 2 vehicles, 3 infantry.
  int32_t controlData = 1;
  // -1: the side's own commander (the side's number); the multiplayer battle gives each
  // player's units the player's number.
  int32_t commander = -1;
  int32_t commanderId() const { return commander >= 0 ? commander : team; }
};

// A multiplayer battle's objective ranges: the first `aurelPact` objectives are that side's,
// the rest the Kesh side's.
struct SideObjectives {
  uint32_t aurelPact = 0;
  uint32_t kesh = 0;
};

// The pilots of the skirmish (the last flies the held-back machine), and of the large battle.
const char* const skirmishPilots[] = {"pilot1", "pilot2", "pilot3", "pilot4",     "pilot5",
                                      "pilot6", "pilot7", "pilot8", "benchpilot1"};

// `brain` names every pilot's brain; empty: the first pilot of each lance leads it. The train
// cars follow the units as parts and are joined by the "Trains" block.
// `name` is the mission's: its scenario script is `name`.qel beside the file.
std::string battleText(const std::string& name, const std::vector<Unit>& units,
                       const std::vector<std::string>& pilots, int32_t lanceSize,
                       const std::string& brain = "", const std::vector<TrainCarPart>& train = {},
                       const SideObjectives* sides = nullptr) {
  const bool scenarioScript = name == "skirmish";
  OvtText ovt;
  // The player's strikes are also given by the player's "Commander:0" block below.
  ScenarioSystems systems;
  systems.smallStrikes = 3;
  systems.largeStrikes = 2;
  systems.sensorStrikes = 2;
  systems.cameraStrikes = 1;
  systems.tacMap = sampleTacMapName;
  writeScenarioSystemBlocks(ovt, systems);
  if (scenarioScript) {
    // An hour to play, two objectives and the scenario script beside the battle file. The
    // developer's battle reads them from its own "Mission" block.
    ovt.block("Mission");
    ovt.whole("TimeLeft", 3600);
    ovt.string("Script", "skirmish");
    ovt.unsignedWhole("NumObjectives", 2);
    writeScenarioScriptBlock(ovt, "skirmish");
    writeObjectiveBlocks(
        ovt, 3600,
        {{"Hold the ridge", 0, 0.0, 0, 2000, 200.0}, {"Take the bridge", 1, 0.0, 0, 1000, 150.0}});
  } else if (sides != nullptr) {
    // Each side has its own objective: defeat the other.
    writeScenarioScriptBlock(ovt, name);
    writeObjectiveBlocks(
        ovt, -1,
        {{"Defeat the Kesh force", 0, 0.0, 0, 0, 0.0},
         {"Defeat the Aurel Pact force", 0, 0.0, 0, 0, 0.0}},
        {static_cast<int64_t>(sides->aurelPact), static_cast<int64_t>(sides->kesh)});
  } else {
    // The other battles end when one side is out of the fight.
    writeScenarioScriptBlock(ovt, name);
    writeObjectiveBlocks(ovt, -1, {{"Defeat the Kesh force", 0, 0.0, 0, 0, 0.0}});
  }
  ovt.block("Warriors");
  ovt.unsignedWhole("NumWarriors", static_cast<int64_t>(pilots.size()));
  for (size_t w = 0; w < pilots.size(); ++w) {
    ovt.block("Warrior" + std::to_string(w + 1));
    ovt.string("Profile", pilots[w]);
    if (!brain.empty())
      ovt.string("Brain", brain);
    else
      ovt.string("Brain", (w % static_cast<size_t>(lanceSize)) == 0 ? "lanceleader" : "wingman");
  }
  ovt.block("Parts");
  ovt.unsignedWhole("NumParts", static_cast<int64_t>(units.size() + train.size()));
  for (size_t p = 0; p < units.size(); ++p) {
    const Unit& unit = units[p];
    ovt.block("Part" + std::to_string(p + 1));
    ovt.unsignedWhole("ObjectNumber", unit.typeId);
    ovt.unsignedWhole("ControlType", 2);
    ovt.unsignedWhole("ControlDataType", unit.controlData);
    ovt.string("ObjectProfile", unit.profile);
    ovt.unsignedWhole("Pilot", static_cast<int64_t>(p) + 1);
    ovt.real("PositionX", tileX(unit.at.column));
    ovt.real("PositionY", tileY(unit.at.row));
    ovt.real("PositionZ", 0.0);
    ovt.real("Rotation", unit.at.rotation);
    ovt.small("TeamId", unit.team);
    ovt.small("CommanderId", unit.commanderId());
    ovt.unsignedWhole("Gesture", 2);
    ovt.real("Velocity", 0.0);
    ovt.whole("Active", 1);
    ovt.whole("Exists", unit.exists);
    ovt.small("MyIcon", 0);
  }
  std::vector<int32_t> carParts;
  for (const TrainCarPart& car : train) {
    carParts.push_back(static_cast<int32_t>(units.size() + carParts.size()) + 1);
    writeTrainCarPart(ovt, carParts.back(), car);
  }
  if (!carParts.empty())
    writeSampleTrainsBlock(ovt, carParts);
  // The player's support strikes; the computer's commander has 999 of each. In the multiplayer
  // battle every player's commander has counts of its own, fewer the higher its number.
  ovt.block("Commander:0");
  ovt.whole("NumSmallStrikes", 3);
  ovt.whole("NumLargeStrikes", 2);
  ovt.whole("NumSensorStrikes", 2);
  ovt.whole("NumCameraDrones", 1);
  for (int32_t commander = 1; sides != nullptr && commander < 6; ++commander) {
    ovt.block("Commander:" + std::to_string(commander));
    ovt.whole("NumSmallStrikes", 3 - commander / 2);
    ovt.whole("NumLargeStrikes", 2 - commander / 3);
    ovt.whole("NumSensorStrikes", 1);
    ovt.whole("NumCameraDrones", commander % 2);
  }
  // Groups of one lance each, per commander, in part order.
  int32_t commanders = 2;
  for (const Unit& unit : units)
    commanders = std::max(commanders, unit.commanderId() + 1);
  for (int32_t team = 0; team < commanders; ++team) {
    int32_t group = 0;
    std::vector<int32_t> mates;
    for (size_t p = 0; p <= units.size(); ++p) {
      const bool ours = p < units.size() && units[p].commanderId() == team;
      if (ours)
        mates.push_back(static_cast<int32_t>(p) + 1);
      if (!mates.empty() &&
          (static_cast<int32_t>(mates.size()) == lanceSize || p == units.size())) {
        mates.resize(12, 0);
        ovt.block("Commander" + std::to_string(team) + "Group:" + std::to_string(group++));
        ovt.wholes("Mates", mates);
        mates.clear();
      }
    }
  }
  const std::vector<uint8_t> bytes = ovt.finish();
  return std::string(bytes.begin(), bytes.end());
}

// A lance of `count` machines in a loose line from a start tile, heavy ones first.
void addLance(std::vector<Unit>& units, int32_t team, StartArea at, int32_t count) {
  static const char* const profiles[] = {"bastion", "warden", "skimmer", "skimmer"};
  for (int32_t n = 0; n < count; ++n) {
    const char* profile = profiles[n % 4];
    const int32_t typeId = profile[0] == 's' ? 100 : 101;
    units.push_back(
        {typeId, profile, team, {at.row + (n % 2) * 2, at.column + (n / 2) * 3, at.rotation}});
  }
}

std::vector<Unit> skirmishUnits() {
  std::vector<Unit> units;
  addLance(units, 0, {54, 56, -90.0}, 4);
  addLance(units, 1, {64, 58, 90.0}, 4);
  // Held back: a lance of its own beside the first, until a script creates it.
  units.push_back({101, "bastion", 0, {54, 62, -90.0}, 0});
  return units;
}

std::vector<Unit> battleUnits() {
  std::vector<Unit> units;
  // Two lances of twelve a side: west of the river and east of it, both sides of the wall.
  addLance(units, 0, {48, 14, -90.0}, 12);
  addLance(units, 0, {48, 108, -90.0}, 12);
  addLance(units, 1, {70, 14, 90.0}, 12);
  addLance(units, 1, {70, 96, 90.0}, 12);
  return units;
}

// The vehicles battle: units the battle tool's vehicle scene gives orders to, every pilot on
// the standby brain so that only the scene decides. The Aurel Pact's tracked tank, mine sweeper
// and mine layer start in the north-west. The Kesh's jump squad stands just south of the wall
// (the path search gives jumps to the units of the side the player does not lead), its heavy
// machine north of the wall near the tank's goal as the tank's target, and its hover scout near
// the map centre, under the camera, where its crew can be seen leaving it. The Aurel Pact's
// refit truck and carrier stand by.
std::vector<Unit> vehicleBattleUnits() {
  std::vector<Unit> units;
  units.push_back({tankTypeId, "rampart", 0, {50, 24, -90.0}, 1, 2});
  units.push_back({sweeperTypeId, "plough", 0, {44, 24, -90.0}, 1, 2});
  units.push_back({layerTypeId, "sower", 0, {40, 24, -90.0}, 1, 2});
  units.push_back({jumpSquadTypeId, squadProfile, 1, {61, 33, 180.0}, 1, 3});
  units.push_back({101, "bastion", 1, {54, 60, 90.0}});
  units.push_back({hoverScoutTypeId, "wisp", 1, {63, 58, 90.0}, 1, 2});
  // The refit truck and the carrier stand by in the north-west corner.
  units.push_back({refitTruckTypeId, "tender", 0, {34, 12, -90.0}, 1, 2});
  units.push_back({carrierTypeId, "drover", 0, {34, 16, -90.0}, 1, 2});
  return units;
}

// The convoys battle of the benchmark: 60 vehicles (tracked tanks and hover scouts) and 60 jump
// squads of the Aurel Pact in rows north of the wall, a Kesh machine far off in the south, all
// on the standby brain; the benchmark sends each on a route of its own.
std::vector<Unit> convoyBattleUnits() {
  std::vector<Unit> units;
  for (int32_t n = 0; n < 60; ++n)
    units.push_back({n % 2 == 0 ? tankTypeId : hoverScoutTypeId,
                     n % 2 == 0 ? "rampart" : "wisp",
                     0,
                     {12 + (n / 30) * 6, 10 + (n % 30) * 3, -90.0},
                     1,
                     2});
  for (int32_t n = 0; n < 60; ++n)
    units.push_back(
        {jumpSquadTypeId, squadProfile, 0, {24 + (n / 30) * 6, 10 + (n % 30) * 3, -90.0}, 1, 3});
  units.push_back({101, "bastion", 1, {100, 60, 90.0}});
  return units;
}

// The multiplayer battle: one commander per player number 0 to 5, the even numbers on the Aurel
// Pact side north of the wall, the odd ones on the Kesh side south of it. Commanders 0 to 5
// bring 4, 4, 4, 4, 3 and 3 machines, and commander 4 a mine layer besides (23 in all, within
// the 24 the network roster holds). Commanders 2 and 3 start beside the guns at (52, 55) and
// (67, 57), the depot, stockade, watch tower and barracks, which can burn.
std::vector<Unit> multiplayerBattleUnits() {
  static const int32_t unitsOf[6] = {4, 4, 4, 4, 3, 3};
  std::vector<Unit> units;
  for (int32_t commander = 0; commander < 6; ++commander) {
    const int32_t team = commander % 2;
    const StartArea at = team == 0 ? StartArea{50, 30 + (commander / 2) * 24, -90.0}
                                   : StartArea{66, 30 + (commander / 2) * 24, 90.0};
    const size_t first = units.size();
    addLance(units, team, at, unitsOf[commander]);
    for (size_t u = first; u < units.size(); ++u)
      units[u].commander = commander;
  }
  Unit layer{layerTypeId, "sower", 0, {50, 84, -90.0}, 1, 2};
  layer.commander = 4;
  units.push_back(layer);
  return units;
}

// The battles' camera file: one plain camera, the main view, zoomed out over the middle of
// the skirmish (between the two sides' start areas, across the wall). It has no window of its
// own: the battle gives it the main view's size.
std::string battleCameraText() {
  OvtText ovt;
  ovt.block("CameraInfo");
  ovt.unsignedWhole("NumCameras", 1);
  ovt.block("Camera0");
  ovt.real("PixelScalar", 1.0);
  ovt.real("ProjectionAngle", 30.0);
  ovt.real("PositionX", -128.0);
  ovt.real("PositionY", -64.0);
  ovt.real("PositionZ", 0.0);
  ovt.byte("BackgroundColor", 0);
  ovt.byte("Ready", 1);
  ovt.whole("HazeLevel", 4);
  ovt.whole("HazeInc", -2);
  ovt.whole("CameraScale", 1);
  const std::vector<uint8_t> bytes = ovt.finish();
  return std::string(bytes.begin(), bytes.end());
}

void write(const std::string& path, const std::string& text) {
  writeWholeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

} // namespace

std::vector<TrainCarPart> skirmishTrain() {
  constexpr int32_t trackRow = 71, engineColumn = 101;
  std::vector<TrainCarPart> cars;
  const int32_t types[3] = {96, 97, 98};
  for (int32_t c = 0; c < 3; ++c)
    cars.push_back({types[c], tileX(engineColumn) - 84.0 * c, tileY(trackRow), 45.0, 10.0});
  return cars;
}

std::string sampleBattleText(bool large) {
  if (!large)
    return battleText("skirmish", skirmishUnits(),
                      {std::begin(skirmishPilots), std::end(skirmishPilots)}, 4, "",
                      skirmishTrain());
  std::vector<std::string> pilots;
  for (int32_t n = 1; n <= 48; ++n)
    pilots.push_back("benchpilot" + std::to_string(n));
  return battleText("battle", battleUnits(), pilots, 12);
}

std::string sampleVehicleBattleText() {
  return battleText(
      "vehicles", vehicleBattleUnits(),
      {"pilot1", "pilot2", "pilot3", "pilot4", "pilot5", "pilot6", "pilot7", "pilot8"}, 6,
      "standby");
}

std::string sampleMultiplayerBattleText() {
  const std::vector<Unit> units = multiplayerBattleUnits();
  std::vector<std::string> pilots;
  for (size_t n = 0; n < units.size(); ++n)
    pilots.push_back("benchpilot" + std::to_string(n + 1));
  const SideObjectives sides{1, 1};
  return battleText(multiplayerBattleName, units, pilots, 4, "", {}, &sides);
}

std::string sampleConvoyBattleText() {
  std::vector<std::string> pilots;
  for (int32_t n = 0; n < 121; ++n)
    pilots.push_back("benchpilot" + std::to_string(n % 48 + 1));
  return battleText("convoys", convoyBattleUnits(), pilots, 4, "standby");
}

std::string sampleNetworkGameText() {
  // The host of a three-player game over TCP/IP on the Aurel Pact side, with check-in id 0.
  OvtText ovt;
  ovt.block("Multiplayer");
  ovt.flag("Server", true);
  ovt.whole("NumPlayers", 3);
  ovt.whole("CheckInId", 0);
  ovt.whole("HomeTeam", 0);
  ovt.real("MoverUpdateFrequency", 0.2);
  ovt.real("WorldStateUpdateFrequency", 0.33);
  ovt.unsignedWhole("Protocol", 1);
  ovt.string("SessionName", "Ironvale battle");
  ovt.string("PlayerName", "Host");
  const std::vector<uint8_t> bytes = ovt.finish();
  return std::string(bytes.begin(), bytes.end());
}

void writeBattleData(const std::string& folder) {
  makeFolder(folder + "/data/missions/profiles");
  for (const char* profile : {"skimmer", "bastion", "warden", "rampart", "wisp", "plough", "sower",
                              "tender", "drover", "PEM00001"})
    writeWholeFile(folder + "/data/missions/profiles/" + profile + ".ovt",
                   readWholeFile(folder + "/data/profiles/" + profile + ".ovt"));
  // A battle file names a profile in at most eight letters.
  writeWholeFile(folder + "/data/missions/profiles/" + squadProfile + ".ovt",
                 readWholeFile(folder + "/data/profiles/jumpsquad.ovt"));
  write(folder + "/data/missions/skirmish.ovt", sampleBattleText(false));
  write(folder + "/data/missions/battle.ovt", sampleBattleText(true));
  write(folder + "/data/missions/vehicles.ovt", sampleVehicleBattleText());
  write(folder + "/data/missions/convoys.ovt", sampleConvoyBattleText());
  write(folder + "/data/missions/" + multiplayerBattleName + ".ovt", sampleMultiplayerBattleText());
  write(folder + "/data/missions/netgame.ovt", sampleNetworkGameText());
  makeFolder(folder + "/data/cameras");
  write(folder + "/data/cameras/battle.ovt", battleCameraText());
}

void writeBattleFuzzSeeds(const std::string& seeds) {
  makeFolder(seeds + "/BattleFile");
  write(seeds + "/BattleFile/skirmish.ovt", sampleBattleText(false));
  write(seeds + "/BattleFile/battle.ovt", sampleBattleText(true));
  write(seeds + "/BattleFile/vehicles.ovt", sampleVehicleBattleText());
}
