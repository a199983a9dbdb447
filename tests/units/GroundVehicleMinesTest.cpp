// Ground vehicles meeting mines: which side's mines harm them, the danger the side learns of,
// sweeping, laying, the flag that remembers a field, and the records a server sends.

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "GroundVehicleRecordingFixture.h"
#include "app/MainLoop.h"
#include "render/Terrain.h"
#include "world/MineTiles.h"
#include "world/Mines.h"
#include "world/ObjectQueue.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

namespace unitstest {
namespace {

using worldtest::FakePilot;

// The records a multiplayer server sends, as the hooks hand them over.
std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>> mineRecords;
std::vector<_WeaponShotInfo> hitRecords;
int32_t serverAnswer = 1;
int32_t yes() { return 1; }
int32_t isServer() { return serverAnswer; }
void recordMine(int32_t row, int32_t col, int32_t team, int32_t state, int32_t explosion) {
  mineRecords.emplace_back(row, col, team, state, explosion);
}
void recordHit(GameObject*, _WeaponShotInfo* shot) { hitRecords.push_back(*shot); }

// An 8 x 8 tile map, every cell open, on a terrain of one block of 128 m vertices.
class GroundVehicleMinesTest : public GroundVehicleRecordingTest {
protected:
  void SetUp() override {
    GroundVehicleRecordingTest::SetUp();
    saved[0] = Terrain::verticesBlockSide;
    saved[1] = Terrain::blocksMapSide;
    saved[2] = Terrain::verticesMapSide;
    savedMeters[0] = Terrain::metersPerVertex;
    savedMeters[1] = Terrain::metersPerVertexDivMAPCELL_DIM;
    savedMeters[2] = Terrain::metersMapSide;
    savedFrameLength = frameLength;
    Terrain::verticesBlockSide = 8;
    Terrain::blocksMapSide = 1;
    Terrain::verticesMapSide = 4;
    Terrain::metersPerVertex = 128.0f;
    Terrain::metersPerVertexDivMAPCELL_DIM = 128.0f / 3.0f;
    Terrain::metersMapSide = 1024.0f;
    frameLength = 0.1f;
    std::vector<_MapTile> tiles(64);
    for (_MapTile& tile : tiles)
      for (int32_t cell = 0; cell < 9; ++cell) {
        tile.setPassable(cell, 1);
        tile.setLOS(cell, 1);
      }
    GameMap = new ScenarioMap;
    ASSERT_EQ(GameMap->init(8, 8, 0, tiles), 0);
    MineDamage = 20.0f;
    MineWaitTime = 0.35f;
    mineRecords.clear();
    hitRecords.clear();
    serverAnswer = 1;
  }
  void TearDown() override {
    delete GameMap;
    GameMap = nullptr;
    Terrain::verticesBlockSide = saved[0];
    Terrain::blocksMapSide = saved[1];
    Terrain::verticesMapSide = saved[2];
    Terrain::metersPerVertex = savedMeters[0];
    Terrain::metersPerVertexDivMAPCELL_DIM = savedMeters[1];
    Terrain::metersMapSide = savedMeters[2];
    frameLength = savedFrameLength;
    resetMineRules();
    GroundVehicleRecordingTest::TearDown();
  }

  // Tile states: the first side's mines (bits 11-12) and the second side's (bits 13-14).
  static int32_t firstSideState(int32_t row, int32_t col) {
    return GameMap->getTile(row, col).getAurelPactMineState();
  }
  static int32_t secondSideState(int32_t row, int32_t col) {
    return GameMap->getTile(row, col).getKeshMineState();
  }
  static void setState(int32_t row, int32_t col, uint32_t shift, int32_t state) {
    setTileMineField(*GameMap->tileAt(row, col), shift, state);
  }
  static int32_t danger(int32_t row, int32_t col, int32_t alignment) {
    return tileMineField(GameMap->getTile(row, col), mineDangerShift(alignment));
  }
  static void placeAt(GroundVehicle* vehicle, int32_t tileRow, int32_t tileCol, int32_t cellRow,
                      int32_t cellCol) {
    mapTileCellToWorldPos(tileRow, tileCol, cellRow, cellCol, vehicle->position);
  }
  static void startServer() {
    worldHooks.multiplayer = yes;
    worldHooks.isServer = isServer;
    worldHooks.addMineChunk = recordMine;
    worldHooks.addWeaponHitChunk = recordHit;
  }

  FakePilot pilot;
  int32_t saved[3] = {};
  float savedMeters[3] = {};
  float savedFrameLength = 0.0f;
};

constexpr uint32_t firstSide = 11;
constexpr uint32_t secondSide = 13;

TEST_F(GroundVehicleMinesTest, OnlyTheOtherSidesArmedMinesHarmAVehicle) {
  struct Case {
    int32_t alignment;
    uint32_t armedSide;
    bool harmed;
  };
  // Alignment -1 fears the first side's mines; every other alignment the second side's.
  const Case cases[] = {{-1, secondSide, false},
                        {-1, firstSide, true},
                        {1, secondSide, true},
                        {1, firstSide, false},
                        {0, secondSide, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "alignment " << c.alignment << " side " << c.armedSide);
    FakePilot driver;
    RecordingVehicle* vehicle = recordingVehicle(driver);
    vehicle->alignment = c.alignment;
    placeAt(vehicle, 3, 3, 1, 1);
    setState(3, 3, c.armedSide, mineArmed);
    vehicle->mineCheck();
    const int32_t after = c.armedSide == firstSide ? firstSideState(3, 3) : secondSideState(3, 3);
    EXPECT_EQ(after, c.harmed ? mineSpent : mineArmed);
    EXPECT_EQ(vehicle->onMineCell, c.harmed ? 1 : 0);
    EXPECT_EQ(danger(3, 3, c.alignment), c.harmed ? 1 : 0);
    ASSERT_EQ(vehicle->hits.size(), c.harmed ? 1u : 0u);
    EXPECT_EQ(driver.messages, c.harmed ? std::vector<int32_t>{22} : std::vector<int32_t>{});
    EXPECT_EQ(driver.pathPauses, c.harmed ? 1 : 0);
    if (c.harmed) {
      const RecordingVehicle::Hit& hit = vehicle->hits[0];
      EXPECT_EQ(hit.shot.attacker, nullptr);
      EXPECT_EQ(hit.shot.masterId, -2);
      EXPECT_FLOAT_EQ(hit.shot.damage, 20.0f);
      EXPECT_EQ(hit.shot.hitLocation, vehicleRear);
      EXPECT_EQ(hit.network, 0);
      ASSERT_EQ(vehicle->locationAsks.size(), 1u);
      EXPECT_EQ(vehicle->locationAsks[0].attacker, nullptr);
      EXPECT_EQ(vehicle->locationAsks[0].hitKind, 3);
    }
    // A spent field does nothing more; an unharmed vehicle's field stays armed for others.
    vehicle->mineCheck();
    EXPECT_EQ(vehicle->hits.size(), c.harmed ? 1u : 0u);
    GameMap->tileAt(3, 3)->word1 = 0;
  }
}

TEST_F(GroundVehicleMinesTest, OnlyArmedCellsOfATileGoOff) {
  RecordingVehicle* vehicle = recordingVehicle(pilot);
  setState(2, 2, secondSide, mineArmed);
  // Mines lie in the corners and the centre, not in the edge cells between them.
  placeAt(vehicle, 2, 2, 0, 1);
  vehicle->mineCheck();
  EXPECT_TRUE(vehicle->hits.empty());
  EXPECT_EQ(danger(2, 2, 1), 0);
  placeAt(vehicle, 2, 2, 2, 2);
  vehicle->mineCheck();
  EXPECT_EQ(vehicle->hits.size(), 1u);
}

TEST_F(GroundVehicleMinesTest, DangerRisesOnTheTilesAroundInsideTheMap) {
  struct Case {
    int32_t row, col;
    int32_t firstRow, lastRow, firstCol, lastCol;
  };
  const Case cases[] = {{0, 0, 0, 1, 0, 1},
                        {7, 3, 6, 7, 2, 4},
                        {4, 7, 3, 5, 6, 7},
                        {4, 4, 3, 5, 3, 5},
                        {7, 7, 6, 7, 6, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tile " << c.row << "," << c.col);
    FakePilot driver;
    RecordingVehicle* vehicle = recordingVehicle(driver, 111);
    ASSERT_EQ(vehicle->alignment, -1);
    placeAt(vehicle, c.row, c.col, 1, 1);
    setState(c.row, c.col, firstSide, mineArmed);
    vehicle->mineCheck();
    for (int32_t row = 0; row < 8; ++row)
      for (int32_t col = 0; col < 8; ++col) {
        const bool near =
            row >= c.firstRow && row <= c.lastRow && col >= c.firstCol && col <= c.lastCol;
        EXPECT_EQ(danger(row, col, -1), near ? 1 : 0) << row << "," << col;
        EXPECT_EQ(danger(row, col, 1), 0) << row << "," << col;
      }
    for (_MapTile& tile : GameMap->tiles)
      tile.word1 = 0;
  }
}

TEST_F(GroundVehicleMinesTest, DangerStopsAtThree) {
  RecordingVehicle* vehicle = recordingVehicle(pilot);
  placeAt(vehicle, 5, 5, 1, 1);
  for (int32_t mine = 0; mine < 5; ++mine) {
    setState(5, 5, secondSide, mineArmed);
    vehicle->mineCheck();
  }
  EXPECT_EQ(vehicle->hits.size(), 5u);
  EXPECT_EQ(danger(5, 5, 1), 3);
  EXPECT_EQ(danger(4, 6, 1), 3);
  // The bits beside the field are untouched.
  EXPECT_EQ(danger(5, 5, -1), 0);
  EXPECT_EQ(firstSideState(5, 5), 0);
}

TEST_F(GroundVehicleMinesTest, ASweeperClearsMinesUntilItsFrontArmourIsGone) {
  struct Case {
    float frontArmour;
    float left;
    bool stillSweeps;
  };
  // Armour is a float: half a point left is gone after one more mine, never negative.
  const Case cases[] = {{3.0f, 2.0f, true}, {1.0f, 0.0f, false}, {0.5f, 0.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "armour " << c.frontArmour);
    FakePilot driver;
    RecordingVehicle* vehicle = recordingVehicle(driver);
    vehicle->mineSweeper = 1;
    vehicle->sweepTimer = 7.0f;
    vehicle->armorLocations[vehicleFront].armor = c.frontArmour;
    placeAt(vehicle, 3, 4, 0, 0);
    setState(3, 4, secondSide, mineArmed);
    vehicle->mineCheck();
    EXPECT_EQ(secondSideState(3, 4), mineSpent);
    EXPECT_FLOAT_EQ(vehicle->armorLocations[vehicleFront].armor, c.left);
    EXPECT_EQ(vehicle->isMineSweeper(), c.stillSweeps ? 1 : 0);
    EXPECT_FLOAT_EQ(vehicle->sweepTimer, c.stillSweeps ? 0.0f : -1.0f);
    EXPECT_EQ(driver.orderClears, c.stillSweeps ? 0 : 1);
    EXPECT_EQ(vehicle->onMineCell, 1);
    EXPECT_EQ(danger(3, 4, 1), 1);
    // Sweeping is no hit: no damage model, no radio, the path goes on.
    EXPECT_TRUE(vehicle->hits.empty());
    EXPECT_TRUE(driver.messages.empty());
    EXPECT_EQ(driver.pathPauses, 0);
    for (int32_t location = vehicleLeft; location <= vehicleTurret; ++location)
      EXPECT_FLOAT_EQ(vehicle->armorLocations[location].armor, 0.0f) << location;

    // The next field: a sweeper sweeps it, a vehicle that lost the role sets it off.
    placeAt(vehicle, 3, 5, 0, 0);
    setState(3, 5, secondSide, mineArmed);
    vehicle->mineCheck();
    EXPECT_EQ(vehicle->hits.size(), c.stillSweeps ? 0u : 1u);
    for (_MapTile& tile : GameMap->tiles)
      tile.word1 = 0;
  }
}

// The blast goes into the first object list (the fixture's test types make it a plain object).
TEST_F(GroundVehicleMinesTest, ASweptMineBlastsWithoutDamage) {
  MineExplosion = 652;
  MineSplashDamage = 10.0f;
  MineSplashRange = 6.0f;
  struct Case {
    int32_t sweeper;
    float damage, radius;
  };
  const Case cases[] = {{1, 0.0f, 0.0f}, {0, 10.0f, 6.0f * 3.34f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sweeper);
    RecordingVehicle* vehicle = recordingVehicle(pilot);
    vehicle->mineSweeper = c.sweeper;
    vehicle->armorLocations[vehicleFront].armor = 5.0f;
    placeAt(vehicle, 6, 6, 1, 1);
    setState(6, 6, secondSide, mineArmed);
    vehicle->mineCheck();
    auto* blast = dynamic_cast<GameObject*>(objectList->first()->head);
    ASSERT_NE(blast, nullptr);
    EXPECT_FLOAT_EQ(blast->getExplDmg(), c.damage);
    if (c.radius > 0.0f) {
      EXPECT_FLOAT_EQ(blast->getExtentRadius(), c.radius);
    }
    EXPECT_NEAR(blast->getPosition().x, vehicle->position.x, 0.01f);
    EXPECT_NEAR(blast->getPosition().y, vehicle->position.y, 0.01f);
    objectList->first()->remove(blast);
  }
}

TEST_F(GroundVehicleMinesTest, ALayerIsNotHarmedAndLeavesTheFieldArmed) {
  RecordingVehicle* vehicle = recordingVehicle(pilot);
  vehicle->mineLayer = 1;
  placeAt(vehicle, 1, 1, 1, 1);
  setState(1, 1, secondSide, mineArmed);
  vehicle->mineCheck();
  EXPECT_TRUE(vehicle->hits.empty());
  EXPECT_EQ(secondSideState(1, 1), mineArmed);
  EXPECT_EQ(vehicle->onMineCell, 1);
  EXPECT_EQ(danger(1, 1, 1), 1);
  EXPECT_TRUE(pilot.messages.empty());
}

TEST_F(GroundVehicleMinesTest, TheFieldIsRememberedUntilTheVehicleReachesClearGround) {
  RecordingVehicle* vehicle = recordingVehicle(pilot);
  placeAt(vehicle, 2, 2, 1, 1);
  setState(2, 2, secondSide, mineArmed);
  vehicle->mineCheck();
  ASSERT_EQ(vehicle->onMineCell, 1);
  // Still on the spent field, or on a tile whose field is already known: remembered.
  vehicle->mineCheck();
  EXPECT_EQ(vehicle->onMineCell, 1);
  setState(2, 3, secondSide, mineMarked);
  placeAt(vehicle, 2, 3, 1, 1);
  vehicle->mineCheck();
  EXPECT_EQ(vehicle->onMineCell, 1);
  // Clear ground: forgotten, and the tile is marked as known for the side's mines only.
  placeAt(vehicle, 2, 4, 1, 1);
  vehicle->mineCheck();
  EXPECT_EQ(vehicle->onMineCell, 0);
  EXPECT_EQ(secondSideState(2, 4), mineMarked);
  EXPECT_EQ(firstSideState(2, 4), 0);
  EXPECT_EQ(vehicle->hits.size(), 1u);
}

TEST_F(GroundVehicleMinesTest, ALayerArmsItsOwnSidesMinesOnceATile) {
  struct Case {
    int32_t typeId;
    uint32_t ownSide;
  };
  const Case cases[] = {{110, firstSide}, {111, secondSide}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.typeId);
    FakePilot driver;
    driver.curTacOrder.layMines = 1;
    RecordingVehicle* vehicle = recordingVehicle(driver, c.typeId);
    const uint32_t otherSide = c.ownSide == firstSide ? secondSide : firstSide;
    const auto own = [&](int32_t row, int32_t col) {
      return tileMineField(GameMap->getTile(row, col), c.ownSide);
    };
    vehicle->mineLayer = 1;
    ASSERT_EQ(vehicle->isLayingMines(), 1);

    // The centre cell lays at once.
    placeAt(vehicle, 4, 4, 1, 1);
    vehicle->layMines();
    EXPECT_EQ(own(4, 4), mineArmed);
    EXPECT_EQ(tileMineField(GameMap->getTile(4, 4), otherSide), 0);
    EXPECT_EQ(vehicle->lastMineRow, 4);
    EXPECT_EQ(vehicle->lastMineCol, 4);
    // Staying on the tile lays nothing more, even once its field is gone.
    setState(4, 4, c.ownSide, 0);
    for (int32_t frame = 0; frame < 10; ++frame) {
      placeAt(vehicle, 4, 4, frame % 3, 2);
      vehicle->layMines();
    }
    EXPECT_EQ(own(4, 4), 0);
    EXPECT_FLOAT_EQ(vehicle->mineLayTimer, 0.0f);

    // Away from the centre the layer waits out MineWaitTime (0.35 s: the fourth 0.1 s frame).
    placeAt(vehicle, 4, 5, 0, 0);
    for (int32_t frame = 1; frame <= 3; ++frame) {
      vehicle->layMines();
      EXPECT_EQ(own(4, 5), 0) << frame;
    }
    vehicle->layMines();
    EXPECT_EQ(own(4, 5), mineArmed);
    EXPECT_FLOAT_EQ(vehicle->mineLayTimer, 0.0f);

    // Without the order, or without the role, nothing is laid.
    for (int32_t withOrder = 0; withOrder < 2; ++withOrder) {
      driver.curTacOrder.layMines = withOrder;
      vehicle->mineLayer = 1 - withOrder;
      EXPECT_EQ(vehicle->isLayingMines(), 0);
      placeAt(vehicle, 5, 5, 1, 1);
      vehicle->layMines();
      EXPECT_EQ(own(5, 5), 0);
    }
  }
}

TEST_F(GroundVehicleMinesTest, AServerSendsEveryMineChange) {
  startServer();
  RecordingVehicle* vehicle = recordingVehicle(pilot);
  // Set off under the vehicle at cell (2, 0) of tile (3, 4): its hit goes out with it.
  placeAt(vehicle, 3, 4, 2, 0);
  setState(3, 4, secondSide, mineArmed);
  vehicle->mineCheck();
  ASSERT_EQ(vehicle->hits.size(), 1u);
  EXPECT_EQ(vehicle->hits[0].network, 1);
  // Clear ground: the marked tile goes by its first cell.
  placeAt(vehicle, 6, 1, 1, 2);
  vehicle->mineCheck();
  // Swept: the sweep costs the front one point, sent as a hit without attacker.
  vehicle->mineSweeper = 1;
  vehicle->armorLocations[vehicleFront].armor = 4.0f;
  placeAt(vehicle, 0, 7, 1, 1);
  setState(0, 7, secondSide, mineArmed);
  vehicle->mineCheck();
  // Laid, by a layer of this alignment (first side, team 0).
  vehicle->mineSweeper = 0;
  vehicle->mineLayer = 1;
  pilot.curTacOrder.layMines = 1;
  placeAt(vehicle, 7, 2, 1, 1);
  vehicle->layMines();

  using Record = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>;
  const std::vector<Record> expected = {Record{11, 12, 1, mineSpent, mineChangeSetOff},
                                        Record{18, 3, 1, mineMarked, mineChangeNoExplosion},
                                        Record{1, 22, 1, mineSpent, mineChangeSwept},
                                        Record{21, 6, 0, mineArmed, mineChangeNoExplosion}};
  EXPECT_EQ(mineRecords, expected);
  ASSERT_EQ(hitRecords.size(), 1u);
  EXPECT_EQ(hitRecords[0].attacker, nullptr);
  EXPECT_EQ(hitRecords[0].masterId, -2);
  EXPECT_FLOAT_EQ(hitRecords[0].damage, 1.0f);
  EXPECT_EQ(hitRecords[0].hitLocation, vehicleFront);
}

TEST_F(GroundVehicleMinesTest, AClientLeavesTheMinesToTheServer) {
  startServer();
  serverAnswer = 0;
  RecordingVehicle* vehicle = recordingVehicle(pilot);
  vehicle->mineLayer = 1;
  pilot.curTacOrder.layMines = 1;
  placeAt(vehicle, 3, 3, 1, 1);
  setState(3, 3, secondSide, mineArmed);
  vehicle->mineLayer = 0;
  vehicle->mineCheck();
  vehicle->mineLayer = 1;
  vehicle->layMines();
  EXPECT_TRUE(vehicle->hits.empty());
  EXPECT_EQ(secondSideState(3, 3), mineArmed);
  EXPECT_EQ(firstSideState(3, 3), 0);
  EXPECT_TRUE(mineRecords.empty());
}

TEST_F(GroundVehicleMinesTest, NothingHappensOffTheMap) {
  RecordingVehicle* vehicle = recordingVehicle(pilot);
  vehicle->mineLayer = 1;
  pilot.curTacOrder.layMines = 1;
  vehicle->position = vector_3d(-5000.0f, 5000.0f, 0.0f);
  vehicle->onMineCell = 1;
  vehicle->mineCheck();
  vehicle->layMines();
  EXPECT_EQ(vehicle->onMineCell, 1);
  EXPECT_EQ(vehicle->lastMineRow, -1);
  for (const _MapTile& tile : GameMap->tiles)
    EXPECT_EQ(tile.word1, 0u);
}

} // namespace
} // namespace unitstest
