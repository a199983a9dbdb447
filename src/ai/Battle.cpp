/*
 * Sets up a battle from a data folder, advances it one frame at a time and takes it down again.
 * start() runs its steps in a fixed order, each building on the ones before, and stops at the
 * first failure; end() undoes whatever was reached, guided by flags and null pointers. Part and
 * pilot numbers count from 1: partIds, made and warriors keep an empty slot 0, while the lists in
 * the battle file count from 0. The engine reaches the battle through plain function hooks, which
 * find it in runningBattle, so one battle at a time can answer.
 */
#include "ai/Battle.h"
#include "ai/BattlefieldEnd.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ai/BattleCollisions.h"
#include "ai/BattleJudge.h"
#include "ai/BattlePilots.h"
#include "ai/BattleQelMission.h"
#include "ai/BattleTerrain.h"
#include "ai/GameRules.h"
#include "ai/PartObjects.h"
#include "ai/Pathfinding.h"
#include "ai/QelWorldFacets.h"
#include "ai/VornRider.h"
#include "app/MainLoop.h"
#include "app/SystemConfig.h"
#include "core/Failure.h"
#include "core/Random.h"
#include "core/VarEzaFile.h"
#include "qel/QelContext.h"
#include "qel/QelDebuggerConsole.h"
#include "qel/QelEngine.h"
#include "qel/QelFacets.h"
#include "render/AppearanceTypeList.h"
#include "render/RenderFolders.h"
#include "render/SceneryAppearances.h"
#include "render/Terrain.h"
#include "render/UnitAppearances.h"
#include "render/VornActor.h"
#include "units/BattleVorn.h"
#include "units/GroundVehicleRules.h"
#include "units/UnitObjectTypes.h"
#include "units/VornRules.h"
#include "units/ZozazudidRules.h"
#include "world/Artillery.h"
#include "world/Commander.h"
#include "world/Fire.h"
#include "world/MasterComponent.h"
#include "world/Mines.h"
#include "world/MoverGroup.h"
#include "world/MoverRules.h"
#include "world/ObjectMap.h"
#include "world/ObjectQueue.h"
#include "world/ObjectType.h"
#include "world/ObjectTypeManager.h"
#include "world/PathSearch.h"
#include "world/Pilot.h"
#include "world/ScenarioMap.h"
#include "world/Sides.h"
#include "world/SmokeManager.h"
#include "world/StructureObjectTypes.h"
#include "world/Team.h"
#include "world/Trains.h"
#include "world/WorldObjectTypes.h"
#include "world/WorldRenderHooks.h"
#include "world/WorldState.h"

namespace {

// The battle the world's hooks answer for.
Battle* runningBattle = nullptr;

int32_t battlePartCount() { return runningBattle != nullptr ? runningBattle->numParts() : 0; }

// The cast also turns a null part into null, so a part that is held back, gone or of another class
// gives the same answer.
BigGameObject* battlePartObject(int32_t part) {
  return runningBattle != nullptr ? dynamic_cast<BigGameObject*>(runningBattle->part(part))
                                  : nullptr;
}

// The console's current module at its first use: the running battle's scenario script.
QelModule* runningScenarioScript() {
  return runningBattle != nullptr ? runningBattle->scenarioScript : nullptr;
}

// The team comes from the battle file and not from the object, so a part that is held back or
// destroyed still has one. Part 3 reads entry 2 of the list; a number outside the list gives 0.
int32_t battlePartTeam(int32_t part) {
  if (runningBattle == nullptr || part < 1 ||
      part > static_cast<int32_t>(runningBattle->file.parts.size()))
    return 0;
  return runningBattle->file.parts[static_cast<size_t>(part) - 1].teamId;
}

// Slot 0 of warriors is empty and does not count: five pilots make a vector of six and the answer
// 5.
int32_t battlePilotCount() {
  return runningBattle != nullptr ? static_cast<int32_t>(runningBattle->warriors.size()) - 1 : 0;
}

// The number is the slot itself, with no shift: with five pilots, 1 to 5 are valid, and 0 or 6
// gives null.
Pilot* battlePilot(int32_t number) {
  if (runningBattle == nullptr || number < 1 ||
      number >= static_cast<int32_t>(runningBattle->warriors.size()))
    return nullptr;
  return runningBattle->warriors[static_cast<size_t>(number)];
}

// Records the text and hands back a code that is never 0, so a step that failed without a code of
// its own cannot pass for a success.
int32_t fail(std::string& failure, const std::string& what, int32_t code) {
  failure = what;
  return code != 0 ? code : -1;
}

} // namespace

// A battle that still goes on has no case of its own and falls to the default, as does a value
// outside the enum.
const char* battleOutcomeName(BattleOutcome outcome) {
  switch (outcome) {
  case aurelPactWins:
    return "Aurel Pact";
  case keshWins:
    return "Kesh";
  case nobodyWins:
    return "nobody";
  default:
    return "undecided";
  }
}

// A battle may be started again, since whatever an earlier start left is ended first. A failed
// step returns without cleaning up, but `started` is already set, so the next end(), start() or
// the destructor takes down what was built.
int32_t Battle::start(const BattleOptions& given, std::string& failure) {
  end();
  options = given;
  runningBattle = this;
  started = true;
  frames = 0;
  // The units step by the simulation's frame length and the sprites play by the view's clock:
  // both are the battle's frame, or a squad in the air covers less ground than its jump's
  // frames last.
  outerFrameLength = frameLength;
  frameLength = options.frameLength;
  // Seeded before the steps below, so numbers drawn while the battle is being built also depend on
  // the seed alone and equal runs stay equal.
  seedRandom(options.seed);
  resetWorldState();
  clearMoverRoster();
  // The order of the steps matters: parts take their pilots from warriors, the trains take their
  // cars from made, and the groups give part ids to units that the parts step has made.
  int32_t result = startRules(failure);
  if (result == 0)
    result = startScenarioFile(failure);
  if (result == 0)
    result = startWorld(failure);
  if (result == 0)
    result = startPilots(failure);
  if (result == 0)
    result = startParts(failure);
  if (result == 0)
    result = startBattleTrains(failure);
  if (result == 0)
    result = startGroups(failure);
  if (result == 0) {
    std::string what;
    // The result is already non-zero here, so fail() is called for the text alone and its return
    // value is not needed.
    if ((result = view.start(options.folder, file, options.frameLength, what)) != 0)
      fail(failure, what, result);
  }
  // The hooks go in only after every step above has succeeded, so nothing reaches half-filled part
  // or pilot tables through them.
  if (result == 0) {
    worldHooks.partCount = battlePartCount;
    worldHooks.partObject = battlePartObject;
    worldHooks.partTeam = battlePartTeam;
    worldHooks.pilotCount = battlePilotCount;
    worldHooks.pilot = battlePilot;
    qelMission = std::make_unique<BattleQelMission>(*this);
    setQelMission(qelMission.get());
    setQelScenarioInstance(runningScenarioScript);
    setQelMultiplayer(worldQelMultiplayer());
    std::vector<ScenarioPartRecord> records(partIds.size());
    for (int32_t p = 1; p <= numParts(); ++p) {
      // Taken from made and not from part(), which answers null for held parts: the teams' rosters
      // list those too. With three parts there are four records, and buildRoster gets the last
      // three.
      records[static_cast<size_t>(p)].object = made[static_cast<size_t>(p)];
      records[static_cast<size_t>(p)].team = file.parts[static_cast<size_t>(p) - 1].teamId;
    }
    // The records run from part 1; entry 0 stands for no part.
    for (Team* team : TeamTable)
      if (team != nullptr)
        team->buildRoster(records.data() + 1, numParts());
    if (HomeCommander != nullptr)
      HomeCommander->setLocalMoverId(0);
    // step() raises both before anything updates, so the first frame runs as turn 1 with one frame
    // length on the clock.
    turn = 0;
    scenarioTime = 0.0f;
    objectives.reset(file.objectives);
    qelTimers.clear();
    scenarioResult = 0;
    result = startScenarioScript(failure);
  }
  return result;
}

// A battle file without a script is no failure: scenarioScript stays null and each frame skips the
// script.
int32_t Battle::startScenarioScript(std::string& failure) {
  if (file.script.empty())
    return 0;
  // The compiler lower-cases the name in place.
  const std::string path = options.folder + "/data/missions/" + file.script + ".qel";
  // A writable copy ending in a null character, since the text of the path itself must not be
  // changed by the compiler.
  std::vector<char> name(path.begin(), path.end());
  name.push_back('\0');
  int32_t errors = 0;
  const int32_t handle = QELi_preProcess(name.data(), &errors, nullptr, nullptr, 0);
  // Errors can be counted even with a valid handle; that case returns -1, since the handle would
  // not tell the caller of a failure.
  if (handle < 0 || errors != 0)
    return fail(failure, " Could not start Scenario Script " + file.script,
                handle < 0 ? handle : -1);
  scenarioScript = new QelModule;
  if (scenarioScript == nullptr || scenarioScript->init(handle) != 0) {
    // The pointer goes back to null because end() calls destroy() on any instance it finds, and
    // this one was never initialized.
    delete scenarioScript;
    scenarioScript = nullptr;
    return fail(failure, " Could not start Scenario Script " + file.script, -1);
  }
  // Runs straight through, unless a script debugger is attached: then it stops before its first
  // statement.
  scenarioScript->setName("Scenario");
  prepareQelScenarioInstance(*scenarioScript);
  return 0;
}

// Runs once per frame, after the objects have updated. The alarm and message values are globals
// that may still hold what a pilot's brain was given, so they are cleared before each run; the
// return value is kept as the mission result.
void Battle::runScenarioScript() {
  if (scenarioScript == nullptr)
    return;
  // The script acts for the mission, not for the pilot whose brain ran last.
  resetQelContext();
  CurAlarm = 0;
  CurMultiplayCode = 0;
  CurMultiplayParam = 0;
  QelParam* params = QELi_createParamList(1);
  scenarioScript->execute(params);
  QELi_deleteParamList(params);
  scenarioResult = scenarioScript->returnVal;
}

int32_t Battle::startRules(std::string& failure) {
  VarEzaFile gameSystem;
  int32_t result = gameSystem.open((options.folder + "/data/missions/gamesys.ovt").c_str());
  if (result != 0)
    return fail(failure, "cannot open the game-system file", result);
  // Set here because the object system and the parts, both started later, read their files from
  // these folders.
  objectPath = options.folder + "/data/objects/";
  // Crews leaving their vehicles read their profile where the parts' profiles are.
  profilePath = options.folder + "/data/missions/profiles/";
  return loadGameRules(gameSystem, maxWeaponRange, failure);
}

// The battle file is read first, since the scales, heap sizes and object file name used further
// down come from it.
int32_t Battle::startScenarioFile(std::string& failure) {
  VarEzaFile scenarioFile;
  const std::string path = options.folder + "/data/missions/" + options.file + ".ovt";
  int32_t result = scenarioFile.open(path.c_str());
  if (result != 0)
    return fail(failure, " could not open scenario file ", result);
  std::string where;
  if ((result = readBattleFile(scenarioFile, file, where)) != 0)
    return fail(failure, "the battle file: " + where, result);
  worldUnitsPerMeter = file.worldUnitsPerMeter;
  metersPerWorldUnit = file.metersPerWorldUnit;
  if ((result = startSides(&scenarioFile, SidesSetup{})) != 0)
    return fail(failure, "cannot start the sides", result);
  // Until mission play hands them over, the battle file gives the commanders their strikes.
  readCommanderStrikes(&scenarioFile);
  // The type classes must be known before the object system starts, because the smoke manager
  // loads types soon after it.
  registerWorldObjectTypes();
  registerUnitObjectTypes();
  // The sprites folder also holds the machines' hot-spot files and the effect shapes.
  spriteFolder = cdSpriteFolder = options.folder + "/data/sprites/";
  if ((result = startObjects(file.objectFileName.c_str(), file.objectTypeHeapSize,
                             file.objectHeapSize, file.numObjects)) != 0)
    return fail(failure, " could not Start ObjectSystem ", result);
  // The smoke manager preloads its smoke types, so it starts once the types can load.
  if ((result = startSmokeManager(&scenarioFile)) != 0)
    return fail(failure, " could not start Smoke Manager ", result);
  if ((result = startBattleCollisions(&scenarioFile)) != 0)
    return fail(failure, " could not start Collision System ", result);
  return 0;
}

int32_t Battle::startWorld(std::string& failure) {
  // Structures and effects draw scenery sprites, units their own kinds.
  registerSceneryAppearanceKinds();
  registerUnitAppearanceKinds();
  int32_t result =
      sprites.init(file.spriteManagerHeapSize, file.spriteDataHeapSize, file.shapeFileName.c_str());
  if (result != 0)
    return fail(failure, " could not Start SpriteManager ", result);
  spriteManager = &sprites;
  // Set before the appearance list is tried, so end() closes the sprites even when the list fails
  // to start.
  spritesOpen = true;
  if ((result = appearanceTypeList.init(file.spriteFileName.c_str(), file.spriteHeapSize)) != 0)
    return fail(failure, " could not start AppearanceList ", result);
  std::string what;
  // The terrain makes the static map objects of its blocks as it loads.
  installObjectBlockHooks();
  if ((result = startBattleLand(options.folder, file.terrainName.c_str(), what)) != 0)
    return fail(failure, what, result);
  // This map and the global map made by the pathfinding start must both exist before the block
  // objects update below, since that update places them on the two.
  if ((result = startBattleMap(options.folder, file.terrainName.c_str(), what)) != 0)
    return fail(failure, what, result);
  if ((result = startPathfinding((options.folder + "/data/terrain/" + file.terrainName).c_str())) !=
      0)
    return fail(failure, result == pathfindingNoWindow ? pathFindMapStartText : globalMapStartText,
                result);
  // The block objects place themselves on the game map and the global map in their one update.
  land->updateAllObjects();
  // Placement errors arise during the update above, which returns nothing, so they are asked for
  // afterwards.
  if ((result = miscTerrainPlacementError()) != 0)
    return fail(failure, "the terrain's walls, bridges and forest edges cannot be placed", result);
  return 0;
}

int32_t Battle::startPilots(std::string& failure) {
  // The brains run on the script engine with the game's routines.
  // Under the debugger every instance also keeps its watches and breakpoints on the stack heap.
  const bool debugged = options.scriptDebugger != nullptr;
  QELi_init(qelDefaultSymbolTableHeapSize, qelDefaultStackHeapSize * (debugged ? 4 : 1),
            qelDefaultCodeHeapSize, qelDefaultRunTimeStackSize, qelDefaultMaxCodeBlockSize,
            qelDefaultMaxRegisteredModules, qelDefaultMaxStaticVariables, options.scriptDebugger,
            false, debugged);
  // Set before the pilots are made, so end() closes the script engine even when one of them fails.
  qelStarted = true;
  setQelBattlefield(worldQelBattlefield());
  // Sized up front with nulls: the first pilot in the file goes to slot 1, and after a failure the
  // slots not reached are still null when end() walks the list.
  warriors.assign(file.warriors.size() + 1, nullptr);
  for (size_t w = 0; w < file.warriors.size(); ++w) {
    std::string what;
    const int32_t result = makeBattlePilot(options.folder, file.warriors[w],
                                           static_cast<int32_t>(w) + 1, warriors[w + 1], what);
    if (result != 0)
      return fail(failure, what, result);
  }
  return 0;
}

int32_t Battle::startParts(std::string& failure) {
  // From here numParts() gives the count: 12 parts make 13 entries. The ids stay -1 until
  // startGroups() fills in those of the group mates, so a part in no group keeps -1.
  partIds.assign(file.parts.size() + 1, -1);
  made.assign(file.parts.size() + 1, nullptr);
  for (size_t p = 1; p <= file.parts.size(); ++p)
    if (const int32_t result = createPartObject(static_cast<int32_t>(p), failure); result != 0)
      return result;
  return 0;
}

// Opens the battle file a second time, since the reader in startScenarioFile() closed with that
// step. The list is indexed by part number, so entry 0 stays a default one.
int32_t Battle::startBattleTrains(std::string& failure) {
  VarEzaFile scenarioFile;
  const std::string path = options.folder + "/data/missions/" + options.file + ".ovt";
  int32_t result = scenarioFile.open(path.c_str());
  if (result != 0)
    return fail(failure, " could not open scenario file ", result);
  std::vector<TrainPart> parts(made.size());
  for (size_t p = 1; p < made.size(); ++p)
    parts[p] = TrainPart{made[p], file.parts[p - 1].velocity, file.parts[p - 1].rotation};
  std::string what;
  if ((result = startTrains(&scenarioFile, parts, what)) != 0)
    return fail(failure, what, result);
  return 0;
}

// Makes one part, reads its profile, applies its setup and then either holds it back or puts it in
// the world. When the object cannot be made, the code returned is its object number, or -1 if that
// number is 0.
int32_t Battle::createPartObject(int32_t number, std::string& failure) {
  const BattlePart& part = file.parts[static_cast<size_t>(number) - 1];
  auto* object = dynamic_cast<GameObject*>(createObject(static_cast<int32_t>(part.objectNumber)));
  if (object == nullptr)
    return fail(failure,
                " Couldnt create object number " + std::to_string(part.objectNumber) +
                    "  which is part Number " + std::to_string(number),
                static_cast<int32_t>(part.objectNumber));
  made[static_cast<size_t>(number)] = object;
  object->setAwake(part.active);
  if (part.profileName != "NONE") {
    VarEzaFile profile;
    int32_t result = profile.open(
        (options.folder + "/data/missions/profiles/" + part.profileName + ".ovt").c_str());
    // A profile that does not open and one that the object rejects end in the same failure; the
    // file is closed before either is reported.
    if (result == 0)
      result = object->init(&profile);
    profile.close();
    if (result != 0)
      return fail(failure, " Bad Profile File " + part.profileName, result);
  }
  // The pilot index counts from 1 like the slots of warriors, and 0 means the part has no pilot.
  PartObjectSetup setup = partObjectSetupOf(part);
  setupPartObject(object, setup,
                  part.pilotIndex != 0 ? warriors[static_cast<size_t>(part.pilotIndex)] : nullptr);
  if (part.exists == 0)
    held.push_back(object);
  else
    enterWorld(object);
  return 0;
}

// False for null, so part() can pass on a failed lookup without a test of its own.
bool Battle::isHeld(const GameObject* object) const {
  return object != nullptr && std::find(held.begin(), held.end(), object) != held.end();
}

// Moves a part from the held list to the world, after which part() finds it and createdFlag()
// turns from 0 to 1. A held part whose id is outside the mover range raises Fatal and stays held.
// A second call with the same id finds nothing and returns 0.
int32_t Battle::createScenarioObject(int32_t partId) {
  const auto found = std::find_if(held.begin(), held.end(),
                                  [partId](GameObject* o) { return o->partId == partId; });
  if (found == held.end())
    return 0;
  if (partId < firstMoverPartId || partId > lastMoverPartId) {
    Fatal(0, " Unknown Object in createScenarioObject ");
    return 0;
  }
  // The pointer is copied out first, because erasing the entry makes the iterator invalid.
  GameObject* object = *found;
  held.erase(found);
  enterWorld(object);
  return 1;
}

// Example: a group mate with "Exists" 0 gives 0 until createScenarioObject() brings it in, then 1.
// A mate that was in the world from the start has no entry and gives -1.
int32_t Battle::createdFlag(int32_t partId) const {
  const auto entry = std::find(creatorRoster.begin(), creatorRoster.end(), partId);
  if (entry == creatorRoster.end())
    return -1;
  // An entry is created once no held part carries its id any more.
  const bool stillHeld = std::any_of(held.begin(), held.end(),
                                     [partId](GameObject* o) { return o->partId == partId; });
  return stillHeld ? 0 : 1;
}

int32_t Battle::startGroups(std::string& failure) {
  for (const BattleGroup& group : file.groups) {
    Commander* commander =
        group.commander < NumCommanders ? CommanderTable[group.commander] : nullptr;
    MoverGroup* moverGroup = commander != nullptr ? commander->getGroup(group.group) : nullptr;
    if (moverGroup == nullptr)
      return fail(failure, "a group of a missing commander", -1);
    bool first = true;
    for (int32_t slot = 0; slot < battleGroupSlots; ++slot) {
      const int32_t number = group.mates[slot];
      if (number <= 0)
        continue;
      auto* unit = dynamic_cast<Mover*>(made[static_cast<size_t>(number)]);
      if (unit == nullptr)
        continue;
      // The id is built from the slot and not from a running count, so gaps are kept: with mates
      // 4, 0, 7, part 7 gets the id of slot 2. It replaces the unit's former id, so partIds and
      // the creator roster must read it after this call.
      unit->setPartId(groupMatePartId(group.commander, group.group, slot));
      partIds[static_cast<size_t>(number)] = unit->partId;
      if (file.parts[static_cast<size_t>(number) - 1].exists == 0)
        creatorRoster.push_back(unit->partId);
      moverGroup->add(unit);
      // The first unit found in the group, which need not be in slot 0, becomes its point and
      // gives the commander its team.
      if (first) {
        moverGroup->selectPoint(1);
        commander->setTeam(unit->getTeam());
        first = false;
      }
    }
  }
  return 0;
}

// The order decides what each stage sees: collisions are checked after the trains and objects have
// updated, the script judges the result, and the view draws last. A timer that ran out is still
// there for the script in that frame and is dropped right after it.
void Battle::step() {
  ++turn;
  scenarioTime += options.frameLength;
  if (PathManager != nullptr)
    PathManager->update();
  updateTrains();
  objectList->update();
  updateSides();
  checkBattleCollisions();
  runScenarioScript();
  // Timers that ran out are gone, as the application's timers deliver once.
  qelTimers.expire();
  view.frame();
  ++frames;
}

// Goes through the part id each time, as the pointers in made are not cleared when a unit is
// destroyed. Held group mates have ids as well, so they are filtered out here.
GameObject* Battle::part(int32_t number) const {
  if (number < 1 || number > numParts())
    return nullptr;
  auto* object =
      dynamic_cast<GameObject*>(getMoverFromPartId(partIds[static_cast<size_t>(number)]));
  return isHeld(object) ? nullptr : object;
}

// A part that is gone or held back is passed as null together with its side from the file.
BattleOutcome Battle::outcome() const {
  std::vector<JudgedPart> judged;
  for (int32_t p = 1; p <= numParts(); ++p)
    judged.push_back(JudgedPart{part(p), file.parts[static_cast<size_t>(p) - 1].side});
  return judgeBattle(judged);
}

// Missing parts go in as null, so each unit keeps its place in the list whatever happened to the
// others.
uint64_t Battle::hash() const {
  std::vector<GameObject*> units;
  for (int32_t p = 1; p <= numParts(); ++p)
    units.push_back(part(p));
  return battlefieldHash(units);
}

// Does nothing unless a start came before, so calling it twice, or from the destructor after an
// explicit call, has no effect. It also has to cope with a start that stopped halfway, which is
// why the parts below test what was really set up.
void Battle::end() {
  if (!started)
    return;
  started = false;
  frameLength = outerFrameLength;
  // The cameras leave before the terrain windows they hold and the objects they follow.
  view.end();
  // If another battle has taken over the hooks since, they are left to it.
  if (runningBattle == this) {
    worldHooks.partCount = nullptr;
    worldHooks.partObject = nullptr;
    worldHooks.partTeam = nullptr;
    worldHooks.pilotCount = nullptr;
    worldHooks.pilot = nullptr;
    // The engine drops its pointer here, while the mission object itself lives on in qelMission
    // until the next start replaces it or the battle is destroyed.
    setQelMission(nullptr);
    setQelScenarioInstance(nullptr);
    setQelMultiplayer(nullptr);
  }
  // The objects leave before the sprites close, since their appearances read the sprite
  // package; the pilots after their units. Held parts never joined a list: they go first.
  for (GameObject* object : held)
    delete object;
  held.clear();
  creatorRoster.clear();
  // The trains let go of their cars before the cars go.
  endTrains();
  // The block lists leave the object queue with their objects before it goes.
  endObjectBlocks();
  endObjects();
  endFires();
  // With the list empty numParts() is -1, so loops over the parts do not run and part() gives null
  // for every number.
  partIds.clear();
  // These pointers own nothing; the objects were released through the held list and the object
  // system above.
  made.clear();
  for (Pilot*& pilot : warriors)
    freeBattlePilot(pilot);
  warriors.clear();
  // The scenario script's instance goes before the engine closes.
  if (scenarioScript != nullptr) {
    scenarioScript->destroy();
    delete scenarioScript;
    scenarioScript = nullptr;
  }
  qelTimers.clear();
  if (qelStarted) {
    // An empty battlefield replaces the world's routines before the engine closes.
    setQelBattlefield(QelBattlefield{});
    QELi_close();
    qelStarted = false;
  }
  endBattlefieldSystems();
  freeMasterComponentList();
  if (spritesOpen) {
    appearanceTypeList.destroy();
    sprites.destroy();
    spriteManager = nullptr;
    spritesOpen = false;
  }
  if (runningBattle == this)
    runningBattle = nullptr;
}
