/*
 * Checks that a tactical order survives being packed into two 32-bit words and unpacked again, and
 * that bad words are refused with a matching error code. The tests with a map cover waypoints,
 * attack parameters and cell limits; those with object lists cover targets, which travel as
 * numbers and are looked up again on arrival. The last tests try the order's queries, script view
 * and waypoint limit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameMapFixture.h"
#include "WorldFixture.h"
#include "world/ObjectQueue.h"
#include "world/TacticalOrder.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

TacticalOrder made(OrderOriginType origin, TacticalOrderCode code, int32_t unitOrder = 0) {
  TacticalOrder order;
  order.init(origin, code, unitOrder);
  return order;
}

// Packs, then unpacks the words into a fresh order.
TacticalOrder overTheWire(TacticalOrder order, int32_t* error = nullptr) {
  // The order came in by value, so packing fills this copy's words and leaves the caller's alone.
  // Only the two words are carried over, so a field they do not encode cannot reach the result.
  order.pack(nullptr, nullptr);
  TacticalOrder received;
  received.word0 = order.word0;
  received.word1 = order.word1;
  const int32_t result = received.unpack();
  if (error != nullptr)
    *error = result;
  return received;
}

// unpack checks cells against the loaded map, so each of these tests starts with one whose tiles
// are all open.
class OrderWordsTest : public GameMapTest {
protected:
  void SetUp() override {
    GameMapTest::SetUp();
    startMap(std::vector<_MapTile>(mapSide * mapSide, openTile()));
  }
};

TEST_F(OrderWordsTest, MoveOrdersKeepTheirFieldsAndCell) {
  TacticalOrder order = made(generalOrigin, moveToPointOrder, 1);
  // Points travel as cell numbers, so the test starts from a cell's centre; another spot in the
  // cell could not be expected back exactly.
  order.wayPath.points[0] = cellCentre(3, 5, 2, 0);
  order.wayPath.pointFlags[0] = wayPointRun;
  order.waitOnArrival = 1;
  order.layMines = 1;
  order.groupMask = 0xA05;
  order.pointMover = 11;
  int32_t error = -1;
  const TacticalOrder got = overTheWire(order, &error);
  ASSERT_EQ(error, tacOrderUnpacked);
  EXPECT_EQ(got.code, moveToPointOrder);
  EXPECT_EQ(got.origin, generalOrigin);
  EXPECT_EQ(got.unitOrder, 1);
  EXPECT_EQ(got.groupMask, 0xA05);
  EXPECT_EQ(got.pointMover, 11);
  EXPECT_EQ(got.wayPath.numPoints, 1);
  EXPECT_EQ(got.wayPath.pointFlags[0], wayPointRun);
  EXPECT_EQ(got.waitOnArrival, 1);
  EXPECT_EQ(got.layMines, 1);
  EXPECT_FLOAT_EQ(got.wayPath.points[0].x, order.wayPath.points[0].x);
  EXPECT_FLOAT_EQ(got.wayPath.points[0].y, order.wayPath.points[0].y);
}

TEST_F(OrderWordsTest, GuardWithoutTargetTravelsAsCode31) {
  TacticalOrder order = made(playerOrigin, guardOrder);
  order.wayPath.points[0] = cellCentre(7, 0, 0, 2);
  order.pack(nullptr, nullptr);
  // Bits 0 to 4 of word0 hold the code. The value 31 stands for a guard order with a point instead
  // of a target, and unpack turns it back into guardOrder.
  EXPECT_EQ(order.word0 & 0x1F, 31u);
  const TacticalOrder got = overTheWire(order);
  EXPECT_EQ(got.code, guardOrder);
  EXPECT_EQ(got.target, nullptr);
  EXPECT_EQ(got.wayPath.numPoints, 1);
  EXPECT_FLOAT_EQ(got.wayPath.points[0].x, order.wayPath.points[0].x);
  EXPECT_FLOAT_EQ(got.wayPath.points[0].y, order.wayPath.points[0].y);
}

// Eight ranges take three bits and sixteen aim locations four, so the loops try all 128 pairs
// while the other parameters stay fixed.
TEST_F(OrderWordsTest, AttackParametersSurviveInTheirWholeRange) {
  // Range codes -4..3 and aim locations -2..13 fit their bits; -4 is all zeros.
  for (int32_t range = -4; range <= 3; ++range)
    for (int32_t aim = -2; aim <= 13; ++aim) {
      TacticalOrder order = made(alarmOrigin, attackPointOrder);
      order.attackParams.range = range;
      order.attackParams.aimLocation = aim;
      order.attackParams.method = 2;
      order.attackParams.type = 3;
      order.attackParams.pursue = 0;
      order.attackParams.attackDisabled = 1;
      order.attackParams.targetPoint = cellCentre(1, 1);
      const TacticalOrder got = overTheWire(order);
      ASSERT_EQ(got.attackParams.range, range);
      ASSERT_EQ(got.attackParams.aimLocation, aim);
      EXPECT_EQ(got.attackParams.method, 2);
      EXPECT_EQ(got.attackParams.type, 3);
      EXPECT_EQ(got.attackParams.pursue, 0);
      EXPECT_EQ(got.attackParams.attackDisabled, 1);
      EXPECT_FLOAT_EQ(got.attackParams.targetPoint.x, order.attackParams.targetPoint.x);
    }
  TacticalOrder zero = made(alarmOrigin, waitOrder);
  zero.attackParams.range = -4;
  zero.pack(nullptr, nullptr);
  // The low three bits of -4 in two's complement are 100, so a zero here shows that the range is
  // stored shifted rather than simply cut off.
  EXPECT_EQ(zero.word1 & 7u, 0u);
}

TEST_F(OrderWordsTest, BadWordsAreRefusedAndLeaveAClearedOrder) {
  // A valid move order's words to corrupt: cell (row 4, column 4) on a 24 x 24 cell map.
  const uint32_t move0 = 2u | (1u << 5) | (15u << 20);
  // move0 holds code 2 in bits 0 to 4, origin 1 from bit 5 and point mover 15 from bit 20. In
  // move1 the two cell numbers start at bits 9 and 19, ten bits each.
  const uint32_t move1 = (4u << 9) | (4u << 19);
  // With 24 cells a side the last valid number is 23, so 24 is the first to fail. Point movers 12
  // and 14 are refused although 15 passes. 0xFFFFFE00 makes both cell numbers 1023 and leaves the
  // nine bits below them zero.
  const struct {
    uint32_t word0, word1;
    int32_t error;
  } cases[] = {
      {move0, move1, tacOrderUnpacked},
      {(move0 & ~0x1Fu) | 26u, move1, tacOrderBadCode},
      {(move0 & ~0x1Fu) | 30u, move1, tacOrderBadCode},
      {move0 | (3u << 5), move1, tacOrderBadOrigin},
      {(move0 & ~(15u << 20)) | (12u << 20), move1, tacOrderBadPointMover},
      {(move0 & ~(15u << 20)) | (14u << 20), move1, tacOrderBadPointMover},
      {move0, (24u << 9) | (4u << 19), tacOrderBadCell},
      {move0, (4u << 9) | (1023u << 19), tacOrderBadCell},
      // A guard order's cell and an attack point's cell are checked alike.
      {31u, 0xFFFFFFFFu, tacOrderBadCell},
      {17u, 0xFFFFFE00u, tacOrderBadCell},
  };
  for (const auto& c : cases) {
    TacticalOrder order;
    order.word0 = c.word0;
    order.word1 = c.word1;
    EXPECT_EQ(order.unpack(), c.error) << std::hex << c.word0 << " " << c.word1;
    if (c.error != tacOrderUnpacked) {
      EXPECT_EQ(order.code, noOrder);
      EXPECT_EQ(order.target, nullptr);
    }
  }
}

// word1 of 0 names cell 0, 0, which would lie on a loaded map, so the refusal comes from having
// none.
TEST(OrderWordsNoMapTest, CellsAreRefusedWithoutAMap) {
  TacticalOrder order;
  order.word0 = 4u;
  order.word1 = 0;
  EXPECT_EQ(order.unpack(), tacOrderBadCell);
}

class OrderTargetsTest : public WorldTest {
protected:
  void SetUp() override { start({{2, typeText(1)}}); }
  TestObject* put(ObjectQueueNode* list, int32_t partId, int32_t objectClass) {
    TestObject* object = make(2);
    EXPECT_NE(object, nullptr);
    list->append(object);
    object->partId = partId;
    object->objectClass = objectClass;
    return object;
  }
  ObjectQueueNode* blockList(int32_t block) {
    auto* list = new ObjectQueueNode(("RBlk" + std::to_string(block)).c_str(), block);
    objectList->addList(list);
    return list;
  }
};

TEST_F(OrderTargetsTest, StaticObjectsAndTrainCarsTravelByPartId) {
  // Static ids count eight items to a vertex and 400 vertices, or 3200 ids, to a block: 4096 +
  // 6400 + 136 + 3 = 10635 is item 3 at vertex 17 of block 2. Train cars count 100 to a train, so
  // 512307 is car 7 of train 3.
  TestObject* building = put(blockList(2), 4096 + 2 * 3200 + 17 * 8 + 3, BuildingClass);
  TestObject* car = put(objectList->first(), 512000 + 3 * 100 + 7, TrainCarClass);
  TacticalOrder order = made(playerOrigin, captureOrder);
  order.setTarget(building);
  order.pack(nullptr, nullptr);
  // Bits 9 and 10 tell the kind of target. For a static one the item follows in 3 bits, the vertex
  // in 9 and the block in 8; a train car has 8 bits for the car and 8 for the train.
  EXPECT_EQ(order.word1 >> 9 & 3u, tacTargetStatic);
  EXPECT_EQ(order.word1 >> 11 & 7u, 3u);
  EXPECT_EQ(order.word1 >> 14 & 0x1FFu, 17u);
  EXPECT_EQ(order.word1 >> 23 & 0xFFu, 2u);
  TacticalOrder got = overTheWire(order);
  EXPECT_EQ(got.getTarget(), building);
  EXPECT_EQ(got.targetClass, BuildingClass);

  order = made(playerOrigin, attackObjectOrder);
  order.setTarget(car);
  order.pack(nullptr, nullptr);
  EXPECT_EQ(order.word1 >> 9 & 3u, tacTargetTrainCar);
  EXPECT_EQ(order.word1 >> 11 & 0xFFu, 7u);
  EXPECT_EQ(order.word1 >> 19 & 0xFFu, 3u);
  got = overTheWire(order);
  EXPECT_EQ(got.getTarget(), car);
}

TEST_F(OrderTargetsTest, OrdersWithoutANameableTargetArriveWithoutOne) {
  TestObject* building = put(blockList(0), 4096 + 5, BuildingClass);
  // A targeted code without a target, a unit outside the network roster, and the load and
  // deploy orders (whose targets are never sent).
  TacticalOrder noTarget = made(playerOrigin, refitOrder);
  TacticalOrder unit = made(playerOrigin, moveToObjectOrder);
  unit.setTarget(put(objectList->first(), 600, BattleVornClass));
  TacticalOrder load = made(playerOrigin, loadIntoCarrierOrder);
  load.setTarget(building);
  for (TacticalOrder* order : {&noTarget, &unit, &load}) {
    int32_t error = -1;
    TacticalOrder got = overTheWire(*order, &error);
    EXPECT_EQ(error, tacOrderUnpacked);
    EXPECT_EQ(got.code, order->code);
    EXPECT_EQ(got.getTarget(), nullptr);
  }
  load.pack(nullptr, nullptr);
  EXPECT_EQ(load.word1 >> 9, 0u);
  noTarget.pack(nullptr, nullptr);
  EXPECT_EQ(noTarget.word1 >> 9 & 3u, tacTargetNone);
}

TEST_F(OrderTargetsTest, TargetReferencesOutsideTheirTablesAreRefused) {
  // 400 vertices of 8 ids fill a block, and car 100 would run into the next train in the same way.
  // Vertex 399 passes although nothing stands there: unpack checks the range, and the target stays
  // null.
  const struct {
    uint32_t word1;
    int32_t error;
  } cases[] = {
      // Vertex 400 would name the next block's part ids.
      {(tacTargetStatic << 9) | (400u << 14), tacOrderBadTarget},
      {(tacTargetStatic << 9) | (399u << 14), tacOrderUnpacked},
      {(tacTargetTrainCar << 9) | (100u << 11), tacOrderBadTarget},
      {(tacTargetMover << 9) | (31u << 11), tacOrderUnpacked},
  };
  for (const auto& c : cases) {
    TacticalOrder order;
    order.word0 = attackObjectOrder;
    order.word1 = c.word1;
    EXPECT_EQ(order.unpack(), c.error) << std::hex << c.word1;
    EXPECT_EQ(order.target, nullptr);
  }

  // In a network game the roster index must name an entry of the roster.
  const WorldHooks saved = worldHooks;
  // The hooks are global, so the saved set is put back at the end; otherwise later tests could run
  // as a network game.
  worldHooks.multiplayer = [] { return 1; };
  worldHooks.moverRosterCount = [] { return 4; };
  worldHooks.moverRosterEntry = [](int32_t) -> Mover* { return nullptr; };
  TacticalOrder order;
  order.word0 = attackObjectOrder;
  order.word1 = (tacTargetMover << 9) | (4u << 11);
  // With four entries the last index is 3. It is accepted even though its entry is null, since the
  // count decides.
  EXPECT_EQ(order.unpack(), tacOrderBadRosterIndex);
  order.word1 = (tacTargetMover << 9) | (3u << 11);
  EXPECT_EQ(order.unpack(), tacOrderUnpacked);
  worldHooks = saved;
}

TEST_F(OrderTargetsTest, ATargetThatLeavesTheListsIsForgotten) {
  TestObject* building = put(blockList(1), 4096 + 3200 + 9, BuildingClass);
  TacticalOrder order = made(playerOrigin, attackObjectOrder);
  order.setTarget(building);
  TacticalOrder copy = order;
  EXPECT_EQ(copy.getTarget(), building);
  // The test tells neither order of the removal; getTarget finds out when asked, and in the copy
  // the part id is cleared too.
  objectList->removeObject(building);
  EXPECT_EQ(copy.getTarget(), nullptr);
  EXPECT_EQ(copy.targetPartId, 0);
  EXPECT_EQ(order.getTarget(), nullptr);
}

TEST(TacticalOrderTest, QueriesAndScriptView) {
  TacticalOrder order = made(generalOrigin, jumpToPointOrder, 1);
  int32_t marker = 0;
  order.target = reinterpret_cast<GameObject*>(&marker);
  // Without object lists the held target is trusted.
  EXPECT_EQ(order.getJumpTarget(), order.target);
  order.code = jumpToObjectOrder;
  EXPECT_EQ(order.getJumpTarget(), nullptr);
  order.code = attackObjectOrder;
  EXPECT_EQ(order.getRamTarget(), nullptr);
  order.attackParams.method = 2;
  EXPECT_EQ(order.getRamTarget(), order.target);
  order.target = nullptr;

  // Flag numbers wrap at 32: 33 sets bit 1 and -1 sets bit 31, together 0x80000002.
  order.setGroupFlag(33, 1);
  order.setGroupFlag(-1, 1);
  EXPECT_EQ(static_cast<uint32_t>(order.groupMask), 0x80000002u);
  order.setGroupFlag(1, 0);
  EXPECT_EQ(static_cast<uint32_t>(order.groupMask), 0x80000000u);

  // `filled` is how many entries are written for the code. With 12 the last one is params[11], and
  // params[12] must still hold the -99 put there beforehand.
  const struct {
    TacticalOrderCode code;
    int32_t filled;
  } views[] = {
      {moveToPointOrder, 12}, {moveToObjectOrder, 10}, {attackObjectOrder, 14}, {stopOrder, 7}};
  for (const auto& v : views) {
    TacticalOrder o = made(playerOrigin, v.code, 1);
    // Fractions are cut toward zero: 12.7 reads as 12 and -3.9 as -3, where rounding down would
    // give -4.
    o.wayPath.points[0] = vector_3d(12.7f, -3.9f, 1.0e30f);
    o.wayPath.pointFlags[0] = wayPointRun;
    int32_t params[16];
    for (int32_t& p : params)
      p = -99;
    float time = 0.0f;
    EXPECT_EQ(o.getParamData(&time, params), v.code);
    EXPECT_EQ(params[2], 1);
    EXPECT_EQ(params[6], -1);
    EXPECT_EQ(params[v.filled - 1] != -99, true) << v.code;
    EXPECT_EQ(params[v.filled], -99) << v.code;
    if (v.code == moveToPointOrder) {
      EXPECT_EQ(params[7], 1);
      EXPECT_EQ(params[9], 12);
      EXPECT_EQ(params[10], -3);
      // A coordinate that no whole number holds reads as 0.
      EXPECT_EQ(params[11], 0);
    }
  }
}

TEST(TacticalOrderTest, WayPathsHoldFifteenPoints) {
  std::vector<LocationNode> nodes(16);
  for (size_t i = 0; i < nodes.size(); ++i) {
    nodes[i].position = vector_3d(static_cast<float>(i), 0.0f, 0.0f);
    nodes[i].flags = static_cast<int32_t>(i % 2);
    nodes[i].next = i + 1 < nodes.size() ? &nodes[i + 1] : nullptr;
  }
  TacticalOrder order = made(generalOrigin, traversePathOrder);
  // From nodes[0] the chain has 16 points, and the path is left empty rather than cut to 15. From
  // nodes[1] it has 15, so index 14 is nodes[15] with x = 15.
  EXPECT_EQ(order.initWayPath(&nodes[0]), tacOrderWayPathTooLong);
  EXPECT_EQ(order.wayPath.numPoints, 0);
  EXPECT_EQ(order.initWayPath(&nodes[1]), 0);
  EXPECT_EQ(order.wayPath.numPoints, 15);
  EXPECT_EQ(order.getWayPoint(14).x, 15.0f);
  EXPECT_EQ(order.wayPath.pointFlags[0], 1);
  EXPECT_EQ(order.initWayPath(nullptr), 0);
  EXPECT_EQ(order.wayPath.numPoints, 0);
}

} // namespace
} // namespace worldtest
