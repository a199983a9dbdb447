/*
 * Builds a mission's battlefield in one long sequence, where each step leaves members and globals
 * that later steps read. init resets the world state, takes the rules from the game-system file,
 * then uses the scenario file to start the palette, sides, draw list, cameras, objects, sprites
 * and terrain. Script libraries and startScript come next, followed by warriors and parts; trains,
 * carriers, groups and team rosters come last because they work on the finished part records. Most
 * failures end in Assert or Fatal with the step's own code, while a smoke manager failure, a
 * missing script module and a full multiplayer roster are returned to the caller. Hooks and the
 * multiplayer check-in wait until everything stands.
 */
#include "mission/Scenario.h"
#include "mission/ScenarioViews.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <new>

#include "ai/CommandSetup.h"
#include "ai/Pathfinding.h"
#include "ai/QelWorldFacets.h"
#include "app/GameLayerHooks.h"
#include "app/MainLoop.h"
#include "app/SystemConfig.h"
#include "core/Failure.h"
#include "core/File.h"
#include "core/PacketFile.h"
#include "core/Random.h"
#include "core/VarEzaFile.h"
#include "mission/GameSystemFile.h"
#include "mission/MissionCodes.h"
#include "mission/MissionHooks.h"
#include "mission/ScenarioFolders.h"
#include "mission/TacticalMap.h"
#include "platform/MachineDetails.h"
#include "qel/QelDebuggerConsole.h"
#include "qel/QelEngine.h"
#include "qel/QelFacets.h"
#include "render/AppearanceTypeList.h"
#include "render/Camera.h"
#include "render/CameraList.h"
#include "render/CraterManager.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/Palette.h"
#include "render/RenderFolders.h"
#include "render/SceneryAppearances.h"
#include "render/SpriteManager.h"
#include "render/SpriteSystem.h"
#include "render/Terrain.h"
#include "render/UnitAppearances.h"
#include "units/BattleVorn.h"
#include "units/GroundVehicleRules.h"
#include "units/UnitObjectTypes.h"
#include "units/VornRules.h"
#include "units/ZozazudidRules.h"
#include "world/Artillery.h"
#include "world/CollisionSystem.h"
#include "world/MasterComponent.h"
#include "world/Mover.h"
#include "world/MoverRules.h"
#include "world/ObjectQueue.h"
#include "world/ObjectType.h"
#include "world/ScenarioMap.h"
#include "world/Sides.h"
#include "world/SmokeManager.h"
#include "world/StructureObjectTypes.h"
#include "world/Team.h"
#include "world/Trains.h"
#include "world/WorldObjectTypes.h"
#include "world/WorldRenderHooks.h"
#include "world/WorldState.h"

#include "ai/BattleCollisions.h"
#include "ai/BattleTerrain.h"

void (*scenarioLoadingDisplay)(int32_t percent, int32_t staticChance) = nullptr;

namespace {

// The percentages are fixed milestones written at each call, not measured work, so a step added to
// init needs a value between its neighbours'. Calls that name no static chance use 30.
void progress(int32_t percent, int32_t staticChance = 30) {
  if (scenarioLoadingDisplay != nullptr)
    scenarioLoadingDisplay(percent, staticChance);
}

// With no hook installed the game counts as single player, so tools and tests need not provide
// one.
bool multiplayerMission() {
  return missionHooks.multiplayer != nullptr && missionHooks.multiplayer();
}

// A failure code for Fatal: the step's own, or 1 when it gave none.
uint32_t code(int32_t result) { return result != 0 ? static_cast<uint32_t>(result) : 1u; }

// The whole of a small file, or nothing when it cannot be read.
std::vector<uint8_t> readWhole(const std::string& path) {
  // The empty vector is the single failure result: a file that cannot be opened, one of length 0
  // and one read short all look the same to the caller.
  std::vector<uint8_t> bytes;
  File file;
  if (file.open(path.c_str()) != 0)
    return bytes;
  const int32_t length = file.fileSize();
  if (length > 0) {
    bytes.resize(static_cast<size_t>(length));
    // A short read drops everything, so a caller gets the whole file or nothing, not a buffer with
    // a zero-filled tail.
    if (file.read(bytes.data(), length) != length)
      bytes.clear();
  }
  file.close();
  return bytes;
}

} // namespace

int32_t Scenario::init(const char* fileName, const char* terrainName,
                       const ScenarioOptions& given) {
  options = given;
  // Set before any step that can fail. The early returns further down therefore leave started true
  // and the global scenario pointing here, with part of the battlefield already built.
  started = true;
  scenario = this;
  const bool multiplayer = multiplayerMission();
  if (!options.folder.empty())
    savedFolders = useDataFolder(options.folder);
  // Seed 0 means the generator is left as it is, so 0 itself cannot be asked for as a seed.
  // Seeding comes before any loading step, so random draws made during loading are repeatable too.
  if (options.seed != 0)
    seedRandom(options.seed);
  // The units and their appearances take the frame length as they are made.
  if (options.fixedFrameLength > 0.0f)
    frameLength = options.fixedFrameLength;

  // The loading picture, the script engine, the clocks and the held objects.
  NumCameraDrones = 0;
  // These are globals that outlive a Scenario object, so the values left by the previous mission
  // have to be cleared here.
  scenarioResult = 0;
  endingScenario = 0;
  inCombat = 0;
  // A missing picture is no failure: connectShape stays empty and loading goes on.
  connectShape = readWhole(shapesPath + "connect.shp");
  // A setting the system file did not give (a tool or a test) takes the engine's default.
  auto setting = [](uint32_t value, uint32_t standard) { return value != 0 ? value : standard; };
  // Zero stands for "not set" in the sizes, so a heap or table of size 0 cannot be requested. The
  // two debug flags are compared with exactly 1; any other value turns them off.
  QELi_init(setting(QelSymbolTableHeapSize, qelDefaultSymbolTableHeapSize),
            setting(QelStackHeapSize, qelDefaultStackHeapSize),
            setting(QelCodeHeapSize, qelDefaultCodeHeapSize),
            setting(QelRunTimeStackSize, qelDefaultRunTimeStackSize),
            setting(QelMaxCodeBlockSize, qelDefaultMaxCodeBlockSize),
            setting(QelMaxRegisteredModules, qelDefaultMaxRegisteredModules),
            setting(QelMaxStaticVariables, qelDefaultMaxStaticVariables), QelDebuggerPrintCallback,
            QelIncludeDebugInfo == 1, QelDebuggerEnabled == 1);
  scriptEngineStarted = true;
  setQelBattlefield(worldQelBattlefield());
  turn = 0;
  heldObjects = new ObjectQueue;
  createdPartRoster.clear();
  clearMoverRoster();
  // The world's state starts afresh; the hooks the application and the sound system filled
  // stay.
  const WorldHooks applicationHooks = worldHooks;
  resetWorldState();
  worldHooks = applicationHooks;
  progress(0, 100);
  if (missionHooks.startStaticNoise != nullptr)
    missionHooks.startStaticNoise();

  // The game-system file: "General", the component list, the units' rules, the hazards.
  VarEzaFile gameSystem;
  int32_t result = gameSystem.open((missionPath + "gamesys.ovt").c_str());
  Assert(result == 0, code(result), " Could not find General Block in GameSys ");
  progress(2);
  GameSystemRules rules;
  readGameSystemGeneral(gameSystem, rules);
  maxVisualRange = rules.maxVisualRange;
  fireVisualRange = rules.fireVisualRange;
  maxWeaponRange = rules.maxWeaponRange;
  baseSensorRange = rules.baseSensorRange;
  alwaysRevealed = rules.alwaysRevealed;
  godMode = rules.godMode;
  // The fourth argument is visual range over weapon range: 900 and 600 would give 1.5. A weapon
  // range of 0 gives 0 and skips the division.
  if (MasterComponentList == nullptr) {
    // The list outlives the scenario when the mission controller loaded it; one loaded here
    // goes with the scenario.
    result = initMasterComponentListEXCEL(
        (objectPath + "compbas.csv").c_str(), 255,
        maxWeaponRange != 0.0f ? maxVisualRange / maxWeaponRange : 0.0f, baseSensorRange);
    Assert(result == 0, code(result), " Could not load compBas.csv ");
    ownsComponentList = true;
  }
  // Pairs a loader with the message shown if it fails. The mover loader takes a second argument,
  // so a lambda without captures wraps it to fit the plain function pointer. That lambda passes
  // the global MaxVisualRange, not the member maxVisualRange set above.
  struct RuleLoader {
    int32_t (*load)(VarEzaFile*);
    const char* failure;
  };
  // The multiplayer rules (WarpFactor) are read by the multiplayer layer's loader, when one is
  // installed.
  const RuleLoader loaders[] = {
      {[](VarEzaFile* f) { return loadMoverGameSystem(f, MaxVisualRange); },
       " could not load Mover System in GameSys "},
      {loadVornGameSystem, " could not load Vorn System in GameSys "},
      {loadGroundVehicleGameSystem, " could not load Ground Vehicle System in GameSys "},
      {loadZozazudidGameSystem, " could not load Zozazudid System in GameSys "},
  };
  // The loaders run in table order on the same open file, and the first non-zero result goes to
  // Fatal with that row's message.
  for (const RuleLoader& loader : loaders) {
    result = loader.load(&gameSystem);
    if (result != 0)
      Fatal(code(result), loader.failure);
  }
  if (missionHooks.loadMultiplayerGameSystem != nullptr) {
    result = missionHooks.loadMultiplayerGameSystem(&gameSystem);
    if (result != 0)
      Fatal(code(result), " could not load Multiplayer System in GameSys ");
  }
  readGameSystemHazards(gameSystem);
  progress(5);

  // The scenario file, from the missions folder or else the temporary folder.
  VarEzaFile scenarioFile;
  result = scenarioFile.open((missionPath + fileName + ".ovt").c_str());
  if (result != 0)
    result = scenarioFile.open((saveTempPath + fileName + ".ovt").c_str());
  Assert(result == 0, code(result), " could not open scenario file ");
  // Starts from default values, so a block or field the new file leaves out cannot keep what an
  // earlier init read.
  file = ScenarioFile{};
  readScenarioFile(scenarioFile, multiplayer, file);
  // The replacement is made before the fields are copied below, so file.terrainFileName and the
  // member terrainFileName agree whichever one a later step reads.
  if (terrainName != nullptr)
    file.terrainFileName = terrainName;
  paletteName = file.paletteName;
  numLargeStrikes = file.numLargeStrikes;
  numSmallStrikes = file.numSmallStrikes;
  numSensorStrikes = file.numSensorStrikes;
  numCameraStrikes = file.numCameraStrikes;
  scenarioTuneNum = file.scenarioTuneNum;
  duration = file.duration;
  cycleLength = file.cycleLength;
  worldUnitsPerMeter = file.worldUnitsPerMeter;
  metersPerWorldUnit = file.metersPerWorldUnit;
  terrainFileName = file.terrainFileName;
  tacMapGifName = file.tacMapGifName;
  captureChance = file.captureChance;
  timeLimit = file.timeLimit;

  // The scenario's palette replaces the current one until destroy.
  oldPalette = gamePalette;
  auto* palette = new Palette;
  Assert(palette != nullptr, 0, " no RAM for gamePalette ");
  gamePalette = palette;
  result = palette->init(paletteName.c_str());
  Assert(result == 0, code(result), " could not start gamePalette ");
  progress(7, 20);

  // Teams, commanders and the potential contact and sensor managers.
  SidesSetup sides;
  sides.multiplayer = multiplayer ? 1 : 0;
  if (multiplayer) {
    // Without the hook the home team is 0. A multiplayer game accepts only 0 and 1; a
    // single-player game skips the test and leaves the index at its default.
    sides.homeTeamIndex = missionHooks.homeTeamIndex != nullptr ? missionHooks.homeTeamIndex() : 0;
    if (sides.homeTeamIndex != 0 && sides.homeTeamIndex != 1)
      Fatal(0, " Must Be Kesh or AurelPact in Multiplayer! ");
  }
  sides.smallStrikes = numSmallStrikes;
  sides.largeStrikes = numLargeStrikes;
  sides.sensorStrikes = numSensorStrikes;
  result = startSides(&scenarioFile, sides);
  Assert(result == 0, code(result), " could not start PotentialContactManager ");
  if (multiplayer) {
    // In multiplayer the local machine's check-in id picks the home commander, 0 if there is no
    // hook. In single player commander 0 is handed the strike counts directly, including the
    // camera strikes, which are not among the counts put into sides above.
    setHomeCommander(missionHooks.localCheckInId != nullptr ? missionHooks.localCheckInId() : 0);
  } else {
    setCommanderStrikes(0, numSmallStrikes, numLargeStrikes, numSensorStrikes, numCameraStrikes);
  }
  progress(10);
  progress(13);

  // The scenario's own sight table replaces the game system's; the draw list, sized by mode.
  if (file.hasVisualRangeTable)
    std::copy(std::begin(file.visualRangeTable), std::end(file.visualRangeTable), visualRangeTable);
  // The file's numbers are scaled by mode. With maxElements 1000 the draw list gets 2000 elements
  // in single player and 4000 in multiplayer, while the element heap is taken as given or doubled.
  const uint32_t heapScale = multiplayer ? 2 : 1, countScale = multiplayer ? 4 : 2;
  result = ElementPool::init(file.elementHeapSize * heapScale);
  Assert(result == 0, code(result), " could not Start ElementSystem ");
  ElementList = new ElementBuffer;
  Assert(ElementList != nullptr, 0, " no RAM for ElementList ");
  result = ElementList->init(file.maxElements * countScale, 0, file.maxGroups * countScale);
  Assert(result == 0, code(result), " could not start ElementList ");
  progress(15);

  // The sensor contact shapes.
  {
    PacketFile shapes;
    result = shapes.open((spritePath + file.sensorShapeName + ".pak").c_str());
    if (result != 0)
      result = shapes.open((CDspritePath + file.sensorShapeName + ".pak").c_str());
    Assert(result == 0, code(result), " could not open sensor shape file ");
    // All six packets must be present. A failed seek sets size to 0, so one check covers both a
    // missing and an empty packet, and the packet number serves as the failure code.
    for (int32_t packet = 0; packet < 6; ++packet) {
      const int32_t seek = shapes.seekPacket(packet);
      const int32_t size = seek == 0 ? shapes.getPacketSize() : 0;
      Assert(seek == 0 && size > 0, static_cast<uint32_t>(packet),
             " no RAM for Large Sensor Shape ");
      sensorShapes[packet].resize(static_cast<size_t>(size));
      // The read is part of the condition, so Assert has to evaluate it even where checks are
      // meant to be cheap. The buffer was sized just above to hold exactly this packet.
      Assert(shapes.readPacket(packet, sensorShapes[packet].data()) > 0,
             static_cast<uint32_t>(packet), " no RAM for Large Sensor Shape ");
    }
    shapes.close();
  }

  // The craters.
  craterManager = new CraterManager;
  Assert(craterManager != nullptr, 0, " no RAM for Crater Manager ");
  result = craterManager->init(file.numCraters, static_cast<int32_t>(file.craterShapeSize),
                               file.craterFile.c_str());
  Assert(result == 0, code(result), " could not Start CraterManager ");

  // The cameras (activated once the world stands).
  cameraList = new CameraList;
  Assert(cameraList != nullptr, 0, " no RAM for CameraList ");
  // Headless (no view windows exist) a camera block's window rectangle gives the camera its
  // size only.
  const CameraWindowHooks windowHooks = cameraWindowHooks;
  if (cameraWindowHooks.create == nullptr)
    cameraWindowHooks.create = [](Camera*, const CameraWindowRect&, int32_t, int32_t) {
      return int32_t{0};
    };
  result = cameraList->init(file.cameraFileName.c_str(), file.cameraHeapSize);
  cameraWindowHooks = windowHooks;
  Assert(result == 0, code(result), " could start CameraSystem ");
  progress(20);

  // The objects.
  registerWorldObjectTypes();
  // Object types are registered before startObjects, and appearance kinds before startSpriteSystem
  // below. Keep each registration ahead of the system it serves.
  registerUnitObjectTypes();
  result = startObjects(file.objectFileName.c_str(), file.objectTypeHeapSize, file.objectHeapSize,
                        static_cast<int32_t>(file.numObjects));
  Assert(result == 0, code(result), " could not Start ObjectSystem ");

  // The sprites.
  registerSceneryAppearanceKinds();
  registerUnitAppearanceKinds();
  {
    SpriteSettings sprites;
    sprites.spriteHeapSize = file.spriteHeapSize;
    sprites.managerHeapSize = file.spriteManagerHeapSize;
    sprites.dataHeapSize = file.spriteDataHeapSize;
    // The settings hold fixed-size character arrays. snprintf cuts a longer name to fit and still
    // ends it with a zero.
    std::snprintf(sprites.spriteFileName, sizeof sprites.spriteFileName, "%s",
                  file.spriteFileName.c_str());
    std::snprintf(sprites.shapeFileName, sizeof sprites.shapeFileName, "%s",
                  file.shapeFileName.c_str());
    sprites.legHeapSize = file.legHeapSize;
    sprites.torsoHeapSize = file.torsoHeapSize;
    sprites.rightArmHeapSize = file.rightArmHeapSize;
    sprites.leftArmHeapSize = file.leftArmHeapSize;
    sprites.totalVorns = file.totalVorns;
    const MachineDetails machine = gatherMachineDetails(std::string());
    // Computed after the heap sizes and totalVorns are filled in, because the whole settings
    // record is an input, along with the machine's physical memory and the size flags.
    const uint32_t shapeHeap = spriteShapeHeapSize(
        sprites, use90PixelSprite != 0, machine.physicalMemory, force32MB != 0, force16MB != 0);
    // Set ahead of the start, so it records that the sprite system was begun, not that it
    // succeeded.
    spritesOpen = true;
    result = startSpriteSystem(sprites, shapeHeap);
    Assert(result == 0, code(result), " could not Start SpriteManager ");
  }
  // The sensor and potential contact managers started with the sides.
  progress(25, 20);

  // Smoke and collisions.
  result = startSmokeManager(&scenarioFile);
  if (result != 0)
    return result;
  progress(35);
  result = startBattleCollisions(&scenarioFile);
  Assert(result == 0, code(result), " could not start Collision System ");
  progress(37);

  // The terrain, the movement maps and pathfinding.
  installObjectBlockHooks();
  std::string failure;
  result = startLand(terrainPath, tilePath, terrainFileName.c_str(), failure);
  Assert(result == 0, code(result), " could not start Terrain System ");
  progress(50);
  // With a replacement terrain the game map and pathfinding are not started, and the progress goes
  // from 50 straight to 70. Later code cannot count on movement maps in that case.
  if (terrainName == nullptr) {
    result = startMap(terrainPath, terrainFileName.c_str(), failure);
    Assert(result == 0, code(result), " could not start Game Map ");
    progress(60);
    result = startPathfinding((terrainPath + terrainFileName).c_str());
    // pathfindingNoWindow selects the path-finding map's message; any other failure gets the
    // global map's.
    Assert(result == 0, code(result),
           result == pathfindingNoWindow ? pathFindMapStartText : globalMapStartText);
    progress(65);
  }
  land->updateAllObjects();
  // The update call's own result is not looked at. Placement errors are fetched separately, so
  // this query has to follow the update.
  result = miscTerrainPlacementError();
  Assert(result == 0, code(result), " could not start Terrain System ");
  progress(70);

  // The part of the map the player knows from the start, painted into the home side's
  // visibility map through the tactical map panel (when there is one).
  if (terrainTacticalMap != nullptr && !tacMapGifName.empty())
    terrainTacticalMap->setRevealedBitmap(tacMapGifName.c_str());

  // Libraries and the script.
  for (const std::string& library : file.libraries) {
    // A library listed as "abc" is loaded from the missions folder as "abc.qlx". The name is
    // passed as a writable, zero-terminated copy. Libraries go in before startScript processes the
    // scenario's own script.
    std::string path = missionPath + library + ".qlx";
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    int32_t errors = 0;
    result = QELi_loadLibrary(name.data(), &errors, nullptr, nullptr, 0);
    if (result != 0)
      Fatal(code(result), " Cannot load QEL Library %s ", library.c_str());
  }
  progress(73);
  startScript(missionPath);
  if (scenarioBrain == nullptr)
    return missionNoScriptModule;

  // Warriors, parts, trains, carriers and buses, objectives, groups and rosters.
  progress(77);
  startWarriors(saveTempPath);
  // Cleared so that a code from an earlier start cannot end this one. startParts has no return
  // value and reports a full roster through this member.
  rosterFailure = 0;
  startParts();
  if (rosterFailure != 0)
    return rosterFailure;
  progress(90, 20);
  {
    // Indexed by part number: 3 parts need 4 entries, with entry 0 left at its defaults. The cast
    // gives null for a part with no object or one that is not a GameObject, so such parts keep
    // their place in the table.
    std::vector<TrainPart> trainParts(numParts + 1);
    for (uint32_t p = 1; p <= numParts; ++p)
      trainParts[p] = TrainPart{dynamic_cast<GameObject*>(parts[p].object), parts[p].velocity,
                                parts[p].rotation};
    std::string what;
    result = startTrains(&scenarioFile, trainParts, what);
    if (result != 0)
      Fatal(code(result), what.c_str());
  }
  progress(92, 20);
  startCarriersAndBuses();
  progress(93, 20);
  startObjectives();
  startGroups();
  // Same numbering as the parts. The rosters get a pointer to entry 1 and the count numParts; with
  // no parts that pointer is just past the single entry and the count is 0, so nothing is read.
  std::vector<ScenarioPartRecord> records(numParts + 1);
  for (uint32_t p = 1; p <= numParts; ++p) {
    records[p].object = dynamic_cast<GameObject*>(parts[p].object);
    records[p].team = parts[p].teamId;
  }
  // The records run from part 1; entry 0 stands for no part.
  for (Team* team : {keshTeam, aurelPactTeam, alliedTeam})
    if (team != nullptr)
      team->buildRoster(records.data() + 1, static_cast<int32_t>(numParts));
  if (!multiplayer)
    setHomeLocalMovers();
  addCommandersToInterface(multiplayer);

  // The clocks, the cameras, the machines' loaded components, Output, the start delay.
  scenarioTime = 0.0f;
  MissionStartTime = 0;
  runningTime = 0.0f;
  actualTime = 0.0f;
  gameSystem.close();
  progress(100);
  // The cameras were created long before this, but are activated here because the terrain and
  // objects they show now exist.
  eye = cameraList->activateAllReady();
  showScenarioViews();
  // Walks the Kesh and AurelPact lists; the allied team's machines are not visited. A null list is
  // skipped, and the cast passes over anything that is not a BattleVorn.
  for (ObjectQueueNode* list : {keshVornList, aurelPactVornList})
    for (BaseObject* at = list != nullptr ? list->head : nullptr; at != nullptr; at = at->next)
      if (auto* walker = dynamic_cast<BattleVorn*>(at))
        walker->damageLoadedComponents();
  outputEnabled = file.outputEnabled ? 1 : 0;
  scenarioFile.close();
  scenarioEndTurn = -1;
  startTurn = 0;
  startDelayTurns = 10;
  startMusic = 1;
  inStartDelay = 1;
  startCountdown = 100;
  connectShape.clear();
  // clear alone keeps the capacity, so this asks for the picture's memory to be given back as
  // well.
  connectShape.shrink_to_fit();
  // Installed once every part, group and roster is in place, so a hook does not meet a half-built
  // scenario. The check-in follows, as it tells the server this machine is ready.
  installHooks();
  // The scenario stands: the server starts the mission once every machine has said so.
  if (multiplayer && missionHooks.sendPlayerCheckIn != nullptr)
    missionHooks.sendPlayerCheckIn();
  return 0;
}

// Turns the scenario's script into the module that drives the mission: preprocess the source, bind
// a module to the resulting handle, prepare it as the scenario instance, then look up its message
// handler. Needs file to be read and the script engine started; leaves its results in
// scriptHandle, scenarioBrain, brainParams and handleMessage.
void Scenario::startScript(const std::string& missions) {
  scenarioName = file.scenarioScript;
  progress(75);
  std::string path = missions + scenarioName + ".qel";
  std::vector<char> name(path.begin(), path.end());
  name.push_back('\0');
  int32_t errors = 0;
  scriptHandle = QELi_preProcess(name.data(), &errors, nullptr, nullptr, 0);
  // Success needs both a handle of 0 or more and no counted errors. The handle itself is the
  // failure code, so -1 is reported as 4294967295.
  Assert(scriptHandle >= 0 && errors == 0, static_cast<uint32_t>(scriptHandle),
         " Bad Scenario Script ");
  scenarioBrain = new QelModule;
  if (scenarioBrain == nullptr)
    return;
  // The init call sits inside the condition and must be evaluated: it binds the module to the
  // script, which the calls below depend on.
  Assert(scenarioBrain->init(scriptHandle) == 0, 0, " Error Starting Scenario Brain ");
  scenarioBrain->setName("Scenario");
  scenarioBrain->setStep(1);
  prepareQelScenarioInstance(*scenarioBrain);
  brainParams = QELi_createParamList(1);
  Assert(brainParams != nullptr, 0, " No RAM for Scenario Brain Parameters ");
  // A script without a message handler is allowed. handleMessage is then null.
  _SymTableNode* handler = scenarioBrain->findFunction("handlemessage", false);
  handleMessage = handler;
  // This is a present-or-absent mark, 0 or -1, not an index; the function itself is reached
  // through handleMessage.
  handleMessageFunction = handler != nullptr ? 0 : -1;
}
