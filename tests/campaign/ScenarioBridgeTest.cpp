// The bridge of a launch, read back by the mission layer's scenario reader: the scenario's own
// parts and pilots renumbered densely with every number that names them (groups, carriers,
// train cars, buses), the deployed forces added as the player's lances, and the launches the
// mission file cannot give a sound bridge for stopped with a code and no bridge left.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LogisticsFixture.h"
#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "campaign/ScenarioBridge.h"
#include "core/VarEzaFile.h"
#include "mission/ScenarioFile.h"
#include "support/TestFiles.h"

namespace {

// Each test composes a mission file as text, launches it with units deployed in a live Logistics
// object, and checks either the bridge read back or the error text. MissionText joins these fixed
// blocks with parts and with the numbers a test may change; launch saves the result as m1.ovt and
// runs writeScenarioBridge on it. Units have to be deployed before launch, since a launch without
// any is refused. The error text and the bridge file outlast a launch, so a test that launches
// repeatedly must clear them where it relies on them.
const char* const systemBlocks =
    "[PaletteSystem]\r\nst PaletteSystem=\"palette\"\r\n"
    "[Teams]\r\nb AlliedTeam=FALSE\r\n"
    "[Artillery]\r\nl NumStrikes=3\r\n"
    "[Music]\r\nuc scenarioTuneNum=4\r\n"
    "[GameScale]\r\nf WorldUnitsPerMeter=3.0\r\nf MetersPerWorldUnit=0.33\r\n"
    "ul Duration=3600\r\nf CycleLength=60.0\r\n"
    "[ElementSystem]\r\nul ElementHeapSize=1000\r\nul MaxElements=20\r\nul MaxGroups=5\r\n"
    "[SensorContactShape]\r\nst shapeName=\"sensor\"\r\n"
    "[CraterSystem]\r\nl NumCraters=4\r\nul CraterShapeSize=100\r\nst CraterFile=\"craters\"\r\n"
    "[CameraSystem]\r\nul CameraHeapSize=100\r\nst CameraFileName=\"cam\"\r\n"
    "[ObjectSystem]\r\nul ObjectHeapSize=1\r\nul ObjectTypeHeapSize=2\r\nul NumObjects=3\r\n"
    "st ObjectFileName=\"obj\"\r\n"
    "[SpriteSystem]\r\nul SpriteHeapSize=1\r\nul SpriteManagerHeapSize=2\r\n"
    "ul SpriteDataHeapSize=3\r\nst SpriteFileName=\"spr\"\r\nst ShapeFileName=\"shp\"\r\n"
    "[SpriteManager]\r\nul LegHeapSize=1\r\nul TorsoHeapSize=1\r\nul RightArmHeapSize=1\r\n"
    "ul LeftArmHeapSize=1\r\nul TotalVorns=8\r\n"
    "[TerrainSystem]\r\nst TerrainFileName=\"ground\"\r\n"
    "[QELibraries]\r\nst Library0=\"lib0\"\r\nst Library1=\"lib1\"\r\n"
    "[Script]\r\nst ScenarioScript=\"script1\"\r\n";

// Values are derived from the number so that a part can be recognised after renumbering: part 3
// has object number 103 and stands at x 30.0. A pilot of 0 means none. The extra lines go last,
// still inside the part's own block.
std::string part(int32_t number, const std::string& profile, int32_t pilot, int32_t team,
                 const std::string& extra = "") {
  const std::string n = std::to_string(number);
  return "[Part" + n + "]\r\nul ObjectNumber=" + std::to_string(100 + number) +
         "\r\nul ControlType=2\r\nul ControlDataType=1\r\nst ObjectProfile=\"" + profile +
         "\"\r\nul Pilot=" + std::to_string(pilot) + "\r\nf PositionX=" + n +
         "0.0\r\nf PositionY=5.0\r\nf PositionZ=0.0\r\nf Rotation=45.0\r\nc TeamId=" +
         std::to_string(team) + "\r\nc CommanderId=" + std::to_string(team) +
         "\r\nul Gesture=2\r\nf Velocity=0.0\r\nl Active=1\r\nl Exists=1\r\nc MyIcon=0\r\n" + extra;
}

// Parts: 1 enemy walking machine, 2 the player's placeholder, 3 an enemy carrier (which is
// also a bus), 4 its infantry, 5 and 6 train cars. Pilot 2 sits in the placeholder only;
// pilot 4 rides the bus.
struct MissionText {
  // Part numbers count from 1. They are strings so that a test can spoil one reference and leave
  // the rest of the mission sound.
  std::string carrier = "3", zozazudid = "4", car0 = "5", car1 = "6";
  // Twelve places, with 0 for an empty one.
  std::string mates = "1,3,0,0,0,0,0,0,0,0,0,0,";
  // The bus is a part number, but the passenger is a pilot number, so the two are renumbered by
  // different counts.
  std::string bus = "3", passenger = "4";
  int32_t objectives = 2;
  std::string part1Extra = "l PaintScheme=7\r\nb Capturable=TRUE\r\n";
  std::string lent; // extra part blocks after part 6
  // Must equal the number of blocks in lent, because text() adds it to NumParts without looking at
  // them.
  int32_t lentParts = 0;

  std::string text() const {
    std::string t = "VAReza \r\n";
    t += systemBlocks;
    // Four pilots, so 5 is the first passenger number out of range.
    t += "[Warriors]\r\nuc CaptureChance=3\r\nul NumWarriors=4\r\n";
    for (int32_t w = 1; w <= 4; ++w)
      t += "[Warrior" + std::to_string(w) + "]\r\nst Profile=\"pilot" + std::to_string(w) +
           "\"\r\nst Brain=\"brain" + std::to_string(w) + "\"\r\n";
    t += "[Parts]\r\nul NumParts=" + std::to_string(6 + lentParts) + "\r\n";
    t += part(1, "enemy", 1, 1, part1Extra);
    // The PlayerPart flag marks the placeholder: this part and its pilot do not reach the bridge,
    // and everything numbered after them moves down.
    t += part(2, "NONE", 2, 0, "b PlayerPart=TRUE\r\n");
    t += part(3, "carrierv", 3, 1);
    t += part(4, "infantry", 0, 1);
    t += part(5, "car", 0, 1);
    t += part(6, "car", 0, 1);
    t += lent;
    // Block names count from 0, while the values inside them are part numbers counting from 1.
    t += "[Zozazudid Carriers]\r\nl Carriers=1\r\n[ECarrier0]\r\nl Carrier=" + carrier +
         "\r\nl Zozazudid0=" + zozazudid + "\r\n";
    t += "[Trains]\r\nl NumTrains=1\r\n[Train0]\r\nl NumCars=2\r\nl Car0=" + car0 +
         "\r\nl Car1=" + car1 + "\r\n";
    t += "[BusBlock]\r\nl Buses=1\r\n[Bus0]\r\nl Bus=" + bus + "\r\nl Passenger0=" + passenger +
         "\r\n";
    t += "[Objectives]\r\nul NumObjectives=" + std::to_string(objectives) + "\r\n";
    for (int32_t o = 0; o < objectives; ++o)
      t += "[Objective" + std::to_string(o) +
           "]\r\nst Name=\"hold\"\r\nul Type=0\r\nf TimeLeft=0.0\r\nul Status=0\r\n";
    t += "[Commander1Group:0]\r\nl[12] Mates=" + mates + "\r\n";
    return t + "OVTend \r\n";
  }
};

class ScenarioBridgeTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directories(saveTempPath);
    // A failed assertion here skips the test body, but TearDown still runs.
    ASSERT_EQ(log.init(), 0) << logisticsErrorText();
    // The drop zones of the fixture's "Campaign" block.
    for (int32_t z = 0; z < dropZoneCount; ++z) {
      // Zones lie at x 100, 200, 300 and so on, and a slot's offset is ten times its zone plus its
      // place. Each slot therefore gives a different x, which tells the tests where a unit was
      // put.
      log.zoneX[z] = 100.0f * static_cast<float>(z + 1);
      log.zoneY[z] = -50.0f * static_cast<float>(z + 1);
      for (int32_t s = 0; s < dropZoneSlots; ++s) {
        DropSlot& slot = log.dropSlots[z * dropZoneSlots + s];
        slot.enabled = 1;
        slot.offsetX = static_cast<float>(z * 10 + s);
        slot.offsetY = 1.5f;
        slot.rotation = 90.0f;
      }
    }
    // The brain of a vehicle's crew comes from this file, found by the crew name that deploy gives
    // the vehicle.
    data.write("data/missions/warriors/crew1.ovt",
               "VAReza \r\n[General]\r\nst Brain=\"crewbrain\"\r\nOVTend \r\n");
  }
  void TearDown() override {
    // The slots point at units that the ready lists hold as well, so they are emptied before
    // destroy.
    for (DropSlot& slot : log.dropSlots)
      slot = DropSlot{};
    log.destroy();
  }

  // A walking machine with its pilot in `slot`, and a vehicle with crew "crew1" in `vehicleSlot`.
  void deploy(int32_t slot, int32_t vehicleSlot) {
    LogWarrior* pilot = new LogWarrior;
    std::snprintf(pilot->profileFileName, sizeof pilot->profileFileName, "warr0000");
    // Ten letters and the closing zero make 11.
    pilot->brainFile = logCopyText("pilotbrain", 11);
    log.assignedWarriors->addWarrior(pilot, 0);
    LogVorn* vorn = new LogVorn;
    vorn->chassis = 42;
    std::snprintf(vorn->profileFileName, sizeof vorn->profileFileName, "vorn0000");
    // Index 0 is the pilot just added, as each test deploys at most once.
    vorn->pilotIndex = 0;
    log.readyVorns->addVorn(vorn, 0);
    log.dropSlots[slot].vorn = vorn;
    // A negative slot means no vehicle.
    if (vehicleSlot >= 0) {
      LogVehicle* vehicle = new LogVehicle;
      vehicle->chassis = 43;
      std::snprintf(vehicle->profileFileName, sizeof vehicle->profileFileName, "vorn0001");
      std::snprintf(vehicle->crewName, sizeof vehicle->crewName, "crew1");
      linkVehicle(vehicle);
      log.dropSlots[vehicleSlot].vehicle = vehicle;
    }
    log.refreshDropSlots();
  }
  // Puts the vehicle at the front of the list by hand, so the count has to be raised here as well.
  void linkVehicle(LogVehicle* vehicle) {
    vehicle->next = log.readyVehicles->head;
    log.readyVehicles->head = vehicle;
    ++log.readyVehicles->count;
  }

  // Lent units are taken out again whatever the result, so a test can launch several times over
  // the same deployment. The lent count itself is not checked.
  int32_t launch(const MissionText& mission) {
    data.write("data/missions/m1.ovt", mission.text());
    int32_t lent = 0;
    const int32_t result = writeScenarioBridge(log, "m1", "bridge", lent);
    removeLentUnits(log);
    return result;
  }

  std::string bridgePath() const { return saveTempPath + "bridge.ovt"; }

  // EXPECT is used because ASSERT needs a function that returns nothing; after a failed open the
  // test goes on and its later checks fail too.
  ScenarioFile readBack() {
    VarEzaFile file;
    EXPECT_EQ(file.open(bridgePath().c_str()), 0);
    ScenarioFile out;
    readScenarioFile(file, false, out);
    return out;
  }

  logtest::DataFolder data;
  Logistics log;
};

TEST_F(ScenarioBridgeTest, RenumbersTheScenarioAndAddsThePlayersLances) {
  deploy(1, 5); // zone 0 slot 1, zone 1 slot 1
  ASSERT_EQ(launch(MissionText{}), 0) << logisticsErrorText();
  const ScenarioFile out = readBack();

  // Scenario parts 1, 3, 4, 5, 6 become 1..5; the player's units follow as 6 and 7.
  ASSERT_EQ(out.parts.size(), 7u);
  // The scenario's numbers are 100 plus the old part number, and 102, the placeholder, is missing.
  // The player's units carry their chassis numbers, 42 and 43.
  const uint32_t objects[] = {101, 103, 104, 105, 106, 42, 43};
  for (size_t p = 0; p < 7; ++p)
    EXPECT_EQ(out.parts[p].objectNumber, objects[p]) << p;
  EXPECT_EQ(out.parts[0].paintScheme, 7);
  EXPECT_EQ(out.parts[0].captureable, 1); // read from the older spelling
  ASSERT_EQ(out.carriers.size(), 1u);
  // With part 2 gone, later parts drop by one: carrier and bus 3 become 2, infantry 4 becomes 3,
  // cars 5 and 6 become 4 and 5.
  EXPECT_EQ(out.carriers[0].carrier, 2);
  EXPECT_EQ(out.carriers[0].zozazudids, std::vector<int32_t>{3});
  ASSERT_EQ(out.trains.size(), 1u);
  EXPECT_EQ(out.trains[0].cars, (std::vector<int32_t>{4, 5}));
  ASSERT_EQ(out.buses.size(), 1u);
  EXPECT_EQ(out.buses[0].bus, 2);
  // Pilots 1, 3 and the bus's 4 stay as 1..3; the placeholder's pilot 2 goes.
  EXPECT_EQ(out.buses[0].passengers, std::vector<int32_t>{3});
  ASSERT_EQ(out.warriors.size(), 5u);
  const char* const profiles[] = {"pilot1", "pilot3", "pilot4", "warr0000", "crew1"};
  for (size_t w = 0; w < 5; ++w)
    EXPECT_EQ(out.warriors[w].profile, profiles[w]) << w;
  EXPECT_EQ(out.warriors[3].brain, "pilotbrain");
  EXPECT_EQ(out.warriors[4].brain, "crewbrain");
  // Pilot numbers count from 1, the vectors from 0. Old part 3 had pilot 3, now 2; the player's
  // pilot and the vehicle's crew follow the three kept pilots as 4 and 5.
  EXPECT_EQ(out.parts[1].pilotIndex, 2u);
  EXPECT_EQ(out.parts[5].pilotIndex, 4u);
  EXPECT_EQ(out.parts[6].pilotIndex, 5u);
  EXPECT_EQ(out.captureChance, 3);

  // The player's units stand at their slots; each zone with units is a lance of its own.
  EXPECT_FLOAT_EQ(out.parts[5].position.x, 100.0f + 1.0f);
  EXPECT_FLOAT_EQ(out.parts[5].position.y, -50.0f + 1.5f);
  // Slot 5 is place 1 of the second zone: the zone lies at 200 and the offset is 1 * 10 + 1 = 11.
  EXPECT_FLOAT_EQ(out.parts[6].position.x, 200.0f + 11.0f);
  EXPECT_EQ(out.parts[6].controlDataType, 2u);
  EXPECT_EQ(out.parts[5].profileName, "vorn0000");
  // Sorted by commander: 0 is the player, 1 the enemy.
  std::vector<std::vector<int32_t>> groups[3];
  for (const ScenarioGroupBlock& g : out.groups)
    groups[g.commander].push_back(std::vector<int32_t>(g.mates, g.mates + 12));
  ASSERT_EQ(groups[0].size(), 2u);
  EXPECT_EQ(groups[0][0][0], 6);
  EXPECT_EQ(groups[0][0][1], 0);
  EXPECT_EQ(groups[0][1][0], 7);
  ASSERT_EQ(groups[1].size(), 1u);
  // The enemy's mates 1 and 3 are now 1 and 2.
  EXPECT_EQ(groups[1][0][0], 1);
  EXPECT_EQ(groups[1][0][1], 2);

  // A mission with NumStrikes gives an empty artillery block; the rest is copied.
  EXPECT_EQ(out.numLargeStrikes, 0);
  EXPECT_EQ(out.libraries, (std::vector<std::string>{"lib0", "lib1"}));
  EXPECT_EQ(out.scenarioScript, "script1");
  EXPECT_EQ(out.objectives.size(), 2u);
}

// Each case spoils one thing in an otherwise sound mission and looks for a word of the message, so
// a launch stopped for a different reason does not pass.
TEST_F(ScenarioBridgeTest, NumbersTheBridgeCannotCarryStopTheLaunch) {
  struct Case {
    const char* name;
    void (*change)(MissionText&);
    const char* text;
  };
  // The lambdas capture nothing, which lets them convert to the plain function pointer. The mate
  // case puts the bad number in the twelfth place, so the list must be checked to its end.
  const Case cases[] = {
      {"carrier is the player's part", [](MissionText& m) { m.carrier = "2"; }, "carrier"},
      {"carrier out of range", [](MissionText& m) { m.carrier = "7"; }, "carrier"},
      {"infantry is the player's part", [](MissionText& m) { m.zozazudid = "2"; }, "zozazudid"},
      {"car is the player's part", [](MissionText& m) { m.car1 = "2"; }, "train car"},
      {"car out of range", [](MissionText& m) { m.car0 = "0"; }, "train car"},
      {"mate is the player's part", [](MissionText& m) { m.mates = "1,3,0,0,0,0,0,0,0,0,0,2,"; },
       "Mates"},
      {"mate out of range", [](MissionText& m) { m.mates = "1,99,0,0,0,0,0,0,0,0,0,0,"; }, "Mates"},
      {"bus is the player's part", [](MissionText& m) { m.bus = "2"; }, "bus"},
      {"passenger out of range", [](MissionText& m) { m.passenger = "5"; }, "passenger"},
      {"nine objectives", [](MissionText& m) { m.objectives = 9; }, "Too Many Objectives"},
  };
  // Without a deployed unit every case would stop for that reason instead.
  deploy(0, -1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The bridge and the error text of an earlier launch would otherwise blur the checks below.
    std::filesystem::remove(bridgePath());
    MissionText mission;
    c.change(mission);
    clearLogisticsError();
    EXPECT_NE(launch(mission), 0);
    EXPECT_NE(std::string(logisticsErrorText()).find(c.text), std::string::npos)
        << logisticsErrorText();
    EXPECT_FALSE(std::filesystem::exists(bridgePath()));
  }
  // Eight objectives are still a mission.
  MissionText eight;
  // Eight is the highest count accepted. This launch also shows that the refused ones before it
  // left the deployment usable.
  eight.objectives = 8;
  EXPECT_EQ(launch(eight), 0) << logisticsErrorText();
  EXPECT_EQ(readBack().objectives.size(), 8u);
}

TEST_F(ScenarioBridgeTest, NoDeployedUnitStopsTheLaunch) {
  EXPECT_EQ(launch(MissionText{}), bridgeBadMission);
  EXPECT_NE(std::string(logisticsErrorText()).find("No Assigned Vorns"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(bridgePath()));
}

// Lent units take the third zone: a player's unit already there, or more than four lent
// units, stops the launch before any unit is loaded for them.
TEST_F(ScenarioBridgeTest, LentUnitsNeedTheThirdZone) {
  MissionText oneLent;
  oneLent.lentParts = 1;
  // Lent vehicles (control kind 2): no pilot of the mission's needed.
  const auto vehicle = [](int32_t number, const std::string& extra) {
    std::string text = part(number, "lentv", 0, 0, extra);
    // The replaced text is exactly 20 characters long; the Active line below is 10. A changed
    // spelling in part() must be followed here.
    text.replace(text.find("ul ControlDataType=1"), 20, "ul ControlDataType=2");
    return text;
  };
  // Number 7 is the first after the mission's own six parts.
  oneLent.lent = vehicle(7, "");
  oneLent.lent.replace(oneLent.lent.find("l Active=1"), 10, "l Active=0");
  // With four slots to a zone, slot 8 is the first of the third zone.
  deploy(8, -1);
  EXPECT_EQ(launch(oneLent), bridgeBadMission);
  EXPECT_NE(std::string(logisticsErrorText()).find("No open lance"), std::string::npos);

  MissionText fiveLent;
  fiveLent.lentParts = 5;
  // These parts stay active and count as lent through Captureable. The player's unit still stands
  // in the third zone, so the message expected below means that the number of lent units is judged
  // first.
  for (int32_t p = 7; p <= 11; ++p)
    fiveLent.lent += vehicle(p, "b Captureable=TRUE\r\n");
  EXPECT_EQ(launch(fiveLent), bridgeBadMission);
  EXPECT_NE(std::string(logisticsErrorText()).find("Too Many Inactive"), std::string::npos);
  // No vehicle was deployed, so one left over from either launch would show here.
  EXPECT_EQ(log.readyVehicles->getVehicleCount(), 0);
}

} // namespace
