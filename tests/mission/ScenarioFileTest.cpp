/*
 * Checks readScenarioFile by feeding it scenario texts and comparing either the filled
 * ScenarioFile or the failure it raises. Most tests start from one small valid scenario, change,
 * add or remove a few lines, and write the text to a temporary folder, from where it is opened and
 * read. Because the base scenario is valid, a refusal can be put down to the change just made.
 * Refusals arrive as a FailureRaised exception, whose line and code are compared exactly. The last
 * two tests read sample scenarios from disk instead.
 */
#include "mission/ScenarioFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/VarEzaFile.h"
#include "mission/OvtBlocks.h"
#include "support/FailureCapture.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"

namespace {

// A small valid scenario: two pilots; five parts (two walking machines, a train car, a carrier
// and an infantry squad held back); a train, a carrier and a bus; two objectives; a group for
// each commander.
OvtBlocks validScenario() {
  // Numbering differs by block and the tests depend on it: Warrior and Part blocks count from 1,
  // while Train, ECarrier, Bus, Objective and group blocks count from 0. Many tests assert these
  // exact values, so changing a number or a count here means checking the tables further down,
  // above all the rows that rely on two pilots, five parts and two objectives.
  OvtBlocks ovt;
  ovt.add("PaletteSystem", {"st PaletteSystem=\"field\""})
      .add("Teams", {"b AlliedTeam=FALSE"})
      .add("Artillery", {"l NumLargeStrikes=2", "l NumSmallStrikes=3"})
      .add("Music", {"uc scenarioTuneNum=4"})
      .add("GameScale", {"f WorldUnitsPerMeter=3.340000", "f MetersPerWorldUnit=0.299401",
                         "ul Duration=3600", "f CycleLength=60.000000"})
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
      .add("TerrainSystem", {"st TerrainFileName=\"sample\"", "st TacMapGifName=\"samplemap\""})
      .add("QELibraries", {"st Library0=\"tools\"", "st Library1=\"radio\""})
      .add("Script", {"st ScenarioScript=\"skirmish\""})
      .add("Warriors", {"uc CaptureChance=3", "ul NumWarriors=2"})
      .add("Warrior1", {"st Profile=\"pilot1\"", "st Brain=\"lanceleader\""})
      .add("Warrior2", {"st Profile=\"pilot2\"", "st Brain=\"wingman\"", "b NotMineYet=TRUE"})
      .add("Parts", {"ul NumParts=5"});
  // Holds just the values that differ from part to part; the loop below writes the same text for
  // everything else.
  struct Part {
    int objectNumber, pilot, team;
    const char* commander; // the whole line: char or long
    int exists;
  };
  // The first row becomes Part1, the last Part5. Part3 is the train car and has commander -1,
  // Part4 serves as both the carrier and the bus, and Part5 has Exists=0. The rows mix "c" and "l"
  // forms of CommanderId, so the base scenario already has the reader take both types.
  const Part parts[] = {{100, 1, 0, "c CommanderId=0", 1},
                        {101, 2, 1, "c CommanderId=1", 1},
                        {96, 0, 0, "l CommanderId=-1", 1},
                        {115, 0, 0, "c CommanderId=0", 1},
                        {120, 0, 0, "c CommanderId=0", 0}};
  // The loop index gives both the block name and the position: p = 1 writes Part2 with
  // PositionX=100. The number is written as an integer even though the key is typed "f", so this
  // also covers a real without a decimal point.
  for (int p = 0; p < 5; ++p) {
    const Part& part = parts[p];
    ovt.add("Part" + std::to_string(p + 1),
            {"ul ObjectNumber=" + std::to_string(part.objectNumber), "ul ControlType=2",
             "ul ControlDataType=1", "st ObjectProfile=\"bastion\"",
             "ul Pilot=" + std::to_string(part.pilot), "f PositionX=" + std::to_string(100 * p),
             "f PositionY=-50.5", "f PositionZ=0.0", "f Rotation=45.0",
             "c TeamId=" + std::to_string(part.team), part.commander, "ul Gesture=2",
             "f Velocity=0.0", "l Active=1", "l Exists=" + std::to_string(part.exists),
             "c MyIcon=3"});
  }
  // These two optional keys go to Part2 alone, so that Part1 can show the defaults: paint scheme
  // -1 and not captureable.
  ovt.set("Part2", "l PaintScheme=5").set("Part2", "b Captureable=TRUE");
  // The numbers in these blocks refer back to the blocks above: Car0=3 is Part3, Carrier=4 is
  // Part4 and Zozazudid0=5 is Part5. Mates has twelve slots, with 0 filling the unused ones. Parts
  // 1, 4 and 5 are in commander 0's group and Part2 in commander 1's; Part3 is in none, and no
  // part may appear twice.
  ovt.add("Trains", {"l NumTrains=1"})
      .add("Train0", {"l NumCars=1", "l Car0=3"})
      .add("Zozazudid Carriers", {"l Carriers=1"})
      .add("ECarrier0", {"l Carrier=4", "l Zozazudid0=5"})
      .add("BusBlock", {"l Buses=1"})
      .add("Bus0", {"l Bus=4", "l Passenger0=2"})
      .add("Objectives", {"l TimeLeft=600", "ul NumObjectives=2"})
      .add("Objective0", {"st Name=\"Hold the bridge\"", "ul Type=0", "f TimeLeft=-1.0",
                          "ul Status=0", "l Points=500", "f Radius=250.0"})
      .add("Objective1",
           {"st Name=\"Spare the train\"", "ul Type=1", "f TimeLeft=300.0", "ul Status=2"})
      .add("Commander:0", {"l NumSmallStrikes=3", "l NumCameraDrones=1"})
      .add("Commander0Group:0", {"l[12] Mates=1,4,5,0,0,0,0,0,0,0,0,0"})
      .add("Commander1Group:0", {"l[12] Mates=2,0,0,0,0,0,0,0,0,0,0,0"})
      .add("Output", {});
  return ovt;
}

class ScenarioFileTest : public ::testing::Test {
protected:
  // Writes the text and reads it; the failure sink throws FailureRaised.
  ScenarioFile read(const OvtBlocks& ovt, bool multiplayer = false,
                    const char* terrainName = nullptr) {
    return readPath(folder.writeText("scenario.ovt", ovt.text()), multiplayer, terrainName);
  }

  // Kept apart from read() so that the sample data tests can pass a path of their own. The open is
  // checked with EXPECT_EQ because googletest's fatal ASSERT macros can only be used in functions
  // returning void, and this one returns the scenario.
  static ScenarioFile readPath(const std::filesystem::path& path, bool multiplayer = false,
                               const char* terrainName = nullptr) {
    VarEzaFile file;
    EXPECT_EQ(file.open(path.c_str()), 0) << path;
    ScenarioFile out;
    readScenarioFile(file, multiplayer, out, terrainName);
    return out;
  }

  // The failure line the reader raises for `ovt`, with its code.
  FailureRaised failureOf(const OvtBlocks& ovt, bool multiplayer = false) {
    // The scenario that was read is thrown away, since only the exception matters. Other exception
    // types are not caught here and reach googletest, which reports them as a failure of the test.
    // When nothing is raised, the test is marked as failed and a blank failure with code 0 is
    // returned, so that a table-driven caller can go on to its next row.
    try {
      read(ovt, multiplayer);
    } catch (const FailureRaised& raised) {
      return raised;
    }
    ADD_FAILURE() << "the file was accepted";
    return FailureRaised(0, "");
  }

  // Builds the expected failure line: the code as eight upper-case hex digits, " - ", then the
  // text. Most texts begin with a space of their own, so code 2 gives "00000002 -  Could not find
  // ...", with two spaces after the dash. The prefix takes eleven characters and a terminator,
  // which fits the sixteen bytes.
  static std::string line(uint32_t code, const std::string& text) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%08X - ", code);
    return prefix + text;
  }

  // googletest builds a new fixture object for each test, so each test gets a folder object of its
  // own.
  testsupport::TempFolder folder;
};

// Apart from the values written in the file, this test pins down what the reader fills in for keys
// the base scenario leaves out. Those defaults are part of what the rest of the program receives,
// so a change to one should be deliberate.
TEST_F(ScenarioFileTest, ReadsEveryBlockOfAValidFile) {
  const ScenarioFile out = read(validScenario());
  EXPECT_EQ(out.paletteName, "field");
  EXPECT_EQ(out.alliedTeam, 0);
  EXPECT_EQ(out.numLargeStrikes, 2);
  EXPECT_EQ(out.numSmallStrikes, 3);
  // The Artillery block has no line for sensor strikes, so this is the default and not a value
  // from the file. The same goes for singleStep and hasVisualRangeTable below.
  EXPECT_EQ(out.numSensorStrikes, 0);
  EXPECT_EQ(out.scenarioTuneNum, 4);
  EXPECT_FLOAT_EQ(out.worldUnitsPerMeter, 3.34f);
  EXPECT_EQ(out.duration, 3600u);
  EXPECT_EQ(out.singleStep, 0u);
  EXPECT_FALSE(out.hasVisualRangeTable);
  EXPECT_EQ(out.maxGroups, 200u);
  EXPECT_EQ(out.sensorShapeName, "contacts");
  EXPECT_EQ(out.craterFile, "craters");
  EXPECT_EQ(out.cameraFileName, "battle");
  EXPECT_EQ(out.numObjects, 2000u);
  EXPECT_EQ(out.shapeFileName, "shapes");
  EXPECT_EQ(out.leftArmHeapSize, 4000u);
  EXPECT_EQ(out.totalVorns, 9u);
  EXPECT_EQ(out.terrainFileName, "sample");
  EXPECT_EQ(out.tacMapGifName, "samplemap");
  EXPECT_EQ(out.libraries, (std::vector<std::string>{"tools", "radio"}));
  EXPECT_EQ(out.scenarioScript, "skirmish");
  EXPECT_EQ(out.captureChance, 3);

  // The size checks are fatal because the lines after them index into the vector; carrying on with
  // a shorter one would read past its end.
  ASSERT_EQ(out.warriors.size(), 2u);
  EXPECT_EQ(out.warriors[1].profile, "pilot2");
  EXPECT_EQ(out.warriors[1].brain, "wingman");
  EXPECT_EQ(out.warriors[0].notMineYet, 0);
  EXPECT_EQ(out.warriors[1].notMineYet, 1);

  ASSERT_EQ(out.parts.size(), 5u);
  // Index 1 is Part2, because the vector counts from 0 and the blocks from 1. It is the part that
  // carries the optional keys, and its PositionX is 100 * 1.
  const ScenarioPartBlock& kesh = out.parts[1];
  EXPECT_EQ(kesh.objectNumber, 101u);
  EXPECT_EQ(kesh.profileName, "bastion");
  EXPECT_EQ(kesh.pilotIndex, 2u);
  EXPECT_FLOAT_EQ(kesh.position.x, 100.0f);
  EXPECT_FLOAT_EQ(kesh.position.y, -50.5f);
  EXPECT_EQ(kesh.teamId, 1);
  // The side is worked out from the team and is not a key in the file: team 1 gives -1 here, and
  // team 0 gives 1 for the first part below. Team 2 is covered in TeamIdGivesTheSide.
  EXPECT_EQ(kesh.side, -1);
  EXPECT_EQ(kesh.commanderId, 1);
  EXPECT_EQ(kesh.paintScheme, 5);
  EXPECT_EQ(kesh.captureable, 1);
  EXPECT_EQ(kesh.iconIndex, 3);
  EXPECT_EQ(out.parts[0].side, 1);
  EXPECT_EQ(out.parts[0].paintScheme, -1);
  EXPECT_EQ(out.parts[0].captureable, 0);
  EXPECT_EQ(out.parts[2].commanderId, -1);
  EXPECT_EQ(out.parts[4].exists, 0);

  EXPECT_TRUE(out.hasTrains);
  ASSERT_EQ(out.trains.size(), 1u);
  // References to parts are kept as written, counting from 1: the value 3 means Part3, which is
  // parts[2]. Code that uses these lists has to subtract one before indexing.
  EXPECT_EQ(out.trains[0].cars, std::vector<int32_t>{3});
  ASSERT_EQ(out.carriers.size(), 1u);
  EXPECT_EQ(out.carriers[0].carrier, 4);
  EXPECT_EQ(out.carriers[0].zozazudids, std::vector<int32_t>{5});
  ASSERT_EQ(out.buses.size(), 1u);
  EXPECT_EQ(out.buses[0].bus, 4);
  EXPECT_EQ(out.buses[0].passengers, std::vector<int32_t>{2});

  // This is TimeLeft from the Objectives block, which covers the whole mission. Each numbered
  // objective has a TimeLeft of its own, checked below as 300 for the second one.
  EXPECT_EQ(out.timeLimit, 600);
  ASSERT_EQ(out.objectives.size(), 2u);
  EXPECT_EQ(out.objectives[0].name, "Hold the bridge");
  EXPECT_EQ(out.objectives[0].points, 500);
  EXPECT_FLOAT_EQ(out.objectives[0].radius, 250.0f);
  EXPECT_EQ(out.objectives[1].type, 1u);
  EXPECT_FLOAT_EQ(out.objectives[1].timeLeft, 300.0f);
  EXPECT_EQ(out.objectives[1].status, 2u);
  // Objective1 has neither Points nor Radius, so both fall back to zero.
  EXPECT_EQ(out.objectives[1].points, 0);
  EXPECT_FLOAT_EQ(out.objectives[1].radius, 0.0f);

  // A commander's strikes come from his own block. Commander:0 gives no NumLargeStrikes and reads
  // as 0, although the Artillery block says 2, so the general figure is not carried over.
  // Commander 1 has a group but no Commander:1 block, and is therefore not present.
  EXPECT_TRUE(out.commanderStrikes[0].present);
  EXPECT_EQ(out.commanderStrikes[0].smallStrikes, 3);
  EXPECT_EQ(out.commanderStrikes[0].largeStrikes, 0);
  EXPECT_EQ(out.commanderStrikes[0].cameraDrones, 1);
  EXPECT_FALSE(out.commanderStrikes[1].present);
  ASSERT_EQ(out.groups.size(), 2u);
  EXPECT_EQ(out.groups[0].commander, 0);
  EXPECT_EQ(out.groups[0].mates[2], 5);
  EXPECT_EQ(out.groups[1].commander, 1);
  EXPECT_EQ(out.groups[1].mates[0], 2);
  // The Output block is empty in the base scenario; being there at all is what switches the flag
  // on.
  EXPECT_TRUE(out.outputEnabled);
}

TEST_F(ScenarioFileTest, OptionalBlocksMayBeLeftOut) {
  OvtBlocks ovt = validScenario();
  // The parts and pilots these blocks refer to stay in the file, which shows that a part needs no
  // group, train, carrier or bus to be accepted.
  for (const char* name :
       {"QELibraries", "Trains", "Train0", "Zozazudid Carriers", "ECarrier0", "BusBlock", "Bus0",
        "Commander:0", "Commander0Group:0", "Commander1Group:0", "Output"})
    ovt.eraseBlock(name);
  ovt.eraseKey("TerrainSystem", "TacMapGifName").eraseKey("Objectives", "TimeLeft");
  const ScenarioFile out = read(ovt);
  EXPECT_TRUE(out.libraries.empty());
  EXPECT_TRUE(out.tacMapGifName.empty());
  EXPECT_FALSE(out.hasTrains);
  EXPECT_TRUE(out.carriers.empty());
  EXPECT_TRUE(out.buses.empty());
  EXPECT_TRUE(out.groups.empty());
  EXPECT_FALSE(out.commanderStrikes[0].present);
  // A missing time limit reads as -1, which keeps it distinct from a limit of zero.
  EXPECT_EQ(out.timeLimit, -1);
  EXPECT_FALSE(out.outputEnabled);
}

TEST_F(ScenarioFileTest, ASceneOwnSightTableAndSingleStepAreKept) {
  OvtBlocks ovt = validScenario();
  std::string table = "l[256] VisualRangeTable=";
  // The table breaks onto a new line after every sixteen values and ends with a comma, so the
  // reader has to go on across line ends and accept the trailing comma. The value at index i is i
  // % 7, which makes a shifted or dropped entry show up: index 13 gives 6 and index 255 gives 3.
  for (int i = 0; i < 256; ++i)
    table += std::to_string(i % 7) + (i % 16 == 15 ? ",\r\n" : ",");
  ovt.set("GameScale", table).set("GameScale", "ul SingleStep=1");
  const ScenarioFile out = read(ovt);
  EXPECT_TRUE(out.hasVisualRangeTable);
  EXPECT_EQ(out.visualRangeTable[13], 6);
  EXPECT_EQ(out.visualRangeTable[255], 255 % 7);
  EXPECT_EQ(out.singleStep, 1u);
}

TEST_F(ScenarioFileTest, ACallerTerrainStandsInForTheTerrainBlock) {
  OvtBlocks ovt = validScenario();
  ovt.eraseBlock("TerrainSystem");
  // TacMapGifName is looked for in the block read last before, the sprite manager's.
  ovt.set("SpriteManager", "st TacMapGifName=\"othermap\"");
  // With a terrain name passed in, the read succeeds although the whole TerrainSystem block is
  // gone; without one, the same file ends with the missing block's failure, as the table in the
  // next test shows.
  const ScenarioFile out = read(ovt, false, "desert");
  EXPECT_EQ(out.terrainFileName, "desert");
  EXPECT_EQ(out.tacMapGifName, "othermap");
}

// Each required block or key taken out of the valid file: the file's text, and the reader's
// status as code (the numbered pilot and objective blocks give their number).
TEST_F(ScenarioFileTest, EachMissingRequirementEndsWithItsText) {
  // One row takes out one block, or one key of a block, and states the failure that must follow.
  struct Case {
    const char* block;
    const char* key; // null: the whole block
    const char* text;
    uint32_t code;
  };
  // Failure codes are compared as unsigned 32-bit numbers, so the reader's status constants are
  // converted once here for use in the table.
  const uint32_t noBlock = static_cast<uint32_t>(ovtNoBlock);
  const uint32_t noKey = static_cast<uint32_t>(ovtNoKey);
  // The texts are compared character for character, including leading and trailing spaces and a
  // wording that does not always match the key's own spelling. Any change to a message in the
  // reader has to be made here too. Bus0 without its Bus key gives the same text as a carrier
  // block without Carrier, so that text alone does not tell the two blocks apart.
  const Case cases[] = {
      {"PaletteSystem", nullptr, " could not find PaletteSystem Block ", noBlock},
      {"PaletteSystem", "PaletteSystem", " could not find PaletteSystem in PaletteSystem Block ",
       noKey},
      {"Teams", nullptr, " Could not find Teams Block ", noBlock},
      {"Teams", "AlliedTeam", " Could not find AlliedTeam in Teams Block ", noKey},
      {"Artillery", nullptr, " could not find Artillery block in Scenario File ", noBlock},
      {"Music", nullptr, " could not find Music block in Scenario File ", noBlock},
      {"Music", "scenarioTuneNum",
       " could not find ScenarioTuneNum in Music block in Scenario File ", noKey},
      {"GameScale", nullptr, " could not find GameScale block in Scenario File ", noBlock},
      {"GameScale", "WorldUnitsPerMeter",
       " could not find worldUnitsperMeter in GameScale block in Scenario File ", noKey},
      {"GameScale", "MetersPerWorldUnit",
       " could not find MetersperWorldUnit in GameScale block in Scenario File ", noKey},
      {"GameScale", "Duration", " could not find Duration in GameScale block in Scenario File ",
       noKey},
      {"GameScale", "CycleLength",
       " could not find CycleLength in GameScale block in Scenario File ", noKey},
      {"ElementSystem", nullptr, " could not find ElementSystem block in Scenario File ", noBlock},
      {"ElementSystem", "ElementHeapSize",
       " could not find ElementHeapSize in ElementSystem block in Scenario File ", noKey},
      {"ElementSystem", "MaxElements",
       " could not find MaxElements in ElementSystem block in Scenario File ", noKey},
      {"ElementSystem", "MaxGroups",
       " could not find MaxGroups in ElementSystem block in Scenario File ", noKey},
      {"SensorContactShape", nullptr, " could not find SensorContactShape block in Scenario File ",
       noBlock},
      {"SensorContactShape", "shapeName",
       " could not find ShapeName in SensorContactShape block in Scenario File ", noKey},
      {"CraterSystem", nullptr, " could not find CraterSystem Block in Scenario File ", noBlock},
      {"CraterSystem", "NumCraters",
       " could not find NumCraters in CraterSystem Block in Scenario File ", noKey},
      {"CraterSystem", "CraterShapeSize",
       " could not find CraterShapeSize in CraterSystem Block in Scenario File ", noKey},
      {"CraterSystem", "CraterFile",
       " could not find CraterFile in CraterSystem Block in Scenario File ", noKey},
      {"CameraSystem", nullptr, " could not Find CameraSystem Block ", noBlock},
      {"CameraSystem", "CameraHeapSize", " could not Find CameraHeapSize in CameraSystem Block ",
       noKey},
      {"CameraSystem", "CameraFileName", " could not Find CameraFileName in CameraSystem Block ",
       noKey},
      {"ObjectSystem", nullptr, " could not Find ObjectSystem Block ", noBlock},
      {"ObjectSystem", "ObjectHeapSize", " could not Find objectHeapSize in ObjectSystem Block ",
       noKey},
      {"ObjectSystem", "ObjectTypeHeapSize",
       " could not Find ObjectTypeHeapSzize in ObjectSystem Block ", noKey},
      {"ObjectSystem", "NumObjects", " could not Find NumObjects in ObjectSystem Block ", noKey},
      {"ObjectSystem", "ObjectFileName", " could not Find ObjectFileName in ObjectSystem Block ",
       noKey},
      {"SpriteSystem", nullptr, " could not Find SpriteSystem Block ", noBlock},
      {"SpriteSystem", "SpriteHeapSize", " could not Find SpriteHeapSize in SpriteSystem Block ",
       noKey},
      {"SpriteSystem", "SpriteManagerHeapSize",
       " could not Find SpriteManagerHeapSize in SpriteSystem Block ", noKey},
      {"SpriteSystem", "SpriteDataHeapSize",
       " could not Find SpriteDataHeapSize in SpriteSystem Block ", noKey},
      {"SpriteSystem", "SpriteFileName", " could not Find SpriteFileName in SpriteSystem Block ",
       noKey},
      {"SpriteSystem", "ShapeFileName", " could not Find ShapeFileName in SpriteSystem Block ",
       noKey},
      {"SpriteManager", nullptr, " could not Find SpriteManager Block ", noBlock},
      {"SpriteManager", "LegHeapSize", " could not Find LegHeapSize in SpriteManager Block ",
       noKey},
      {"SpriteManager", "TorsoHeapSize", " could not Find TorsoHeapSize in SpriteManager Block ",
       noKey},
      {"SpriteManager", "RightArmHeapSize",
       " could not Find RightArmHeapSize in SpriteManager Block ", noKey},
      {"SpriteManager", "LeftArmHeapSize",
       " could not Find LeftArmHeapSize in SpriteManager Block ", noKey},
      {"SpriteManager", "TotalVorns", " could not Find TotalVorns in SpriteManager Block ", noKey},
      {"TerrainSystem", nullptr, " could not find TerrainSystem block ", noBlock},
      {"TerrainSystem", "TerrainFileName",
       " could not find TerrainFileName in TerrainSystem block ", noKey},
      {"Script", nullptr, " could not find Script Block ", noBlock},
      {"Script", "ScenarioScript", " could not find ScenarioScript in Script Block ", noKey},
      {"Warriors", nullptr, " Could not find Warriors Block ", noBlock},
      {"Warriors", "NumWarriors", " Could not find NumWarriors in Warriors Block ", noKey},
      {"Warrior2", nullptr, " Could not find Warrior Number Block ", 2},
      {"Warrior1", "Profile", " Could not find Warrior Profile in Warrior Number Block ", noKey},
      {"Warrior1", "Brain", " Could not find Warrior Brain in Warrior Number Block ", noKey},
      {"Parts", nullptr, " Could not find Parts Block ", noBlock},
      {"Parts", "NumParts", " Could not find NumParts in Parts Block ", noKey},
      {"Part5", nullptr, " Could not find PartNumber Block ", noBlock},
      {"Part1", "ObjectNumber", " Could not find ObjectNumber in PartNumber Block ", noKey},
      {"Part1", "ControlType", " Could not find ControlType in PartNumber Block ", noKey},
      {"Part1", "ControlDataType", " Could not find ControlDataType in PartNumber Block ", noKey},
      {"Part1", "ObjectProfile", " Could not find ObjectProfile in PartNumber Block ", noKey},
      {"Part1", "Pilot", " Could not find Pilot in PartNumber Block ", noKey},
      {"Part1", "PositionX", " Could not find PositionX in PartNumber Block ", noKey},
      {"Part1", "PositionY", " Could not find PositionY in PartNumber Block ", noKey},
      {"Part1", "PositionZ", " Could not find PositionZ in PartNumber Block ", noKey},
      {"Part1", "Rotation", " Could not find Rotation in PartNumber Block ", noKey},
      {"Part1", "TeamId", " Could not find TeamId in PartNumber Block ", noKey},
      {"Part3", "CommanderId", " Could not find CommanderId in PartNumber Block ", noKey},
      {"Part1", "Gesture", " Could not find Gesture in PartNumber Block ", noKey},
      {"Part1", "Velocity", " Could not find Velocity in PartNumber Block ", noKey},
      {"Part1", "Active", " Could not find Active Flag in PartNumber Block ", noKey},
      {"Part1", "Exists", " Could not find Exists Flag in PartNumber Block ", noKey},
      {"Part1", "MyIcon", " Could not find MyIcon in PartNumber Block ", noKey},
      {"Trains", "NumTrains", " Could not find number of trains", noKey},
      {"Train0", nullptr, " Could not find train block", noBlock},
      {"Train0", "NumCars", " Could not find number of cars in train block", noKey},
      {"Train0", "Car0", " Could not find a car in train block", noKey},
      {"Zozazudid Carriers", "Carriers", " Could not find number of carriers", noKey},
      {"ECarrier0", nullptr, " Could not find carrier block", noBlock},
      {"ECarrier0", "Carrier", " Could not read carrier in carrier block", noKey},
      {"BusBlock", "Buses", " Could not find number of buses", noKey},
      {"Bus0", nullptr, " Could not find bus block", noBlock},
      {"Bus0", "Bus", " Could not read carrier in carrier block", noKey},
      {"Objectives", nullptr, " Could not find Objective Block ", noBlock},
      {"Objectives", "NumObjectives", " Could not find numObjectives in Objective Block ", noKey},
      {"Objective0", nullptr, " Could not find ObjectiveNumber Block ", 0},
      {"Objective1", nullptr, " Could not find ObjectiveNumber Block ", 1},
      {"Objective0", "Name", " Could not find Name in Objective Block ", noKey},
      {"Objective0", "Type", " Could not find Type in Objective Block ", noKey},
      {"Objective0", "TimeLeft", " Could not find TimeLeft in Objective Block ", noKey},
      {"Objective0", "Status", " Could not find Status in Objective Block", noKey},
      {"Commander0Group:0", "Mates", " could not find Mates in Group in Scenario File ", noKey},
  };
  for (const Case& c : cases) {
    // Each row starts from a new copy of the valid scenario, so that only one thing is missing at
    // a time. Otherwise an earlier row's gap could be the one reported.
    OvtBlocks ovt = validScenario();
    if (c.key == nullptr)
      ovt.eraseBlock(c.block);
    else
      ovt.eraseKey(c.block, c.key);
    const FailureRaised raised = failureOf(ovt);
    EXPECT_EQ(raised.what(), line(c.code, c.text)) << c.block << " " << (c.key ? c.key : "");
    EXPECT_EQ(raised.code, c.code) << c.block << " " << (c.key ? c.key : "");
  }
}

TEST_F(ScenarioFileTest, ATextLongerThanItsFieldIsRefusedWithTheKeysText) {
  OvtBlocks ovt = validScenario();
  // "ten-letter" has ten characters and is refused, while "nineabcde" below has nine and is kept
  // whole, so nine is the longest profile name. The text is the one used for a missing key; only
  // the code tells the two causes apart.
  ovt.set("Part1", "st ObjectProfile=\"ten-letter\"");
  const FailureRaised raised = failureOf(ovt);
  EXPECT_EQ(raised.code, static_cast<uint32_t>(ovtTooLong));
  EXPECT_EQ(raised.what(), line(raised.code, " Could not find ObjectProfile in PartNumber Block "));
  ovt.set("Part1", "st ObjectProfile=\"nineabcde\"");
  EXPECT_EQ(read(ovt).parts[0].profileName, "nineabcde");
}

TEST_F(ScenarioFileTest, CaptureChanceAboveFourBecomesTwo) {
  // The rows sit on both sides of the limit: 0 and 4 are kept, 5 and everything above it tried
  // here becomes 2, up to 255, the largest value an unsigned char can hold. A missing key gives 2
  // as well. Values out of range are replaced, not refused.
  const struct {
    const char* line; // null: no key
    uint8_t expected;
  } cases[] = {{nullptr, 2},
               {"uc CaptureChance=0", 0},
               {"uc CaptureChance=4", 4},
               {"uc CaptureChance=5", 2},
               {"uc CaptureChance=7", 2},
               {"uc CaptureChance=255", 2}};
  for (const auto& c : cases) {
    OvtBlocks ovt = validScenario();
    if (c.line == nullptr)
      ovt.eraseKey("Warriors", "CaptureChance");
    else
      ovt.set("Warriors", c.line);
    EXPECT_EQ(read(ovt).captureChance, c.expected) << (c.line ? c.line : "none");
  }
}

TEST_F(ScenarioFileTest, NineObjectivesAreTheMost) {
  OvtBlocks ovt = validScenario();
  ovt.set("Objectives", "ul NumObjectives=9");
  // The base scenario has objectives 0 and 1, so adding 2 to 8 makes nine.
  for (int i = 2; i < 9; ++i)
    ovt.add("Objective" + std::to_string(i),
            {"st Name=\"more\"", "ul Type=1", "f TimeLeft=0.0", "ul Status=0"});
  EXPECT_EQ(read(ovt).objectives.size(), 9u);
  // No Objective9 block is added. The code 10 and the text show that the count itself is refused;
  // a missing block would have given its own text with the block's number, 9, as code.
  ovt.set("Objectives", "ul NumObjectives=10");
  const FailureRaised raised = failureOf(ovt);
  EXPECT_EQ(raised.what(), line(10, " Too Many Objectives "));
}

TEST_F(ScenarioFileTest, MultiplayerObjectivesSplitBetweenTheSides) {
  // The two counts must add up to NumObjectives, which is 2 in the base scenario. On a mismatch
  // the code is their sum: 2 + 1 gives 3, and 0 + 1 gives 1. How the two are shared is free, so
  // one side may have none.
  const struct {
    const char* aurelPact; // null: no key
    const char* kesh;
    const char* failure; // null: accepted
    uint32_t code;
  } cases[] = {
      {"ul NumAurelPactObjectives=1", "ul NumKeshObjectives=1", nullptr, 0},
      {"ul NumAurelPactObjectives=2", "ul NumKeshObjectives=0", nullptr, 0},
      {"ul NumAurelPactObjectives=2", "ul NumKeshObjectives=1", " Incorrect # of objectives ", 3},
      {"ul NumAurelPactObjectives=0", "ul NumKeshObjectives=1", " Incorrect # of objectives ", 1},
      // Two counts that would wrap round to the right total in 32 bits.
      {"ul NumAurelPactObjectives=0xFFFFFFFF", "ul NumKeshObjectives=3",
       " Incorrect # of objectives ", 2},
      {nullptr, "ul NumKeshObjectives=1",
       " Could not find NumAurelPactObjectives in Objective Block ",
       static_cast<uint32_t>(ovtNoKey)},
      {"ul NumAurelPactObjectives=1", nullptr,
       " Could not find NumKeshObjectives in Objective Block ", static_cast<uint32_t>(ovtNoKey)},
  };
  for (const auto& c : cases) {
    OvtBlocks ovt = validScenario();
    if (c.aurelPact != nullptr)
      ovt.set("Objectives", c.aurelPact);
    if (c.kesh != nullptr)
      ovt.set("Objectives", c.kesh);
    const std::string name =
        std::string(c.aurelPact ? c.aurelPact : "-") + " " + (c.kesh ? c.kesh : "-");
    if (c.failure == nullptr) {
      // Multiplayer is switched on by the caller's flag, not by anything in the file, and only
      // then are the two side counts required.
      const ScenarioFile out = read(ovt, true);
      EXPECT_EQ(out.numAurelPactObjectives + out.numKeshObjectives, 2u) << name;
      EXPECT_EQ(out.objectives.size(), 2u) << name;
    } else {
      EXPECT_EQ(failureOf(ovt, true).what(), line(c.code, c.failure)) << name;
    }
  }
  // A single-player file needs no split.
  EXPECT_EQ(read(validScenario()).numAurelPactObjectives, 0u);
}

TEST_F(ScenarioFileTest, TeamIdGivesTheSide) {
  OvtBlocks ovt = validScenario();
  // Team 2 is accepted only because AlliedTeam is set to TRUE first; with the base scenario's
  // FALSE, the same TeamId is refused with another text. An allied part gets side 1, the same as
  // team 0.
  ovt.set("Teams", "b AlliedTeam=TRUE").set("Part1", "c TeamId=2");
  const ScenarioFile out = read(ovt);
  EXPECT_EQ(out.parts[0].teamId, 2);
  EXPECT_EQ(out.parts[0].side, 1);
  // The values tried are just above the range, just below it, and the largest signed char. The
  // code is 0 in each case and not the bad team number, unlike most index failures in this file.
  for (const char* team : {"c TeamId=3", "c TeamId=-1", "c TeamId=127"}) {
    ovt.set("Part1", team);
    EXPECT_EQ(failureOf(ovt).what(), line(0, " Bad TeamId for Part ")) << team;
  }
}

TEST_F(ScenarioFileTest, LibrariesAreReadUntilTheFirstMissingNumber) {
  OvtBlocks ovt = validScenario();
  // Library2 is left out on purpose. Reading stops at that gap, so Library3 is never reached and
  // only "a" and "b" are returned. The old block is erased first so that its own Library lines do
  // not stay in the file.
  ovt.eraseBlock("QELibraries")
      .add("QELibraries", {"st Library0=\"a\"", "st Library1=\"b\"", "st Library3=\"d\""});
  EXPECT_EQ(read(ovt).libraries, (std::vector<std::string>{"a", "b"}));
  // With Library0 gone the list is empty at once, even though Library1 is still there.
  ovt.eraseKey("QELibraries", "Library0");
  EXPECT_TRUE(read(ovt).libraries.empty());
}

TEST_F(ScenarioFileTest, CommanderIdIsACharOrALong) {
  // The upper limit depends on the kind of game: 1 is accepted in a plain single-player file, 2
  // once AlliedTeam is set, and 5 in multiplayer, with the next number refused each time. Below
  // zero, -1 is accepted and -2 is not. The marker -99 lies outside all these ranges, so it cannot
  // be mistaken for an expected id.
  const struct {
    const char* line;
    bool multiplayer;
    bool allied;
    int32_t expected; // -99: refused with the value as code
  } cases[] = {
      {"c CommanderId=1", false, false, 1},    {"l CommanderId=1", false, false, 1},
      {"l CommanderId=-1", false, false, -1},  {"c CommanderId=2", false, false, -99},
      {"c CommanderId=2", false, true, 2},     {"l CommanderId=3", false, true, -99},
      {"c CommanderId=5", true, false, 5},     {"l CommanderId=6", true, false, -99},
      {"c CommanderId=-2", false, false, -99}, {"l CommanderId=100000", true, false, -99},
  };
  for (const auto& c : cases) {
    OvtBlocks ovt = validScenario();
    // The old line is removed first, so that the part is left with a single CommanderId line, of
    // the type being tried.
    ovt.eraseKey("Part1", "CommanderId").set("Part1", c.line);
    if (c.allied)
      ovt.set("Teams", "b AlliedTeam=TRUE");
    // A multiplayer read also needs the split of objectives between the sides; without these keys
    // it would fail there and not on the commander id.
    if (c.multiplayer)
      ovt.set("Objectives", "ul NumAurelPactObjectives=2")
          .set("Objectives", "ul NumKeshObjectives=0");
    const std::string name =
        std::string(c.line) + (c.multiplayer ? " multiplayer" : "") + (c.allied ? " allied" : "");
    if (c.expected != -99) {
      EXPECT_EQ(read(ovt, c.multiplayer).parts[0].commanderId, c.expected) << name;
    } else {
      const FailureRaised raised = failureOf(ovt, c.multiplayer);
      // The expected line is built from the raised code itself, so this checks the text and that
      // the line's prefix agrees with the code. The code's exact value is not compared, only that
      // it is not zero.
      EXPECT_EQ(raised.what(), line(raised.code, " Bad CommanderId for Part [Part1]")) << name;
      EXPECT_NE(raised.code, 0u) << name;
    }
  }
}

// Numbers that index the start's tables: each refused with the number as code.
TEST_F(ScenarioFileTest, IndexesOutsideTheirTablesAreRefused) {
  // Negative numbers appear as their 32-bit pattern: -1 becomes 0xFFFFFFFF and -5 becomes
  // 0xFFFFFFFB. Negative counts are refused with the same "Too Many" text as counts that are too
  // large.
  const struct {
    const char* block;
    const char* line;
    const char* text;
    uint32_t code;
  } cases[] = {
      {"Part1", "ul Pilot=3", " Illegal Pilot in PartNumber Block [Part1]", 3},
      {"Part1", "c TeamId=2", " Allied TeamId without AlliedTeam for Part [Part1]", 2},
      {"Commander0Group:0", "l[12] Mates=1,6,0,0,0,0,0,0,0,0,0,0",
       " Illegal part number in Mates of Group in Scenario File [Commander0Group:0]", 6},
      {"Commander0Group:0", "l[12] Mates=1,-1,0,0,0,0,0,0,0,0,0,0",
       " Illegal part number in Mates of Group in Scenario File [Commander0Group:0]", 0xFFFFFFFFu},
      {"Commander1Group:0", "l[12] Mates=2,1,0,0,0,0,0,0,0,0,0,0",
       " Part in two groups in Scenario File [Commander1Group:0]", 1},
      {"Commander0Group:0", "l[12] Mates=1,4,4,0,0,0,0,0,0,0,0,0",
       " Part in two groups in Scenario File [Commander0Group:0]", 4},
      {"ECarrier0", "l Zozazudid0=6", "Illegal part number for zozazudid [ECarrier0]", 6},
      {"ECarrier0", "l Zozazudid0=0", "Illegal part number for zozazudid [ECarrier0]", 0},
      {"ECarrier0", "l Carrier=0", "Illegal part number for zozazudid carrier", 0},
      {"ECarrier0", "l Carrier=6", "Illegal part number for zozazudid carrier", 6},
      {"Train0", "l Car0=0", "Illegal part number for train car", 0},
      {"Train0", "l Car0=6", "Illegal part number for train car", 6},
      {"Train0", "l NumCars=0", " Need at least one car in train...", 0},
      {"Train0", "l NumCars=6", " Too Many Cars in train block [Train0]", 6},
      {"Trains", "l NumTrains=6", " Too Many Trains in Scenario File [Trains]", 6},
      {"Trains", "l NumTrains=-1", " Too Many Trains in Scenario File [Trains]", 0xFFFFFFFFu},
      {"Zozazudid Carriers", "l Carriers=9",
       " Too Many Carriers in Scenario File [Zozazudid Carriers]", 9},
      {"BusBlock", "l Buses=-5", " Too Many Buses in Scenario File [BusBlock]", 0xFFFFFFFBu},
      {"Bus0", "l Bus=0", "Illegal part number for zozazudid carrier", 0},
      {"Bus0", "l Bus=6", "Illegal part number for zozazudid carrier", 6},
      {"Bus0", "l Passenger0=0", "Illegal passenger", 0},
      {"Bus0", "l Passenger0=3", "Illegal passenger", 3},
      {"Parts", "ul NumParts=3585", " Too Many Parts [Parts]", 3585},
      {"Parts", "ul NumParts=0xFFFFFFFF", " Too Many Parts [Parts]", 0xFFFFFFFFu},
      {"Warriors", "ul NumWarriors=3585", " Too Many Warriors [Warriors]", 3585},
  };
  for (const auto& c : cases) {
    OvtBlocks ovt = validScenario();
    ovt.set(c.block, c.line);
    const FailureRaised raised = failureOf(ovt);
    EXPECT_EQ(raised.what(), line(c.code, c.text)) << c.block << " " << c.line;
    EXPECT_EQ(raised.code, c.code) << c.block << " " << c.line;
  }
}

TEST_F(ScenarioFileTest, EdgesOfTheIndexRangesAreAccepted) {
  OvtBlocks ovt = validScenario();
  // Pilot 2 is the last one in the file, and 0 is accepted too, as the base scenario already does
  // for three of its parts. The train takes five cars, the most allowed, since six are refused
  // above. Passenger 1 is listed twice on the bus and still accepted, so the ban on duplicates
  // that holds for groups does not apply here.
  ovt.set("Part1", "ul Pilot=2")
      .set("Part2", "ul Pilot=0")
      .set("Train0", "l NumCars=5")
      .set("Train0", "l Car1=1")
      .set("Train0", "l Car2=2")
      .set("Train0", "l Car3=4")
      .set("Train0", "l Car4=5")
      .set("Bus0", "l Passenger1=1")
      .set("Bus0", "l Passenger2=2")
      .set("Bus0", "l Passenger3=1")
      // A fifth passenger is never read.
      .set("Bus0", "l Passenger4=99");
  // Adds entries 1 to 10 to the existing entry 0, eleven in all. The expression e % 5 + 1 runs 2,
  // 3, 4, 5, 1 and over again, so each number names one of the five parts, and the repeats show
  // that a carrier's list may hold a part more than once.
  for (int e = 1; e < 11; ++e)
    ovt.set("ECarrier0", "l Zozazudid" + std::to_string(e) + "=" + std::to_string(e % 5 + 1));
  const ScenarioFile out = read(ovt);
  EXPECT_EQ(out.parts[0].pilotIndex, 2u);
  EXPECT_EQ(out.trains[0].cars, (std::vector<int32_t>{3, 1, 2, 4, 5}));
  EXPECT_EQ(out.buses[0].passengers, (std::vector<int32_t>{2, 1, 2, 1}));
  // Ten infantry units at most: "Zozazudid10" is never read.
  EXPECT_EQ(out.carriers[0].zozazudids.size(), 10u);
}

TEST_F(ScenarioFileTest, ACommanderHoldsThirtyTwoGroups) {
  OvtBlocks ovt = validScenario();
  // Adds groups 1 to 31 to the one commander 1 already has, making 32; with commander 0's single
  // group the total is 33. The limit therefore counts per commander and not over the whole file.
  // The mates are all 0, since naming a part again would be refused as a part in two groups.
  for (int g = 1; g < 32; ++g)
    ovt.add("Commander1Group:" + std::to_string(g), {"l[12] Mates=0,0,0,0,0,0,0,0,0,0,0,0"});
  EXPECT_EQ(read(ovt).groups.size(), 33u);
  // The thirty-third group has number 32, and that number is the code. It is refused outright, not
  // ignored, unlike a surplus passenger or infantry unit.
  ovt.add("Commander1Group:32", {"l[12] Mates=0,0,0,0,0,0,0,0,0,0,0,0"});
  EXPECT_EQ(failureOf(ovt).what(),
            line(32, " Too Many Groups in Scenario File [Commander1Group:32]"));
}

TEST_F(ScenarioFileTest, MultiplayerReadsTheGroupsOfSixCommanders) {
  OvtBlocks ovt = validScenario();
  ovt.set("Objectives", "ul NumAurelPactObjectives=1")
      .set("Objectives", "ul NumKeshObjectives=1")
      .add("Commander:5", {"l NumLargeStrikes=4"})
      .add("Commander5Group:0", {"l[12] Mates=0,0,0,0,0,0,0,0,0,0,0,0"})
      .add("Commander6Group:0", {"l[12] Mates=0,0,0,0,0,0,0,0,0,0,0,0"});
  // The same text is read both ways. In single player the blocks of commander 5 are passed over
  // without a failure, and the side counts do no harm.
  const ScenarioFile single = read(ovt);
  EXPECT_EQ(single.groups.size(), 2u);
  EXPECT_FALSE(single.commanderStrikes[5].present);
  const ScenarioFile multi = read(ovt, true);
  // Only commander 5's group is added to the two already there. Commander6Group:0 is left unread
  // even in multiplayer, because commander numbers end at 5. The new group comes last, after those
  // of commanders 0 and 1.
  ASSERT_EQ(multi.groups.size(), 3u);
  EXPECT_EQ(multi.groups[2].commander, 5);
  EXPECT_TRUE(multi.commanderStrikes[5].present);
  EXPECT_EQ(multi.commanderStrikes[5].largeStrikes, 4);
}

TEST_F(ScenarioFileTest, RealsThatAreNotNumbersAreRefused) {
  // The rows cover reals in a part, in the GameScale block and in an objective. Radius may be left
  // out altogether, but when it is given it has to be finite. The failure names both key and
  // block, and its code is 0.
  for (const auto& [block, value] :
       {std::pair{"Part2", "f PositionX=nan"}, std::pair{"Part1", "f Rotation=inf"},
        std::pair{"GameScale", "f WorldUnitsPerMeter=-inf"},
        std::pair{"Objective0", "f Radius=nan"}}) {
    OvtBlocks ovt = validScenario();
    ovt.set(block, value);
    const std::string key = OvtBlocks::keyOf(value);
    EXPECT_EQ(failureOf(ovt).what(), line(0, " Not a finite number: " + key + " [" + block + "]"));
  }
}

// Every scenario of the sample data reads: the missions and the battles.
TEST_F(ScenarioFileTest, TheSampleScenariosRead) {
  for (const char* name :
       {"sample1", "sample2", "sample3", "skirmish", "vehicles", "battle", "convoys"}) {
    const auto path =
        testsupport::sampleDataFolder() / "data/missions" / (std::string(name) + ".ovt");
    // A refused file raises FailureRaised, which nothing here catches, so the test ends at the
    // first scenario that does not read and the later names are not tried.
    const ScenarioFile out = readPath(path);
    EXPECT_FALSE(out.parts.empty()) << name;
    EXPECT_FALSE(out.groups.empty()) << name;
    EXPECT_FALSE(out.scenarioScript.empty()) << name;
  }
}

// The multiplayer sample battle: a commander per player number with 2 to 4 units, at most the
// 24 the network roster holds, even numbers on the Aurel Pact side and odd on the Kesh side,
// and an objective for each side.
TEST_F(ScenarioFileTest, TheMultiplayerSampleBattleGivesEachPlayerACommander) {
  const ScenarioFile out =
      readPath(testsupport::sampleDataFolder() / "data/missions/mpbattle.ovt", true);
  EXPECT_EQ(out.scenarioScript, "mpbattle");
  EXPECT_EQ(out.numAurelPactObjectives, 1u);
  EXPECT_EQ(out.numKeshObjectives, 1u);
  EXPECT_LE(out.parts.size(), 24u);
  // One counter for each commander number from 0 to 5.
  int units[6] = {};
  for (const auto& part : out.parts) {
    // The range checks are fatal because the id indexes units just below; an id of -1, which the
    // reader accepts for a part without a commander, would write outside the array.
    ASSERT_GE(part.commanderId, 0);
    ASSERT_LE(part.commanderId, 5);
    ++units[part.commanderId];
    // The remainder gives the team directly: commanders 0, 2 and 4 must have team 0, and 1, 3 and
    // 5 team 1.
    EXPECT_EQ(part.teamId, part.commanderId % 2) << part.commanderId;
  }
  // Goes through all six numbers, so a commander without any parts fails the lower limit as well.
  for (int commander = 0; commander < 6; ++commander) {
    EXPECT_GE(units[commander], 2) << commander;
    EXPECT_LE(units[commander], 4) << commander;
  }
}

} // namespace
