// Walls, bridges and forest edges on the sample type: loading, placement, breaking each kind
// (terrain overlay tile, map overlay type, cell bits, the bridge's area), hits and collisions,
// fire on forest edges, the damage bar, the forest edge's shape and the line-of-fire save.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "../../tools/datagen/OvtText.h"
#include "EffectsFixture.h"
#include "core/ByteFlag.h"
#include "core/File.h"
#include "core/PacketFile.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementGroup.h"
#include "render/ElementPool.h"
#include "render/ElementPrimitives.h"
#include "render/ElementShapes.h"
#include "render/MapBlockManager.h"
#include "render/RenderFolders.h"
#include "render/Terrain.h"
#include "support/SampleData.h"
#include "world/Fire.h"
#include "world/MiscTerrainObject.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/PathSearch.h"
#include "world/StructureObjectTypes.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

// The sample type and its levels.
constexpr int32_t breakableGround = 448;
// These repeat the sample data's levels and have to change with it. A level is reached, not
// passed: a wall holds at 119 points of damage and breaks at 120.
constexpr float wallLevel = 120.0f;
constexpr float mediumLevel = 60.0f;
constexpr float lightLevel = 30.0f;
constexpr float bridgeLevel = 200.0f;
constexpr float forestLevel = 80.0f;

// A global map whose areas the test sets per tile; records the areas it closes.
class FakeGlobalMap : public AreaPathSearch {
public:
  // A tile the test has not listed gives -1, which a bridge takes as having no area.
  int32_t calcArea(int32_t row, int32_t col) override {
    const auto found = areas.find({row, col});
    return found != areas.end() ? found->second : -1;
  }
  int32_t getPathCost(int32_t, int32_t) override { return 0; }
  int32_t calcPath(int32_t, int32_t, _GlobalPathStep*) override { return 0; }
  int32_t calcPath(const vector_3d&, const vector_3d&, _GlobalPathStep*) override { return 0; }
  // Areas are appended without removing duplicates, so a break that closed its area twice would
  // show as two entries.
  void closeArea(int32_t area) override { closed.push_back(area); }
  void openDoor(int32_t) override {}
  void closeDoor(int32_t) override {}
  int32_t getSectorDim() override { return 8; }
  int32_t getAreaSector(int32_t, int32_t&, int32_t&) override { return -1; }
  vector_3d getDoorWorldPos(int32_t, int32_t, const int32_t*) override { return {}; }

  std::map<std::pair<int32_t, int32_t>, int32_t> areas;
  std::vector<int32_t> closed;
};

// What the fire type makes in these tests: a plain object the forest edge cannot hold as its
// fire; the count of them shows each fire the edge started.
int32_t firesStarted = 0;
class StandInFire : public GameObject {};
class StandInFireType : public ObjectType {
public:
  // Counting happens at creation, so a fire is counted even when the edge does not keep the
  // object.
  BaseObject* createInstance() override {
    ++firesStarted;
    return makeInstance<StandInFire>();
  }
};

// Raised by the weapon-hit hook that SetUp installs, so it counts the hits passed on for sending
// rather than the damage applied.
int32_t hitsSent = 0;

class MiscTerrainTest : public EffectsTest {
protected:
  void SetUp() override {
    EffectsTest::SetUp();
    savedBlockSide = Terrain::metersBlockSide;
    savedTotalVertices = Terrain::totalVertices;
    savedTotalBlocks = Terrain::totalBlocks;
    savedTerrainFolder = terrainFolder;
    savedSpriteFolder = spriteFolder;
    // The type reads the forest edges' shapes from the sample sprites, whatever ran before.
    spriteFolder = (testsupport::sampleDataFolder() / "data/sprites/").string();
    // With one block of mapSide by mapSide vertices, block 0 and vertex row * mapSide + col name
    // the same place as map tile (row, col).
    Terrain::metersBlockSide = vertexMeters * mapSide;
    Terrain::totalVertices = mapSide * mapSide;
    Terrain::totalBlocks = 1;
    registerObjectTypeClass(fireTypeNum,
                            [] { return static_cast<ObjectType*>(new StandInFireType); });
    firesStarted = 0;
    hitsSent = 0;
    worldHooks.addWeaponHitChunk = [](GameObject*, _WeaponShotInfo*) { ++hitsSent; };
    // The pointer leads into this fixture, so TearDown has to clear it before the fixture is gone.
    GlobalMoveMap = &global;
    startOpenMap();
    startTerrain();
  }
  void TearDown() override {
    // The objects are deleted while the terrain and the global map they were placed on still
    // exist.
    objects.clear();
    // The fixture owns the visibility map and the projection tables, not the terrain.
    Terrain::screenPosX = Terrain::screenPosY = Terrain::blockOffsets = nullptr;
    Terrain::terrainVisibleBits = nullptr;
    delete land;
    land = nullptr;
    GlobalMoveMap = nullptr;
    eye = nullptr;
    // The list exists only if the test called startDrawing. The global pointer is cleared before
    // the delete so that it never points at a freed buffer.
    if (drawList != nullptr) {
      ElementList = nullptr;
      delete drawList;
      ElementPool::free();
    }
    Terrain::metersBlockSide = savedBlockSide;
    Terrain::totalVertices = savedTotalVertices;
    Terrain::totalBlocks = savedTotalBlocks;
    terrainFolder = savedTerrainFolder;
    spriteFolder = savedSpriteFolder;
    std::filesystem::remove_all(scratch);
    EffectsTest::TearDown();
  }

  // One block of overlay tiles (all 100 to start) and its filler, as the terrain loads them.
  void startTerrain() {
    // The running test's name is part of the folder name, which keeps the tests of this fixture
    // out of one another's files.
    scratch =
        std::filesystem::temp_directory_path() /
        ("ironvale-walls-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(scratch);
    PacketFile file;
    ASSERT_EQ(file.create((scratch / "walls.elv").string().c_str()), 0);
    ASSERT_EQ(file.reserve(2), 0);
    // A vertex takes 8 bytes. The 100 written at byte 6 is the overlay tile that overlayTile reads
    // back; the other bytes stay zero.
    std::vector<uint8_t> block(mapSide * mapSide * 8, 0);
    for (size_t v = 0; v < mapSide * mapSide; ++v) {
      block[v * 8 + 6] = 100;
      block[v * 8 + 7] = 0;
    }
    for (int32_t packet = 0; packet < 2; ++packet)
      ASSERT_GT(
          file.writePacket(packet, block.data(), static_cast<int32_t>(block.size()), packetRaw), 0);
    // The file is closed before the map block manager opens it by name.
    file.close();
    // The manager is given just the name "walls", so the folder has to be set before init runs.
    terrainFolder = scratch.string() + "/";
    land = new Terrain;
    Terrain::mapBlockManager = new MapBlockManager;
    ASSERT_EQ(Terrain::mapBlockManager->init("walls", 1, mapSide * mapSide * 8, 1), 0);
  }
  int32_t overlayTile(int32_t row, int32_t col) const {
    return land->getOverlayTile(0, row * mapSide + col);
  }
  void setOverlayTile(int32_t row, int32_t col, int32_t tile) {
    // The terrain's setter takes a change, not a tile number: going from 100 to 500 passes 400.
    // Reading the present tile first lets tests name the tile they want.
    land->setOverlayTile(0, row * mapSide + col, tile - overlayTile(row, col));
  }

  // Returns the manager's own type, loading it on first use. A level written to it therefore
  // counts for the objects of the type, not for a private copy.
  MiscTerrainObjectType* sampleType() {
    ObjectType* type = objectTypeManager->find(breakableGround);
    if (type == nullptr)
      type = objectTypeManager->load(breakableGround, 1);
    return static_cast<MiscTerrainObjectType*>(type);
  }
  // An object of a kind on vertex (row, col), placed as the scenario start places it.
  MiscTerrainObject* make(int32_t kind, int32_t row, int32_t col) {
    auto* object = static_cast<MiscTerrainObject*>(createObject(breakableGround));
    EXPECT_NE(object, nullptr);
    if (object == nullptr)
      return nullptr;
    // The list takes ownership at once, so the pointer returned to the test must not be deleted
    // there and dies when the list is cleared.
    objects.emplace_back(object);
    object->kind = kind;
    object->blockNumber = 0;
    object->vertexNumber = row * mapSide + col;
    // The first update places the object and works out its state from the tile. Kind, block and
    // vertex must be set before it, and so must the tile's cells and the global map's area.
    object->update();
    return object;
  }
  static void hit(GameObject* object, float damage) {
    _WeaponShotInfo shot;
    shot.init(nullptr, 1, damage, 0, 0.0f);
    object->handleWeaponHit(&shot, 0);
  }
  void closeAll(int32_t row, int32_t col) {
    for (int32_t cell = 0; cell < 9; ++cell)
      wall(row, col, cell);
  }
  // The upper 18 bits of the word hold two bits for each of the tile's nine cells, the layout that
  // allCells builds.
  uint32_t cellBits(int32_t row, int32_t col) { return tile(row, col).word0 >> 14; }
  // Builds the expected bits with the same pair in each of the nine cells: passable in the lower
  // bit, clear in the upper. allCells(0, 1) repeats binary 10 and gives 0x2AAAA; allCells(1, 1)
  // gives 0x3FFFF.
  static uint32_t allCells(int32_t passable, int32_t clear) {
    uint32_t bits = 0;
    for (int32_t cell = 0; cell < 9; ++cell)
      bits |= static_cast<uint32_t>(passable | clear << 1) << (2 * cell);
    return bits;
  }

  // Needed before a test draws or asks for a screen position. It sets up the element pool, the
  // draw list, the camera and hand-made projection tables; TearDown frees the list and the pool
  // again.
  void startDrawing() {
    ASSERT_EQ(ElementPool::init(1 << 16), 0);
    drawList = new ElementBuffer;
    ASSERT_EQ(drawList->init(64, 0, 8), 0);
    ElementList = drawList;
    camera.zoom = 0;
    eye = &camera;
    // Every vertex projected at (100 + 10 column, 200 + 10 row), every vertex seen.
    for (int32_t v = 0; v < mapSide * mapSide; ++v) {
      // Vertex (2, 3) lands at (130, 220), which the render test uses as its expected position.
      screenX[v] = 100 + 10 * (v % mapSide);
      screenY[v] = 200 + 10 * (v / mapSide);
    }
    blockOffsets[0] = 0;
    Terrain::screenPosX = screenX;
    Terrain::screenPosY = screenY;
    Terrain::blockOffsets = blockOffsets;
    // One row and one column more than the vertices, because a tile is judged by its four corners
    // and the last tile's corners lie one further out.
    ASSERT_EQ(seen.init(mapSide + 1, mapSide + 1, 1), 0);
    Terrain::terrainVisibleBits = &seen;
  }

  struct ObjectDeleter {
    void operator()(MiscTerrainObject* object) const { delete object; }
  };
  // Owns what make creates. Tests with several cases clear it between them, so the old object is
  // gone before its tile is used again.
  std::vector<std::unique_ptr<MiscTerrainObject, ObjectDeleter>> objects;
  FakeGlobalMap global;
  ElementBuffer* drawList = nullptr;
  Camera camera;
  int32_t screenX[mapSide * mapSide] = {};
  int32_t screenY[mapSide * mapSide] = {};
  int32_t blockOffsets[1] = {};
  ByteFlag seen;
  std::filesystem::path scratch;

private:
  float savedBlockSide = 0.0f;
  int32_t savedTotalVertices = 0, savedTotalBlocks = 0;
  std::string savedTerrainFolder, savedSpriteFolder;
};

// Each case gets a tile of its own, prepared before the object is made, and the damage and status
// that placement derives from it are checked.
TEST_F(MiscTerrainTest, PlacementStandsOnTheVertexTileAndReadsTheStateFromItsCells) {
  struct Case {
    int32_t kind;
    bool oneCellClosed;
    int32_t status;
    float damage;
  };
  // Bridges read the cells the other way round: a closed cell means a broken bridge, but a
  // standing wall or forest edge. A broken object starts with its damage at a level, and medium
  // and light walls found open get the full wall level of 120, not their own 60 or 30.
  const Case cases[] = {
      {bridgeKind, false, 0, 0.0f},
      {bridgeKind, true, 2, bridgeLevel},
      {forestEdgeKind, false, 2, forestLevel},
      {forestEdgeKind, true, 0, 0.0f},
      {wallKind, false, 2, wallLevel},
      {wallKind, true, 0, 0.0f},
      {mediumWallKind, false, 2, wallLevel},
      {mediumWallKind, true, 0, 0.0f},
      {lightWallKind, false, 2, wallLevel},
      {lightWallKind, true, 0, 0.0f},
  };
  int32_t row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + (c.oneCellClosed ? " one cell closed" : " open"));
    // Two cases share a tile row, at columns 2 and 5. The fourth case, with row at 3, stands on
    // tile (1, 5).
    const int32_t col = row % 2 == 0 ? 2 : 5;
    // One closed cell out of nine is enough to decide the state; the other eight stay open.
    if (c.oneCellClosed)
      tile(row / 2, col).setPassable(4, 0);
    // Gives the bridges an area, so the check after the loop finds no placement error.
    global.areas[{row / 2, col}] = 9;
    MiscTerrainObject* object = make(c.kind, row / 2, col);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->unplaced, 0);
    EXPECT_EQ(object->collisionFlag, 1);
    // The x axis grows with the column from -512 and the y axis falls with the row from 512. The
    // object stands 60 in from the vertex on both.
    EXPECT_FLOAT_EQ(object->position.x, vertexMeters * col - 512.0f + 60.0f);
    EXPECT_FLOAT_EQ(object->position.y, 512.0f - vertexMeters * (row / 2) - 60.0f);
    EXPECT_EQ(object->status, c.status);
    EXPECT_FLOAT_EQ(object->damage, c.damage);
    // The state read at placement changes neither the object's flags nor the map.
    EXPECT_EQ(object->broken, 0);
    EXPECT_EQ(object->mapChanged, 0);
    EXPECT_EQ(overlayTile(row / 2, col), 100);
    ++row;
  }
  EXPECT_EQ(miscTerrainPlacementError(), 0);
}

// Brings an object to one point below its level, then to the level, and compares the tile before
// and after. Further damage must then change nothing, which is what keeps the tile numbers from
// being shifted again and the area from being closed a second time.
TEST_F(MiscTerrainTest, EachKindBreaksItsTileOnce) {
  struct Case {
    const char* what;
    int32_t kind;
    int32_t overlayTile;  // of the terrain vertex before
    int32_t mapOverlay;   // of the map tile before
    int32_t floor;        // the map tile's terrain type
    int32_t tileAfter;    // terrain overlay tile after
    int32_t overlayAfter; // map overlay type after
    uint32_t cellsAfter;
    bool areaClosed;
  };
  const uint32_t closedClear = allCells(0, 1), open = allCells(1, 1);
  // The terrain tile moves by a fixed step: 15 for a bridge (500 to 515), 19 for the walls (700 to
  // 719), 4 for the forest corners and 8 for the forest sides (3431 to 3439). The map overlay goes
  // up by one for the four listed bridge overlays, becomes 63 for forest and 61 for walls. Forest
  // on floor 41 or 42 keeps its cells impassable but clear.
  const Case cases[] = {
      {"bridge 37", bridgeKind, 500, 37, 0, 515, 38, closedClear, true},
      {"bridge 39", bridgeKind, 500, 39, 0, 515, 40, closedClear, true},
      {"bridge 55", bridgeKind, 500, 55, 0, 515, 56, closedClear, true},
      {"bridge 57", bridgeKind, 500, 57, 0, 515, 58, closedClear, true},
      {"bridge on another overlay keeps it", bridgeKind, 500, 12, 0, 515, 12, closedClear, true},
      {"forest corner", forestEdgeKind, 3339, 5, 0, 3343, 63, open, false},
      {"forest side", forestEdgeKind, 3431, 5, 0, 3439, 63, open, false},
      {"forest on floor 41 stays closed", forestEdgeKind, 3338, 5, 41, 3342, 63, closedClear,
       false},
      {"forest on floor 42 stays closed", forestEdgeKind, 3338, 5, 42, 3342, 63, closedClear,
       false},
      {"wall", wallKind, 700, 20, 0, 719, 61, open, false},
      {"medium wall", mediumWallKind, 700, 20, 0, 719, 61, open, false},
      {"light wall", lightWallKind, 700, 20, 0, 719, 61, open, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t row = 3, col = 4;
    // The previous case left its break on this same tile, so the tile is rebuilt before the next
    // one.
    tile(row, col) = openTile();
    // The tile type sits in the low bits of the word, which an open tile leaves at zero, so it can
    // be set with an OR.
    tile(row, col).word0 |= static_cast<uint32_t>(c.floor);
    tile(row, col).setOverlay(c.mapOverlay);
    // Bridges stand open, the rest closed (as they stand intact on the sample map).
    if (c.kind != bridgeKind)
      closeAll(row, col);
    setOverlayTile(row, col, c.overlayTile);
    global.areas[{row, col}] = 17;
    global.closed.clear();
    // Cleared here so that the 1 checked below can only come from this case.
    Terrain::forceRedraw = 0;
    MiscTerrainObject* object = make(c.kind, row, col);
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->status, 0);
    // Asking the object keeps the case right for each kind's own level and for any level set on
    // the shared type.
    const float level = object->breakLevel();

    // Damage adds up over hits. A wall takes 119 here and holds; the next hit of 1 brings it to
    // exactly 120.
    hit(object, level - 1.0f);
    EXPECT_EQ(object->broken, 0);
    EXPECT_EQ(overlayTile(row, col), c.overlayTile);

    hit(object, 1.0f);
    EXPECT_EQ(object->broken, 1);
    EXPECT_EQ(object->mapChanged, 1);
    EXPECT_EQ(object->status, 2);
    EXPECT_EQ(Terrain::forceRedraw, 1);
    EXPECT_EQ(overlayTile(row, col), c.tileAfter);
    EXPECT_EQ(tile(row, col).getOverlay(), c.overlayAfter);
    EXPECT_EQ(tile(row, col).getTileType(), c.floor);
    EXPECT_EQ(cellBits(row, col), c.cellsAfter);
    // Comparing the whole list checks both the area number and that it was closed once.
    EXPECT_EQ(global.closed, c.areaClosed ? std::vector<int32_t>{17} : std::vector<int32_t>{});

    // Broken: later hits and damage change nothing more.
    hit(object, 50.0f);
    object->setDamage(level + 10.0f);
    EXPECT_EQ(overlayTile(row, col), c.tileAfter);
    EXPECT_EQ(tile(row, col).getOverlay(), c.overlayAfter);
    EXPECT_EQ(global.closed.size(), c.areaClosed ? 1u : 0u);
    objects.clear();
  }
}

// A bridge with a closed cell loads at its full level of 200 with status 2, yet its break has not
// run. The next hit, however small, runs it: overlay 37 becomes 38, the terrain tile goes from 100
// to 115 and area 4 is closed.
TEST_F(MiscTerrainTest, ABridgeClosedAtLoadBreaksOnTheFirstHitThatReachesItsLevel) {
  tile(2, 2).setOverlay(37);
  tile(2, 2).setPassable(0, 0);
  global.areas[{2, 2}] = 4;
  MiscTerrainObject* bridge = make(bridgeKind, 2, 2);
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(bridge->status, 2);
  EXPECT_EQ(bridge->broken, 0);
  EXPECT_EQ(tile(2, 2).getOverlay(), 37);
  hit(bridge, 1.0f);
  EXPECT_EQ(bridge->broken, 1);
  EXPECT_EQ(tile(2, 2).getOverlay(), 38);
  EXPECT_EQ(overlayTile(2, 2), 115);
  EXPECT_EQ(global.closed, std::vector<int32_t>{4});
}

TEST_F(MiscTerrainTest, ARecordMarkedDestroyedStartsBrokenWithoutChangingTheMap) {
  tile(1, 1).setOverlay(37);
  global.areas[{1, 1}] = 2;
  // Made by hand instead of with make, because startBroken has to come before the first update.
  auto* bridge = static_cast<MiscTerrainObject*>(createObject(breakableGround));
  ASSERT_NE(bridge, nullptr);
  objects.emplace_back(bridge);
  bridge->kind = bridgeKind;
  bridge->vertexNumber = 1 * mapSide + 1;
  bridge->startBroken();
  // One point above the level, 201 for a bridge. Unlike a bridge closed at load, this one counts
  // as already broken, so the hit below leaves the tile and the area alone.
  EXPECT_FLOAT_EQ(bridge->damage, bridgeLevel + 1.0f);
  bridge->update();
  hit(bridge, 255.0f);
  EXPECT_EQ(tile(1, 1).getOverlay(), 37);
  EXPECT_EQ(overlayTile(1, 1), 100);
  EXPECT_TRUE(global.closed.empty());
}

TEST_F(MiscTerrainTest, ABridgeWithoutAnAreaIsAPlacementErrorAndItsBreakClosesNothing) {
  global.areas[{2, 3}] = 5;
  ASSERT_NE(make(bridgeKind, 2, 3), nullptr);
  EXPECT_EQ(miscTerrainPlacementError(), 0);
  // Walls and forest edges need no area.
  closeAll(4, 4);
  ASSERT_NE(make(wallKind, 4, 4), nullptr);
  EXPECT_EQ(miscTerrainPlacementError(), 0);

  MiscTerrainObject* bridge = make(bridgeKind, 5, 5);
  ASSERT_NE(bridge, nullptr);
  // The error is recorded while the bridge is being placed, but the object is still created and
  // can still be broken.
  EXPECT_EQ(miscTerrainPlacementError(), miscTerrainBridgeWithoutArea);
  hit(bridge, bridgeLevel);
  EXPECT_EQ(bridge->broken, 1);
  // The missing area only skips the closing of an area; the tile's own cells are closed as usual.
  EXPECT_EQ(cellBits(5, 5), allCells(0, 1));
  EXPECT_TRUE(global.closed.empty());

  // The error goes with the objects that raised it.
  objects.clear();
  EXPECT_EQ(miscTerrainPlacementError(), 0);
}

// A collision deals a fixed 250 points, so the light wall's level decides whether it survives.
// Kind, the other object's class and the network role decide whether the damage is dealt at all.
TEST_F(MiscTerrainTest, ALightWallBreaksUnderAWalkingMachineOrVehicleRunningIntoIt) {
  struct Case {
    const char* what;
    int32_t kind;
    int32_t otherClass;
    uint32_t lightLevel;
    int32_t role; // 0 single play, 1 client, 2 server
    float damage;
    bool broken;
    int32_t sent;
  };
  // The level is compared as reached: 250 breaks and 251 holds, though the wall keeps the 250
  // points. Single play applies the damage without sending, the server does both and a client does
  // neither.
  const Case cases[] = {
      {"walking machine", lightWallKind, BattleVornClass, 30, 0, 250.0f, true, 0},
      {"ground vehicle", lightWallKind, GroundVehicleClass, 30, 0, 250.0f, true, 0},
      {"level exactly 250", lightWallKind, BattleVornClass, 250, 0, 250.0f, true, 0},
      {"level 251 holds", lightWallKind, BattleVornClass, 251, 0, 250.0f, false, 0},
      {"infantry does nothing", lightWallKind, ZozazudidClass, 30, 0, 0.0f, false, 0},
      {"a building does nothing", lightWallKind, BuildingClass, 30, 0, 0.0f, false, 0},
      {"a medium wall ignores it", mediumWallKind, BattleVornClass, 30, 0, 0.0f, false, 0},
      {"the server applies and sends", lightWallKind, BattleVornClass, 30, 2, 250.0f, true, 1},
      {"a client leaves it to the server", lightWallKind, BattleVornClass, 30, 1, 0.0f, false, 0},
  };
  // One machine serves all the cases; its class is overwritten for each.
  HitRecorder machine(BattleVornClass);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    playAs(c.role);
    hitsSent = 0;
    closeAll(6, 1);
    // Set on the shared type before the wall is made and hit.
    sampleType()->LightWallDmgLevel = c.lightLevel;
    MiscTerrainObject* wall = make(c.kind, 6, 1);
    ASSERT_NE(wall, nullptr);
    machine.objectClass = c.otherClass;
    // The handler returns 1 in all these cases, also where the collision does nothing, so the
    // result does not tell whether damage was dealt.
    EXPECT_EQ(sampleType()->handleCollision(wall, &machine), 1);
    EXPECT_FLOAT_EQ(wall->damage, c.damage);
    EXPECT_EQ(wall->broken, c.broken ? 1 : 0);
    EXPECT_EQ(hitsSent, c.sent);
    objects.clear();
    // A broken wall leaves its own overlay and open cells behind, so the tile is replaced whole.
    tile(6, 1) = openTile();
  }
}

TEST_F(MiscTerrainTest, EveryHitOnAForestEdgeWithoutAFireStartsOne) {
  closeAll(3, 3);
  MiscTerrainObject* edge = make(forestEdgeKind, 3, 3);
  ASSERT_NE(edge, nullptr);
  hit(edge, 1.0f);
  hit(edge, 10.0f);
  EXPECT_EQ(firesStarted, 2);
  EXPECT_EQ(edge->fireObject, nullptr); // what the stand-in makes is no fire to hold
  // The damage stands at 11 and this adds 80, passing the forest level.
  hit(edge, forestLevel);               // the breaking hit starts one too
  EXPECT_EQ(firesStarted, 3);
  EXPECT_EQ(edge->broken, 1);
  hit(edge, 1.0f); // broken: nothing
  EXPECT_EQ(firesStarted, 3);

  // An edge that already burns starts no second fire; lighting it is a 1-point hit.
  closeAll(3, 5);
  MiscTerrainObject* burning = make(forestEdgeKind, 3, 5);
  StandInFire fire;
  burning->fireObject = &fire;
  hit(burning, 1.0f);
  burning->lightOnFire(15.0f);
  EXPECT_EQ(firesStarted, 3);
  // One point from the hit and one from lightOnFire, whose argument of 15 is not added as damage.
  EXPECT_FLOAT_EQ(burning->damage, 2.0f);
  // The fire is a local that dies before TearDown deletes the edge, so the edge has to let go of
  // it here.
  burning->killFireObject();
  EXPECT_EQ(burning->fireObject, nullptr);
  // Walls take no fire of their own.
  closeAll(5, 5);
  hit(make(wallKind, 5, 5), 1.0f);
  EXPECT_EQ(firesStarted, 3);
}

TEST_F(MiscTerrainTest, AForestEdgeWhoseFireEndedIsCleared) {
  closeAll(2, 6);
  setOverlayTile(2, 6, 3340);
  MiscTerrainObject* edge = make(forestEdgeKind, 2, 6);
  ASSERT_NE(edge, nullptr);
  StandInFire fire;
  edge->fireObject = &fire;
  // The end of the fire breaks the edge directly: tile 3340 becomes 3344 as after a breaking hit,
  // but no new fire is started.
  forestEdgeFireEnded(edge);
  EXPECT_EQ(edge->broken, 1);
  EXPECT_EQ(overlayTile(2, 6), 3344);
  EXPECT_EQ(tile(2, 6).getOverlay(), 63);
  EXPECT_EQ(firesStarted, 0);

  // Other owners and kinds take nothing.
  closeAll(2, 2);
  MiscTerrainObject* wall = make(wallKind, 2, 2);
  forestEdgeFireEnded(wall);
  forestEdgeFireEnded(nullptr);
  // The wall was passed as the fire's owner and has to come out undamaged.
  EXPECT_FLOAT_EQ(wall->damage, 0.0f);
  // The stand-in fire ends with the test, before the edge.
  edge->killFireObject();
}

// Rendering a broken object reopens its tile's cells, at most once for each value of turn. The
// test closes the cells by hand before each render to see whether that render opened them.
TEST_F(MiscTerrainTest, ABrokenObjectHoldsItsCellsOnceAFrame) {
  closeAll(4, 2);
  MiscTerrainObject* wall = make(wallKind, 4, 2);
  ASSERT_NE(wall, nullptr);
  hit(wall, wallLevel);
  ASSERT_EQ(cellBits(4, 2), allCells(1, 1));
  turn = 7;
  closeAll(4, 2); // units closed the cells since
  wall->render();
  EXPECT_EQ(cellBits(4, 2), allCells(1, 1));
  // A second view in the same frame changes nothing.
  closeAll(4, 2);
  wall->render();
  // The cells stay closed because this turn's opening was used up by the render before; the next
  // turn opens them again.
  EXPECT_EQ(cellBits(4, 2), allCells(0, 0));
  turn = 8;
  wall->render();
  EXPECT_EQ(cellBits(4, 2), allCells(1, 1));
  // A burning broken object leaves its cells alone.
  StandInFire fire;
  wall->fireObject = &fire;
  closeAll(4, 2);
  turn = 9;
  wall->render();
  EXPECT_EQ(cellBits(4, 2), allCells(0, 0));
  // The fire is a local, so the pointer is cleared before the wall outlives it.
  wall->fireObject = nullptr;
}

TEST_F(MiscTerrainTest, TheDamageBarShowsWhatIsLeftOfTheLevel) {
  startDrawing();
  struct Case {
    const char* what;
    int32_t kind;
    float damage;
    bool half;
    int32_t fill; // 0: no bar
    int32_t colour;
  };
  // The fill is 38 pixels times the share of the level that is left, rounded down. With 40 of 60
  // taken, 38 * 20 / 60 is 12.67 and gives 12. At 59.5 the result would be 0 and is raised to 1,
  // so a bar vanishes only when nothing is left. Half scale turns 9.5 into 9.
  const Case cases[] = {
      {"whole", mediumWallKind, 0.0f, false, 38, 257},
      {"half left", mediumWallKind, 30.0f, false, 19, 257},
      {"a third left", mediumWallKind, 40.0f, false, 12, 258},
      {"a fifth left", mediumWallKind, 48.0f, false, 7, 259},
      {"a sliver keeps one pixel", mediumWallKind, 59.5f, false, 1, 259},
      {"nothing left", mediumWallKind, 60.0f, false, 0, 0},
      {"half scale", mediumWallKind, 30.0f, true, 9, 257},
      {"a kind of level 0 has no bar", lightWallKind, 0.0f, false, 0, 0},
  };
  // Makes the light wall the kind of level 0 for the last case, where no share of the level can be
  // worked out.
  sampleType()->LightWallDmgLevel = 0;
  MiscTerrainObject* object = make(mediumWallKind, 1, 1);
  ASSERT_NE(object, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list points at elements taken from the pool, so the two are reset together.
    ElementPool::reset();
    drawList->reset();
    camera.zoom = c.half ? cameraZoomedOut : 0;
    object->kind = c.kind;
    // Written straight to the field, since setDamage could break the object and change the map.
    object->damage = c.damage;
    object->drawBars(vector_2d(200.0f, 300.0f));
    if (c.fill == 0) {
      EXPECT_EQ(drawList->elementCount, 0u);
      continue;
    }
    ASSERT_EQ(drawList->elementCount, 1u);
    const auto* bar = static_cast<PolygonElement*>(drawList->elements[0]);
    const float s = c.half ? 0.5f : 1.0f;
    // The bar is centred on the given point with a border of one pixel. At full scale left is 181,
    // so x runs from 180 to 220 and y from 289 to 295. At half scale left is 190, with x from 190
    // - 1 to 210 and y from 294 to 298.
    const int32_t left = static_cast<int32_t>(std::floor(200.0f - 19.0f * s));
    EXPECT_EQ(bar->data.statusBar, 1);
    EXPECT_EQ(bar->data.barFill, c.fill);
    EXPECT_EQ(bar->data.barColour, c.colour);
    EXPECT_EQ(bar->data.vertices[0].x, left - 1);
    EXPECT_EQ(bar->data.vertices[0].y, static_cast<int32_t>(300.0f - 10.0f * s - 1.0f));
    EXPECT_EQ(bar->data.vertices[1].x, static_cast<int32_t>(left + 38.0f * s + 1.0f));
    EXPECT_EQ(bar->data.vertices[1].y, static_cast<int32_t>(300.0f - 6.0f * s + 1.0f));
    EXPECT_FLOAT_EQ(drawList->currentGroup->depth, -50000.0f);
  }
}

TEST_F(MiscTerrainTest, RenderDrawsTheBarOfASelectedObjectAndTheForestEdgeShape) {
  startDrawing();
  closeAll(2, 3);
  // The overlay tile picks the piece and the piece picks the frames: piece 6 uses frame 12 at full
  // scale and frame 13 at half scale.
  setOverlayTile(2, 3, 3432); // side piece 6
  MiscTerrainObject* edge = make(forestEdgeKind, 2, 3);
  ASSERT_NE(edge, nullptr);
  const vector_2d at(100.0f + 30.0f, 200.0f + 20.0f);
  EXPECT_FLOAT_EQ(edge->getScreenPos(0).x, at.x);
  EXPECT_FLOAT_EQ(edge->getScreenPos(0).y, at.y);
  struct Case {
    bool half;
    int32_t frame;
    float x, y;
    int32_t depth;
  };
  // At half scale the shape is shifted by (79, 29), from (130, 220) to (209, 249). The depth comes
  // out as -278 both ways, so zooming does not change how the edge sorts.
  const Case cases[] = {{false, 12, at.x, at.y, -220 - 58},
                        {true, 13, at.x + 79.0f, at.y + 29.0f, -249 - 29}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.half ? "half scale" : "full scale");
    ElementPool::reset();
    drawList->reset();
    camera.zoom = c.half ? cameraZoomedOut : 0;
    edge->selected = 1;
    edge->render();
    ASSERT_EQ(drawList->elementCount, 2u); // the bar, then the shape
    EXPECT_NE(static_cast<PolygonElement*>(drawList->elements[0])->data.statusBar, 0);
    const auto* shape = static_cast<VFXElement*>(drawList->elements[1]);
    EXPECT_EQ(shape->frame, c.frame);
    EXPECT_EQ(shape->x, static_cast<int16_t>(c.x));
    EXPECT_EQ(shape->y, static_cast<int16_t>(c.y));
    EXPECT_EQ(shape->translation, nullptr); // all four corners seen: no haze
    EXPECT_FLOAT_EQ(drawList->currentGroup->depth, static_cast<float>(c.depth));
  }
  // Unseen: nothing drawn. A broken edge draws no bar.
  ElementPool::reset();
  drawList->reset();
  // These are the four corners of tile (2, 3); with all of them hidden the edge counts as unseen.
  for (int32_t r = 2; r <= 3; ++r)
    for (int32_t col = 3; col <= 4; ++col)
      seen.setFlag(r, col, 0);
  EXPECT_EQ(edge->isRevealed(), 0);
  edge->render();
  EXPECT_EQ(drawList->elementCount, 0u);
  // A single visible corner is enough to reveal the edge.
  seen.setFlag(3, 4, 1);
  EXPECT_EQ(edge->isRevealed(), 1);
  // The edge is still selected, so the one element drawn is the shape, and the status alone holds
  // the bar back.
  edge->status = 2;
  camera.zoom = 0;
  edge->render();
  EXPECT_EQ(drawList->elementCount, 1u);
}

TEST_F(MiscTerrainTest, LineOfFireOpensTheTileAndPutsItBack) {
  closeAll(5, 2);
  // One cell differs from the other eight, so a restore that simply closed the line of fire
  // everywhere would fail the comparison.
  tile(5, 2).setLOS(3, 1);
  MiscTerrainObject* wall = make(wallKind, 5, 2);
  ASSERT_NE(wall, nullptr);
  const uint32_t before = tile(5, 2).word0;
  wall->clearLineOfFire();
  // Opening the line of fire must not open the way: the cells stay impassable while shots may
  // pass.
  for (int32_t cell = 0; cell < 9; ++cell) {
    EXPECT_EQ(tile(5, 2).getLOS(cell), 1) << cell;
    EXPECT_EQ(tile(5, 2).getPassable(cell), 0) << cell;
  }
  wall->restoreLineOfFire();
  EXPECT_EQ(tile(5, 2).word0, before);
}

// The type read straight from its text.
class MiscTerrainTypeTest : public MiscTerrainTest {
protected:
  // Writes the text to a file and runs the type's init on it. The type is handed back even when
  // the load fails, and the caller has to delete it in both cases.
  int32_t readType(const std::string& text, MiscTerrainObjectType*& type) {
    const std::string path = (scratch / "type.ovt").string();
    std::ofstream(path, std::ios::binary) << text;
    File file;
    EXPECT_EQ(file.open(path.c_str()), 0);
    type = new MiscTerrainObjectType;
    return type->init(&file, static_cast<uint32_t>(text.size()));
  }
  // Builds a complete type text with one key left out; an empty name leaves out none. The levels
  // differ from the defaults 60 and 20, so a default cannot be mistaken for a value that was read.
  static std::string typeText(const std::string& without, const std::string& shapes) {
    OvtText ovt;
    ovt.block("BridgeData");
    const std::pair<const char*, int64_t> keys[] = {
        {"WallDmgLevel", 121},  {"MediumWallDmgLevel", 41}, {"LightWallDmgLevel", 17},
        {"BridgeDmgLevel", 90}, {"ForestDmgLevel", 33},     {"WallFireFX", -1},
        {"BridgeFireFX", -1},   {"ForestFireFX", 700},      {"BlownEffectId", 701},
        {"NormalEffectId", -1}, {"DamageEffectId", -1}};
    for (const auto& [key, value] : keys)
      if (without != key)
        ovt.unsignedWhole(key, value);
    if (without != "ForestEdges")
      ovt.string("ForestEdges", shapes);
    ovt.block("ObjectType");
    ovt.whole("Type", 15);
    ovt.whole("Appearance", 0);
    ovt.whole("ExplosionObject", 652);
    ovt.whole("DestroyedObject", -1);
    ovt.real("ExtentRadius", 15.0);
    const std::vector<uint8_t> bytes = ovt.finish();
    return std::string(bytes.begin(), bytes.end());
  }
};

TEST_F(MiscTerrainTypeTest, ReadsTheLevelsTheShapesAndTheDefaults) {
  // The shapes are looked up by name in this folder, so "edges" finds the file written next.
  // TearDown puts the old folder back.
  spriteFolder = scratch.string() + "/";
  std::ofstream(scratch / "edges.shp", std::ios::binary) << "1.10 shapes";
  struct Case {
    const char* without;
    bool loads;
    uint32_t medium;
    uint32_t light;
  };
  // Without their keys the medium and light levels fall back to 60 and 20. The other keys tried
  // here are required, and leaving one out fails the load.
  const Case cases[] = {
      {"", true, 41, 17},
      {"MediumWallDmgLevel", true, 60, 17},
      {"LightWallDmgLevel", true, 41, 20},
      {"WallDmgLevel", false, 0, 0},
      {"BridgeDmgLevel", false, 0, 0},
      {"ForestDmgLevel", false, 0, 0},
      {"WallFireFX", false, 0, 0},
      {"ForestFireFX", false, 0, 0},
      {"DamageEffectId", false, 0, 0},
      {"ForestEdges", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.without);
    MiscTerrainObjectType* type = nullptr;
    const int32_t result = readType(typeText(c.without, "edges"), type);
    EXPECT_EQ(result == 0, c.loads) << std::hex << result;
    if (c.loads) {
      EXPECT_EQ(type->MediumWallDmgLevel, c.medium);
      EXPECT_EQ(type->LightWallDmgLevel, c.light);
      EXPECT_EQ(type->BridgeDmgLevel, 90u);
      EXPECT_EQ(type->ForestFireFX, 700);
      EXPECT_EQ(type->WallFireFX, -1);
      EXPECT_EQ(type->ExplosionObject, 652);
      ASSERT_NE(type->forestEdgeShapes, nullptr);
      // The shape file is kept as raw bytes with a separate length, so the length bounds the
      // string made from it.
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(type->forestEdgeShapes),
                            type->forestEdgeShapesLength),
                "1.10 shapes");
      EXPECT_FLOAT_EQ(type->breakLevel(lightWallKind), static_cast<float>(c.light));
      // Numbers that are no breakable kind have a level of 0 instead of raising an error.
      EXPECT_FLOAT_EQ(type->breakLevel(4), 0.0f);
      EXPECT_FLOAT_EQ(type->breakLevel(10), 0.0f);
    } else {
      EXPECT_EQ(type->ExplosionObject, -1); // "ObjectType" is not read after a failure
    }
    delete type;
  }
  // A missing or empty shape file stops the load.
  MiscTerrainObjectType* type = nullptr;
  EXPECT_NE(readType(typeText("", "absent"), type), 0);
  delete type;
  // Opening the stream creates the file and nothing is written, which leaves it at zero length.
  std::ofstream(scratch / "empty.shp", std::ios::binary).flush();
  EXPECT_EQ(readType(typeText("", "empty"), type), miscTerrainEmptyShapes);
  delete type;
}

// Kind 4 has a break level of 0, which damage would reach at once. Such an object has to ignore
// hits, and even 500 points set directly must not break it or touch its tile.
TEST_F(MiscTerrainTest, AnObjectWithoutAKindTakesNoHitAndDrawsNoBar) {
  MiscTerrainObject* odd = make(4, 6, 6);
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->status, 0);
  hit(odd, 255.0f);
  EXPECT_FLOAT_EQ(odd->damage, 0.0f);
  odd->setDamage(500.0f);
  EXPECT_EQ(odd->broken, 0);
  EXPECT_EQ(overlayTile(6, 6), 100);
}

} // namespace
} // namespace worldtest
