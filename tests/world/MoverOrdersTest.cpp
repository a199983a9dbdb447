// A unit's side of orders, interface events and the damage-rate alarm.

#include "FakePilot.h"
#include "TestMover.h"
#include "support/FailureCapture.h"
#include "world/MoverRules.h"
#include "world/ObjectEvent.h"
#include "world/ScenarioMap.h"
#include "world/TacticalOrder.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

class MoverOrdersTest : public MoverTest {
protected:
  void SetUp() override {
    MoverTest::SetUp();
    startOpenMap();
    unit = makeMover(BattleVornClass);
    unit->pilot = &pilot;
    unit->position = vector_3d(0.0f, 0.0f, 0.0f);
  }
  void TearDown() override {
    // The teams are locals of a test body that has already ended, and the pilot belongs to this
    // fixture. The units must let go of both before the base fixture's own teardown runs.
    for (TestMover* each : made) {
      each->pilot = nullptr;
      each->team = nullptr;
    }
    DelayedOrderTime = savedDelay;
    DamageRateFrequency = savedFrequency;
    scenarioTime = 0.0f;
    MoverTest::TearDown();
  }

  // Gives the order one way point, so a test can fill points[0] without touching the count.
  static TacticalOrder order(TacticalOrderCode code, OrderOriginType origin = playerOrigin) {
    TacticalOrder made;
    made.origin = origin;
    made.code = code;
    made.wayPath.numPoints = 1;
    return made;
  }

  TestMover* unit = nullptr;
  FakePilot pilot;
  // Both values are read while the fixture is being built, before a test can change the globals,
  // and TearDown writes them back.
  float savedDelay = DelayedOrderTime;
  float savedFrequency = DamageRateFrequency;
};

TEST_F(MoverOrdersTest, OrdersTheUnitCannotCarryOutAreAnsweredAndDropped) {
  Team own;
  Team other;
  unit->team = &own;
  // Puts the point at 50 within reach and the one at 1000 beyond it.
  unit->jumpRange = 100.0f;
  TestMover* friendUnit = makeMover(BattleVornClass);
  friendUnit->team = &own;
  friendUnit->position = vector_3d(30.0f, 0.0f, 0.0f);
  TestMover* enemy = makeMover(BattleVornClass);
  enemy->team = &other;
  // Friend and enemy stand on the same spot, so the team alone decides whether the jump onto them
  // is taken.
  enemy->position = vector_3d(30.0f, 0.0f, 0.0f);
  vector_3d closedPoint(-60.0f, 0.0f, 0.0f);
  {
    int32_t row = 0, col = 0, cellRow = 0, cellCol = 0;
    // Closes the one cell under the point. At 60 units it is within the jump range of 100, so the
    // refusal can come from the closed ground alone.
    GameMap->worldToMapPos(closedPoint, row, col, cellRow, cellCol);
    GameMap->tileAt(row, col)->setPassable(cellRow * mapCellDim + cellCol, 0);
  }

  struct Case {
    const char* what;
    TacticalOrderCode code;
    GameObject* target;
    vector_3d point;
    int32_t unitClass;
    // Sets two things at once: the disabled status and a unit that answers that it cannot move.
    // Being disabled is not enough for a refusal, as the case of the disabled unit that can move
    // shows.
    bool disabledAndStuck;
    std::vector<int32_t> replies;
    bool taken;
  };
  // Reply 27 turns down a jump and reply 31 answers a unit that is stuck. The stuck jumper also
  // aims beyond its range, yet 31 is the single reply expected, so the check for being stuck has
  // to come first and end the matter.
  const Case cases[] = {
      {"a jump within range",
       jumpToPointOrder,
       nullptr,
       {50, 0, 0},
       BattleVornClass,
       false,
       {},
       true},
      {"a jump onto an enemy",
       jumpToObjectOrder,
       enemy,
       {30, 0, 0},
       BattleVornClass,
       false,
       {},
       true},
      {"a jump onto a friend",
       jumpToObjectOrder,
       friendUnit,
       {30, 0, 0},
       BattleVornClass,
       false,
       {27},
       false},
      {"a jump beyond the range",
       jumpToPointOrder,
       nullptr,
       {1000, 0, 0},
       BattleVornClass,
       false,
       {27},
       false},
      {"a jump onto a closed cell",
       jumpToPointOrder,
       nullptr,
       closedPoint,
       BattleVornClass,
       false,
       {27},
       false},
      {"a vehicle cannot jump",
       jumpToPointOrder,
       nullptr,
       {50, 0, 0},
       GroundVehicleClass,
       false,
       {27},
       false},
      {"a jump by a stuck unit",
       jumpToPointOrder,
       nullptr,
       {1000, 0, 0},
       BattleVornClass,
       true,
       {31},
       false},
      {"a move by a stuck unit",
       moveToPointOrder,
       nullptr,
       {10, 0, 0},
       BattleVornClass,
       true,
       {31},
       false},
      {"a patrol by a stuck unit",
       patrolPathOrder,
       nullptr,
       {10, 0, 0},
       BattleVornClass,
       true,
       {31},
       false},
      {"a move by a disabled unit that can move",
       moveToPointOrder,
       nullptr,
       {10, 0, 0},
       BattleVornClass,
       false,
       {},
       true},
      {"an attack by a stuck unit is not checked",
       attackObjectOrder,
       enemy,
       {},
       BattleVornClass,
       true,
       {},
       true},
  };
  for (const Case& c : cases) {
    unit->objectClass = c.unitClass;
    unit->status = c.disabledAndStuck ? moverDisabled : moverNormal;
    unit->canMoveAnswer = c.disabledAndStuck ? 0 : 1;
    // This case is picked out by its text. If the wording in the table changes without this line,
    // the unit keeps its normal status and the case passes without testing a disabled unit.
    if (std::string(c.what) == "a move by a disabled unit that can move")
      unit->status = moverDisabled;
    TacticalOrder given = order(c.code);
    given.target = c.target;
    given.wayPath.points[0] = c.point;
    // One pilot serves all the cases, so what it heard and took in the last one must go first.
    pilot.messages.clear();
    pilot.taken.clear();
    // The return value is 0 for taken and dropped orders alike; the outcome can be read only from
    // what the pilot received.
    EXPECT_EQ(unit->handleTacticalOrder(given, 0), 0) << c.what;
    EXPECT_EQ(pilot.messages, c.replies) << c.what;
    EXPECT_EQ(pilot.taken.size(), c.taken ? 1u : 0u) << c.what;
  }
}

TEST_F(MoverOrdersTest, OrdersGoToTheSlotOfTheirOriginAndBadCodesAreRefused) {
  const std::pair<OrderOriginType, int32_t> origins[] = {
      {playerOrigin, 0}, {generalOrigin, 1}, {alarmOrigin, 2}};
  // The pilot stores each order together with its slot: player orders go to 0, general orders to 1
  // and alarm orders to 2.
  for (const auto& [origin, slot] : origins) {
    pilot.taken.clear();
    unit->handleTacticalOrder(order(waitOrder, origin), 7);
    ASSERT_EQ(pilot.taken.size(), 1u);
    EXPECT_EQ(pilot.taken[0].first, slot);
  }
  pilot.taken.clear();
  // Refused codes are dropped without a word: below, the pilot has neither an order nor a message.
  // The cast puts numbers into the order that no normal caller would write.
  for (const int32_t code : {0, 20, 26, -1, 1000}) {
    TacticalOrder bad = order(waitOrder);
    bad.code = static_cast<TacticalOrderCode>(code);
    EXPECT_EQ(unit->handleTacticalOrder(bad, 0), 0) << code;
  }
  EXPECT_TRUE(pilot.taken.empty());
  EXPECT_TRUE(pilot.messages.empty());
  // Without a pilot nothing is said or taken.
  unit->pilot = nullptr;
  EXPECT_EQ(unit->handleTacticalOrder(order(moveToPointOrder), 0), 0);
}

TEST_F(MoverOrdersTest, ASelectionStartsItsUnitsOneAfterTheOther) {
  DelayedOrderTime = 0.5f;
  scenarioTime = 12.0f;
  // The delay is the scenario time plus half a second for each place in the selection, so unit 3
  // starts at 12 + 1.5 = 13.5. A unit with number -1 is in no selection and keeps the delay the
  // order came with.
  for (int32_t selection = -1; selection < 6; ++selection) {
    unit->selectionNumber = selection;
    pilot.taken.clear();
    TacticalOrder move = order(moveToPointOrder);
    move.delayTime = -1.0f;
    unit->handleTacticalOrder(move, 0);
    ASSERT_EQ(pilot.taken.size(), 1u);
    const float expected = selection == -1 ? -1.0f : 12.0f + 0.5f * static_cast<float>(selection);
    EXPECT_FLOAT_EQ(pilot.taken[0].second.delayTime, expected) << selection;
  }
}

TEST_F(MoverOrdersTest, AnAttackByJumpBecomesAJumpToTheTarget) {
  TestMover* enemy = makeMover(BattleVornClass);
  enemy->position = vector_3d(40.0f, 25.0f, 0.0f);
  // Method 0 stays an attack and reaches the pilot with its code unchanged; method 1 is the one
  // that is turned into a jump.
  for (const int32_t method : {0, 1}) {
    TacticalOrder attack = order(attackObjectOrder);
    attack.target = enemy;
    attack.attackParams.method = method;
    // Waiting and running are both switched on here, so the checks below can see that the change
    // to a jump takes them off.
    attack.waitOnArrival = 1;
    attack.wayPath.pointFlags[0] = wayPointRun;
    pilot.taken.clear();
    unit->handleTacticalOrder(attack, 0);
    ASSERT_EQ(pilot.taken.size(), 1u);
    const TacticalOrder& taken = pilot.taken[0].second;
    if (method == 0) {
      EXPECT_EQ(taken.code, attackObjectOrder);
      continue;
    }
    EXPECT_EQ(taken.code, jumpToObjectOrder);
    EXPECT_EQ(taken.waitOnArrival, 0);
    EXPECT_EQ(taken.wayPath.pointFlags[0] & wayPointRun, 0);
    // The order was given no coordinates of its own, so 40 and 25 can only have come from the
    // target's position.
    EXPECT_FLOAT_EQ(taken.wayPath.points[0].x, 40.0f);
    EXPECT_FLOAT_EQ(taken.wayPath.points[0].y, 25.0f);
  }
}

TEST_F(MoverOrdersTest, InterfaceEventsSelectAndFlagTheUnit) {
  unit->setLocalMoverIndex(0);
  ObjectEvent event;
  event.kind = 0;
  event.code = objectEventSelect;
  // For a selection the data field carries the unit's number in the group. Deselecting sets that
  // number back to -1, the value at which move orders are not delayed.
  event.data = 4;
  unit->handleEvent(&event);
  EXPECT_EQ(unit->selected, 1);
  EXPECT_EQ(unit->selectionNumber, 4);
  event.code = objectEventDeselect;
  unit->handleEvent(&event);
  EXPECT_EQ(unit->selected, 0);
  EXPECT_EQ(unit->selectionNumber, -1);
  event.code = 30;
  unit->handleEvent(&event);
  EXPECT_EQ(unit->interfaceFlag, 1);
  event.code = 31;
  unit->handleEvent(&event);
  EXPECT_EQ(unit->interfaceFlag, 0);

  struct Case {
    int32_t kind;
    int32_t code;
    bool fatal;
  };
  // Each kind has its own set of codes: 7 is accepted for kind 1, while 5 is not. Kinds 3 and -1
  // are refused whatever the code, and a refusal arrives as a thrown FailureRaised.
  const Case cases[] = {{0, 0, false}, {0, 27, false}, {0, 32, true}, {1, 6, false},
                        {1, 7, false}, {1, 5, true},   {2, 0, false}, {2, 8, false},
                        {2, 9, true},  {3, 0, true},   {-1, 0, true}};
  for (const Case& c : cases) {
    event.kind = c.kind;
    event.code = c.code;
    if (c.fatal)
      EXPECT_THROW(unit->handleEvent(&event), FailureRaised) << c.kind << " " << c.code;
    else
      EXPECT_NO_THROW(unit->handleEvent(&event)) << c.kind << " " << c.code;
  }
}

TEST_F(MoverOrdersTest, TheDamageRateRaisesTheAlarmAboveTenASecond) {
  struct Case {
    // In spite of the name this is a period in seconds: 25 damage over 2 is a rate of 12.5.
    float frequency;
    float damage;
    float time; // scenario time of the update
    // The alarm's number and the rate with its fraction cut off, so 12.5 arrives as 12. A rate of
    // exactly 10 raises nothing.
    std::vector<std::pair<int32_t, uint32_t>> alarms;
    // The next sample is counted from the previous sample time, not from now: 1 + 2 = 3 even when
    // the update comes at 9. With a period of 0 it becomes the scenario time, 1.5.
    float nextSample;
  };
  const Case cases[] = {
      {2.0f, 25.0f, 1.5f, {{2, 12}}, 3.0f}, // 12.5 a second
      {2.0f, 20.0f, 1.5f, {}, 3.0f},        // 10 exactly
      {2.0f, 25.0f, 0.5f, {}, 1.0f},        // before the sample time: nothing yet
      {2.0f, 80.0f, 9.0f, {{2, 40}}, 3.0f}, // late: still one period on
      {0.0f, 80.0f, 1.5f, {}, 1.5f},        // no period: no rate, no division
  };
  for (const Case& c : cases) {
    DamageRateFrequency = c.frequency;
    scenarioTime = c.time;
    unit->nextDamageSampleTime = 1.0f;
    unit->damageTaken = c.damage;
    pilot.alarms.clear();
    // The qualified name runs Mover's own code even if the test class overrides the method.
    unit->Mover::updateDamageTakenRate();
    EXPECT_EQ(pilot.alarms, c.alarms) << c.damage << " at " << c.time;
    EXPECT_FLOAT_EQ(unit->nextDamageSampleTime, c.nextSample);
    // The damage collected starts again from 0 once the sample time has passed, also when no rate
    // could be worked out. Before that it has to stay, or part of the period's damage would be
    // lost.
    EXPECT_FLOAT_EQ(unit->damageTaken, c.time > 1.0f ? 0.0f : c.damage);
  }
}

} // namespace
} // namespace worldtest
