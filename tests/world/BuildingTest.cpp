// Buildings on the sample package: what their types read, their sensors and sides, damage
// stages and the one destruction, marines, collisions and burn hits by role, placement on the
// vertex, the extent measured from the sprite, and the looping sound on and off screen.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "StructureFixture.h"
#include "app/MainLoop.h"
#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "core/ByteFlag.h"
#include "core/VarEzaFile.h"
#include "render/BuildingAppearance.h"
#include "render/Camera.h"
#include "render/Terrain.h"
#include "support/TestFiles.h"
#include "world/Building.h"
#include "world/CollisionSystem.h"
#include "world/ObjectEvent.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/SensorSystem.h"
#include "world/Team.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

// The tests lean on how these types differ: depot and tower belong to sides 0 and 1 and carry a
// sensor, stockade and barracks have no side and no sensor, and the barracks alone holds marines.
constexpr int32_t depotId = 30;
constexpr int32_t towerId = 31;
constexpr int32_t stockadeId = 32;
constexpr int32_t barracksId = 33;
// The ordinary effect that stands in for the burning wreck: the fire class is built beside
// this one, and a building lists anything that is no fire as a plain effect.
constexpr int32_t standInFire = 63;

// What the sound hooks were asked.
int32_t loopStarts = 0;
// Kept in the order of the calls, so a test can compare the whole sequence and catch a channel
// stopped twice.
std::vector<int32_t> stoppedChannels;
// What the network hook was handed.
int32_t hitsSent = 0;

// Owns the buildings it makes and sets up an open map, the string table, the sides and recording
// hooks around each test. Types, terrain values and hooks are global, so what a test changes in
// them is seen by each building made afterwards.
class BuildingTest : public StructureTest {
protected:
  // The block side has to be set before the map opens, and the sides start last, once the map, the
  // strings and the adjusted types are in place. Hook counters are cleared here because they are
  // file-wide and would carry over from the test before.
  void SetUp() override {
    EffectsTest::SetUp();
    savedBlockMeters = Terrain::metersBlockSide;
    Terrain::metersBlockSide = vertexMeters * mapSide;
    startOpenMap();
    ASSERT_EQ(LoadStringTable(), 0);
    for (int32_t id : {depotId, towerId, stockadeId, barracksId})
      typeOf(id)->BlownEffectId = standInFire;
    loopStarts = 0;
    stoppedChannels.clear();
    hitsSent = 0;
    // The running count doubles as the channel number: the first loop started in a test gets
    // channel 1, the next one 2. The sound test tells the loops apart by that.
    worldHooks.playLoopingSample = [](int32_t, GameObject*) { return ++loopStarts; };
    worldHooks.stopDigitalSample = [](int32_t channel) { stoppedChannels.push_back(channel); };
    worldHooks.addWeaponHitChunk = [](GameObject*, _WeaponShotInfo*) { ++hitsSent; };
    startStructureSides(profiles.path);
  }

  void TearDown() override {
    // Buildings give their sensors back before the sensor pool goes.
    for (Building* building : buildings)
      delete building;
    buildings.clear();
    endStructureSides();
    UnloadStringTable();
    Terrain::metersBlockSide = savedBlockMeters;
    // Some tests leave another scale behind, even when they pass, so it is put back here for
    // whatever runs next.
    worldUnitsPerMeter = 1.0f;
    EffectsTest::TearDown();
  }

  // The loaded type, kept while the test changes it and makes and deletes its buildings.
  static BuildingType* typeOf(int32_t id) {
    objectTypeManager->load(id, 0);
    // Gives null both when the type did not load and when the id belongs to a type that is no
    // building.
    auto* type = dynamic_cast<BuildingType*>(objectTypeManager->find(id));
    if (type != nullptr)
      type->KeepMe = 1;
    return type;
  }

  // Goes through the general object factory, so the type's own create path and the building's
  // setup run. The fixture keeps ownership of the result; an object of another class is deleted at
  // once, and the test is marked failed with null returned.
  Building* make(int32_t typeId) {
    GameObject* made = createGameObject(typeId);
    auto* building = dynamic_cast<Building*>(made);
    if (building == nullptr) {
      delete made;
      ADD_FAILURE() << "type " << typeId << " made no building";
      return nullptr;
    }
    buildings.push_back(building);
    return building;
  }

  // For tests that make a building per case. The pointer leaves the list before the delete, as
  // TearDown would otherwise delete it a second time.
  void remove(Building* building) {
    std::erase(buildings, building);
    delete building;
  }

  // Places the building on a vertex of block 0; vertex and block travel as the x and y of one
  // float vector. The update that follows belongs to the placement, so callers read the state
  // after the building's first update.
  static void placeAt(Building* building, int32_t vertex, float dx, float dy) {
    vector_2d offsets(dx, dy);
    vector_2d vertexAndBlock(static_cast<float>(vertex), 0.0f);
    building->setTerrainPosition(offsets, vertexAndBlock);
    building->update();
  }

  // Sends the damage through the building's own hit handler instead of writing the field, so that
  // stage, status, destruction and marines follow from it. The shot has no shooter and lives just
  // for the call.
  static void hit(Building* building, float amount) {
    _WeaponShotInfo shot;
    shot.init(nullptr, -1, amount, 0, 0.0f);
    building->handleWeaponHit(&shot, 0);
  }

  int32_t effectsOfType(int32_t typeId) const {
    int32_t count = 0;
    for (GameObject* object : inDefaultList(ExplosionClass))
      if (object->type != nullptr && object->type->typeId == typeId)
        ++count;
    return count;
  }

  std::vector<Building*> buildings;
  // Holds the profiles for the sides and also the type file that one test writes.
  testsupport::TempFolder profiles{"ironvale-building-"};
  float savedBlockMeters = 0.0f;
};

// Checks each sample type twice: the values read into the type, then what a building made from it
// takes over before it is placed.
TEST_F(BuildingTest, SampleBuildingsReadTheirBlocks) {
  struct Case {
    int32_t id;
    uint32_t damagePoints;
    int32_t teamId;
    bool sensor;
    int32_t marines;
    float extent;
    const char* name;
  };
  const Case cases[] = {
      {depotId, 160, 0, true, 0, 20.0f, "Supply Depot"},
      {towerId, 80, 1, true, 0, 15.0f, "Watch Tower"},
      {stockadeId, 120, -1, false, 0, 20.0f, "Stockade"},
      {barracksId, 100, -1, false, 3, 20.0f, "Barracks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildingType* type = typeOf(c.id);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->DmgLevel, c.damagePoints);
    EXPECT_EQ(type->TeamID, c.teamId);
    // A range of -1 means no sensor, so anything above it counts as having one.
    EXPECT_EQ(type->SensorRange > -1.0f, c.sensor);
    EXPECT_EQ(type->NumMarines, c.marines);
    EXPECT_FLOAT_EQ(type->ExtentRadius, c.extent);
    Building* building = make(c.id);
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->objectClass, BuildingClass);
    ASSERT_NE(building->name, nullptr);
    EXPECT_STREQ(building->name, c.name);
    EXPECT_EQ(building->tonnage, type->Tonnage);
    EXPECT_EQ(building->getMaxCV(), 20);
    // The extent is already known from the type here, so the building collides from the start. One
    // whose radius must still be measured starts with 0.
    EXPECT_EQ(building->collisionFlag, 1);
    EXPECT_EQ(building->unplaced, 1);
    EXPECT_EQ(building->getExists(), 1);
    EXPECT_EQ(building->getCommanderId(), -1);
    // The team id is an index into the team table; -1 leaves the building without a team.
    EXPECT_EQ(building->team, c.teamId >= 0 ? TeamTable[c.teamId] : nullptr);
  }
}

// Starts from a block with all three required keys and drops one at a time. The complete case then
// shows the default of each key left out.
TEST_F(BuildingTest, TypeWithoutItsRequiredKeysFailsAndDefaultsFillTheRest) {
  const std::string common = "[ObjectType]\r\nl Type=1\r\nl Appearance=0\r\n"
                             "l ExplosionObject=-1\r\nl DestroyedObject=-1\r\n"
                             "f ExtentRadius=5.0\r\n";
  struct Case {
    const char* what;
    std::string building;
    bool loads;
  };
  const Case cases[] = {
      {"all required", "ul DmgLevel=10\r\nl BlownEffectId=-1\r\nl DamageEffectId=-1\r\n", true},
      {"no DmgLevel", "l BlownEffectId=-1\r\nl DamageEffectId=-1\r\n", false},
      {"no BlownEffectId", "ul DmgLevel=10\r\nl DamageEffectId=-1\r\n", false},
      {"no DamageEffectId", "ul DmgLevel=10\r\nl BlownEffectId=-1\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = (profiles.path / "type.ovt").string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is opened for reading. Binary mode keeps the written line ends as they are.
    std::ofstream(path, std::ios::binary) << "VAReza \r\n[BuildingData]\r\n"
                                          << c.building << common << "OVTend \r\n";
    VarEzaFile file;
    ASSERT_EQ(file.open(path.c_str()), 0);
    BuildingType type;
    EXPECT_EQ(type.readBlocks(&file) == 0, c.loads);
    // After a failed read nothing is promised about the fields, so the defaults are checked on the
    // complete case alone.
    if (!c.loads)
      continue;
    // The building's own radius (none here: measured from the sprite) wins over the common one.
    EXPECT_EQ(type.ExtentRadius, -1.0f);
    EXPECT_EQ(type.NormalEffectId, -1);
    EXPECT_EQ(type.Tonnage, 20.0f);
    EXPECT_EQ(type.BattleRating, 20);
    EXPECT_EQ(type.TimeToBurnDamage, 5.0f);
    EXPECT_EQ(type.DamageLvlForBurn, 10.0f);
    EXPECT_EQ(type.TeamID, -1);
    EXPECT_EQ(type.SensorRange, -1.0f);
    EXPECT_EQ(type.BuildingName, 163);
  }
}

// The sensor needs both a range and a team that exists in the running scenario. Side 0 gives
// alignment 1, side 1 gives -1, and the allied side or none gives 0.
TEST_F(BuildingTest, SensorFollowsTheTypesTeam) {
  struct Case {
    const char* what;
    int32_t id;
    // A marker of its own is needed because -1 already means no team.
    int32_t teamId; // -9: the type's own
    // Zero can serve as the marker here, since -1 is the value that means no sensor.
    float range;    // 0: the type's own
    bool allied;
    int32_t sensorTeam; // index into TeamTable, -1 no sensor
    int32_t alignment;
  };
  const Case cases[] = {
      {"depot: first side", depotId, -9, 0.0f, false, 0, 1},
      {"tower: second side", towerId, -9, 0.0f, false, 1, -1},
      {"stockade: none", stockadeId, -9, 0.0f, false, -1, 0},
      {"no range", towerId, -9, -1.0f, false, -1, 0},
      {"allied side", depotId, 2, 0.0f, true, 2, 0},
      {"allied side missing", depotId, 2, 0.0f, false, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The sides are started afresh for each case, with or without the allied one. No building is
    // alive at this point, because the case before removed its own.
    endTeams();
    startTeams(c.allied);
    BuildingType* type = typeOf(c.id);
    // The kept type is shared by all cases, so its values are noted here and written back at the
    // end of the loop.
    const int32_t ownTeam = type->TeamID;
    const float ownRange = type->SensorRange;
    if (c.teamId != -9)
      type->TeamID = c.teamId;
    if (c.range != 0.0f)
      type->SensorRange = c.range;
    Building* building = make(c.id);
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->alignment, c.alignment);
    if (c.sensorTeam < 0) {
      EXPECT_EQ(building->sensorSystem, nullptr);
      // A full free count shows that no sensor was taken from the pool at all, not just that the
      // building holds none.
      EXPECT_EQ(sensorSystemManager->freeCount, maxSensors);
    } else {
      ASSERT_NE(building->sensorSystem, nullptr);
      EXPECT_EQ(building->sensorSystem->getTeam(), TeamTable[c.sensorTeam]);
      EXPECT_EQ(building->sensorSystem->getOwner(), building);
      EXPECT_EQ(building->sensorSystem->getRange(), type->SensorRange);
    }
    remove(building);
    // Deleting the building must return its sensor, or the pool would shrink from case to case.
    EXPECT_EQ(sensorSystemManager->freeCount, maxSensors);
    type->TeamID = ownTeam;
    type->SensorRange = ownRange;
  }
}

TEST_F(BuildingTest, AlignmentHandsTheSensorOnAndASideThatIsMissingTakesIt) {
  Building* depot = make(depotId);
  ASSERT_NE(depot->sensorSystem, nullptr);
  // The depot starts on side 0 with its sensor there; changing the alignment moves the same
  // building's sensor to the other side's team.
  depot->setAlignment(-1);
  EXPECT_EQ(depot->sensorSystem->getTeam(), keshTeam);
  depot->setAlignment(5); // not a side: the sensor stays where it is
  EXPECT_EQ(depot->sensorSystem->getTeam(), keshTeam);
  depot->setAlignment(0); // no allied side in this scenario
  EXPECT_EQ(depot->sensorSystem, nullptr);
  EXPECT_EQ(depot->alignment, 0);
  // The sensor went back to the pool when its side was missing, while the building itself lives
  // on.
  EXPECT_EQ(sensorSystemManager->freeCount, maxSensors);
}

// The stage is the damage divided by a sixteenth of the damage points, rounded down and held at
// 15. For 85 that is 85 / 10 = 8; for 160 it would be 16, but 15 is the last. Damage itself is cut
// off at the damage points, so 200 is kept as 160.
TEST_F(BuildingTest, DamageShowsSixteenStagesUntilTheDamagePoints) {
  struct Case {
    float damage;
    uint32_t stage;
    bool destroyed;
    float kept;
  };
  // The depot has 160 damage points: a stage is 10.
  const Case cases[] = {
      {0.0f, 0, false, 0.0f},     {9.99f, 0, false, 9.99f},    {10.0f, 1, false, 10.0f},
      {85.0f, 8, false, 85.0f},   {150.0f, 15, false, 150.0f}, {159.9f, 15, false, 159.9f},
      {160.0f, 15, true, 160.0f}, {200.0f, 15, true, 160.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    // A new depot for each case, since damage adds up over hits.
    Building* depot = make(depotId);
    hit(depot, c.damage);
    EXPECT_EQ(depot->isDestroyed() != 0, c.destroyed);
    EXPECT_FLOAT_EQ(depot->getDamage(), c.kept);
    EXPECT_EQ(depot->damageStage(depot->getDamage()), c.stage);
    // The sprite holds a stage beyond its pictures at its last one.
    const uint32_t frames = depot->appearance->building->numDamageFrames;
    // With eight pictures, for example, stage 5 shows picture 5 and stage 15 shows picture 7.
    const uint32_t shown = c.stage == 0 ? 0 : std::min(c.stage, frames - 1);
    EXPECT_EQ(depot->appearance->damageFrame, shown);
    remove(depot);
  }
}

// Two hits of 60 against 100 damage points: the first leaves the barracks standing, the second
// takes it to 120, cut off at 100, and destroys it. Everything after that must change nothing.
TEST_F(BuildingTest, DestroyedOnceWithItsFireExplosionAndMarines) {
  // The first argument is the pilot's side, the second the state of his unit: -1 for none, 0
  // fighting, 1 disabled, 2 destroyed. Both pilots here qualify as marines.
  pilotOf(-1, -1);
  pilotOf(-1, 2);
  Building* barracks = make(barracksId);
  placeAt(barracks, 9, 0.0f, 0.0f);
  hit(barracks, 60.0f);
  EXPECT_EQ(barracks->status, 0);
  EXPECT_EQ(effectsOfType(659), 0);
  hit(barracks, 60.0f);
  EXPECT_EQ(barracks->status, 2);
  EXPECT_FLOAT_EQ(barracks->getDamage(), 100.0f);
  EXPECT_EQ(effectsOfType(659), 1); // its explosion
  EXPECT_EQ(effectsOfType(standInFire), 1);
  // The type holds three marines, but just two pilots qualify, so the smaller number counts.
  EXPECT_EQ(marinesIn(aurelPactVornList).size(), 2u);
  EXPECT_EQ(NumMarines, 2);

  // A further hit and a new fire on the wreck: no second explosion, no second fire, no more
  // marines and no more damage.
  hit(barracks, 60.0f);
  barracks->lightOnFire(3.0f);
  EXPECT_EQ(effectsOfType(659), 1);
  EXPECT_EQ(effectsOfType(standInFire), 1);
  EXPECT_EQ(marinesIn(aurelPactVornList).size(), 2u);
  EXPECT_EQ(NumMarines, 2);
  EXPECT_FLOAT_EQ(barracks->getDamage(), 100.0f);
}

// Pilots are taken in the order they were added until the type's count is reached. Of the five,
// the first and the fourth are picked.
TEST_F(BuildingTest, MarinesComeOnlyForEnemyPilotsThatLostTheirUnits) {
  FakePilot* noUnit = pilotOf(-1, -1);
  pilotOf(1, -1); // the home side's pilot never leaves a building
  pilotOf(-1, 0); // its unit still fights
  FakePilot* wrecked = pilotOf(-1, 2);
  pilotOf(-1, 1); // a disabled unit's pilot would qualify, but the count is reached first
  BuildingType* type = typeOf(barracksId);
  type->NumMarines = 2;
  Building* barracks = make(barracksId);
  // The marines join the side the building is on when it falls, so they are looked for in that
  // side's list and not in the home side's.
  barracks->setAlignment(-1);
  placeAt(barracks, 18, 0.0f, 0.0f);
  hit(barracks, 255.0f);

  const std::vector<Mover*> marines = marinesIn(keshVornList);
  ASSERT_EQ(marines.size(), 2u);
  // The list takes each at its front or back; match them by pilot.
  for (Mover* marine : marines) {
    FakePilot* pilot = static_cast<FakePilot*>(marine->pilot);
    ASSERT_TRUE(pilot == noUnit || pilot == wrecked);
    // The link must run both ways: the marine knows its pilot, and the pilot now has the marine as
    // his vehicle.
    EXPECT_EQ(pilot->vehicle, marine);
    EXPECT_EQ(marine->alignment, -1);
    EXPECT_EQ(marine->team, keshTeam);
    ASSERT_FALSE(pilot->orders.empty());
    EXPECT_EQ(pilot->orders.back(), 2);
    EXPECT_EQ(pilot->lastGoal.x, 0.0f);
    EXPECT_EQ(marine->getExists(), 1);
  }
  // Part ids are handed out from the last one downwards, so the pilot picked first has the highest
  // id. The test looks that marine up by pilot because the list order says nothing.
  EXPECT_EQ(static_cast<FakePilot*>(marines[0]->pilot) == noUnit ? marines[0]->partId
                                                                 : marines[1]->partId,
            lastMoverPartId);
  EXPECT_EQ(NumMarines, 2);
  // The first marine takes the building crews' id; the second keeps the one it was made with.
  int32_t crewIds = 0;
  for (Mover* marine : marines)
    crewIds += marine->id == buildingMarineObjectId ? 1 : 0;
  EXPECT_EQ(crewIds, 1);
}

// Marines draw part ids from the top of the units' range, counted down by the marines already
// made. Each refusing case still destroys the building; just the marine stays away.
TEST_F(BuildingTest, NoMarineWithoutAFreePartIdOrInAMultiplayerGame) {
  struct Case {
    const char* what;
    int32_t role;
    int32_t marinesBefore;
    bool lastIdTaken;
    size_t made;
  };
  // Second case: with as many marines before as there are ids, the next id is last - (last - first
  // + 1) = first - 1, one below the range.
  const Case cases[] = {
      {"single play", 0, 0, false, 1},
      {"ids run below the units'", 0, lastMoverPartId - firstMoverPartId + 1, false, 0},
      {"id taken by a unit", 0, 0, true, 0},
      {"multiplayer server", 2, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearScenarioPilots();
    pilotOf(-1, -1);
    playAs(c.role);
    NumMarines = c.marinesBefore;
    TestMover holder;
    // Puts another unit in the roster slot that the first marine's id would need.
    if (c.lastIdTaken)
      MoverRoster[lastMoverPartId - firstMoverPartId] = &holder;
    // Marines of earlier cases stay in the list, so the growth is compared and not the length.
    const size_t before = marinesIn(aurelPactVornList).size();
    Building* barracks = make(barracksId);
    placeAt(barracks, 9, 0.0f, 0.0f);
    hit(barracks, 255.0f);
    EXPECT_EQ(barracks->status, 2);
    EXPECT_EQ(marinesIn(aurelPactVornList).size() - before, c.made);
    // The holder is a local of this loop pass; the roster must not point at it once the pass ends.
    MoverRoster[lastMoverPartId - firstMoverPartId] = nullptr;
    remove(barracks);
    playAs(0);
  }
}

// Roles are 0 for single play, 1 for a client and 2 for a server. A client leaves the damage to
// the server, which applies the hit and also sends it on.
TEST_F(BuildingTest, CollisionsHitWhereThisMachineDecidesHits) {
  struct Case {
    const char* what;
    int32_t role;
    int32_t otherClass;
    float freeFor; // seconds past the scenario time
    float damage;
    int32_t sent;
  };
  const Case cases[] = {
      {"explosion, single play", 0, ExplosionClass, 1.0f, 10.0f, 0},
      {"explosion, server", 2, ExplosionClass, 1.0f, 10.0f, 1},
      {"explosion, client", 1, ExplosionClass, 1.0f, 0.0f, 0},
      {"unit at the time itself", 0, BattleVornClass, 0.0f, 10.0f, 0},
      {"fire whose free time is over", 0, FireClass, -1.0f, 0.0f, 0},
      {"support strike", 0, ArtilleryClass, 1.0f, 0.0f, 0},
      {"bullet", 0, BulletClass, 1.0f, 0.0f, 0},
  };
  // Gives free times of 31, 30 and 29 in the cases. A free time equal to the present still counts
  // as a hit; 29 lies in the past and does not.
  scenarioTime = 30.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    playAs(c.role);
    hitsSent = 0;
    Building* depot = make(depotId);
    HitRecorder other(c.otherClass);
    other.setCollisionFreeTime(scenarioTime + c.freeFor);
    // The handler answers 1 whether or not the collision did damage.
    EXPECT_EQ(depot->type->handleCollision(depot, &other), 1);
    EXPECT_FLOAT_EQ(depot->getDamage(), c.damage);
    EXPECT_EQ(hitsSent, c.sent);
    remove(depot);
  }
  playAs(0);
}

// The burn timer must advance once per frame, not once per render call. On a client it brings no
// damage at all.
TEST_F(BuildingTest, BurnHitsComeOncePerFrameHoweverManyViewsDraw) {
  struct Case {
    int32_t role;
    float damage;
  };
  for (const Case& c : {Case{0, 1.0f}, Case{2, 1.0f}, Case{1, 0.0f}}) {
    SCOPED_TRACE(c.role);
    playAs(c.role);
    Building* depot = make(depotId);
    placeAt(depot, 9, 0.0f, 0.0f);
    HitRecorder fire(ExplosionClass);
    // Attached by hand, because lightOnFire drops any effect that is no fire.
    depot->fireObject = &fire;
    depot->burning = 1;
    // One turn is one second, which makes the turn number the burning time.
    frameLength = 1.0f;
    // "TimeToBurnDamage" is 5 s: the sixth second brings the first hit, and two views a frame
    // must not bring it at the third.
    for (turn = 1; turn <= 6; ++turn) {
      // Both calls fall in the same turn, as when two views draw one frame. Counted per call, six
      // turns would make twelve seconds and bring a hit too early.
      depot->render();
      depot->render();
    }
    EXPECT_FLOAT_EQ(depot->getDamage(), c.damage);
    // The fire is a local object, so the building has to let go of it before this pass ends.
    depot->killFireObject();
    depot->render();
    EXPECT_EQ(depot->burning, 0);
    remove(depot);
  }
  playAs(0);
}

TEST_F(BuildingTest, LightingWithoutAFireTypeOrWithSomethingElseAttachesNothing) {
  Building* depot = make(depotId);
  depot->lightOnFire(4.0f); // the stand-in is no fire: it goes again
  EXPECT_EQ(depot->fireObject, nullptr);
  EXPECT_EQ(depot->burning, 0);
  // The effect was made and then thrown away again; none may be left burning unattached.
  EXPECT_EQ(effectsOfType(standInFire), 0);
  typeOf(depotId)->BlownEffectId = -1;
  depot->lightOnFire(4.0f);
  EXPECT_EQ(depot->fireObject, nullptr);
}

// A pixel offset of dy moves the position by (+dy, -dy); dx moves it by 0.57735 * dx, which is dx
// / sqrt(3), on both axes. For (10, 10) x is -384 + 10 + 5.7735 = -368.2265 and y is 384 - 10 +
// 5.7735 = 379.7735.
TEST_F(BuildingTest, PlacementMovesTheVertexByTheOffset) {
  // Vertex 9 is row 1, column 1 of the one block: (-384, 384).
  struct Case {
    float dx, dy;
    int32_t collisionX, collisionY;
    float x, y;
  };
  // In the last case the collision offset 10 replaces the 7, so x is -384 + 10 + 3 * 0.57735 =
  // -372.2679. A collision offset of zero leaves the record's value in force.
  const Case cases[] = {
      {0.0f, 0.0f, 0, 0, -384.0f, 384.0f},
      {0.0f, 10.0f, 0, 0, -374.0f, 374.0f},
      {10.0f, 0.0f, 0, 0, -378.2265f, 389.7735f},
      {10.0f, 10.0f, 0, 0, -368.2265f, 379.7735f},
      // The type's collision offset stands for the record's pixel offset.
      {0.0f, 10.0f, 10, 0, -368.2265f, 379.7735f},
      {3.0f, 7.0f, 0, 10, -372.2679f, 375.7321f},
  };
  // The expected positions are the same at both scales: placement does not depend on the world
  // units per meter.
  for (float scale : {1.0f, 3.34f}) {
    worldUnitsPerMeter = scale;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << scale << ": " << c.dx << ", " << c.dy);
      BuildingType* type = typeOf(depotId);
      type->CollisionOffsetX = c.collisionX;
      type->CollisionOffsetY = c.collisionY;
      Building* depot = make(depotId);
      placeAt(depot, 9, c.dx, c.dy);
      // The position is computed by now, so the shared type can be put back before the checks.
      type->CollisionOffsetX = type->CollisionOffsetY = 0;
      EXPECT_EQ(depot->unplaced, 0);
      EXPECT_NEAR(depot->position.x, c.x, 1e-3f);
      EXPECT_NEAR(depot->position.y, c.y, 1e-3f);
      EXPECT_EQ(depot->vertexRow, 1);
      EXPECT_EQ(depot->vertexColumn, 1);
      EXPECT_FALSE(depot->placedOffMap);
      // The screen offset stays the record's own value, even where the collision offset took its
      // place for the position.
      EXPECT_EQ(depot->getScreenOffsetX(), static_cast<int32_t>(c.dx));
      int32_t block = -1, vertex = -1;
      depot->getBlockAndVertexNumber(block, vertex);
      EXPECT_EQ(block, 0);
      EXPECT_EQ(vertex, 9);
      remove(depot);
    }
  }
}

TEST_F(BuildingTest, TheTypesBaseOffsetsReplaceTheRecordsAndAnOffMapVertexIsKept) {
  BuildingType* type = typeOf(depotId);
  type->BasePixelOffsetY = 10;
  Building* depot = make(depotId);
  // The record's 4 gives way to the type's 10, and the position follows: -384 + 10 = -374.
  placeAt(depot, 9, 0.0f, 4.0f);
  EXPECT_EQ(depot->pixelOffsetY, 10);
  EXPECT_NEAR(depot->position.x, -374.0f, 1e-3f);
  type->BasePixelOffsetY = 0;

  Building* outside = make(depotId);
  placeAt(outside, 70, 0.0f, 0.0f); // row 8 of an 8-row map
  EXPECT_TRUE(outside->placedOffMap);
  EXPECT_EQ(outside->vertexRow, 8);
  // Drawing a building off the map has to come through without reading terrain for its vertex.
  outside->render();
}

// A radius of -1 asks for the measurement, which is made during placement and written to the
// shared type. Until then the building does not collide.
TEST_F(BuildingTest, ExtentMeasuredFromTheSpriteFollowsTheScaleAndALargeOneIsKept) {
  BuildingType* type = typeOf(depotId);
  CollisionSystem::gridRadius = 1000;
  float measured[2] = {0.0f, 0.0f};
  int32_t at = 0;
  for (float scale : {1.0f, 3.34f}) {
    worldUnitsPerMeter = scale;
    // Set again in each pass, since the pass before stored its measured radius here.
    type->ExtentRadius = -1.0f;
    Building* depot = make(depotId);
    EXPECT_EQ(depot->collisionFlag, 0);
    placeAt(depot, 9, 0.0f, 0.0f);
    measured[at++] = type->ExtentRadius;
    EXPECT_GT(type->ExtentRadius, 0.0f);
    EXPECT_EQ(depot->collisionFlag, 1);
    EXPECT_EQ(depot->getExtentRadius(), type->ExtentRadius);
  }
  // The same sprite covers 3.34 times fewer meters when a meter has 3.34 times the world units, so
  // the first radius divided by the second gives the scale.
  EXPECT_NEAR(measured[0] / measured[1], 3.34f, 1e-3f);
  EXPECT_FALSE(type->extentWarned);

  // Larger than the collision grid's radius: kept, reported once.
  CollisionSystem::gridRadius = 1;
  type->ExtentRadius = -1.0f;
  Building* big = make(depotId);
  placeAt(big, 9, 0.0f, 0.0f);
  // The scale is still 3.34 from the last pass of the loop, which makes the second measurement the
  // one to compare with.
  EXPECT_FLOAT_EQ(type->ExtentRadius, measured[1]);
  EXPECT_EQ(big->collisionFlag, 1);
  EXPECT_TRUE(type->extentWarned);
  CollisionSystem::gridRadius = 0;
}

// A terrain whose vertices are all projected onto the camera's window, and a home side that
// sees all of them; a vertex can be taken off the screen.
class BuildingOnScreenTest : public BuildingTest {
protected:
  // The terrain's statics and the eye are saved first and then pointed at members of this fixture,
  // which have to outlive each render in the test.
  void SetUp() override {
    BuildingTest::SetUp();
    savedBlocks = Terrain::totalBlocks;
    savedVertices = Terrain::totalVertices;
    savedX = Terrain::screenPosX;
    savedY = Terrain::screenPosY;
    savedOffsets = Terrain::blockOffsets;
    savedSeen = Terrain::terrainVisibleBits;
    savedEye = eye;
    Terrain::totalBlocks = 1;
    Terrain::totalVertices = mapSide * mapSide;
    // Every vertex lies at (200, 200), well inside the 640 by 480 window.
    screenX.assign(mapSide * mapSide, 200);
    screenY.assign(mapSide * mapSide, 200);
    Terrain::screenPosX = screenX.data();
    Terrain::screenPosY = screenY.data();
    Terrain::blockOffsets = &offset;
    // One cell larger than the map on each axis: the flag for row 1, column 1 sits at 2, 2, so row
    // 7 needs index 8.
    ASSERT_EQ(seen.init(mapSide + 1, mapSide + 1, 1), 0);
    Terrain::terrainVisibleBits = &seen;
    camera.active = 1;
    camera.setProjection(640.0f, 480.0f);
    camera.hazeLevel = 0x7FFF;
    eye = &camera;
  }
  // The statics must stop pointing into this fixture before it is destroyed, or the next test
  // would read freed memory.
  void TearDown() override {
    eye = savedEye;
    Terrain::totalBlocks = savedBlocks;
    Terrain::totalVertices = savedVertices;
    Terrain::screenPosX = savedX;
    Terrain::screenPosY = savedY;
    Terrain::blockOffsets = savedOffsets;
    Terrain::terrainVisibleBits = savedSeen;
    BuildingTest::TearDown();
  }

  std::vector<int32_t> screenX, screenY;
  // The single block starts at index 0, so vertex 9 of the block is entry 9 of the screen arrays.
  int32_t offset = 0;
  ByteFlag seen;
  Camera camera;

private:
  int32_t savedBlocks = 0, savedVertices = 0;
  int32_t *savedX = nullptr, *savedY = nullptr, *savedOffsets = nullptr;
  ByteFlag* savedSeen = nullptr;
  Camera* savedEye = nullptr;
};

// Follows one loop through leaving the screen, returning, a frame seen by one view of two, and
// fog. The starts and stops are counted, so a restart in every frame or view would show.
TEST_F(BuildingOnScreenTest, LoopingSoundStopsOffScreenAndStartsAgainOnItsReturn) {
  BuildingType* type = typeOf(towerId);
  type->NormalEffectId = 7;
  Building* tower = make(towerId);
  placeAt(tower, 9, 0.0f, 0.0f);
  frameLength = 1.0f / 15.0f;
  const auto frame = [&](int32_t number, bool onScreen) {
    turn = number;
    // The other value lies far outside the window, which takes just this vertex off the screen.
    screenX[9] = onScreen ? 200 : 0x11111111;
    tower->render();
    tower->render(); // a second view over the same ground
  };
  frame(1, true);
  EXPECT_EQ(loopStarts, 1);
  EXPECT_EQ(tower->soundHandle, 1);
  frame(2, true);
  EXPECT_EQ(loopStarts, 1);
  for (int32_t n = 3; n <= 6; ++n)
    frame(n, false);
  // Four frames off screen, two views each, stop the channel exactly once.
  EXPECT_EQ(stoppedChannels, std::vector<int32_t>{1});
  EXPECT_EQ(tower->soundHandle, -1);
  frame(7, true);
  EXPECT_EQ(loopStarts, 2);
  // The return starts a new loop on a new channel; the stopped one is not taken up again.
  EXPECT_EQ(tower->soundHandle, 2);

  // The first view of a frame misses it, the second shows it: the sound plays on.
  turn = 8;
  screenX[9] = 0x11111111;
  tower->render();
  screenX[9] = 200;
  tower->render();
  EXPECT_EQ(stoppedChannels, std::vector<int32_t>{1});
  EXPECT_EQ(loopStarts, 2);

  // Its vertex in the fog: the sound stops although the building is on screen.
  seen.resetAll(0);
  frame(9, true);
  EXPECT_EQ(stoppedChannels, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(tower->isRevealed(), 0);
  // Seeing this one cell again is enough to reveal the building on row 1, column 1.
  seen.setFlag(2, 2, 1);
  EXPECT_EQ(tower->isRevealed(), 1);
}

// First the capture rules by role, then the prisoners, the commander id and selection on one
// stockade.
TEST_F(BuildingTest, CaptureAndPrisoners) {
  struct Case {
    int32_t captureable;
    bool captured;
    bool destroyed;
    int32_t role;
    int32_t expected;
  };
  // A captured building can be captured again on the server but not in single play. A destroyed
  // one cannot be captured in either role.
  const Case cases[] = {
      {0, false, false, 0, 0}, {1, false, false, 0, 1}, {1, true, false, 0, 0},
      {1, true, false, 2, 1},  {1, false, true, 0, 0},  {1, false, true, 2, 0},
  };
  for (const Case& c : cases) {
    playAs(c.role);
    Building* stockade = make(stockadeId);
    stockade->setCaptureable(c.captureable);
    if (c.captured)
      stockade->setCaptured();
    // Sets the destroyed status directly, so no explosion, fire or marines come into this test.
    if (c.destroyed)
      stockade->status = 2;
    EXPECT_EQ(stockade->isCaptureable(), c.expected)
        << c.captureable << c.captured << c.destroyed << c.role;
    remove(stockade);
  }
  playAs(0);

  Building* stockade = make(stockadeId);
  EXPECT_EQ(stockade->isPrison(), 0);
  // One more than the prison takes: four are accepted and the fifth is refused. It counts as a
  // prison once it holds someone, not by its type.
  FakePilot held[5];
  for (int32_t i = 0; i < 4; ++i)
    EXPECT_TRUE(stockade->addPrisoner(&held[i]));
  EXPECT_FALSE(stockade->addPrisoner(&held[4]));
  EXPECT_EQ(stockade->isPrison(), 1);
  stockade->setCommanderId(-3);
  EXPECT_EQ(stockade->getCommanderId(), -3);
  ObjectEvent select;
  select.kind = 0;
  select.code = objectEventSelect;
  stockade->handleEvent(&select);
  EXPECT_EQ(stockade->selected, 1);
}

} // namespace
} // namespace worldtest
