// The "get fixed" order: a unit drives into a repair bay, powers down, is refitted from the
// bay's pool cycle by cycle, powers up and leaves; the bay shows each step and serves one unit
// at a time.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ai/MovePathManager.h"
#include "ai/VornRider.h"
#include "render/Terrain.h"
#include "units/VornDamageFixture.h"
#include "world/MovePath.h"
#include "world/MoverRules.h"
#include "world/ObjectWatchers.h"
#include "world/ScenarioMap.h"
#include "world/TreeBuilding.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace unittest {
namespace {

// A pilot whose moves and power changes are only recorded; its path is the test's.
class BayRider : public VornRider {
public:
  struct Move {
    int32_t origin;
    vector_3d point;
    uint32_t flags;
  };
  int32_t orderMoveToPoint(int32_t, int32_t, int32_t origin, vector_3d point, int32_t,
                           uint32_t flags) override {
    moves.push_back({origin, point, flags});
    return 0;
  }
  int32_t orderPowerDown(int32_t, int32_t origin) override {
    powerDowns.push_back(origin);
    return 0;
  }
  int32_t orderPowerUp(int32_t, int32_t origin) override {
    powerUps.push_back(origin);
    return 0;
  }
  MovePath* getMovePath() override { return &path; }

  std::vector<Move> moves;
  std::vector<int32_t> powerDowns;
  std::vector<int32_t> powerUps;
  MovePath path;
};

// A sent hit: target, cause, damage, location.
struct SentHit {
  GameObject* target;
  int32_t cause;
  float damage;
  int32_t location;
};
std::vector<SentHit> sentHits;

int32_t yes() { return 1; }

constexpr int32_t bayRow = 3;
constexpr int32_t bayCol = 4;

// The damage tests' walking machine (one point buys 10 armour; a cycle offers it 1 point) in a
// map of 8 x 8 tiles of 128 m, with a walking-machine bay of 100 points on tile (3, 4).
class GetFixedOrderTest : public VornDamageTest {
protected:
  void SetUp() override {
    VornDamageTest::SetUp();
    saved = {RefitAmount, RefitTime, RefitCostArray[0][0], RefitCostArray[1][0],
             RefitCostArray[2][0]};
    RefitAmount = 3.0f;
    RefitTime = 4.0f;
    RefitCostArray[0][0] = 10.0f;
    RefitCostArray[1][0] = 10.0f;
    RefitCostArray[2][0] = 1.0f;
    for (int32_t body = 0; body < vornBodyLocations; ++body)
      setLocation(body, 30.0f, 20.0f, 20);
    for (int32_t rear = vornRearCenterTorso; rear <= vornRearRightTorso; ++rear)
      setArmor(rear, 30.0f);
    components[ammoId].specialWhole = 10;
    for (int32_t item : {torsoAmmoItem, armAmmoItem}) {
      unit->inventory[item].startAmount = 20;
      unit->inventory[item].ammoAmount = 20;
    }

    savedTerrain = {Terrain::metersPerVertex, Terrain::metersPerVertexDivMAPCELL_DIM,
                    Terrain::metersMapSide};
    savedSides = {Terrain::verticesBlockSide, Terrain::blocksMapSide};
    Terrain::verticesBlockSide = 8;
    Terrain::blocksMapSide = 1;
    Terrain::metersPerVertex = 128.0f;
    Terrain::metersPerVertexDivMAPCELL_DIM = 128.0f * 0.33333334f;
    Terrain::metersMapSide = 128.0f * 8;
    ScenarioMap::initTables(8, 8);

    bayType.DmgLevel = 100;
    bay.type = &bayType;
    bay.canRefit = 1;
    bay.vornBay = 1;
    bay.setPosition(cell(bayRow, bayCol, 1, 1));

    rider.setVehicle(unit);
    unit->pilot = &rider;
    rider.path.init(0);
    scenarioTime = 50.0f;
    sentHits.clear();
  }
  void TearDown() override {
    rider.setVehicle(nullptr);
    unit->pilot = &pilot;
    RefitAmount = saved[0];
    RefitTime = saved[1];
    for (int32_t row = 0; row < 3; ++row)
      RefitCostArray[row][0] = saved[2 + row];
    Terrain::metersPerVertex = savedTerrain[0];
    Terrain::metersPerVertexDivMAPCELL_DIM = savedTerrain[1];
    Terrain::metersMapSide = savedTerrain[2];
    Terrain::verticesBlockSide = savedSides[0];
    Terrain::blocksMapSide = savedSides[1];
    VornDamageTest::TearDown();
  }

  static void expectAt(const vector_3d& point, const vector_3d& expected) {
    EXPECT_FLOAT_EQ(point.x, expected.x);
    EXPECT_FLOAT_EQ(point.y, expected.y);
  }
  static vector_3d cell(int32_t tileRow, int32_t tileCol, int32_t cellRow, int32_t cellCol) {
    vector_3d at;
    mapTileCellToWorldPos(tileRow, tileCol, cellRow, cellCol, at);
    return at;
  }

  // Starts the get-fixed order on the bay: execute's result.
  int32_t start(OrderOriginType origin = generalOrigin) {
    order.init(origin, getFixedOrder, 0);
    order.setTarget(&bay);
    radio = 99;
    return order.execute(&rider, radio);
  }
  int32_t status() { return order.status(&rider); }
  // Runs the order's status every half second until the phase changes or time runs out.
  void untilPhaseLeaves(int32_t phase, float seconds = 60.0f) {
    for (float t = 0.0f; t < seconds && order.phase == phase; t += 0.5f) {
      ASSERT_EQ(status(), 0);
      scenarioTime += 0.5f;
    }
  }

  std::vector<float> saved;
  std::vector<float> savedTerrain;
  std::vector<int32_t> savedSides;
  TreeBuildingType bayType;
  TreeBuilding bay;
  BayRider rider;
  TacticalOrder order;
  int32_t radio = 0;
};

TEST_F(GetFixedOrderTest, BaysThatCannotServeTheUnitRefuseIt) {
  TreeBuilding other;
  other.type = &bayType;
  other.canRefit = 1;
  other.vornBay = 1;
  const struct {
    const char* name;
    int32_t unitClass;
    int32_t canRefit;
    int32_t vornBay;
    float damage;
    bool occupied;
    int32_t phase; // after execute: -1 refused by the bay, 1 an unsuitable target
  } cases[] = {
      {"not a refit point", BattleVornClass, 0, 0, 0.0f, false, -1},
      {"no refit points left", BattleVornClass, 1, 1, 100.0f, false, -1},
      {"another unit inside", BattleVornClass, 1, 1, 0.0f, true, -1},
      {"a vehicle bay for a walking machine", BattleVornClass, 1, 0, 0.0f, false, -1},
      {"a walking-machine bay for a vehicle", GroundVehicleClass, 1, 1, 0.0f, false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    unit->objectClass = c.unitClass;
    bay.canRefit = c.canRefit;
    bay.vornBay = c.vornBay;
    bay.damage = c.damage;
    bay.setOccupant(c.occupied ? &other : nullptr);
    EXPECT_EQ(start(playerOrigin), 1);
    EXPECT_EQ(order.phase, c.phase);
    EXPECT_EQ(radio, -1);
    EXPECT_TRUE(rider.moves.empty());
    EXPECT_EQ(unit->refitPartner.get(), nullptr);
    EXPECT_EQ(bay.getOccupant(), c.occupied ? &other : nullptr);
    EXPECT_EQ(status(), 1);
  }
  unit->objectClass = BattleVornClass;

  // A target that is no bay at all is refused without marking the order.
  bay.setOccupant(nullptr);
  order.init(generalOrigin, getFixedOrder, 0);
  order.setTarget(&other);
  other.objectClass = BuildingClass;
  EXPECT_EQ(order.execute(&rider, radio), 1);
  EXPECT_EQ(order.phase, 1);
  EXPECT_EQ(status(), 1);

  // The pilot's own check: a walking machine asks for a walking-machine bay, a vehicle for a
  // vehicle bay; anything else, or no target, is refused.
  bay.canRefit = 1;
  bay.vornBay = 1;
  EXPECT_EQ(rider.orderGetFixed(generalOrigin, &bay, 0), 0);
  EXPECT_EQ(rider.orderGetFixed(generalOrigin, nullptr, 0), 1);
  bay.vornBay = 0;
  EXPECT_EQ(rider.orderGetFixed(generalOrigin, &bay, 0), 1);
  unit->objectClass = GroundVehicleClass;
  EXPECT_EQ(rider.orderGetFixed(generalOrigin, &bay, 0), 0);
  bay.canRefit = 0;
  EXPECT_EQ(rider.orderGetFixed(generalOrigin, &bay, 0), 1);
  unit->objectClass = BattleVornClass;
}

TEST_F(GetFixedOrderTest, UnitDrivesInIsRefittedCycleByCycleAndLeaves) {
  setArmor(vornHead, 10.0f); // 20 armour missing: two cycles of one point each
  EXPECT_EQ(start(playerOrigin), 0);
  EXPECT_EQ(radio, 14);
  EXPECT_EQ(order.phase, 1);
  EXPECT_EQ(bay.getOccupant(), unit);
  EXPECT_EQ(unit->refitPartner.get(), &bay);
  EXPECT_EQ(bay.bayState, repairBayOccupied);
  // The unit heads for cell (2, 1) of the bay's tile.
  ASSERT_EQ(rider.moves.size(), 1u);
  expectAt(rider.moves[0].point, cell(bayRow, bayCol, 2, 1));
  int32_t row = 0, col = 0, cellRow = 0, cellCol = 0;
  worldCoordToMapCoord(rider.moves[0].point, row, col, cellRow, cellCol);
  EXPECT_EQ(std::make_pair(row, col), std::make_pair(bayRow, bayCol));
  EXPECT_EQ(std::make_pair(cellRow, cellCol), std::make_pair(2, 1));

  // Phase 1 waits while the path has steps or a search is queued.
  rider.path.init(3);
  EXPECT_EQ(status(), 0);
  rider.path.init(0);
  _PathQueueRec waiting;
  rider.pathQueueRec = &waiting;
  EXPECT_EQ(status(), 0);
  EXPECT_EQ(order.phase, 1);
  rider.pathQueueRec = nullptr;
  EXPECT_EQ(status(), 0);
  EXPECT_EQ(order.phase, 2);

  // Phase 2: power down at once, work 3 s later.
  EXPECT_EQ(status(), 0);
  EXPECT_EQ(rider.powerDowns, std::vector<int32_t>{alarmOrigin});
  const float downAt = scenarioTime;
  untilPhaseLeaves(2);
  EXPECT_EQ(order.phase, 3);
  EXPECT_FLOAT_EQ(order.time - downAt, 3.0f);
  EXPECT_EQ(bay.bayState, repairBayWorking);

  // Phase 3: one cycle every RefitTime seconds, each paid from the bay's pool.
  const float workFrom = order.time;
  untilPhaseLeaves(3, RefitTime);
  EXPECT_EQ(order.phase, 3);
  EXPECT_FLOAT_EQ(armor(vornHead), 20.0f);
  EXPECT_FLOAT_EQ(bay.getRefitPoints(), 99.0f);
  EXPECT_TRUE(rider.powerUps.empty());
  untilPhaseLeaves(3);
  EXPECT_EQ(order.phase, 4);
  EXPECT_FLOAT_EQ(scenarioTime - workFrom, 2 * RefitTime + 0.5f);
  EXPECT_FLOAT_EQ(armor(vornHead), 30.0f);
  EXPECT_FLOAT_EQ(bay.getRefitPoints(), 98.0f);
  EXPECT_EQ(bay.status, 0);      // spending the pool never destroys the bay
  EXPECT_TRUE(sentHits.empty()); // single play sends nothing

  // Done: power up and leave for the centre of the tile below.
  EXPECT_EQ(rider.powerUps, std::vector<int32_t>{alarmOrigin});
  ASSERT_EQ(rider.moves.size(), 2u);
  EXPECT_EQ(rider.moves[1].origin, alarmOrigin);
  expectAt(rider.moves[1].point, cell(bayRow + 1, bayCol, 1, 1));
  EXPECT_EQ(rider.moves[1].flags, 0u);
  EXPECT_EQ(bay.bayState, repairBayOccupied);

  rider.path.init(2);
  EXPECT_EQ(status(), 0);
  EXPECT_EQ(order.phase, 4);
  rider.path.init(0);
  EXPECT_EQ(status(), 0);
  EXPECT_EQ(order.phase, 5);
  EXPECT_EQ(status(), 1);
  EXPECT_EQ(bay.bayState, repairBayEmpty);
  EXPECT_EQ(bay.getOccupant(), nullptr);
  EXPECT_EQ(unit->refitPartner.get(), nullptr);
}

TEST_F(GetFixedOrderTest, MultiplayerSendsEachCycleAsTwoRefitHits) {
  worldHooks.multiplayer = yes;
  worldHooks.isServer = yes;
  worldHooks.addWeaponHitChunk = [](GameObject* target, _WeaponShotInfo* shot) {
    sentHits.push_back({target, shot->masterId, shot->damage, shot->hitLocation});
  };
  setArmor(vornHead, 25.0f); // half a point fills it
  ASSERT_EQ(start(), 0);
  order.phase = 3;
  order.time = scenarioTime;
  scenarioTime += RefitTime;
  EXPECT_EQ(status(), 0);
  EXPECT_EQ(order.phase, 4);
  ASSERT_EQ(sentHits.size(), 2u);
  EXPECT_EQ(sentHits[0].target, &bay);
  EXPECT_EQ(sentHits[0].location, -1);
  EXPECT_EQ(sentHits[1].target, unit);
  EXPECT_EQ(sentHits[1].location, 0);
  for (const SentHit& hit : sentHits) {
    EXPECT_EQ(hit.cause, -5);
    EXPECT_FLOAT_EQ(hit.damage, 0.5f);
  }
}

TEST_F(GetFixedOrderTest, AnotherOrderOrALostPartnerBreaksTheLink) {
  setArmor(vornHead, 10.0f);
  ASSERT_EQ(start(), 0);
  order.phase = 3;
  bay.setBayState(repairBayWorking);

  // A new order empties the bay first, whatever it is.
  TacticalOrder stop;
  stop.init(generalOrigin, stopOrder, 0);
  int32_t message = 0;
  stop.execute(&rider, message);
  EXPECT_EQ(unit->refitPartner.get(), nullptr);
  EXPECT_EQ(bay.getOccupant(), nullptr);
  EXPECT_EQ(bay.bayState, repairBayEmpty);
  // The old order, asked again, is over.
  EXPECT_EQ(status(), 1);

  // A bay taken by another unit in the meantime ends the order and keeps its occupant.
  ASSERT_EQ(start(), 0);
  TreeBuilding stranger;
  bay.setOccupant(&stranger);
  EXPECT_EQ(status(), 1);
  EXPECT_EQ(bay.getOccupant(), &stranger);
  EXPECT_EQ(unit->refitPartner.get(), nullptr);
  bay.setOccupant(nullptr);

  // A unit that leaves the battlefield reads as gone: the bay is free for the next one.
  ObjectWatcherList watchers;
  watchers.init(0);
  ObjectWatcherList* savedWatchers = objectWatchers;
  objectWatchers = &watchers;
  ASSERT_EQ(start(), 0);
  EXPECT_EQ(bay.getOccupant(), unit);
  watchers.removeAnyWatches(unit);
  EXPECT_EQ(bay.getOccupant(), nullptr);
  EXPECT_EQ(status(), 1);
  bay.setOccupant(nullptr);
  unit->refitPartner.free();
  objectWatchers = savedWatchers;
}

} // namespace
} // namespace unittest
