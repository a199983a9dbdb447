// The battle driver on the sample data: the skirmish starts with every part made and grouped
// (the held-back one kept out of the world), two runs with one seed give the same hashes frame
// by frame (another seed need not), the skirmish plays to a winner, and the battle file reader
// refuses what would make the start index past its tables.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "SampleBattle.h"
#include "ai/Battle.h"
#include "ai/BattleFile.h"
#include "app/MainLoop.h"
#include "core/VarEzaFile.h"
#include "render/RenderHooks.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/ObjectQueue.h"
#include "world/Team.h"
#include "world/Train.h"
#include "world/TrainCar.h"

namespace {

constexpr int32_t hashFrames = 45;

std::vector<uint64_t> hashesOf(uint32_t seed, int32_t frames) {
  Battle battle;
  std::vector<uint64_t> hashes;
  if (startSampleBattle(battle, seed) != 0)
    return hashes;
  for (int32_t frame = 0; frame < frames; ++frame) {
    battle.step();
    hashes.push_back(battle.hash());
  }
  return hashes;
}

TEST(Battle, TheSkirmishStartsWithEveryPartMadeAndGrouped) {
  Battle battle;
  ASSERT_EQ(startSampleBattle(battle), 0);
  // Eight parts fight from the start; the ninth is held back for a script to bring in; the
  // train's three cars follow.
  ASSERT_EQ(battle.numParts(), 12);
  EXPECT_EQ(battle.part(9), nullptr);
  EXPECT_EQ(battle.partIds[9], firstMoverPartId + 12);
  EXPECT_EQ(battle.createdFlag(battle.partIds[9]), 0);
  int32_t sides[2] = {0, 0};
  for (int32_t p = 1; p <= 8; ++p) {
    auto* unit = dynamic_cast<Mover*>(battle.part(p));
    ASSERT_NE(unit, nullptr) << "part " << p;
    EXPECT_NE(unit->getGroup(), nullptr) << "part " << p;
    EXPECT_GE(unit->partId, firstMoverPartId);
    ++sides[unit->getAlignment() == -1 ? 1 : 0];
  }
  EXPECT_EQ(sides[0], 4);
  EXPECT_EQ(sides[1], 4);
  // The first mate of each group leads it.
  auto* first = dynamic_cast<Mover*>(battle.part(1));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getGroup()->getPoint(), first);
  EXPECT_EQ(battle.outcome(), battleGoesOn);
}

TEST(Battle, EverySidesRosterHoldsAllItsUnitsUpToTheLastPart) {
  // The large battle ends with a Kesh machine: the roster must not stop one part short.
  Battle battle;
  ASSERT_EQ(startSampleBattle(battle, 1, "battle"), 0);
  ASSERT_NE(dynamic_cast<Mover*>(battle.part(battle.numParts())), nullptr);
  for (Team* team : {aurelPactTeam, keshTeam}) {
    ASSERT_NE(team, nullptr);
    ASSERT_EQ(team->rosterCount, 24);
    const int32_t last = team->roster[team->rosterCount - 1];
    EXPECT_EQ(last,
              team == keshTeam ? battle.part(battle.numParts())->partId : battle.part(24)->partId);
  }
}

TEST(Battle, UnitsAndSpritesRunOnTheBattlesFrameAndTheOldFrameComesBack) {
  const float outer = frameLength;
  {
    Battle battle;
    ASSERT_EQ(startSampleBattle(battle), 0);
    // A squad's jump moves by the one and lasts by the other: they must agree.
    EXPECT_FLOAT_EQ(frameLength, 1.0f / 15.0f);
    EXPECT_FLOAT_EQ(frameSeconds(), frameLength);
  }
  EXPECT_FLOAT_EQ(frameLength, outer);
}

TEST(Battle, OneSeedReplaysTheSameHashesInOneProcess) {
  const std::vector<uint64_t> first = hashesOf(7, hashFrames);
  const std::vector<uint64_t> second = hashesOf(7, hashFrames);
  ASSERT_EQ(first.size(), static_cast<size_t>(hashFrames));
  EXPECT_EQ(first, second);
  // The generator's state is part of the hash: another seed differs from the first frame on.
  const std::vector<uint64_t> other = hashesOf(8, 1);
  ASSERT_EQ(other.size(), 1u);
  EXPECT_NE(other[0], first[0]);
}

TEST(Battle, TheSkirmishPlaysToAWinner) {
  // The sample brains find each other, close in and fight on past the first wrecks until one
  // side has no working unit.
  constexpr int32_t frameLimit = 4000;
  Battle battle;
  ASSERT_EQ(startSampleBattle(battle, 5), 0);
  while (battle.outcome() == battleGoesOn && battle.frame() < frameLimit)
    battle.step();
  const BattleOutcome outcome = battle.outcome();
  EXPECT_TRUE(outcome == aurelPactWins || outcome == keshWins)
      << battleOutcomeName(outcome) << " after " << battle.frame() << " frames";
}

TEST(Battle, TheSkirmishTrainCrossesTheBridgeAndStaysOutOfTheGroups) {
  // The engine, the freight car and the tanker run east along tile row 71 over the river's
  // bridge deck (column 104: x from 5632 to 5760 world units).
  constexpr float deckWest = 5632.0f, deckEast = 5760.0f;
  constexpr int32_t frameLimit = 600;
  Battle battle;
  ASSERT_EQ(startSampleBattle(battle, 5), 0);
  std::vector<TrainCar*> cars;
  for (int32_t p = 10; p <= 12; ++p) {
    auto* car = dynamic_cast<TrainCar*>(objectList->findObjectFromPart(512000 + (p - 10)));
    ASSERT_NE(car, nullptr) << "part " << p;
    EXPECT_EQ(car->getPilot(), nullptr);
    EXPECT_EQ(battle.partIds[static_cast<size_t>(p)], -1) << "a car is in no group";
    cars.push_back(car);
  }
  ASSERT_NE(cars[0]->train, nullptr);
  EXPECT_EQ(cars[0]->train->numCars, 3);
  int32_t onDeck = -1, across = -1;
  while (battle.frame() < frameLimit && across < 0) {
    battle.step();
    if (onDeck < 0 && cars[0]->getPosition().x >= deckWest)
      onDeck = battle.frame();
    if (cars[2]->getPosition().x > deckEast)
      across = battle.frame();
  }
  EXPECT_GT(onDeck, 0);
  EXPECT_GT(across, onDeck) << "the last car leaves the deck after the engine reached it";
  for (TrainCar* car : cars)
    EXPECT_EQ(car->derailing, 0);
  std::printf("train: engine on the deck at frame %d, last car across at frame %d\n", onDeck,
              across);
}

// A battle file's text: the blocks every battle needs, then the given ones.
std::string battleFileText(const std::string& rest) {
  return "VAReza\r\n[GameScale]\r\nf WorldUnitsPerMeter=3.34\r\nf MetersPerWorldUnit=0.3\r\n"
         "[Teams]\r\nb AlliedTeam=FALSE\r\n[ObjectSystem]\r\nul ObjectHeapSize=1\r\n"
         "ul ObjectTypeHeapSize=1\r\nul NumObjects=1\r\nst ObjectFileName=\"sample\"\r\n"
         "[SpriteSystem]\r\nul SpriteHeapSize=1\r\nul SpriteManagerHeapSize=1\r\n"
         "ul SpriteDataHeapSize=1\r\nst SpriteFileName=\"types\"\r\n"
         "st ShapeFileName=\"shapes\"\r\n[TerrainSystem]\r\nst TerrainFileName=\"sample\"\r\n"
         "[Warriors]\r\nul NumWarriors=1\r\n[Warrior1]\r\nst Profile=\"p\"\r\n"
         "st Brain=\"b\"\r\n" +
         rest + "OVTend\r\n";
}

std::string partText(int32_t team, int32_t pilot) {
  return "[Parts]\r\nul NumParts=1\r\n[Part1]\r\nul ObjectNumber=100\r\nul ControlType=2\r\n"
         "ul ControlDataType=1\r\nst ObjectProfile=\"skimmer\"\r\nul Pilot=" +
         std::to_string(pilot) +
         "\r\nf PositionX=0\r\nf PositionY=0\r\nf PositionZ=0\r\nf Rotation=0\r\nc TeamId=" +
         std::to_string(team) +
         "\r\nc CommanderId=0\r\nul Gesture=2\r\nf Velocity=0\r\nl Active=1\r\nl Exists=1\r\n";
}

struct ReaderCase {
  const char* name;
  std::string text;
  int32_t expected;
};

TEST(BattleFile, RefusesNumbersBeyondItsTables) {
  const std::string mates = "[Commander0Group:0]\r\nl[12] Mates=1,2,0,0,0,0,0,0,0,0,0,0,\r\n";
  const ReaderCase cases[] = {
      {"a good file", battleFileText(partText(0, 1)), 0},
      {"no parts block", battleFileText(""), ovtNoBlock},
      {"team 3", battleFileText(partText(3, 1)), battleFileBadTeam},
      {"a pilot beyond the pilots", battleFileText(partText(1, 2)), battleFileBadNumber},
      {"a mate beyond the parts", battleFileText(partText(0, 1) + mates), battleFileBadNumber},
  };
  for (const ReaderCase& test : cases) {
    SCOPED_TRACE(test.name);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("battle-file-" + std::to_string(getpid()));
    {
      std::FILE* out = std::fopen(path.c_str(), "wb");
      ASSERT_NE(out, nullptr);
      std::fwrite(test.text.data(), 1, test.text.size(), out);
      std::fclose(out);
    }
    VarEzaFile file;
    ASSERT_EQ(file.open(path.c_str()), 0);
    BattleFile battle;
    std::string what;
    EXPECT_EQ(readBattleFile(file, battle, what), test.expected) << what;
    file.close();
    std::filesystem::remove(path);
  }
}

// Reads a battle file's text through a temporary file.
int32_t readBattleText(const std::string& text, BattleFile& battle, std::string& what) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("battle-cameras-" + std::to_string(getpid()));
  {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
      return -1;
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
  }
  VarEzaFile file;
  int32_t result = file.open(path.c_str());
  if (result == 0)
    result = readBattleFile(file, battle, what);
  file.close();
  std::filesystem::remove(path);
  return result;
}

TEST(BattleFile, CamerasAreOptionalButACameraBlockNamesItsFileAndHeap) {
  struct CameraCase {
    const char* name;
    std::string block;
    int32_t expected;
    const char* fileName;
    uint32_t heapSize;
  };
  const CameraCase cases[] = {
      {"no camera block", "", 0, "", 0},
      {"a whole block",
       "[CameraSystem]\r\nul CameraHeapSize=65536\r\nst CameraFileName=\"battle\"\r\n", 0, "battle",
       65536},
      {"no file name", "[CameraSystem]\r\nul CameraHeapSize=65536\r\n", ovtNoKey, "", 0},
      {"no heap size", "[CameraSystem]\r\nst CameraFileName=\"battle\"\r\n", ovtNoKey, "", 0},
  };
  for (const CameraCase& test : cases) {
    SCOPED_TRACE(test.name);
    BattleFile battle;
    std::string what;
    ASSERT_EQ(readBattleText(battleFileText(test.block + partText(0, 1)), battle, what),
              test.expected)
        << what;
    if (test.expected != 0) {
      EXPECT_NE(what.find("CameraSystem"), std::string::npos) << what;
      continue;
    }
    EXPECT_EQ(battle.cameraFileName, test.fileName);
    EXPECT_EQ(battle.cameraHeapSize, test.heapSize);
  }
}

TEST(BattleFile, MissionKeysAreOptionalAndObjectivesBounded) {
  struct MissionCase {
    const char* name;
    std::string block;
    int32_t expected;
    int32_t timeLimit;
    const char* script;
    int32_t objectives;
  };
  const MissionCase cases[] = {
      {"no mission block", "", 0, -1, "", 0},
      {"every key",
       "[Mission]\r\nl TimeLeft=600\r\nst Script=\"skirmish\"\r\nul NumObjectives=3\r\n", 0, 600,
       "skirmish", 3},
      {"a negative limit is none", "[Mission]\r\nl TimeLeft=-5\r\n", 0, -1, "", 0},
      {"the most objectives", "[Mission]\r\nul NumObjectives=64\r\n", 0, -1, "", 64},
      {"too many objectives", "[Mission]\r\nul NumObjectives=65\r\n", battleFileTooMany, -1, "", 0},
  };
  for (const MissionCase& test : cases) {
    SCOPED_TRACE(test.name);
    BattleFile battle;
    std::string what;
    ASSERT_EQ(readBattleText(battleFileText(test.block + partText(0, 1)), battle, what),
              test.expected)
        << what;
    if (test.expected != 0)
      continue;
    EXPECT_EQ(battle.timeLimit, test.timeLimit);
    EXPECT_EQ(battle.script, test.script);
    EXPECT_EQ(battle.objectives, test.objectives);
  }
}

} // namespace
