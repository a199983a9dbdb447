// Camera drones on the sample type (517): the spiral of legs from a launch tile, flight at two
// game scales, the reveal around the drone for its side, removal at the map's edge, damage and
// the wreck, the contact by battle rating, the sprite drawn once a frame in every view, and the
// refusals of the type and of set-up.

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../tools/datagen/model/SampleTypes.h"
#include "EffectsFixture.h"
#include "core/ByteFlag.h"
#include "core/VarEzaFile.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/GVAppearance.h"
#include "render/Terrain.h"
#include "world/Artillery.h"
#include "world/CameraDrone.h"
#include "world/EffectObjectTypes.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

// The sample drone's speed (m/s), damage points and battle rating, and its blast.
constexpr int32_t sampleDrone = 517;
constexpr float droneSpeed = 25.0f;
constexpr int32_t droneDamage = 12;
constexpr int32_t droneRating = 5;
constexpr int32_t droneBlast = 11;

// A square map of 64 x 64 tiles, 128 world units apart, centred on the origin.
constexpr int32_t bigSide = 64;
// halfSide comes to 128 x 64 x 0.5 = 4096, so both axes run from -4096 to 4096.
constexpr float tileUnits = 128.0f;
constexpr float halfSide = tileUnits * bigSide * 0.5f;

// The contacts made, by side and kind.
struct ContactCall {
  int32_t side;
  int32_t kind;
};
// The contact hooks are lambdas without captures, so they note their calls in this global. SetUp
// empties it before each test.
std::vector<ContactCall> contactsMade;
// Stands in for every contact: the add hook returns its address, so the caller gets a non-null
// record, and the remove hook has nothing to free.
_PotentialContact contactRecord;

// Puts up the world the drones need: a square map with its object map and terrain, one map of seen
// tiles for each side, and hooks that record contacts. Launched drones belong to the default
// object list, so the tests that use launch never delete them.
class CameraDroneTest : public EffectsTest {
protected:
  void SetUp() override {
    EffectsTest::SetUp();
    savedOneOver = Terrain::OneOvermetersPerVertex;
    savedTopLeft = Terrain::mapTopLeft3d100;
    savedVisualRange = MaxVisualRange;
    Terrain::verticesBlockSide = bigSide;
    Terrain::blocksMapSide = 1;
    Terrain::metersPerVertex = tileUnits;
    Terrain::metersPerVertexDivMAPCELL_DIM = tileUnits * 0.33333334f;
    Terrain::metersMapSide = tileUnits * bigSide;
    Terrain::OneOvermetersPerVertex = 1.0f / tileUnits;
    Terrain::mapTopLeft3d100 = vector_3d(-halfSide, halfSide, 0.0f);
    GameMap = new ScenarioMap;
    ASSERT_EQ(
        GameMap->init(bigSide, bigSide, 0, std::vector<_MapTile>(bigSide * bigSide, openTile())),
        0);
    GameObjectMap = new ObjectMap;
    GameObjectMap->init(GameMap);
    // A drone that is deleted takes its record out of the object map through this hook, so
    // TearDown keeps the hook in place until endObjects has run.
    worldHooks.removeFromObjectMap = [](BigGameObject* object) {
      GameObjectMap->removeObject(object);
    };
    contactsMade.clear();
    worldHooks.addContact = [](int32_t side, BigGameObject*, int32_t kind) {
      contactsMade.push_back({side, kind});
      return &contactRecord;
    };
    worldHooks.moveContact = [](_PotentialContact*, int32_t side, int32_t kind) {
      contactsMade.push_back({side, kind});
    };
    worldHooks.removeContact = [](_PotentialContact*) {};
    renderHooks.worldUnitsPerMeter = [] { return worldUnitsPerMeter; };
    land = new Terrain;
    land->init();
    ASSERT_EQ(firstSideSeen.init(bigSide, bigSide, 0), 0);
    ASSERT_EQ(secondSideSeen.init(bigSide, bigSide, 0), 0);
    Terrain::terrainVisibleBits = &firstSideSeen;
    Terrain::KeshVisibleBits = &secondSideSeen;
    MaxVisualRange = 900.0f;
    scenarioTime = 30.0f;
    turn = 3;
  }
  void TearDown() override {
    // The drones leave with the lists, before the map they stand on.
    endObjects();
    worldHooks.removeFromObjectMap = nullptr;
    Terrain::terrainVisibleBits = nullptr;
    Terrain::KeshVisibleBits = nullptr;
    delete land;
    land = nullptr;
    worldHooks.addContact = nullptr;
    worldHooks.moveContact = nullptr;
    worldHooks.removeContact = nullptr;
    // Set by one test alone, whose lambda counts through a pointer to a local variable, so the
    // hook must not outlive that test.
    worldHooks.addWeaponHitChunk = nullptr;
    Terrain::OneOvermetersPerVertex = savedOneOver;
    Terrain::mapTopLeft3d100 = savedTopLeft;
    MaxVisualRange = savedVisualRange;
    worldUnitsPerMeter = 1.0f;
    metersPerWorldUnit = 1.0f;
    scenarioTime = 0.0f;
    turn = 0;
    EffectsTest::TearDown();
  }

  // The two scale globals are reciprocals and must change together, or metres and world units stop
  // agreeing.
  static void useScale(float scale) {
    worldUnitsPerMeter = scale;
    metersPerWorldUnit = 1.0f / scale;
  }
  // The centre of a tile.
  static vector_3d tileCentre(int32_t row, int32_t column) {
    // Rows count down from the north edge and columns count from the west: tile (40, 40) gives x =
    // 40.5 x 128 - 4096 = 1088 and y = 4096 - 5184 = -1088.
    return vector_3d((static_cast<float>(column) + 0.5f) * tileUnits - halfSide,
                     halfSide - (static_cast<float>(row) + 0.5f) * tileUnits, 0.0f);
  }
  // The north-west corner of a tile: where a drone aims for it.
  static vector_3d tileCorner(int32_t row, int32_t column) {
    // No half tile is added here: tile (39, 40) gives x = 5120 - 4096 = 1024 and y = 4096 - 4992 =
    // -896.
    return vector_3d(static_cast<float>(column) * tileUnits - halfSide,
                     halfSide - static_cast<float>(row) * tileUnits, 0.0f);
  }
  // A drone launched as a strike launches it: part id, position, side, object map, the
  // default list, then its first leg.
  CameraDrone* launch(int32_t row, int32_t column, int32_t side = 1) {
    auto* drone = dynamic_cast<CameraDrone*>(createGameObject(sampleDrone));
    EXPECT_NE(drone, nullptr);
    if (drone == nullptr)
      return nullptr;
    drone->setPartId(firstCameraDronePart + NumCameraDrones++);
    drone->setPosition(tileCentre(row, column));
    drone->setAlignment(side);
    GameObjectMap->addObject(drone);
    objectList->first()->append(drone);
    // This comes last because the first leg is worked out from the tile the drone stands on: from
    // row 40 the target row is 39.
    cameraDroneLaunched(drone);
    return drone;
  }
  bool listed(CameraDrone* drone) const {
    // Compares addresses without reading the drone, so it can be asked about one that the list has
    // already let go.
    for (GameObject* object : inDefaultList(CameraDroneClass))
      if (object == drone)
        return true;
    return false;
  }

  ByteFlag firstSideSeen;
  ByteFlag secondSideSeen;

private:
  float savedOneOver = 0.0f;
  vector_3d savedTopLeft;
  float savedVisualRange = 0.0f;
};

float facingDegrees(const frame_of_ref& frame) {
  // Counted from east, counter-clockwise, in the range -180 to 180; the factor turns radians into
  // degrees.
  return std::atan2(frame.i.y, frame.i.x) * 57.2957795f;
}

TEST_F(CameraDroneTest, ALaunchAimsOneTileNorthAndTheFirstUpdateTurnsEastTwo) {
  CameraDrone* drone = launch(40, 40);
  ASSERT_NE(drone, nullptr);
  EXPECT_EQ(drone->partId, firstCameraDronePart);
  EXPECT_EQ(drone->direction, droneNorth);
  EXPECT_EQ(drone->legLength, 1);
  EXPECT_EQ(drone->targetRow, 39);
  EXPECT_EQ(drone->targetColumn, 40);
  EXPECT_FLOAT_EQ(drone->launchTime, scenarioTime);
  // Made at 45 degrees, a quarter more for the first leg.
  EXPECT_NEAR(facingDegrees(drone->getFrame()), 135.0f, 1e-3f);

  // (39, 40) is already next to it: it turns east at once, two columns past its own tile.
  EXPECT_EQ(drone->update(), 1);
  int32_t row = 0, column = 0;
  ASSERT_TRUE(drone->currentTile(row, column));
  EXPECT_EQ(row, 40);
  EXPECT_EQ(column, 40);
  EXPECT_EQ(drone->direction, droneEast);
  EXPECT_EQ(drone->legLength, 2);
  EXPECT_EQ(drone->targetRow, 40);
  EXPECT_EQ(drone->targetColumn, 42);
}

TEST_F(CameraDroneTest, TheLegsRunNorthOneEastTwoSouthTwoWestThreeAndSoOn) {
  CameraDrone* drone = launch(40, 40);
  ASSERT_NE(drone, nullptr);
  struct Leg {
    uint8_t direction;
    int32_t length;
    int32_t rowStep; // the target from the tile the drone chose it on
    int32_t columnStep;
  };
  // The length goes up on every second turn, with east and with west: 1, 2, 2, 3, 3, 4, 4, 5, 5.
  // The opening leg, north with length 1, is not in the table because the launch has already set
  // it.
  const Leg legs[] = {{droneEast, 2, 0, 2},   {droneSouth, 2, 2, 0}, {droneWest, 3, 0, -3},
                      {droneNorth, 3, -3, 0}, {droneEast, 4, 0, 4},  {droneSouth, 4, 4, 0},
                      {droneWest, 5, 0, -5},  {droneNorth, 5, -5, 0}};
  float facing = facingDegrees(drone->getFrame());
  size_t next = 0;
  for (int32_t frame = 0; frame < 5000 && next < std::size(legs); ++frame) {
    // Row and column are packed into one number, (39, 40) as 39040, so one comparison tells
    // whether this update chose a new target.
    const int32_t before = drone->targetRow * 1000 + drone->targetColumn;
    ASSERT_EQ(drone->update(), 1) << "frame " << frame;
    if (drone->targetRow * 1000 + drone->targetColumn == before)
      continue;
    const Leg& leg = legs[next++];
    SCOPED_TRACE("leg " + std::to_string(next));
    int32_t row = 0, column = 0;
    ASSERT_TRUE(drone->currentTile(row, column));
    EXPECT_EQ(drone->direction, leg.direction);
    EXPECT_EQ(drone->legLength, leg.length);
    EXPECT_EQ(drone->targetRow - row, leg.rowStep);
    EXPECT_EQ(drone->targetColumn - column, leg.columnStep);
    // Each leg turns the drone a quarter further.
    const float turned = std::remainder(facingDegrees(drone->getFrame()) - facing, 360.0f);
    // atan2 reads 225 degrees as -135, so the step from 135 comes out as -270, and remainder folds
    // it back to 90. The angle grows counter-clockwise while the legs turn clockwise, north to
    // east, so the facing is not the heading.
    EXPECT_NEAR(turned, 90.0f, 1e-2f);
    facing = facingDegrees(drone->getFrame());
  }
  EXPECT_EQ(next, std::size(legs)) << "the spiral stopped short";
}

TEST_F(CameraDroneTest, EachFrameItFliesItsSpeedTimesTheScaleTowardTheTargetCorner) {
  for (const float scale : {1.0f, 3.34f}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    useScale(scale);
    CameraDrone* drone = launch(40, 40);
    ASSERT_NE(drone, nullptr);
    const vector_3d start = drone->getPosition();
    // The aim is the corner of tile (39, 40) in world units, whatever the scale.
    const vector_3d aim = tileCorner(39, 40);
    // From (1088, -1088) to (1024, -896) this is (-64, 192), a length of about 202.4. The scale
    // changes the step, not this line.
    const float dx = aim.x - start.x, dy = aim.y - start.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Seconds times metres a second times world units a metre. At 3.34 the drone covers 3.34 times
    // as much of the same tiles in a frame.
    const float step = effectFrameLength * droneSpeed * scale;
    ASSERT_EQ(drone->update(), 1);
    const vector_3d at = drone->getPosition();
    // The update ends with (40, 42) as the target, yet this frame's flight goes toward (39, 40):
    // the drone flies to the target it had when the update began, and the new one counts from the
    // next frame.
    EXPECT_NEAR(at.x, start.x + dx / length * step, 1e-3f);
    EXPECT_NEAR(at.y, start.y + dy / length * step, 1e-3f);
    EXPECT_FLOAT_EQ(at.z, start.z) << "it keeps its height";
    // The next frame heads for the corner of (40, 42).
    const vector_3d east = tileCorner(40, 42);
    const float ex = east.x - at.x, ey = east.y - at.y;
    const float eastLength = std::sqrt(ex * ex + ey * ey);
    ASSERT_EQ(drone->update(), 1);
    EXPECT_NEAR(drone->getPosition().x, at.x + ex / eastLength * step, 1e-3f);
    EXPECT_NEAR(drone->getPosition().y, at.y + ey / eastLength * step, 1e-3f);
  }
}

TEST_F(CameraDroneTest, ItRevealsHalfTheVisualRangeAroundItselfToItsSide) {
  struct Case {
    int32_t side;
    float scale;
    int32_t radius; // tiles: 450 m x the scale over 128 world units
    bool firstSide;
  };
  // 450 x 1 / 128 is 3.5 and 450 x 3.34 / 128 is 11.7; the fraction is dropped, which gives 3 and
  // 11 tiles. Only side 1 fills the first map here, while 0 and -1 both fill the second.
  const Case cases[] = {
      {1, 1.0f, 3, true},
      {1, 3.34f, 11, true},
      {-1, 1.0f, 3, false},
      {0, 3.34f, 11, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("side " + std::to_string(c.side) + " scale " + std::to_string(c.scale));
    useScale(c.scale);
    // Both maps keep what earlier rows revealed, so each row starts with them empty. The drones of
    // those rows are still listed, but only the new one is updated.
    firstSideSeen.resetAll(0);
    secondSideSeen.resetAll(0);
    CameraDrone* drone = launch(30, 30, c.side);
    ASSERT_NE(drone, nullptr);
    ASSERT_EQ(drone->update(), 1);
    const ByteFlag& seen = c.firstSide ? firstSideSeen : secondSideSeen;
    const ByteFlag& unseen = c.firstSide ? secondSideSeen : firstSideSeen;
    const vector_3d at = drone->getPosition();
    const auto row = static_cast<int32_t>(std::floor((halfSide - at.y) / tileUnits));
    const auto column = static_cast<int32_t>(std::floor((at.x + halfSide) / tileUnits));
    EXPECT_TRUE(seen.getFlag(row, column));
    EXPECT_TRUE(seen.getFlag(row, column + c.radius));
    EXPECT_TRUE(seen.getFlag(row - c.radius, column));
    // One tile past the radius must stay dark, so a reveal that rounded 3.5 up to 4 would fail
    // here.
    EXPECT_FALSE(seen.getFlag(row, column + c.radius + 1));
    EXPECT_FALSE(unseen.getFlag(row, column)) << "the other side sees nothing of it";
  }
}

TEST_F(CameraDroneTest, ADroneIsRemovedTheFrameItsFlightWouldLeaveTheMap) {
  struct Case {
    const char* what;
    int32_t row;
    int32_t column;
  };
  // Each launch tile puts a leg past the edge soon: east (the second leg), south, west, north.
  const Case cases[] = {
      {"east edge", 40, 62},
      {"south edge", 62, 40},
      {"west edge", 40, 1},
      {"north edge", 1, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // At the larger scale the legs take fewer frames.
    useScale(3.34f);
    CameraDrone* drone = launch(c.row, c.column);
    ASSERT_NE(drone, nullptr);
    const float step = effectFrameLength * droneSpeed * worldUnitsPerMeter;
    bool removed = false;
    for (int32_t frame = 0; frame < 5000 && !removed; ++frame) {
      const vector_3d from = drone->getPosition();
      const vector_3d aim = tileCorner(drone->targetRow, drone->targetColumn);
      const float dx = aim.x - from.x, dy = aim.y - from.y;
      const float length = std::sqrt(dx * dx + dy * dy);
      // The place the coming update should fly to. The map holds its west and north borders but
      // not the other two: x = -4096 is column 0, while x = 4096 would be column 64, one past the
      // last.
      const float x = from.x + dx / length * step, y = from.y + dy / length * step;
      // Past the edge, or on the east or south border (no tile there): it goes.
      const bool offMap = x < -halfSide || x >= halfSide || y <= -halfSide || y > halfSide;
      // The list is updated rather than the drone itself, because taking the drone out is the
      // list's work.
      objectList->update();
      removed = !listed(drone);
      // Checked in every frame, so leaving too early fails as well as staying too long. Once the
      // drone is gone its pointer is compared but no longer followed.
      ASSERT_EQ(removed, offMap) << "frame " << frame << " at " << x << ", " << y;
    }
    EXPECT_TRUE(removed);
    // Its record left the object map with it.
    for (int32_t row = 0; row < bigSide; ++row)
      for (_ObjectPosition* at = GameObjectMap->rowHead(row); at != nullptr; at = at->next)
        EXPECT_NE(at->object, static_cast<GameObject*>(drone));
  }
}

TEST_F(CameraDroneTest, HitsTakeItsDamagePointsAndTheLastOneWrecksIt) {
  struct Case {
    const char* what;
    std::vector<float> shots;
    int32_t pointsLeft;
    bool destroyed;
  };
  // The damage is subtracted first and the fraction dropped afterwards: 12 - 11.5 = 0.5 becomes 0
  // and wrecks the drone, where dropping the shot's own fraction would leave 1. The points are not
  // held at zero either: 12 - 40 leaves -28.
  const Case cases[] = {
      {"no damage", {0.0f}, droneDamage, false},
      {"one point short", {11.0f}, 1, false},
      {"exactly its points", {12.0f}, 0, true},
      {"in two hits", {6.0f, 6.0f}, 0, true},
      {"a part of a point is dropped", {11.5f}, 0, true},
      {"past its points", {40.0f}, droneDamage - 40, true},
  };
  int32_t sent = 0;
  // The hook's lambda captures nothing, so it reaches the local count through this static pointer,
  // which is set on each run of the test.
  static int32_t* sentCount = nullptr;
  sentCount = &sent;
  worldHooks.addWeaponHitChunk = [](GameObject*, _WeaponShotInfo*) { ++*sentCount; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CameraDrone* drone = launch(20, 20);
    ASSERT_NE(drone, nullptr);
    const size_t blastsBefore = inDefaultList(ExplosionClass).size();
    sent = 0;
    for (float damage : c.shots) {
      _WeaponShotInfo shot;
      shot.init(nullptr, -1, damage, -1, 0.0f);
      // With 1 as the second argument each shot is sent on, the one of 0.0 damage included.
      EXPECT_EQ(drone->handleWeaponHit(&shot, 1), 0);
    }
    EXPECT_EQ(sent, static_cast<int32_t>(c.shots.size())) << "every hit goes to the network";
    EXPECT_EQ(drone->damagePoints, c.pointsLeft);
    EXPECT_EQ(drone->isDestroyed() != 0, c.destroyed);
    EXPECT_EQ(drone->appearance->currentState, c.destroyed ? 2 : 1);
    const std::vector<GameObject*> blasts = inDefaultList(ExplosionClass);
    ASSERT_EQ(blasts.size(), blastsBefore + (c.destroyed ? 1 : 0));
    if (c.destroyed) {
      EXPECT_EQ(blasts.back()->type->typeId, droneBlast);
      EXPECT_FLOAT_EQ(blasts.back()->position.x, drone->position.x);
      // A wreck takes no more hits: no second blast.
      _WeaponShotInfo again;
      again.init(nullptr, -1, 5.0f, -1, 0.0f);
      drone->handleWeaponHit(&again, 0);
      EXPECT_EQ(inDefaultList(ExplosionClass).size(), blasts.size());
      EXPECT_EQ(drone->damagePoints, c.pointsLeft);
    }
  }
  EXPECT_EQ(launch(20, 20)->handleWeaponHit(nullptr, 1), 0);
  // A hit that counts names its attacker as the last one; a shot of no damage names nobody.
  CameraDrone* target = launch(20, 20);
  CameraDrone* shooter = launch(22, 22);
  BadGuy = nullptr;
  _WeaponShotInfo shot;
  shot.init(shooter, -1, 0.0f, -1, 0.0f);
  target->handleWeaponHit(&shot, 0);
  EXPECT_EQ(BadGuy, nullptr);
  shot.init(shooter, -1, 1.0f, -1, 0.0f);
  target->handleWeaponHit(&shot, 0);
  EXPECT_EQ(BadGuy, shooter);
  // The shooter goes with the lists in TearDown, so the global must not keep its address.
  BadGuy = nullptr;
}

TEST_F(CameraDroneTest, AWreckNeitherMovesNorRevealsButStaysListed) {
  CameraDrone* drone = launch(30, 30);
  ASSERT_NE(drone, nullptr);
  ASSERT_EQ(drone->update(), 1);
  _WeaponShotInfo shot;
  shot.init(nullptr, -1, 50.0f, -1, 0.0f);
  drone->handleWeaponHit(&shot, 0);
  ASSERT_NE(drone->isDestroyed(), 0);
  // Wipes what the drone revealed while it was alive; a tile set after this would be the wreck's
  // doing.
  firstSideSeen.resetAll(0);
  const vector_3d at = drone->getPosition();
  for (int32_t frame = 0; frame < 30; ++frame)
    objectList->update();
  EXPECT_TRUE(listed(drone));
  EXPECT_FLOAT_EQ(drone->getPosition().x, at.x);
  EXPECT_FLOAT_EQ(drone->getPosition().y, at.y);
  for (int32_t row = 0; row < bigSide; ++row)
    for (int32_t column = 0; column < bigSide; ++column)
      ASSERT_FALSE(firstSideSeen.getFlag(row, column));
}

TEST_F(CameraDroneTest, ItsRotorsTurnOnceAFrameHoweverManyViewsDrawIt) {
  ASSERT_EQ(ElementPool::init(1 << 16), 0);
  auto* drawList = new ElementBuffer;
  ASSERT_EQ(drawList->init(256, 0, 16), 0);
  // The draw list and the eye are globals. Both are swapped for this test's own and put back
  // before the list is deleted and the camera goes out of scope.
  ElementBuffer* savedList = ElementList;
  Camera* savedEye = eye;
  ElementList = drawList;
  Camera camera;
  camera.active = 1;
  camera.setProjection(640.0f, 480.0f);
  eye = &camera;
  CameraDrone* drone = launch(30, 30);
  ASSERT_NE(drone, nullptr);
  camera.position = drone->getPosition();

  // Two views over the same ground in one frame: both draw it, its clock steps once.
  turn = 7;
  // turn tells render which frame it is, and the clock steps only when turn has changed since the
  // last call. The second call at turn 7 adds as many elements again but no time.
  drone->render();
  const uint32_t oneView = drawList->elementCount;
  drone->render();
  EXPECT_GT(oneView, 0u);
  EXPECT_EQ(drawList->elementCount, 2 * oneView);
  EXPECT_NEAR(drone->appearance->elapsed, effectFrameLength, 1e-6f);
  EXPECT_EQ(drone->lastVisibleFrame, 7);
  EXPECT_EQ(drone->appearance->visible, 1);
  turn = 8;
  drone->render();
  EXPECT_NEAR(drone->appearance->elapsed, 2 * effectFrameLength, 1e-6f);

  // Out of the view: nothing drawn, yet the clock runs on.
  camera.position = drone->getPosition() + vector_3d(3000.0f, 0.0f, 0.0f);
  const uint32_t drawn = drawList->elementCount;
  // The clock steps for the third time, while lastVisibleFrame stays at 8, the last turn in which
  // the drone was in view.
  turn = 9;
  drone->render();
  EXPECT_EQ(drawList->elementCount, drawn);
  EXPECT_EQ(drone->appearance->visible, 0);
  EXPECT_EQ(drone->lastVisibleFrame, 8);
  EXPECT_NEAR(drone->appearance->elapsed, 3 * effectFrameLength, 1e-6f);

  eye = savedEye;
  ElementList = savedList;
  delete drawList;
  ElementPool::free();
}

// A drone type made here: the sample's values with another rating or sprite.
CameraDroneType* droneTypeWith(int32_t rating, int32_t appearance) {
  auto* type = new CameraDroneType;
  type->typeId = 900;
  type->maxVelocity = droneSpeed;
  type->maxDamage = droneDamage;
  type->BRValue = rating;
  type->Appearance = appearance;
  type->ExplosionObject = droneBlast;
  type->ExtentRadius = -1.0f;
  return type;
}

TEST_F(CameraDroneTest, OnlyARatedDroneIsAPotentialContact) {
  struct Case {
    int32_t rating;
    bool contact;
  };
  for (const Case c : {Case{0, false}, Case{droneRating, true}}) {
    SCOPED_TRACE("rating " + std::to_string(c.rating));
    contactsMade.clear();
    std::unique_ptr<CameraDroneType> type(droneTypeWith(c.rating, static_cast<int32_t>(droneType)));
    // The contact is made while the instance is set up, before the drone is given a position or a
    // first update.
    auto* drone = dynamic_cast<CameraDrone*>(type->createInstance());
    ASSERT_NE(drone, nullptr);
    EXPECT_EQ(drone->isPotentialContact() != 0, c.contact);
    EXPECT_EQ(drone->getMaxCV(), c.rating);
    EXPECT_EQ(drone->getCurCV(), c.rating);
    if (c.contact) {
      ASSERT_EQ(contactsMade.size(), 1u);
      EXPECT_EQ(contactsMade[0].kind, 1);
    } else {
      EXPECT_TRUE(contactsMade.empty());
    }
    EXPECT_EQ(drone->collisionFlag, 1) << "in every collision pass";
    EXPECT_EQ(drone->getExtentRadius(), -1.0f);
    // The unique_ptr owns the type, so the drone lets go of it before being deleted.
    drone->type = nullptr;
    delete drone;
  }
}

TEST_F(CameraDroneTest, SetUpRefusesAMissingOrForeignSprite) {
  struct Case {
    const char* what;
    int32_t appearance;
    int32_t code;
  };
  const Case cases[] = {
      {"no such sprite", static_cast<int32_t>(appearanceTypeId(5, 79)), droneNoAppearanceType},
      {"a scenery sprite", static_cast<int32_t>(smokeType), droneWrongAppearance},
      {"a rotating sprite", static_cast<int32_t>(debrisType), droneWrongAppearance},
      {"the drone's own", static_cast<int32_t>(droneType), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CameraDroneType> type(droneTypeWith(droneRating, c.appearance));
    // Set up by hand here because init returns the reason for a refusal, where createInstance
    // gives only null.
    auto* drone = new CameraDrone;
    ASSERT_NE(drone, nullptr);
    EXPECT_EQ(drone->init(type.get()), c.code);
    drone->type = nullptr;
    delete drone;
    // The type yields nothing when set-up fails.
    BaseObject* made = type->createInstance();
    EXPECT_EQ(made != nullptr, c.code == 0);
    // made is null for a refused sprite; the dynamic_cast and the delete both accept that.
    if (auto* object = dynamic_cast<GameObject*>(made))
      object->type = nullptr;
    delete made;
  }
}

int32_t readDroneType(const std::string& general, CameraDroneType& type) {
  const std::string text = "VAReza \r\n[General]\r\n" + general +
                           "[ObjectType]\r\nl Type=19\r\nl Appearance=0\r\n"
                           "l ExplosionObject=11\r\nl DestroyedObject=-1\r\nf ExtentRadius=2.0\r\n";
  // The process id in the name keeps test runs going on at the same time from writing to one file.
  const std::string path = "/tmp/ironvale-drone-test-" + std::to_string(::getpid()) + ".ovt";
  // The stream is a temporary that closes at the end of this statement, so the text is written out
  // before the file is opened for reading.
  std::ofstream(path, std::ios::binary) << text;
  VarEzaFile file;
  int32_t result = file.open(path.c_str());
  if (result == 0)
    result = type.readBlocks(&file);
  std::remove(path.c_str());
  return result;
}

TEST_F(CameraDroneTest, TheTypeReaderTakesItsBlockAndRefusesABadSpeed) {
  struct Case {
    const char* general;
    int32_t expected; // 1: the reader's own code for a missing key
    int32_t rating;
  };
  // A missing BRValue reads as 0, but maxVelocity and maxDamage have to be there. A speed of 0
  // passes; a negative, infinite or nan one is refused. nan fails every ordering comparison, so a
  // plain test for less than zero would let it through.
  const Case cases[] = {
      {"f maxVelocity=25.0\r\nl maxDamage=12\r\nl BRValue=5\r\n", 0, 5},
      {"f maxVelocity=25.0\r\nl maxDamage=12\r\n", 0, 0},
      {"f maxVelocity=0.0\r\nl maxDamage=0\r\n", 0, 0},
      {"l maxDamage=12\r\n", 1, 0},
      {"f maxVelocity=25.0\r\n", 1, 0},
      {"f maxVelocity=-1.0\r\nl maxDamage=12\r\n", droneTypeBadSpeed, 0},
      {"f maxVelocity=nan\r\nl maxDamage=12\r\n", droneTypeBadSpeed, 0},
      {"f maxVelocity=inf\r\nl maxDamage=12\r\n", droneTypeBadSpeed, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.general);
    // A fresh type for each row, so no rating carries over from the row before.
    auto type = std::make_unique<CameraDroneType>();
    const int32_t result = readDroneType(c.general, *type);
    // The 1 is a marker, not the code itself: for a missing key any result other than 0 will do.
    if (c.expected == 1) {
      EXPECT_NE(result, 0);
      continue;
    }
    EXPECT_EQ(result, c.expected);
    if (result != 0)
      continue;
    EXPECT_EQ(type->BRValue, c.rating);
    EXPECT_EQ(type->ExtentRadius, -1.0f) << "whatever the block said";
  }
}

} // namespace
} // namespace worldtest
