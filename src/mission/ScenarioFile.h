#pragma once
// Everything a scenario file says, read in the scenario start's order: the blocks of the game
// scale, the subsystems' heaps and files, the script, the pilots, the parts, the trains,
// carriers and buses, the objectives and the commanders' groups. The same format is the
// hand-over copy ("bridge") that logistics writes before a campaign mission.
//
// A missing required block or key, or a number that would index outside a table, ends the
// program through Assert/Fatal with the file's own texts; the reader checks every index so
// that the start never trusts one.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Vector3d.h"
#include "world/Commander.h"

class VarEzaFile;

inline constexpr int32_t maxScenarioObjectives = 9;
inline constexpr int32_t scenarioGroupSlots = 12;
// Parts and pilots a scenario may hold: every part may be a unit of the mover roster (part ids
// 512 to 4095), and a pilot is of no use without one. Larger counts are refused before anything
// is made for them.
inline constexpr int32_t maxScenarioParts = 3584;
inline constexpr int32_t maxScenarioWarriors = 3584;
// Infantry units a carrier holds and pilots a bus carries.
inline constexpr int32_t maxCarrierZozazudids = 10;
inline constexpr int32_t maxBusPassengers = 4;

struct ScenarioWarrior {
  std::string profile; // "Profile" (99)
  std::string brain;   // "Brain" (127)
  int32_t notMineYet = 0;
};

// One "Part%d" block; the names are the part record's (see Scenario.h).
struct ScenarioPartBlock {
  uint32_t objectNumber = 0;
  uint32_t controlType = 0;
  uint32_t controlDataType = 0;
  std::string profileName; // "NONE" for none
  uint32_t pilotIndex = 0; // 0 none, else 1..numWarriors
  vector_3d position;
  float rotation = 0.0f;
  int8_t teamId = 0; // 0 Aurel Pact, 1 Kesh, 2 allied
  int8_t side = 1;   // +1, -1, +1 by team
  int32_t commanderId = 0;
  uint32_t gesture = 0;
  int32_t paintScheme = -1;
  float velocity = 0.0f;
  int32_t active = 0;
  int32_t exists = 0;
  int8_t iconIndex = 0;
  int32_t captureable = 0;
};

struct ScenarioTrain {
  std::vector<int32_t> cars; // part numbers, first car leads
};

struct ScenarioCarrier {
  int32_t carrier = 0;             // part number
  std::vector<int32_t> zozazudids; // part numbers of its infantry, at most 10
};

struct ScenarioBus {
  int32_t bus = 0;                 // part number
  std::vector<int32_t> passengers; // warrior indexes, at most 4
};

struct ScenarioObjectiveBlock {
  std::string name;
  uint32_t type = 0; // 0 primary, 1 secondary
  float timeLeft = 0.0f;
  uint32_t status = 0;
  int32_t points = 0;
  float radius = 0.0f;
};

struct ScenarioGroupBlock {
  int32_t commander = 0;
  int32_t group = 0;
  int32_t mates[scenarioGroupSlots] = {};
};

// A commander's "Commander:%d" block: present, and its four counts (0 when a key is missing).
struct ScenarioCommanderStrikes {
  bool present = false;
  int32_t smallStrikes = 0;
  int32_t largeStrikes = 0;
  int32_t sensorStrikes = 0;
  int32_t cameraDrones = 0;
};

struct ScenarioFile {
  std::string paletteName;
  int32_t alliedTeam = 0;
  // "Artillery": the player's commander's strikes.
  int32_t numLargeStrikes = 0, numSmallStrikes = 0, numSensorStrikes = 0, numCameraStrikes = 0;
  uint8_t scenarioTuneNum = 0;
  float worldUnitsPerMeter = 1.0f, metersPerWorldUnit = 1.0f;
  uint32_t duration = 0;
  float cycleLength = 0.0f;
  uint32_t singleStep = 0;
  bool hasVisualRangeTable = false;
  int32_t visualRangeTable[256] = {};
  uint32_t elementHeapSize = 0, maxElements = 0, maxGroups = 0;
  std::string sensorShapeName;
  int32_t numCraters = 0;
  uint32_t craterShapeSize = 0;
  std::string craterFile;
  uint32_t cameraHeapSize = 0;
  std::string cameraFileName;
  uint32_t objectHeapSize = 0, objectTypeHeapSize = 0, numObjects = 0;
  std::string objectFileName;
  uint32_t spriteHeapSize = 0, spriteManagerHeapSize = 0, spriteDataHeapSize = 0;
  std::string spriteFileName, shapeFileName;
  uint32_t legHeapSize = 0, torsoHeapSize = 0, rightArmHeapSize = 0, leftArmHeapSize = 0;
  uint32_t totalVorns = 0;
  std::string terrainFileName;
  std::string tacMapGifName; // empty: none
  std::vector<std::string> libraries;
  std::string scenarioScript;
  uint8_t captureChance = 2;
  std::vector<ScenarioWarrior> warriors; // warriors[0] is "Warrior1"
  std::vector<ScenarioPartBlock> parts;  // parts[0] is "Part1"
  std::vector<ScenarioTrain> trains;
  bool hasTrains = false;
  std::vector<ScenarioCarrier> carriers;
  std::vector<ScenarioBus> buses;
  int32_t timeLimit = -1; // "TimeLeft" of "Objectives", seconds of actualTime
  std::vector<ScenarioObjectiveBlock> objectives;
  uint32_t numAurelPactObjectives = 0, numKeshObjectives = 0; // multiplayer
  ScenarioCommanderStrikes commanderStrikes[6];
  std::vector<ScenarioGroupBlock> groups;
  bool outputEnabled = false;
};

// The commanders of a scenario: six in multiplayer; else two, three with an allied team.
int32_t scenarioCommanders(bool multiplayer, int32_t alliedTeam);

// Reads the scenario file's blocks (Table order) into `out`. Multiplayer scenarios have six
// commanders and split their objectives between the sides; single-player ones have two, or
// three with an allied team. Every failure goes through Assert/Fatal with the file's texts.
void readScenarioFile(VarEzaFile& file, bool multiplayer, ScenarioFile& out);
// The same with `terrainName` (when not null) standing in for the TerrainSystem block: it
// becomes `terrainFileName`, and TacMapGifName is looked for in the block read last before.
void readScenarioFile(VarEzaFile& file, bool multiplayer, ScenarioFile& out,
                      const char* terrainName);
