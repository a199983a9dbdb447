// Tree buildings on the sample package: what their types read (and refuse), their sensors by
// side, the refit pool, the one destruction and its animation (advanced once a frame however
// many views draw it), the marines' circle, and the shadow each state draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "../../tools/datagen/model/SampleTypes.h"
#include "StructureFixture.h"
#include "app/MainLoop.h"
#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "core/ByteFlag.h"
#include "core/VarEzaFile.h"
#include "draw/ShapeTable.h"
#include "render/AnimatedSprite.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/ElementShapes.h"
#include "render/RenderFolders.h"
#include "render/Terrain.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"
#include "world/ObjectBlockManager.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/ObjectWatchers.h"
#include "world/SensorSystem.h"
#include "world/Team.h"
#include "world/TreeBuilding.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

// Checks tree buildings from the reading of their type, through damage and destruction, to what
// they draw. typeOf loads a sample type, make creates a building of it that the fixture deletes,
// placeAt puts it on a vertex, and hit damages it. The types are shared by the whole process, so a
// test that changes a field puts the old value back before it ends. Terrain sizes, folders and the
// drawing globals are saved and restored in the same way. The on-screen fixture adds a fixed
// projection and a draw list, so the result of render can be read back.
constexpr int32_t bunkerId = 91;
constexpr int32_t bayId = 92;
constexpr int32_t burningWreck = 701;
constexpr int32_t bayExplosion = 652;

class TreeBuildingTest : public StructureTest {
protected:
  // Goes to EffectsTest directly and starts the sides itself, on this fixture's own scratch
  // folder; TearDown ends them the same way.
  void SetUp() override {
    EffectsTest::SetUp();
    savedBlockMeters = Terrain::metersBlockSide;
    // One terrain block then spans the whole map, so block 0 with a vertex number reaches any
    // place on it.
    Terrain::metersBlockSide = vertexMeters * mapSide;
    startOpenMap();
    // Building names are looked up in the string table, so it must be loaded before a building is
    // made.
    ASSERT_EQ(LoadStringTable(), 0);
    startStructureSides(scratch.path);
    // The shadows are read from the sample's sprites whatever an earlier test left here.
    savedSpriteFolder = spriteFolder;
    spriteFolder = (testsupport::sampleDataFolder() / "data/sprites/").string();
  }

  void TearDown() override {
    // Buildings can hold sensors that belong to a side, so they go while the sides and the string
    // table still exist.
    for (TreeBuilding* building : buildings)
      delete building;
    buildings.clear();
    endStructureSides();
    UnloadStringTable();
    spriteFolder = savedSpriteFolder;
    Terrain::metersBlockSide = savedBlockMeters;
    worldUnitsPerMeter = 1.0f;
    EffectsTest::TearDown();
  }

  // Hides the base's version so that the buildings are deleted before the teams their sensors
  // report to. Clearing the list keeps TearDown from deleting them a second time.
  void endTeams() {
    for (TreeBuilding* building : buildings)
      delete building;
    buildings.clear();
    StructureTest::endTeams();
  }

  // Returns the shared type that make will use for the same id, or null if the id is not a tree
  // building's. A field changed through the pointer affects buildings made afterwards.
  static TreeBuildingType* typeOf(int32_t id) {
    objectTypeManager->load(id, 0);
    auto* type = dynamic_cast<TreeBuildingType*>(objectTypeManager->find(id));
    if (type != nullptr)
      type->KeepMe = 1;
    return type;
  }

  // The fixture owns the result. If the type makes something else, that object is deleted at once
  // and the test gets null with a failure recorded; deleting a null object is harmless.
  TreeBuilding* make(int32_t typeId) {
    GameObject* made = createGameObject(typeId);
    auto* building = dynamic_cast<TreeBuilding*>(made);
    if (building == nullptr) {
      delete made;
      ADD_FAILURE() << "type " << typeId << " made no tree building";
      return nullptr;
    }
    buildings.push_back(building);
    return building;
  }

  // The second vector holds the vertex and the block, here block 0; zero offsets put the building
  // exactly on the vertex.
  static void placeAt(TreeBuilding* building, int32_t vertex) {
    vector_2d offsets(0.0f, 0.0f);
    vector_2d vertexAndBlock(static_cast<float>(vertex), 0.0f);
    building->setTerrainPosition(offsets, vertexAndBlock);
    building->update();
  }

  // A shot without an attacker, so no pilot can be credited. It runs the full hit handling, unlike
  // a direct write to damage.
  static void hit(TreeBuilding* building, float amount) {
    _WeaponShotInfo shot;
    shot.init(nullptr, -1, amount, 0, 0.0f);
    building->handleWeaponHit(&shot, 0);
  }

  // Counts explosions and fires alike, so callers tell them apart by type id. Objects without a
  // type are skipped.
  int32_t effectsOfType(int32_t typeId) const {
    int32_t count = 0;
    for (int32_t objectClass : {ExplosionClass, FireClass})
      for (GameObject* object : inDefaultList(objectClass))
        if (object->type != nullptr && object->type->typeId == typeId)
          ++count;
    return count;
  }

  std::vector<TreeBuilding*> buildings;
  testsupport::TempFolder scratch{"ironvale-treebuilding-"};
  std::string savedSpriteFolder;
  float savedBlockMeters = 0.0f;
};

TEST_F(TreeBuildingTest, SampleTreeBuildingsReadTheirBlocksAndShadows) {
  struct Case {
    int32_t id;
    uint32_t damagePoints;
    int32_t canRefit, vornBay;
    int32_t sensorTeam; // -1 none
    int32_t alignment;
    int32_t marines;
    const char* name;
  };
  // The two samples cover opposite settings: the bunker has a sensor, a side and marines but no
  // refit, while the bay refits and has none of the others.
  const Case cases[] = {
      {bunkerId, 140, 0, 0, 0, 1, 2, "Wooded Bunker"},
      {bayId, 300, 1, 1, -1, 0, 0, "Repair Bay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TreeBuildingType* type = typeOf(c.id);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->DmgLevel, c.damagePoints);
    EXPECT_EQ(type->BlownEffectId, burningWreck);
    EXPECT_EQ(type->NormalEffectId, -1);
    EXPECT_EQ(type->NumMarines, c.marines);
    EXPECT_NE(type->normalShadow.table, nullptr);
    EXPECT_NE(type->destroyedShadow.table, nullptr);
    TreeBuilding* building = make(c.id);
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->objectClass, TreeBuildingClass);
    EXPECT_EQ(building->isBuilding(), 1);
    EXPECT_EQ(building->canRefit, c.canRefit);
    EXPECT_EQ(building->vornBay, c.vornBay);
    // Only whether there is a sensor is checked here; which side it serves is the sensor test's
    // matter.
    EXPECT_EQ(building->sensorSystem != nullptr, c.sensorTeam >= 0);
    EXPECT_EQ(building->alignment, c.alignment);
    ASSERT_NE(building->name, nullptr);
    EXPECT_STREQ(building->name, c.name);
    EXPECT_EQ(building->collisionFlag, 1);
    // A new building counts as unplaced until it gets a terrain position, so this is read before
    // placeAt.
    EXPECT_EQ(building->unplaced, 1);
    EXPECT_EQ(building->getCommanderId(), -1);
    EXPECT_EQ(building->soundHandle, -1);
    placeAt(building, 9);
    EXPECT_EQ(building->appearance->currentState, treeBuildingIntact);
  }
}

// A type packet's "TreeData" read on its own, with shadow files in a folder of the test's.
TEST_F(TreeBuildingTest, TypeReadsItsKeysAndRefusesWhatItCannotUse) {
  const std::string savedSprites = spriteFolder;
  // The trailing slash is needed because file names are added straight to the folder's text.
  spriteFolder = scratch.path.string() + "/";
  // A real shape table under a short name, so a shadow that loads can be told from the three that
  // fail: absent, not a shape, and empty.
  std::filesystem::copy_file(testsupport::sampleDataFolder() / "data/sprites/BayShadow.shp",
                             scratch.path / "good.shp");
  std::ofstream(scratch.path / "junk.shp", std::ios::binary) << "not a shape table";
  // Creating and closing the stream is enough to leave a file of length zero.
  std::ofstream(scratch.path / "empty.shp", std::ios::binary);
  const std::string common = "[ObjectType]\r\nl Type=18\r\nl Appearance=0\r\n"
                             "l ExplosionObject=-1\r\nl DestroyedObject=-1\r\n"
                             "f ExtentRadius=5.0\r\n";
  struct Case {
    const char* what;
    std::string data;
    bool loads;
    int32_t teamId;
    int32_t vornBay;
    bool normalShadow;
  };
  // Only DmgLevel is required. TeamID counts only with a SensorRange and stays -1 without one,
  // VornBay only with CanRefit. A shadow that is named but cannot be used fails the whole type
  // rather than being left out.
  const Case cases[] = {
      {"defaults", "ul DmgLevel=10\r\n", true, -1, 0, false},
      {"no DmgLevel", "f Tonnage=3.0\r\n", false, -1, 0, false},
      {"TeamID without SensorRange", "ul DmgLevel=10\r\nl TeamID=1\r\n", true, -1, 0, false},
      {"TeamID with SensorRange", "ul DmgLevel=10\r\nl TeamID=1\r\nf SensorRange=50\r\n", true, 1,
       0, false},
      {"VornBay without CanRefit", "ul DmgLevel=10\r\nb VornBay=TRUE\r\n", true, -1, 0, false},
      {"VornBay of a refit point", "ul DmgLevel=10\r\nb CanRefit=TRUE\r\nb VornBay=TRUE\r\n", true,
       -1, 1, false},
      {"a shadow", "ul DmgLevel=10\r\nst NormalShadow=\"good\"\r\n", true, -1, 0, true},
      {"a missing shadow file", "ul DmgLevel=10\r\nst NormalShadow=\"absent\"\r\n", false, -1, 0,
       false},
      {"a shadow that is no shape", "ul DmgLevel=10\r\nst DestroyedShadow=\"junk\"\r\n", false, -1,
       0, false},
      {"an empty shadow file", "ul DmgLevel=10\r\nst NormalShadow=\"empty\"\r\n", false, -1, 0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = (scratch.path / "type.ovt").string();
    // The case's keys come right after the TreeData heading, so they belong to that block; the
    // ObjectType block follows and is the same for all cases.
    std::ofstream(path, std::ios::binary) << "VAReza \r\n[TreeData]\r\n"
                                          << c.data << common << "OVTend \r\n";
    VarEzaFile file;
    ASSERT_EQ(file.open(path.c_str()), 0);
    TreeBuildingType type;
    EXPECT_EQ(type.readBlocks(&file) == 0, c.loads);
    // A refused type must not keep a shadow, even if one was read before the fault was found.
    if (!c.loads) {
      EXPECT_EQ(type.normalShadow.table, nullptr);
      EXPECT_EQ(type.destroyedShadow.table, nullptr);
      continue;
    }
    EXPECT_EQ(type.TeamID, c.teamId);
    EXPECT_EQ(type.VornBay, c.vornBay);
    EXPECT_EQ(type.normalShadow.table != nullptr, c.normalShadow);
    // None of the cases names these keys, so the values are the defaults. The extent radius is the
    // exception, read as 5 from the ObjectType block.
    EXPECT_EQ(type.BlownEffectId, -1);
    EXPECT_EQ(type.Tonnage, 20.0f);
    EXPECT_EQ(type.BattleRating, 20);
    EXPECT_EQ(type.TimeToBurnDamage, 5.0f);
    EXPECT_EQ(type.BurnDamagePerTime, 1.0f);
    EXPECT_EQ(type.DamageLvlForBurn, 10.0f);
    EXPECT_EQ(type.BuildingName, 163);
    EXPECT_FLOAT_EQ(type.ExtentRadius, 5.0f);
    type.destroy();
    EXPECT_EQ(type.normalShadow.table, nullptr);
  }
  spriteFolder = savedSprites;
}

TEST_F(TreeBuildingTest, InitRefusesAWrongSpriteAndAZeroDamageLevelStandsDestroyed) {
  struct Case {
    const char* what;
    int32_t appearance; // -1 the type's own
    uint32_t damagePoints;
    int32_t result;
    int32_t status;
  };
  // The status is 2 for a destroyed building. With DmgLevel 0 no damage already reaches the limit,
  // so init succeeds but the building starts out damaged, destroyed and without collision.
  const Case cases[] = {
      {"the sample's", -1, 300, 0, 0},
      {"no appearance type", 0, 300, treeBuildingNoAppearanceType, 0},
      {"a building sprite", static_cast<int32_t>(bunkerType), 300, treeBuildingWrongAppearance, 0},
      {"DmgLevel 0", -1, 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TreeBuildingType* type = typeOf(bayId);
    const int32_t ownAppearance = type->Appearance;
    const uint32_t ownPoints = type->DmgLevel;
    // Appearance 0 is a real case here, so -1 is the mark for leaving the type's own value.
    if (c.appearance >= 0)
      type->Appearance = c.appearance;
    type->DmgLevel = c.damagePoints;
    // Made directly and not through make, since the result of init is what is checked. It is
    // therefore not in the fixture's list and is destroyed here.
    TreeBuilding building;
    EXPECT_EQ(building.init(type), c.result);
    if (c.result == 0) {
      EXPECT_EQ(building.status, c.status);
      EXPECT_EQ(building.damaged, c.status == 2 ? 1 : 0);
      EXPECT_EQ(building.collisionFlag, c.status == 2 ? 0 : 1);
    }
    building.destroy();
    // The type outlives this test, so both changed fields go back after each case.
    type->Appearance = ownAppearance;
    type->DmgLevel = ownPoints;
  }
}

TEST_F(TreeBuildingTest, SensorFollowsTheBuildingsRules) {
  struct Case {
    const char* what;
    int32_t teamId;
    float range;
    bool allied;
    bool sensorsLeft;
    int32_t sensorTeam; // index into TeamTable, -1 no sensor
    int32_t alignment;
  };
  // Without a range the team is ignored, and the building stays neutral at 0 even for team 1. With
  // a range but no free sensor it still takes its side's alignment, -1, and only the sensor is
  // missing.
  const Case cases[] = {
      {"first side", 0, 300.0f, false, true, 0, 1},
      {"second side", 1, 300.0f, false, true, 1, -1},
      {"allied side", 2, 300.0f, true, true, 2, 0},
      {"allied side missing", 2, 300.0f, false, true, -1, 0},
      {"TeamID without a range", 1, -1.0f, false, true, -1, 0},
      {"no sensor left", 1, 300.0f, false, false, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Deletes the building of the case before along with the teams, so each case starts with only
    // the sides it asks for.
    endTeams();
    startTeams(c.allied);
    std::vector<SensorSystem*> taken;
    // Takes sensors until the manager has none left and returns null. They are kept in a list so
    // that they can be given back at the end of the case.
    if (!c.sensorsLeft)
      while (SensorSystem* sensor = sensorSystemManager->newSensor())
        taken.push_back(sensor);
    TreeBuildingType* type = typeOf(bunkerId);
    const int32_t ownTeam = type->TeamID;
    const float ownRange = type->SensorRange;
    type->TeamID = c.teamId;
    type->SensorRange = c.range;
    TreeBuilding* building = make(bunkerId);
    ASSERT_NE(building, nullptr);
    if (c.sensorTeam < 0) {
      EXPECT_EQ(building->sensorSystem, nullptr);
    } else {
      ASSERT_NE(building->sensorSystem, nullptr);
      EXPECT_EQ(building->sensorSystem->getTeam(), TeamTable[c.sensorTeam]);
    }
    EXPECT_EQ(building->alignment, c.alignment);
    // The building does not join the team itself, even when its sensor works for one.
    EXPECT_EQ(building->team, nullptr);
    type->TeamID = ownTeam;
    type->SensorRange = ownRange;
    for (SensorSystem* sensor : taken)
      sensorSystemManager->freeSensor(sensor);
  }
}

TEST_F(TreeBuildingTest, RefitPoolIsWhatIsLeftOfTheDamageLevel) {
  struct Case {
    const char* what;
    int32_t id;
    uint32_t damagePoints;
    float damage;
    float burn;
    float pointsBefore;
    int32_t burned;
    float damageAfter;
  };
  // The pool is DmgLevel minus damage: 100 - 30 leaves 70. Burning 100 takes only those 70 and
  // ends at 100, burning 20 ends at 50. An empty bay still answers 1 because it is a refit point,
  // while the bunker answers 0 and its damage stays 30.
  const Case cases[] = {
      {"bay burns what it has", bayId, 100, 30.0f, 100.0f, 70.0f, 1, 100.0f},
      {"bay burns part", bayId, 100, 30.0f, 20.0f, 70.0f, 1, 50.0f},
      {"empty bay", bayId, 100, 100.0f, 5.0f, 0.0f, 1, 100.0f},
      {"no refit point", bunkerId, 100, 30.0f, 100.0f, 0.0f, 0, 30.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TreeBuildingType* type = typeOf(c.id);
    const uint32_t ownPoints = type->DmgLevel;
    type->DmgLevel = c.damagePoints;
    TreeBuilding* building = make(c.id);
    placeAt(building, 9);
    // Written directly, so the case with damage 100 starts with an empty pool and not with a
    // building destroyed by a hit.
    building->damage = c.damage;
    GameObject* asObject = building;
    EXPECT_FLOAT_EQ(asObject->getRefitPoints(), c.pointsBefore);
    EXPECT_EQ(building->burnRefitPointsIfRefit(c.burn), c.burned);
    EXPECT_FLOAT_EQ(building->getDamage(), c.damageAfter);
    // Spending the pool never destroys the building.
    EXPECT_EQ(building->status, 0);
    EXPECT_EQ(building->blowingUp, 0);
    // The orders' call spends the pool alike.
    asObject->burnRefitPoints(1.0f);
    EXPECT_FLOAT_EQ(building->getDamage(),
                    c.burned != 0 ? std::min(c.damageAfter + 1.0f, 100.0f) : c.damageAfter);
    type->DmgLevel = ownPoints;
  }
}

// What the repair order reads and sets: the bay's kind, the sprite state it shows and the
// unit in its care, which reads as none once that unit leaves the battlefield.
TEST_F(TreeBuildingTest, RepairBayKindStateAndOccupant) {
  TreeBuilding* bunker = make(bunkerId);
  TreeBuilding* bay = make(bayId);
  placeAt(bunker, 9);
  placeAt(bay, 10);
  EXPECT_EQ(bunker->bayKind(), -1);
  EXPECT_EQ(bay->bayKind(), walkingMachineBayKind);
  // The kind is read from the building and not from its type, so this change needs no repair of
  // the shared type.
  bay->vornBay = 0;
  EXPECT_EQ(bay->bayKind(), vehicleBayKind);
  bay->vornBay = 1;

  // Occupied comes up twice, so the state is entered from empty's side and again from working; the
  // sprite has to follow each change.
  for (int32_t state : {repairBayOccupied, repairBayWorking, repairBayOccupied, repairBayEmpty}) {
    bay->setBayState(state);
    EXPECT_EQ(bay->bayState, state);
    EXPECT_EQ(bay->appearance->currentState, state);
  }

  ObjectWatcherList watchers;
  watchers.init(0);
  // A local list replaces the global one, so the counts below are only this test's watches. The
  // pointer has to go back before the list leaves scope.
  ObjectWatcherList* savedWatchers = objectWatchers;
  objectWatchers = &watchers;
  TestMover unit;
  // The bay holds its unit through a watch, so when the lists drop the unit the occupant turns
  // null instead of pointing at a dead object.
  bay->setOccupant(&unit);
  EXPECT_EQ(bay->getOccupant(), &unit);
  // What the object lists do with an object they remove.
  watchers.removeAnyWatches(&unit);
  EXPECT_EQ(bay->getOccupant(), nullptr);
  // A bay that goes first lets go of its unit's watch.
  TestMover other;
  bay->setOccupant(&other);
  // The first unit's watch was already removed, which leaves just this one.
  EXPECT_EQ(watchers.count, 1);
  // The bay stays in the fixture's list, so TearDown still deletes it after this early destroy.
  bay->destroy();
  EXPECT_EQ(bay->getOccupant(), nullptr);
  EXPECT_EQ(watchers.count, 0);
  objectWatchers = savedWatchers;
}

TEST_F(TreeBuildingTest, DestroyedOnceWhileItsAnimationPlays) {
  // One pilot for each of the two marines the bunker releases.
  pilotOf(-1);
  pilotOf(-1);
  FakePilot shooterPilot;
  TestMover shooter;
  shooter.pilot = &shooterPilot;
  TreeBuilding* bunker = make(bunkerId);
  placeAt(bunker, 9);
  // 100 of the bunker's 140 points damages it without destroying it. The next shot of 40 brings
  // the total to exactly 140, and reaching the level is enough.
  hit(bunker, 100.0f);
  EXPECT_EQ(bunker->damaged, 1);
  EXPECT_EQ(bunker->status, 0);
  EXPECT_EQ(effectsOfType(bayExplosion), 0);

  _WeaponShotInfo shot;
  shot.init(&shooter, -1, 40.0f, 0, 0.0f);
  bunker->handleWeaponHit(&shot, 0);
  EXPECT_EQ(bunker->status, 2);
  EXPECT_EQ(bunker->blowingUp, 1);
  EXPECT_EQ(bunker->collisionFlag, 0);
  EXPECT_EQ(bunker->appearance->currentState, treeBuildingSecondBlowingUp);
  EXPECT_EQ(effectsOfType(bayExplosion), 1);
  EXPECT_EQ(bunker->burning, 1);
  EXPECT_EQ(effectsOfType(burningWreck), 1);
  EXPECT_EQ(marinesIn(aurelPactVornList).size(), 2u);
  // The shooter's pilot hears of the destruction once, with the building's part id. The first hit
  // had no attacker and so told nobody.
  ASSERT_EQ(shooterPilot.alarms.size(), 1u);
  EXPECT_EQ(shooterPilot.alarms[0].first, 12);
  EXPECT_EQ(shooterPilot.alarms[0].second, static_cast<uint32_t>(bunker->partId));

  // More hits, with and without an attacker, must not add a second explosion, fire, pair of
  // marines or alarm.
  hit(bunker, 40.0f);
  bunker->handleWeaponHit(&shot, 0);
  EXPECT_EQ(effectsOfType(bayExplosion), 1);
  EXPECT_EQ(effectsOfType(burningWreck), 1);
  EXPECT_EQ(marinesIn(aurelPactVornList).size(), 2u);
  EXPECT_EQ(shooterPilot.alarms.size(), 1u);
  // The pilot is a local object of this test, so the unit lets go of it before either is
  // destroyed.
  shooter.pilot = nullptr;
}

TEST_F(TreeBuildingTest, MarinesStandOnACircleOfOneAndAHalfExtentRadii) {
  for (const float scale : {1.0f, 3.34f}) {
    SCOPED_TRACE(scale);
    worldUnitsPerMeter = scale;
    // Leftover pilots are cleared so that each scale starts with exactly two, as many as there are
    // marines.
    clearScenarioPilots();
    for (int32_t n = 0; n < 2; ++n)
      pilotOf(-1);
    TreeBuildingType* type = typeOf(bunkerId);
    TreeBuilding* bunker = make(bunkerId);
    // Turns the bunker over to the other side, so its marines must appear in the Kesh list with
    // that team and alignment.
    bunker->setAlignment(-1);
    placeAt(bunker, 18);
    // The list may still hold the marines of the first scale, so only the increase is counted.
    // They can go through the checks below as well, because both bunkers stand on vertex 18.
    const size_t before = marinesIn(keshVornList).size();
    hit(bunker, 255.0f);
    const std::vector<Mover*> marines = marinesIn(keshVornList);
    ASSERT_EQ(marines.size() - before, 2u);
    const float radius = bunker->getExtentRadius();
    EXPECT_GT(radius, 0.0f);
    // The radius is the type's own number at both scales; the world scale must not be multiplied
    // in.
    EXPECT_EQ(radius, type->ExtentRadius);
    for (Mover* marine : marines) {
      const vector_3d at = marine->getPosition();
      const float dx = at.x - bunker->position.x, dy = at.y - bunker->position.y;
      EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 1.5f * radius, 1e-3f * radius);
      EXPECT_EQ(at.z, bunker->position.z);
      // The last valid position starts at the place the marine stands on, so there is a usable
      // point before its first move.
      EXPECT_EQ(marine->lastValidPosition.x, at.x);
      EXPECT_EQ(marine->lastValidPosition.y, at.y);
      EXPECT_EQ(marine->team, keshTeam);
      EXPECT_EQ(marine->alignment, -1);
    }
  }
}

TEST_F(TreeBuildingTest, CaptureAndPrisonersAsForBuildings) {
  struct Case {
    int32_t captureable;
    bool captured;
    bool destroyed;
    int32_t role;
    int32_t expected;
  };
  // A captured building can be taken again only in role 2, and a destroyed one not at all.
  const Case cases[] = {
      {0, false, false, 0, 0}, {1, false, false, 0, 1}, {1, true, false, 0, 0},
      {1, true, false, 2, 1},  {1, false, true, 0, 0},
  };
  for (const Case& c : cases) {
    playAs(c.role);
    TreeBuilding* bay = make(bayId);
    bay->setCaptureable(c.captureable);
    if (c.captured)
      bay->setCaptured();
    // The bay has 300 points, so one hit of 255 would leave it standing; two make 510.
    if (c.destroyed) {
      hit(bay, 255.0f);
      hit(bay, 255.0f);
    }
    EXPECT_EQ(bay->isCaptureable(), c.expected)
        << c.captureable << c.captured << c.destroyed << c.role;
  }
  playAs(0);
  TreeBuilding* bay = make(bayId);
  // A prison holds four, so the fifth pilot is refused.
  FakePilot held[5];
  for (int32_t i = 0; i < 4; ++i)
    EXPECT_TRUE(bay->addPrisoner(&held[i]));
  EXPECT_FALSE(bay->addPrisoner(&held[4]));
  EXPECT_EQ(bay->isPrison(), 1);
  // Resetting the building empties the prison, and that also drops its pointers to the local
  // pilots before they go out of scope.
  bay->init();
  EXPECT_EQ(bay->isPrison(), 0);
}

// A view of the open map: every vertex projected at (200, 200), every corner seen, and a draw
// list to look at.
class TreeBuildingOnScreenTest : public TreeBuildingTest {
protected:
  void SetUp() override {
    TreeBuildingTest::SetUp();
    savedBlocks = Terrain::totalBlocks;
    savedVertices = Terrain::totalVertices;
    savedX = Terrain::screenPosX;
    savedY = Terrain::screenPosY;
    savedOffsets = Terrain::blockOffsets;
    savedSeen = Terrain::terrainVisibleBits;
    savedEye = eye;
    // Matches the single block set up by the base fixture, so the projection arrays need one entry
    // for each vertex of the map.
    Terrain::totalBlocks = 1;
    Terrain::totalVertices = mapSide * mapSide;
    screenX.assign(mapSide * mapSide, 200);
    screenY.assign(mapSide * mapSide, 200);
    // Terrain keeps raw pointers into these vectors, so they must not be resized while a test
    // runs; changing single entries is fine.
    Terrain::screenPosX = screenX.data();
    Terrain::screenPosY = screenY.data();
    // With one block the offset table is one number, 0: its vertices start at the front of the
    // arrays.
    Terrain::blockOffsets = &offset;
    // Visibility is kept for tile corners, and there is one more corner than tiles along each
    // side.
    ASSERT_EQ(seen.init(mapSide + 1, mapSide + 1, 1), 0);
    seen.resetAll(1);
    Terrain::terrainVisibleBits = &seen;
    camera.active = 1;
    camera.zoom = 0;
    camera.setProjection(640.0f, 480.0f);
    camera.hazeLevel = 0x7FFF;
    eye = &camera;
    ASSERT_EQ(ElementPool::init(1 << 16), 0);
    drawList = new ElementBuffer;
    ASSERT_EQ(drawList->init(256, 0, 64), 0);
    ElementList = drawList;
  }
  void TearDown() override {
    // The global pointer is cleared before its list is deleted, and the terrain and camera
    // pointers go back while the members they refer to still exist.
    ElementList = nullptr;
    delete drawList;
    ElementPool::free();
    eye = savedEye;
    Terrain::totalBlocks = savedBlocks;
    Terrain::totalVertices = savedVertices;
    Terrain::screenPosX = savedX;
    Terrain::screenPosY = savedY;
    Terrain::blockOffsets = savedOffsets;
    Terrain::terrainVisibleBits = savedSeen;
    TreeBuildingTest::TearDown();
  }

  // The shadow table the last element drawn shows, or null when it is no shape.
  const uint8_t* lastShape() const {
    // Without this check the index below would wrap round on an empty list, since the count is
    // unsigned.
    if (drawList->elementCount == 0)
      return nullptr;
    auto* shape = dynamic_cast<VFXElement*>(drawList->elements[drawList->elementCount - 1]);
    return shape != nullptr ? shape->table : nullptr;
  }

  std::vector<int32_t> screenX, screenY;
  int32_t offset = 0;
  ByteFlag seen;
  Camera camera;
  ElementBuffer* drawList = nullptr;

private:
  int32_t savedBlocks = 0, savedVertices = 0;
  int32_t *savedX = nullptr, *savedY = nullptr, *savedOffsets = nullptr;
  ByteFlag* savedSeen = nullptr;
  Camera* savedEye = nullptr;
};

TEST_F(TreeBuildingOnScreenTest, DestructionAnimationAdvancesOncePerFrameHoweverManyViewsDraw) {
  struct Case {
    int32_t views;
  };
  std::vector<int32_t> settledAt;
  for (const Case& c : {Case{1}, Case{3}}) {
    SCOPED_TRACE(c.views);
    TreeBuilding* bunker = make(bunkerId);
    placeAt(bunker, 9);
    // Both passes hit on turn 1 and first draw on turn 2, which makes their settling turns
    // comparable.
    turn = 1;
    hit(bunker, 255.0f);
    int32_t settledTurn = -1;
    // The bound of 40 ends the loop if the animation does not settle, and the assertion after it
    // then fails on -1. The turn is stored inside the body because the loop adds one more before
    // it stops.
    for (turn = 2; turn <= 40 && settledTurn < 0; ++turn) {
      bunker->render();
      const int32_t state = bunker->appearance->currentState;
      const int32_t frame = bunker->appearance->currentFrame;
      // The extra views fall in the same turn, so they must draw the state and frame the first one
      // left.
      for (int32_t view = 1; view < c.views; ++view) {
        bunker->render();
        EXPECT_EQ(bunker->appearance->currentState, state);
        EXPECT_EQ(bunker->appearance->currentFrame, frame);
      }
      if (bunker->settled != 0)
        settledTurn = turn;
    }
    ASSERT_GT(settledTurn, 0);
    EXPECT_EQ(bunker->blowingUp, 0);
    EXPECT_EQ(bunker->appearance->currentState, treeBuildingSecondDestroyed);
    settledAt.push_back(settledTurn);
    drawList->reset();
  }
  // Six frames at ten a second, drawn at fifteen frames a second: it settles on the same frame
  // however many views draw it.
  ASSERT_EQ(settledAt.size(), 2u);
  EXPECT_EQ(settledAt[0], settledAt[1]);
  // Six frames at ten a second last 0.6 s, which is 9 draws at fifteen a second. The first draw is
  // on turn 2, so the ninth is on turn 10.
  EXPECT_EQ(settledAt[0], 2 + 9 - 1);
}

TEST_F(TreeBuildingOnScreenTest, ShadowDrawGroupFollowsTheSpriteState) {
  TreeBuildingType* type = typeOf(bayId);
  struct Case {
    const char* what;
    int32_t state;
    bool destroyedShadow;
  };
  // Only the first look standing intact uses the normal shadow. The second look takes the
  // destroyed one even while it is intact.
  const Case cases[] = {
      {"intact", treeBuildingIntact, false},
      {"blowing up", treeBuildingBlowingUp, true},
      {"destroyed", treeBuildingDestroyed, true},
      {"second look intact", 3, true},
      {"second look destroyed", treeBuildingSecondDestroyed, true},
  };
  TreeBuilding* bay = make(bayId);
  placeAt(bay, 9);
  turn = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list is emptied before the pool in each case, so the last element found afterwards comes
    // from this render alone.
    drawList->reset();
    ElementPool::reset();
    // Sets the sprite's state without any damage, so the shadow is chosen by what is shown and not
    // by the building's status.
    bay->appearance->setTypeId(c.state, noSubState);
    ++turn;
    bay->render();
    const TreeBuildingShadow& shadow =
        c.destroyedShadow ? type->destroyedShadow : type->normalShadow;
    EXPECT_EQ(lastShape(), shadow.table);
    // The depth is the whole part of the screen row, negative for the normal shadow: a y of 200.7
    // would give -200 for it and 200 for the destroyed one.
    const float y = std::trunc(bay->screenPosition.y);
    EXPECT_FLOAT_EQ(drawList->currentGroup->depth, c.destroyedShadow ? y : -y);
  }

  // No corner seen: neither sprite nor shadow.
  seen.resetAll(0);
  drawList->reset();
  ElementPool::reset();
  ++turn;
  bay->render();
  EXPECT_EQ(drawList->elementCount, 0u);
}

TEST_F(TreeBuildingOnScreenTest, NormalShadowOnTheWindowKeepsTheBuildingVisible) {
  TreeBuildingType* type = typeOf(bayId);
  TreeBuilding* bay = make(bayId);
  placeAt(bay, 9);
  // Just past the window's right edge: the sprite is off it, the shadow (thrown to the lower
  // right, its box starting left of the hot spot) reaches back onto it.
  const int32_t minxy = VFX_shape_minxy(type->normalShadow.table, type->normalShadow.length, 0);
  // The cases below need a shadow that begins left of its hot spot; otherwise it could not reach
  // back over the window's edge.
  ASSERT_LT(shapeMinX(minxy), 0);
  struct Case {
    int32_t x;
    bool shadow;
    int32_t visible;
  };
  const int32_t pastSprite = 640 + 200;
  // The third x places the shadow's left edge on the last visible column. With a least x of -30 it
  // is 669, and 669 - 30 = 639 in a window 640 wide. The same place without a shadow shows that
  // the shadow made the difference.
  const Case cases[] = {
      {200, true, 1},
      {pastSprite, false, 0},
      {640 - shapeMinX(minxy) - 1, true, 1},
      {640 - shapeMinX(minxy) - 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    // Moves only vertex 9, the one the bay stands on.
    screenX[9] = c.x;
    // The shadow belongs to the shared type, so it is copied, blanked for the case, and put back
    // afterwards.
    const TreeBuildingShadow saved = type->normalShadow;
    if (!c.shadow)
      type->normalShadow = TreeBuildingShadow{};
    const int32_t visible = bay->isVisible(&camera);
    const int32_t spriteOnly = bay->appearance->recalcBounds(&camera);
    // The sprite may reach the window by itself, so its own answer is taken into account and the
    // shadow can only add to it.
    EXPECT_EQ(visible, c.visible || spriteOnly);
    type->normalShadow = saved;
  }
}

} // namespace
} // namespace worldtest

namespace worldtest {
namespace {

// The sample terrain's map objects: the tree buildings come out of the ".obj" records as
// tree buildings, filed in their block's "RBlk" list with the record's vertex and block.
TEST_F(TreeBuildingTest, SampleTerrainRecordsMakeTreeBuildingsInTheirBlocksLists) {
  const int32_t savedBlocks = Terrain::totalBlocks, savedVertices = Terrain::totalVertices;
  const std::string savedTerrain = terrainFolder;
  // The sample terrain has 6 x 6 blocks of 20 x 20 vertices, so the open map's sizes are replaced
  // while its records are read.
  Terrain::totalBlocks = 36;
  Terrain::totalVertices = 400;
  terrainFolder = (testsupport::sampleDataFolder() / "data/terrain").string() + "/";
  {
    ObjectBlockManager manager;
    ASSERT_EQ(manager.init("sample"), 0);
    struct Found {
      int32_t typeId, block, vertex;
      bool inRBlk;
    };
    std::vector<Found> found;
    // Blocks are visited in rising order, so the bunker in block 15 is found before the bay in
    // block 21. The second list of a block, kind 1, is the one expected.
    for (int32_t block = 0; block < 36; ++block)
      for (int32_t kind = 0; kind < 2; ++kind)
        if (ObjectQueueNode* list = manager.blockList(block, kind))
          for (BaseObject* object = list->head; object != nullptr; object = object->next)
            if (object->objectClass == TreeBuildingClass) {
              // The class number was checked just above, which makes the unchecked cast valid.
              auto* building = static_cast<TreeBuilding*>(object);
              found.push_back({building->type->typeId, building->blockNumber,
                               building->vertexNumber, kind == 1});
            }
    // The bunker at tile (48, 61) and the bay at (68, 67): blocks of 20 x 20 vertices.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{bunkerId, 2 * 6 + 3},
                                                               {bayId, 3 * 6 + 3}};
    ASSERT_EQ(found.size(), expected.size());
    for (size_t n = 0; n < found.size(); ++n) {
      EXPECT_EQ(found[n].typeId, expected[n].first);
      EXPECT_EQ(found[n].block, expected[n].second);
      EXPECT_TRUE(found[n].inRBlk);
    }
    EXPECT_EQ(found[0].vertex, 8 * 20 + 1);
    EXPECT_EQ(found[1].vertex, 8 * 20 + 7);
    // The manager gives up its blocks while the terrain sizes are still the ones it was set up
    // with.
    manager.destroy();
  }
  Terrain::totalBlocks = savedBlocks;
  Terrain::totalVertices = savedVertices;
  terrainFolder = savedTerrain;
}

} // namespace
} // namespace worldtest
