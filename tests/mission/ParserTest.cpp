// The order parser on the sample skirmish's map: its subject lists (the 12 and 4 limits, a
// lance taking its members out of the unit list and breaking up again when one member
// leaves), and SendTacOrder: landing points of a jump spread over units then lances, the
// target left out, a network client's one message, the sorted delay indexes, the jump to an
// object without a target refused, the move path and the one-shot mode. Units that record
// what they are handed stand in the scenario's unit roster beside its own units.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../support/FailureCapture.h"
#include "../support/SampleData.h"
#include "../support/TestFiles.h"
#include "ai/VornRider.h"
#include "mission/InterfaceObject.h"
#include "mission/MissionHooks.h"
#include "mission/Parser.h"
#include "mission/Scenario.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/ObjectQueue.h"
#include "world/SidesUnits.h"
#include "world/TacticalOrder.h"

namespace {

// A unit that keeps every order it is handed and its delay index at that moment.
class RecordingUnit : public Mover {
public:
  struct Taken {
    TacticalOrder order;
    int32_t delayIndex;
    int32_t priority;
  };
  int32_t handleTacticalOrder(const TacticalOrder& order, int32_t priority) override {
    taken.push_back(Taken{order, selectionNumber, priority});
    return 0;
  }
  std::vector<Taken> taken;
};

struct SentOrder {
  int32_t origin;
  TacticalOrder order;
  int32_t sortFlag;
  std::vector<int32_t> units;
  std::vector<MoverGroup*> lances;
};
std::vector<SentOrder> sentOrders;
std::vector<int32_t> sounds;

bool samePoint(const vector_3d& a, const vector_3d& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

class ParserTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(testsupport::writeSampleData(folder.path), 0);
    ScenarioOptions options;
    options.folder = folder.path.string();
    options.fixedFrameLength = 1.0f / 15.0f;
    options.seed = 5;
    ASSERT_EQ(scenario.init("skirmish", nullptr, options), 0);
    started = true;
    savedHooks = missionHooks;
    savedInterface = theInterface;
    theInterface = nullptr;
    sentOrders.clear();
    sounds.clear();
    missionHooks.playEffect = [](int32_t effect) { sounds.push_back(effect); };
    for (BaseObject* entry : MoverRoster)
      if (auto* unit = dynamic_cast<Mover*>(entry); unit != nullptr && ground == nullptr)
        ground = unit;
    ASSERT_NE(ground, nullptr);
    goal = ground->getPosition();
  }

  void TearDown() override {
    missionHooks = savedHooks;
    theInterface = savedInterface;
    dropUnits();
    if (started)
      scenario.destroy();
  }

  // The recording units and their lances leave (the lances first: they let go of members).
  void dropUnits() {
    parser.ClearSubjects();
    lances.clear();
    for (const std::unique_ptr<RecordingUnit>& made : units)
      MoverRoster[made->partId - firstMoverPartId] = nullptr;
    units.clear();
  }

  // A recording unit with that part id at a place `dx` metres east of the goal.
  RecordingUnit* unit(int32_t partId, float dx = 0.0f) {
    units.push_back(std::make_unique<RecordingUnit>());
    RecordingUnit* made = units.back().get();
    made->setPartId(partId);
    made->position = vector_3d(goal.x + dx, goal.y, goal.z);
    return made;
  }

  // A lance of `count` recording units, part ids from `firstId`.
  MoverGroup* lance(int32_t firstId, int32_t count) {
    lances.push_back(std::make_unique<MoverGroup>());
    MoverGroup* group = lances.back().get();
    group->init();
    for (int32_t i = 0; i < count; ++i)
      group->add(unit(firstId + i));
    return group;
  }

  RecordingUnit* member(MoverGroup* group, int32_t i) {
    return static_cast<RecordingUnit*>(group->movers[i]);
  }

  static TacticalOrder order(TacticalOrderCode code) {
    TacticalOrder given;
    given.init(playerOrigin, code, 0);
    return given;
  }

  testsupport::TempFolder folder;
  Scenario scenario;
  bool started = false;
  MissionHooks savedHooks{};
  InterfaceObject* savedInterface = nullptr;
  Mover* ground = nullptr;
  vector_3d goal;
  std::vector<std::unique_ptr<RecordingUnit>> units;
  std::vector<std::unique_ptr<MoverGroup>> lances;
  Parser parser;
};

TEST_F(ParserTest, SubjectListsKeepTheirLimitsAndALanceIsOrderedWholeOrMemberByMember) {
  for (int32_t id = 3000; id < 3012; ++id)
    EXPECT_EQ(parser.AddSubject(id), 0);
  EXPECT_EQ(parser.AddSubject(3012), parserFull);
  // A full list answers full even for a unit it holds; nothing changes.
  EXPECT_EQ(parser.AddSubject(3005), parserFull);
  EXPECT_EQ(parser.unitCount(), 12);

  // A lance whose first two members are listed as units: they leave the unit list.
  MoverGroup* four = lance(3010, 4);
  EXPECT_EQ(parser.AddSubject(four), 0);
  EXPECT_EQ(parser.unitCount(), 10);
  EXPECT_EQ(parser.isSubject(3010), 0);
  EXPECT_EQ(parser.isSubject(3011), 0);
  EXPECT_EQ(parser.isSubject(four), -1);
  EXPECT_EQ(parser.AddSubject(four), 0);
  EXPECT_EQ(parser.lanceCount(), 1);

  // One member taken out: the lance goes and the other three become units, as far as the
  // list has room (two places are left).
  parser.RemoveSubject(3012);
  EXPECT_EQ(parser.lanceCount(), 0);
  EXPECT_EQ(parser.unitCount(), 12);
  EXPECT_EQ(parser.isSubject(3010), -1);
  EXPECT_EQ(parser.isSubject(3011), -1);
  EXPECT_EQ(parser.isSubject(3012), 0);
  EXPECT_EQ(parser.isSubject(3013), 0);
  // A unit subject leaves and the later ones move up.
  parser.RemoveSubject(3000);
  EXPECT_EQ(parser.GetSubject(0), 3001);
  EXPECT_EQ(parser.GetSubject(11), 0);

  parser.ClearSubjects();
  for (int32_t i = 0; i < 4; ++i)
    EXPECT_EQ(parser.AddSubject(lance(3100 + 10 * i, 1)), 0);
  EXPECT_EQ(parser.AddSubject(lance(3200, 1)), parserFull);
  EXPECT_EQ(parser.lanceCount(), 4);
}

TEST_F(ParserTest, AJumpGivesEveryJumperItsLandingPointUnitsFirstThenLances) {
  // The jump kinds all land around their place: a point, an object, a jump attack.
  struct Case {
    const char* name;
    TacticalOrderCode code;
    int32_t method;
    bool onTarget;
  };
  const Case cases[] = {{"jump to a point", jumpToPointOrder, 0, false},
                        {"jump to an object", jumpToObjectOrder, 0, true},
                        {"jump attack", attackObjectOrder, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dropUnits();
    for (int32_t i = 0; i < 3; ++i)
      parser.AddSubject(unit(3000 + i, 5.0f * static_cast<float>(i))->partId);
    MoverGroup* four = lance(3100, 4);
    MoverGroup* one = lance(3200, 1);
    parser.AddSubject(four);
    parser.AddSubject(one);

    TacticalOrder given = order(c.code);
    given.attackParams.method = c.method;
    given.waitOnArrival = 1;
    given.wayPath.pointFlags[0] = wayPointRun;
    if (c.onTarget)
      given.setTarget(ground);
    else
      given.setWayPoint(0, goal);
    vector_3d expected[8];
    ASSERT_EQ(CalcJumpGoals(goal, 8, expected, c.onTarget ? ground : nullptr), 8);
    EXPECT_FALSE(samePoint(expected[2], expected[3]));

    EXPECT_EQ(parser.SendTacOrder(given, 0), -1);
    std::vector<RecordingUnit*> jumpers;
    for (int32_t i = 0; i < 3; ++i)
      jumpers.push_back(static_cast<RecordingUnit*>(getMoverFromPartId(3000 + i)));
    for (int32_t i = 0; i < 4; ++i)
      jumpers.push_back(member(four, i));
    jumpers.push_back(member(one, 0));
    for (size_t j = 0; j < jumpers.size(); ++j) {
      ASSERT_EQ(jumpers[j]->taken.size(), 1u) << j;
      const TacticalOrder& got = jumpers[j]->taken[0].order;
      EXPECT_EQ(got.code, jumpToPointOrder) << j;
      EXPECT_GE(got.wayPath.numPoints, 1) << j;
      EXPECT_TRUE(samePoint(got.wayPath.points[0], expected[j])) << j;
      EXPECT_EQ(jumpers[j]->taken[0].priority, 1);
      if (c.method == 1) {
        EXPECT_EQ(got.waitOnArrival, 0);
        EXPECT_EQ(got.wayPath.pointFlags[0] & wayPointRun, 0);
      }
    }
  }
}

TEST_F(ParserTest, AUnitOrderedToAttackItselfIsLeftOutAndTheOthersAttack) {
  auto* pilot = dynamic_cast<VornRider*>(ground->getPilot());
  ASSERT_NE(pilot, nullptr);
  pilot->playerOrderPending = 0;
  RecordingUnit* other = unit(3000);
  MoverGroup* pair = lance(3100, 2);
  parser.AddSubject(ground->partId);
  parser.AddSubject(other->partId);
  parser.AddSubject(pair);
  TacticalOrder attack = order(attackObjectOrder);
  attack.setTarget(ground);
  parser.SendTacOrder(attack, 0);
  EXPECT_EQ(pilot->playerOrderPending, 0);
  ASSERT_EQ(other->taken.size(), 1u);
  EXPECT_EQ(other->taken[0].order.getTarget(), ground);
  EXPECT_EQ(member(pair, 0)->taken.size(), 1u);
  EXPECT_EQ(member(pair, 1)->taken.size(), 1u);

  // Its own lance leaves it out too. (The unit goes back to its lance in the scenario after.)
  parser.ClearSubjects();
  MoverGroup* home = ground->getGroup();
  pair->add(ground);
  parser.AddSubject(pair);
  parser.SendTacOrder(attack, 0);
  EXPECT_EQ(pilot->playerOrderPending, 0);
  EXPECT_EQ(member(pair, 0)->taken.size(), 2u);
  pair->remove(ground);
  sides::setGroupOf(ground, home);
}

TEST_F(ParserTest, ANetworkClientSendsOneMessageAndNoLocalUnitIsOrdered) {
  missionHooks.multiplayer = [] { return true; };
  missionHooks.isServer = [] { return false; };
  missionHooks.sendPlayerOrder = [](int32_t origin, const TacticalOrder& order, int32_t sortFlag,
                                    int32_t unitCount, const int32_t* unitIds, int32_t lanceCount,
                                    MoverGroup* const* lanceList) {
    sentOrders.push_back(SentOrder{origin, order, sortFlag,
                                   std::vector<int32_t>(unitIds, unitIds + unitCount),
                                   std::vector<MoverGroup*>(lanceList, lanceList + lanceCount)});
  };
  RecordingUnit* a = unit(3000, 10.0f);
  RecordingUnit* b = unit(3001, 0.0f);
  MoverGroup* pair = lance(3100, 2);
  parser.AddSubject(a->partId);
  parser.AddSubject(b->partId);
  parser.AddSubject(pair);
  parser.AddObjectLoc(goal, wayPointRun);
  TacticalOrder move = order(moveToPointOrder);
  EXPECT_EQ(parser.SendTacOrder(move, 1), -1);

  ASSERT_EQ(sentOrders.size(), 1u);
  const SentOrder& sent = sentOrders[0];
  EXPECT_EQ(sent.origin, 0);
  EXPECT_EQ(sent.sortFlag, 1);
  EXPECT_EQ(sent.order.code, moveToPointOrder);
  EXPECT_EQ(sent.order.wayPath.numPoints, 1);
  EXPECT_EQ(sent.units, (std::vector<int32_t>{3000, 3001}));
  EXPECT_EQ(sent.lances, (std::vector<MoverGroup*>{pair}));
  for (const std::unique_ptr<RecordingUnit>& made : units) {
    EXPECT_TRUE(made->taken.empty());
    EXPECT_EQ(made->selectionNumber, -1);
  }
  EXPECT_EQ(sounds, (std::vector<int32_t>{15, 17}));
}

TEST_F(ParserTest, ASortedMoveStartsTheNearestUnitFirstAndTiesKeepTheirListOrder) {
  const float east[] = {30.0f, 10.0f, 20.0f, 10.0f};
  for (int32_t i = 0; i < 4; ++i)
    parser.AddSubject(unit(3000 + i, east[i])->partId);
  // A subject that has left the game takes no place before the others.
  parser.AddSubject(3050);
  TacticalOrder move = order(moveToPointOrder);
  move.setWayPoint(0, goal);
  move.wayPath.numPoints = 1;
  parser.SendTacOrder(move, 1);
  const int32_t expected[] = {3, 0, 2, 1};
  for (int32_t i = 0; i < 4; ++i) {
    auto* made = static_cast<RecordingUnit*>(getMoverFromPartId(3000 + i));
    ASSERT_EQ(made->taken.size(), 1u);
    EXPECT_EQ(made->taken[0].delayIndex, expected[i]) << i;
    EXPECT_TRUE(samePoint(made->taken[0].order.wayPath.points[0], goal));
  }

  // Unsorted, the delay indexes stay as they are.
  for (const std::unique_ptr<RecordingUnit>& made : units)
    made->selectionNumber = 7;
  parser.SendTacOrder(move, 0);
  for (const std::unique_ptr<RecordingUnit>& made : units)
    EXPECT_EQ(made->taken.back().delayIndex, 7);
}

TEST(ParserSortTest, CompareDistanceOrdersByDistanceAndCallsUnorderedEqual) {
  struct Case {
    float a, b;
    int32_t expected;
  };
  const Case cases[] = {{1.0f, 2.0f, -1}, {2.0f, 1.0f, 1},      {3.0f, 3.0f, 0},
                        {NAN, 1.0f, 0},   {1.0f, INFINITY, -1}, {NAN, NAN, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(CompareDistance(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST_F(ParserTest, AJumpToAnObjectWithoutATargetSendsNothing) {
  RecordingUnit* jumper = unit(3000);
  parser.AddSubject(jumper->partId);
  TacticalOrder jump = order(jumpToObjectOrder);
  EXPECT_EQ(parser.SendTacOrder(jump, 1), 0);
  TacticalOrder jumpAttack = order(attackObjectOrder);
  jumpAttack.attackParams.method = 1;
  EXPECT_EQ(parser.SendTacOrder(jumpAttack, 0), 0);
  EXPECT_TRUE(jumper->taken.empty());
  EXPECT_TRUE(sounds.empty());
  // The plain attack without a target still goes: the pilot decides what it means.
  EXPECT_EQ(parser.SendTacOrder(order(attackObjectOrder), 0), -1);
  EXPECT_EQ(jumper->taken.size(), 1u);
}

TEST_F(ParserTest, TheMovePathGoesWithTheNextOrderOnceAndHoldsFifteenPoints) {
  RecordingUnit* walker = unit(3000);
  parser.AddSubject(walker->partId);
  for (int32_t i = 0; i < maxWayPoints; ++i)
    EXPECT_EQ(parser.AddObjectLoc(vector_3d(static_cast<float>(i), 0.0f, 0.0f), i % 2), -1);
  EXPECT_EQ(parser.AddObjectLoc(goal, 0), 0);
  parser.TraverseUp();
  ASSERT_EQ(walker->taken.size(), 1u);
  const TacticalOrder& path = walker->taken[0].order;
  EXPECT_EQ(path.code, traversePathOrder);
  EXPECT_EQ(path.wayPath.numPoints, maxWayPoints);
  EXPECT_EQ(path.wayPath.points[14].x, 14.0f);
  EXPECT_EQ(path.wayPath.pointFlags[1], 1);
  // The path went with that order.
  parser.PatrolUp();
  EXPECT_EQ(walker->taken.size(), 1u);
  parser.SendTacOrder(order(stopOrder), 0);
  ASSERT_EQ(walker->taken.size(), 2u);
  EXPECT_EQ(walker->taken[1].order.wayPath.numPoints, 0);
}

TEST_F(ParserTest, AOneShotModeEndsWithTheOrderAndNothingHappensWithoutSubjects) {
  InterfaceObject iface;
  theInterface = &iface;
  iface.mode = modeAttackLong;
  iface.oneShot = 1;
  EXPECT_EQ(parser.SendTacOrder(order(stopOrder), 0), 0);
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(iface.mode, modeAttackLong);

  parser.AddSubject(unit(3000)->partId);
  parser.SendTacOrder(order(stopOrder), 0);
  EXPECT_EQ(iface.mode, modeNone);
  EXPECT_EQ(iface.oneShot, 0);
  // Without the one-shot flag the mode stays.
  iface.mode = modeAttackLong;
  parser.SendTacOrder(order(stopOrder), 0);
  EXPECT_EQ(iface.mode, modeAttackLong);
}

} // namespace
