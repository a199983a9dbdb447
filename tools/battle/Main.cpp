// Runs what exists of a mission's battlefield on a data folder, without a window: the mover
// rules of the game-system file, the object system on the sample package, the component list;
// then every planned type that has a type class is loaded with its dependents, a fixed number
// of frames run at a fixed frame length and seed, and the world ends again. Any failure ends
// the program with a non-zero status. The sample terrain's game map and the object map are
// made before the frames and freed after them.
//
// With --range the frames are the range scene instead: two sample walking machines, one
// firing every ready weapon at the other until it is destroyed, with a damage log; the run
// fails when the target survives FRAMES frames. Pathfinding starts after the maps (the
// terrain's long-range map and the cell-search window) and its request queue is served every
// frame; with --paths a sample walking machine plans routes between fixed points of the sample
// map and prints them (the run fails when a route that exists is not found).
//
// With --battle the data folder's scenario file NAME (data/missions/NAME.ovt) is started and
// run by the mission's scenario until one side is left: every FRAMES-th frame's world hash
// with --hash-every, the last frame's hash and the winner at the end, so two runs with one
// seed print the same lines. With --window the same run is drawn through camera 1 in a window,
// with sound when the folder has its sound configuration (effects, announcer, pilots on the
// radio), and prints the same lines; so does a run with --second-view, whose camera 1 makes
// its pass twice a frame.
//
// With --results NAME the battle is a campaign mission: the file is the bridge a launch wrote
// (battle DATAFOLDER --battle bridge), and the run ends as the game ends a campaign mission,
// through mission play's end of the scenario with the campaign's hooks: the results file is
// written under the scenario list entry NAME in the save folder, and "results: NAME won" (or
// lost) is printed last.
//
// With --vehicles the sample battle "vehicles" runs the vehicle scene (VehicleScene.h).
//
// With --net the battle is a multiplayer game over loopback (NetBattle.h): --net host waits
// for --players N machines, --net join finds the host's session on --port P; --side picks the
// side; each machine prints the same start line and plays (NetBattlePlay.h): checkpoints every
// K-th world-state frame (--checkpoint-every), frames paced by --time-scale, seeded orders
// (--orders), send faults (--loss), a machine gone at a checkpoint (--quit-at), the network's
// time-out (--timeout); the server ends the mission after its frames (30 unless --frames).
//
//   battle DATAFOLDER [FRAMES] [--range | --paths]
//   battle DATAFOLDER --battle NAME [--frames N] [--seed S] [--hash-every N] [--window]
//          [--second-view] [--strike C,T,X,Y,S@F ...] [--results NAME]
//   battle DATAFOLDER --battle NAME --net host --players N | --net join [--port P]
//          [--side 0|1] [--frames N] [--seed S] [--time-scale X] [--checkpoint-every K]
//          [--quit-at K] [--orders N] [--loss SEED[,LOSS,DUP,REORDER]] [--timeout MS]
//   battle DATAFOLDER --vehicles [--frames N] [--seed S]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "../datagen/ObjectPlan.h"
#include "BattleScene.h"
#include "NetBattle.h"
#include "PathsScene.h"
#include "RangeScene.h"
#include "VehicleScene.h"
#include "ai/BattleTerrain.h"
#include "ai/Pathfinding.h"
#include "app/SystemConfig.h"
#include "core/Random.h"
#include "core/VarEzaFile.h"
#include "render/RenderFolders.h"
#include "units/GroundVehicleRules.h"
#include "units/UnitObjectTypes.h"
#include "units/VornRules.h"
#include "units/ZozazudidRules.h"
#include "world/Commander.h"
#include "world/MasterComponent.h"
#include "world/Mines.h"
#include "world/MoverRules.h"
#include "world/ObjectQueue.h"
#include "world/ObjectType.h"
#include "world/ObjectTypeManager.h"
#include "world/PathSearch.h"
#include "world/PotentialContactManager.h"
#include "world/ScenarioMap.h"
#include "world/SensorSystem.h"
#include "world/Sides.h"
#include "world/Team.h"
#include "world/WorldObjectTypes.h"
#include "world/WorldState.h"

namespace {

inline constexpr float fixedFrameLength = 1.0f / 15.0f;
inline constexpr uint32_t battleSeed = 1;

int fail(const char* what, int32_t code) {
  std::fprintf(stderr, "battle: %s (%08X)\n", what, static_cast<uint32_t>(code));
  return 1;
}

} // namespace

// Reads the battle mode's options (the network game's into `net`, with `netGiven` set when
// --net was named); false for a malformed line.
bool battleOptions(int argc, char** argv, BattleSceneOptions& options, NetBattleOptions& net,
                   bool& netGiven) {
  options.folder = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    if (const int32_t used = parseNetBattleOption(argc, argv, i, net); used != 0) {
      if (used < 0)
        return false;
      netGiven = netGiven || option == "--net";
      i += used - 1;
      continue;
    }
    if (option == "--window") {
      options.window = true;
      continue;
    }
    if (option == "--second-view") {
      options.secondView = true;
      continue;
    }
    if (option == "--vehicles") {
      options.file = "vehicles";
      options.vehicles = true;
      continue;
    }
    if (i + 1 >= argc)
      return false;
    const char* value = argv[++i];
    char* end = nullptr;
    const long number = std::strtol(value, &end, 10);
    const bool whole = end != value && *end == '\0' && number >= 0;
    if (option == "--battle")
      options.file = value;
    else if (option == "--results")
      options.results = value;
    else if (option == "--frames" && whole) {
      options.frames = number;
      options.framesGiven = true;
    } else if (option == "--seed" && whole)
      options.seed = static_cast<uint32_t>(number);
    else if (option == "--hash-every" && whole)
      options.hashEvery = number;
    else if (option == "--strike") {
      SceneStrike strike;
      if (!parseSceneStrike(value, strike))
        return false;
      options.strikes.push_back(strike);
    } else
      return false;
  }
  return !options.file.empty();
}

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[2]) == "--battle") {
    BattleSceneOptions options;
    NetBattleOptions net;
    bool netGiven = false;
    if (!battleOptions(argc, argv, options, net, netGiven) || (netGiven && options.window)) {
      std::fprintf(stderr, "usage: battle DATAFOLDER --battle NAME [--frames N] [--seed S] "
                           "[--hash-every N] [--window] [--second-view] [--strike C,T,X,Y,S@F ...] "
                           "[--results NAME]\n"
                           "       battle DATAFOLDER --battle NAME --net host --players N | --net "
                           "join [--port P] [--side 0|1] [--frames N] [--seed S]\n"
                           "              [--time-scale X] [--checkpoint-every K] [--quit-at K] "
                           "[--orders N] [--loss SEED[,LOSS,DUP,REORDER]] [--timeout MS]\n");
      return 2;
    }
    if (netGiven)
      return runNetBattle(options, net, stdout) == 0 ? 0 : 1;
    return runBattleScene(options, stdout) == 0 ? 0 : 1;
  }
  if (argc >= 3 && std::string(argv[2]) == "--vehicles") {
    BattleSceneOptions options;
    NetBattleOptions net;
    bool netGiven = false;
    if (!battleOptions(argc, argv, options, net, netGiven) || !options.vehicles || options.window ||
        netGiven) {
      std::fprintf(stderr, "usage: battle DATAFOLDER --vehicles [--frames N] [--seed S]\n");
      return 2;
    }
    VehicleSceneOptions scene;
    scene.folder = options.folder;
    scene.seed = options.seed;
    if (options.framesGiven)
      scene.frames = options.frames;
    return runVehicleScene(scene, stdout) == 0 ? 0 : 1;
  }
  const bool range = argc >= 3 && std::string(argv[argc - 1]) == "--range";
  const bool paths = argc >= 3 && std::string(argv[argc - 1]) == "--paths";
  if (range || paths)
    --argc;
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: battle DATAFOLDER [FRAMES] [--range | --paths]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const long frames = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 300;
  if (frames < 0)
    return fail("the frame count is negative", 0);
  seedRandom(battleSeed);
  resetWorldState();

  VarEzaFile gameSystem;
  int32_t result = gameSystem.open((folder + "/data/missions/gamesys.ovt").c_str());
  if (result != 0)
    return fail("cannot open the game-system file", result);
  if ((result = loadMoverGameSystem(&gameSystem)) != 0)
    return fail(" could not load Mover System in GameSys ", result);
  if ((result = loadVornGameSystem(&gameSystem)) != 0)
    return fail("the game-system file has no usable walking-machine blocks", result);
  if ((result = loadGroundVehicleGameSystem(&gameSystem)) != 0)
    return fail(" could not load Ground Vehicle System in GameSys ", result);
  if ((result = loadZozazudidGameSystem(&gameSystem)) != 0)
    return fail(" could not load Zozazudid System in GameSys ", result);
  float visualRange = 0.0f, weaponRange = 0.0f, sensorRange = 0.0f;
  if (gameSystem.seekBlock("General") != 0 ||
      gameSystem.readIdFloat("MaxVisualRange", visualRange) != 0 ||
      gameSystem.readIdFloat("MaxWeaponRange", weaponRange) != 0 ||
      gameSystem.readIdFloat("BaseSensorRange", sensorRange) != 0 || weaponRange == 0.0f)
    return fail("the game-system file has no usable General block", 0);
  if ((result = loadMineGameSystem(&gameSystem)) != 0)
    return fail("the game-system file has no usable Mine block", result);
  if (range && (result = loadVornGameSystem(&gameSystem)) != 0)
    return fail("the game-system file has no usable walking-machine blocks", result);
  gameSystem.close();

  // The sides, their commanders and the contact and sensor managers come before the objects.
  VarEzaFile scenarioFile;
  if ((result = scenarioFile.open((folder + "/data/missions/sample.ovt").c_str())) != 0)
    return fail("cannot open the sample scenario", result);
  if ((result = startSides(&scenarioFile, SidesSetup{})) != 0)
    return fail("cannot start the sides", result);
  scenarioFile.close();
  int32_t teams = 0;
  for (const Team* team : TeamTable)
    teams += team != nullptr ? 1 : 0;

  registerWorldObjectTypes();
  registerUnitObjectTypes();
  objectPath = folder + "/data/objects/";
  // The sprites folder also holds the machines' hot-spot files and the effect shapes.
  spriteFolder = cdSpriteFolder = folder + "/data/sprites/";
  if ((result = startObjects(sampleObjectPackage, 0x180000, 0x400000, 2000)) != 0)
    return fail("cannot start the objects", result);
  if ((result = initMasterComponentListEXCEL((objectPath + "compbas.csv").c_str(), 255,
                                             visualRange / weaponRange, sensorRange)) != 0)
    return fail("cannot read the component list", result);

  int32_t loaded = 0;
  for (const PlannedObjectType& planned : sampleObjectPlan) {
    if (objectTypeClass(planned.typeNum) == nullptr)
      continue;
    if (objectTypeManager->find(planned.id) == nullptr &&
        objectTypeManager->load(planned.id, 1) == nullptr)
      return fail("a planned type did not load", planned.id);
    ++loaded;
  }

  std::string mapFailure;
  if ((result = startBattleMap(folder, "sample", mapFailure)) != 0)
    return fail(mapFailure.c_str(), result);
  const int32_t openCells = battleMapOpenCells();
  if ((result = startPathfinding((folder + "/data/terrain/sample").c_str())) != 0)
    return fail(result == pathfindingNoWindow ? pathFindMapStartText : globalMapStartText, result);

  int32_t objects = 0;
  RangeOutcome rangeOutcome;
  if (range)
    rangeOutcome = runRangeScene(folder, frames, fixedFrameLength, stdout);
  PathsOutcome pathsOutcome;
  if (paths)
    pathsOutcome = runPathsScene(folder, stdout);
  for (long frame = 0; !range && !paths && frame < frames; ++frame) {
    PathManager->update();
    objectList->update();
    objects = ObjectQueue::objectsInList;
    updateSides();
    ++turn;
    scenarioTime += fixedFrameLength;
  }

  int32_t components = 0;
  for (int32_t id = 0; id < NumMasterComponents; ++id)
    components += masterComponent(id) != nullptr ? 1 : 0;
  const int32_t freeContacts = potentialContactManager->freeCount;
  const int32_t freeSensors = sensorSystemManager->freeCount;
  const int32_t commanders = NumCommanders;
  endObjects();
  endSides();
  endPathfinding();
  endScenarioMaps();
  endObjectTypes();
  freeMasterComponentList();
  std::printf("battle: %ld frames, %d types loaded, %d objects, %d components, %d open cells\n",
              frames, loaded, objects, components, openCells);
  std::printf("battle: %d teams, %d commanders, %d free contact records, %d free sensors\n", teams,
              commanders, freeContacts, freeSensors);
  if (range && !rangeOutcome.destroyed)
    return fail(rangeOutcome.failure.empty() ? "the range target survived"
                                             : rangeOutcome.failure.c_str(),
                rangeOutcome.code);
  if (paths && (!pathsOutcome.failure.empty() || pathsOutcome.longRoutes == 0))
    return fail(pathsOutcome.failure.empty() ? "no long route was found"
                                             : pathsOutcome.failure.c_str(),
                pathsOutcome.code);
  return 0;
}
