#pragma once
// What a battle needs of a scenario file (the mission layout): the game scale, the terrain,
// the pilots with their profiles and brains, the parts (units and objects, where they stand,
// whose they are) and the commanders' groups. The battle start reads it once; every number is
// checked here, so the start never indexes a table with a number from the file.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Vector3d.h"

class VarEzaFile;

// Coded errors of the reader; `what` names the block or key.
inline constexpr int32_t battleFileMissing = static_cast<int32_t>(0xBA770001);
inline constexpr int32_t battleFileBadTeam = static_cast<int32_t>(0xBA770002);
inline constexpr int32_t battleFileBadNumber = static_cast<int32_t>(0xBA770003);
inline constexpr int32_t battleFileTooMany = static_cast<int32_t>(0xBA770004);

// Pilots and parts a battle file may hold, and the slots of a group.
inline constexpr int32_t maxBattleWarriors = 256;
inline constexpr int32_t maxBattleParts = 1024;
inline constexpr int32_t battleGroupSlots = 12;
inline constexpr int32_t maxBattleObjectives = 64;

struct BattleWarrior {
  std::string profile;
  std::string brain;
  int32_t notMineYet = 0;
};

struct BattlePart {
  uint32_t objectNumber = 0;
  uint32_t controlType = 0;
  uint32_t controlDataType = 0;
  std::string profileName;
  // 0 none, else 1..number of pilots.
  uint32_t pilotIndex = 0;
  vector_3d position;
  float rotation = 0.0f;
  // 0 Aurel Pact, 1 Kesh, 2 allied; the side is +1, -1, +1.
  int32_t teamId = 0;
  int32_t side = 1;
  int32_t commanderId = 0;
  uint32_t gesture = 0;
  int32_t paintScheme = -1;
  float velocity = 0.0f;
  int32_t active = 1;
  int32_t exists = 1;
  int32_t captureable = 0;
};

// One group of a commander: the part numbers in its twelve slots (0 empty).
struct BattleGroup {
  int32_t commander = 0;
  int32_t group = 0;
  int32_t mates[battleGroupSlots] = {};
};

struct BattleFile {
  // "ObjectSystem" and "SpriteSystem": the object package and the sprite files with their heaps.
  std::string objectFileName;
  uint32_t objectTypeHeapSize = 0;
  uint32_t objectHeapSize = 0;
  uint32_t numObjects = 0;
  std::string spriteFileName;
  std::string shapeFileName;
  uint32_t spriteHeapSize = 0;
  uint32_t spriteManagerHeapSize = 0;
  uint32_t spriteDataHeapSize = 0;
  float worldUnitsPerMeter = 1.0f;
  float metersPerWorldUnit = 1.0f;
  std::string terrainName;
  // "CameraSystem" (optional): the camera file in the cameras folder and the heap its cameras
  // live in; an empty name when the file has no such block (the battle then has no cameras).
  std::string cameraFileName;
  uint32_t cameraHeapSize = 0;
  int32_t alliedTeam = 0;
  // "Mission" (optional): the time limit in seconds of scenario time (-1 none), the scenario
  // script's base name in the missions folder (empty: none) and how many objectives the
  // scenario keeps.
  int32_t timeLimit = -1;
  std::string script;
  int32_t objectives = 0;
  std::vector<BattleWarrior> warriors;
  std::vector<BattlePart> parts;
  std::vector<BattleGroup> groups;
};

// The commanders of a single-player scenario: two, three with an allied side.
int32_t battleCommanders(const BattleFile& battle);

// Reads the blocks above from an open scenario file: 0, or a coded error (the file's own code
// for a missing block or key) with `what` naming where.
int32_t readBattleFile(VarEzaFile& file, BattleFile& battle, std::string& what);
