// A pilot's movement plan on a small map with real searches: path codes, near and far goals,
// long routes in legs, the group trail, pauses, way points, and the movement decisions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ai/GlobalMap.h"
#include "ai/GlobalMapBuildFile.h"
#include "ai/MovePathManager.h"
#include "ai/Pathfinding.h"
#include "ai/PilotMovePlan.h"
#include "render/Terrain.h"
#include "world/FakePilot.h"
#include "world/MovePath.h"
#include "world/MoverRules.h"
#include "world/ObjectMap.h"
#include "world/PathSearch.h"
#include "world/ScenarioMap.h"
#include "world/Team.h"
#include "world/TestMover.h"
#include "world/WorldState.h"

namespace {

using worldtest::FakePilot;
using worldtest::TestMover;

// 30 x 30 tiles of 32 world units; the long-range map cuts it into 3 x 3 sectors.
constexpr int32_t side = 30;
constexpr float vertex = 32.0f;

// A unit whose weapons' reach, jumps and range choice the test sets.
class PlanMover : public TestMover {
public:
  float getFireRange(int32_t) override { return fireRange; }
  int32_t calcOptimalRange(GameObject*) override { return optimalRangeChanged; }
  int32_t isJumping(vector_3d* landing) override {
    if (jumping != 0 && landing != nullptr)
      *landing = landingPoint;
    return jumping;
  }
  int32_t canJump() override { return jumps; }
  float fireRange = 100.0f;
  int32_t optimalRangeChanged = 0, jumping = 0, jumps = 0;
  vector_3d landingPoint;
};

class PilotMoveTest : public worldtest::MoverTest {
protected:
  void SetUp() override {
    MoverTest::SetUp();
    setTerrainSize(1, side, vertex);
    startOpenMap();
    resetMoverRules();
    std::fill(std::begin(OverlayWeightTable), std::end(OverlayWeightTable), 0);
    for (int32_t t = 0; t < overlayTypeCount; ++t)
      OverlayWeightIndex[t] = 9 * t;
    SimpleMovePathRange = 7;
    savedFrequency = MovementUpdateFrequency;
    MovementUpdateFrequency = 5.0f;
    scale(1.0f);
    std::fill(std::begin(LongRangeMovementEnabled), std::end(LongRangeMovementEnabled), 1);
    // A wall down column 15 with a gap in row 25, and a walled box around tiles (3..5, 23..25).
    for (int32_t r = 0; r < side; ++r)
      if (r != 25)
        block(r, 15);
    for (int32_t i = 22; i <= 26; ++i) {
      block(2, i);
      block(6, i);
      block(i - 20, 22);
      block(i - 20, 26);
    }
    terrain = (folder.path / "fixture").string();
    ASSERT_EQ(buildGlobalMapFile(*GameMap, (terrain + ".gmm").c_str()), 0);
    ASSERT_EQ(startPathfinding(terrain.c_str()), 0);
    GameObjectMap = new ObjectMap;
    GameObjectMap->init(GameMap);

    pact.teamIndex = 0;
    kesh.teamIndex = 1;
    TeamTable[0] = aurelPactTeam = &pact;
    TeamTable[1] = keshTeam = &kesh;
    unit.objectClass = BattleVornClass;
    unit.maxSpeed = 9.0f;
    unit.setPartId(520);
    unit.pilot = &pilot;
    pilot.vehicle = &unit;
    pilot.moveOrders.paths[0] = &paths[0];
    pilot.moveOrders.paths[1] = &paths[1];
    plan.team = &pact;
    target.setPartId(600);
    place(5, 5);
    scenarioTime = 100.0f;
  }
  void TearDown() override {
    GameObjectMap->removeObject(&unit);
    delete GameObjectMap;
    GameObjectMap = nullptr;
    endPathfinding();
    TeamTable[0] = TeamTable[1] = aurelPactTeam = keshTeam = nullptr;
    MovementUpdateFrequency = savedFrequency;
    MoverTest::TearDown();
  }

  static void block(int32_t row, int32_t col) {
    for (int32_t cell = 0; cell < 9; ++cell)
      GameMap->tileAt(row, col)->setPassable(cell, 0);
  }
  // The centre of a tile.
  static vector_3d tile(int32_t row, int32_t col) {
    vector_3d centre;
    mapCellToWorldPos(row * 3 + 1, col * 3 + 1, centre);
    return centre;
  }
  static void scale(float unitsPerMetre) {
    worldUnitsPerMeter = unitsPerMetre;
    metersPerWorldUnit = 1.0f / unitsPerMetre;
  }
  void place(int32_t row, int32_t col) {
    unit.position = unit.lastValidPosition = tile(row, col);
    if (unit.getObjPosition() == nullptr)
      GameObjectMap->addObject(&unit);
    else
      GameObjectMap->updateObject(&unit);
  }
  void goTo(vector_3d goal) {
    plan.setMoveGoal(0, &goal, nullptr);
    pilot.alarms.clear();
  }
  // The flags of the pilot's queued path request, 0 when none waits.
  uint32_t queued() {
    auto* manager = dynamic_cast<MovePathManager*>(PathManager);
    const _PathQueueRec* front = manager != nullptr ? manager->front() : nullptr;
    return front != nullptr && front->pilot == &pilot ? front->moveParams : 0;
  }
  void dropRequest() { PathManager->remove(&pilot); }
  static int32_t tileColOf(const vector_3d& point) {
    int32_t row = 0, col = 0;
    GameMap->worldToMapTilePos(point, row, col);
    return col;
  }

  std::string terrain;
  float savedFrequency = 0.0f;
  Team pact, kesh;
  PlanMover unit;
  PlanMover target;
  FakePilot pilot;
  MovePath paths[2];
  PilotMovePlan plan{pilot};
};

TEST_F(PilotMoveTest, PathCodesOnTheFixtureMap) {
  struct Case {
    const char* what;
    int32_t goalKind; // -1 none, 0 location, 600 the target, 700 a part id nobody has
    vector_3d goal;
    uint32_t flags;
    int32_t longRange;
    int32_t code;
    int32_t pathType;
    bool cleared; // the move orders were dropped
  } cases[] = {
      {"no goal", -1, vector_3d(), 0x101, 1, -1, 0, true},
      {"goal object gone", 700, tile(5, 8), 0x101, 1, -2, 0, false},
      {"already there", 0, tile(5, 5) + vector_3d(4, 0, 0), 0x100, 1, -4, 0, true},
      {"near goal", 0, tile(5, 9), 0x101, 1, 0, 1, false},
      {"object goal", 600, tile(8, 9), 0x101, 1, 0, 1, false},
      {"far goal over the areas", 0, tile(5, 20), 0x101, 1, 0, 2, false},
      {"walled-in goal", 0, tile(4, 24), 0x101, 1, -7, 0, true},
      {"escape from inside the walls", 0, tile(5, 20), 0x2101, 1, -5, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plan.clearMoveOrders();
    pilot.moveOrders.pathType = 0;
    pilot.alarms.clear();
    LongRangeMovementEnabled[0] = c.longRange;
    vector_3d goal = c.goal;
    if (c.goalKind == 600)
      target.position = goal;
    plan.setMoveGoal(c.goalKind, &goal, c.goalKind == 700 ? &target : nullptr);
    place((c.flags & 0x2000) != 0 ? 4 : 5, (c.flags & 0x2000) != 0 ? 24 : 5);
    EXPECT_EQ(plan.calcMovePath(0, c.flags), c.code);
    EXPECT_EQ(LastMoveCalcErr, c.code);
    if (c.code != 0) {
      ASSERT_EQ(pilot.alarms.size(), 1u);
      EXPECT_EQ(pilot.alarms[0], std::make_pair(15, static_cast<uint32_t>(c.code)));
    } else {
      EXPECT_TRUE(pilot.alarms.empty());
    }
    if (c.cleared) {
      EXPECT_EQ(pilot.moveOrders.goalKind, -1);
    }
    if (c.code == 0) {
      EXPECT_EQ(pilot.moveOrders.pathType, c.pathType);
      const MovePath& path = paths[0];
      ASSERT_GT(path.numStepsWhenNotPaused, 0);
      EXPECT_EQ(path.numSteps, path.numStepsWhenNotPaused);
      if (c.pathType == 1 && (c.flags & 0x2000) == 0) {
        // The path's end is the order's point 0, and the goal cell is reached.
        const vector_3d end = path.stepList[path.numStepsWhenNotPaused - 1].destination;
        EXPECT_EQ(pilot.moveOrders.pathEnd.x, end.x);
        EXPECT_EQ(pilot.curTacOrder.wayPath.points[0].y, end.y);
        EXPECT_LT(std::hypot(end.x - goal.x, end.y - goal.y), vertex);
      }
      if (c.goalKind == 600) {
        EXPECT_EQ(pilot.moveOrders.goalKind, 600);
        EXPECT_EQ(path.target.x, target.position.x);
      }
      if (c.pathType == 2) {
        EXPECT_GE(pilot.moveOrders.numLegs, 2);
        EXPECT_EQ(pilot.moveOrders.curLeg, 0);
        EXPECT_EQ(path.globalStep, 0);
      }
    }
  }
}

TEST_F(PilotMoveTest, TheRouteFailsAsTheLeaderSays) {
  vector_3d goal = tile(4, 24);
  goTo(goal);
  EXPECT_EQ(plan.calcMovePath(0, 0x1101), -7);
  EXPECT_EQ(pilot.messages, std::vector<int32_t>{26});
}

TEST_F(PilotMoveTest, NearGoalsBySimpleMovePathRangeAndScale) {
  // 7 tiles off in row and column is near; 8 is far: a route over the areas, or, with
  // long-range movement off for the side, a local search toward a point 7 tiles off.
  struct Case {
    float scale;
    int32_t rowOff, colOff, longRange;
    int32_t pathType;
    bool pulledIn;
  } cases[] = {
      {1.0f, 7, 7, 1, 1, false},  {1.0f, 8, 8, 1, 2, false},  {1.0f, 0, 8, 0, 1, true},
      {3.34f, 7, 7, 1, 1, false}, {3.34f, 8, 0, 1, 2, false}, {3.34f, 8, 8, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.scale << " " << c.rowOff << "," << c.colOff << " " << c.longRange);
    scale(c.scale);
    LongRangeMovementEnabled[0] = c.longRange;
    plan.clearMoveOrders();
    place(5, 5);
    goTo(tile(5 + c.rowOff, 5 + c.colOff));
    ASSERT_EQ(plan.calcMovePath(0, 0x101), 0);
    EXPECT_EQ(pilot.moveOrders.pathType, c.pathType);
    const vector_3d chosen = pilot.moveOrders.chosenGoal;
    const vector_3d from = unit.position, to = tile(5 + c.rowOff, 5 + c.colOff);
    if (c.pulledIn) {
      // 7 vertices of world units in the goal's direction, at any game scale.
      EXPECT_NEAR(std::hypot(chosen.x - from.x, chosen.y - from.y), 7 * vertex, vertex / 3);
      const float along =
          ((chosen.x - from.x) * (to.x - from.x) + (chosen.y - from.y) * (to.y - from.y)) /
          std::hypot(to.x - from.x, to.y - from.y);
      EXPECT_NEAR(along, 7 * vertex, vertex / 3);
    } else {
      EXPECT_LT(std::hypot(chosen.x - to.x, chosen.y - to.y), vertex / 2);
    }
  }
}

TEST_F(PilotMoveTest, ANearGoalBehindAWallTakesTheLongWayOrFails) {
  // Five tiles off across the wall: the local window holds no way round.
  struct Case {
    int32_t longRange, code, pathType;
  } cases[] = {{1, 0, 2}, {0, -5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.longRange);
    LongRangeMovementEnabled[0] = c.longRange;
    plan.clearMoveOrders();
    place(5, 12);
    goTo(tile(5, 17));
    EXPECT_EQ(plan.calcMovePath(0, 0x101), c.code);
    EXPECT_EQ(pilot.moveOrders.pathType, c.pathType);
  }
}

TEST_F(PilotMoveTest, GroupMembersStopShortOneBehindTheOther) {
  goTo(tile(5, 11));
  ASSERT_EQ(plan.calcMovePath(0, 0x101), 0);
  const int32_t full = paths[0].numStepsWhenNotPaused;
  ASSERT_GT(full, 6);
  struct Case {
    int32_t trail[2], pathNumber, steps, code;
  } cases[] = {
      {{2, 3}, 7, full - 4, 0}, {{2, 3}, 0, full, 0}, {{2, 3}, 2, full, 0},
      {{2, 0}, 7, full, 0},     {{0, 1}, 9, full, 0}, {{full, 1}, 1, 0, -4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.trail[0] << "/" << c.trail[1] << " #" << c.pathNumber);
    GroupMoveTrailLen[0] = c.trail[0];
    GroupMoveTrailLen[1] = c.trail[1];
    goTo(tile(5, 11));
    EXPECT_EQ(plan.calcMovePath(c.pathNumber, 0x101), c.code);
    if (c.code == 0)
      EXPECT_EQ(paths[0].numStepsWhenNotPaused, c.steps);
    else
      EXPECT_EQ(pilot.moveOrders.goalKind, -1);
  }
}

TEST_F(PilotMoveTest, ALocalPathNeedsNothingMoreAndACrashPauseHoldsItsStart) {
  goTo(tile(5, 10));
  pilot.moveOrders.crashPause = scenarioTime + 3.0f;
  ASSERT_EQ(plan.calcMovePath(0, 0x101), 0);
  const int32_t steps = paths[0].numStepsWhenNotPaused;
  EXPECT_EQ(paths[0].numSteps, 0) << "stored paused";
  EXPECT_EQ(pilot.moveOrders.crashPause, scenarioTime - 1.5f);
  // A second request without a fresh plan keeps the path and computes nothing.
  pilot.moveOrders.crashPause = -1.0f;
  EXPECT_EQ(plan.calcMovePath(0, 0x1), 0);
  EXPECT_EQ(paths[0].numStepsWhenNotPaused, steps);
  EXPECT_EQ(paths[1].numStepsWhenNotPaused, 0);
  // A convoy pause also starts the path paused; without either it walks at once.
  pilot.moveOrders.convoyPause = scenarioTime + 2.0f;
  goTo(tile(5, 10));
  ASSERT_EQ(plan.calcMovePath(0, 0x101), 0);
  EXPECT_EQ(paths[0].numSteps, 0);
  pilot.moveOrders.convoyPause = -1.0f;
  goTo(tile(5, 10));
  ASSERT_EQ(plan.calcMovePath(0, 0x101), 0);
  EXPECT_EQ(paths[0].numSteps, paths[0].numStepsWhenNotPaused);
}

TEST_F(PilotMoveTest, PushedOntoAWallItPlansFromItsLastValidPlaceOrEscapes) {
  unit.position = tile(5, 15);
  GameObjectMap->updateObject(&unit);
  unit.lastValidPosition = tile(5, 14);
  goTo(tile(10, 25));
  ASSERT_EQ(plan.calcMovePath(0, 0x101), 0);
  EXPECT_EQ(pilot.moveOrders.pathType, 2);
  // Nowhere to start a route from: the pilot orders itself an escape move.
  unit.lastValidPosition = unit.position;
  pilot.moveOrders.run = 1;
  goTo(tile(10, 25));
  EXPECT_EQ(plan.calcMovePath(0, 0x101), -13);
  ASSERT_EQ(pilot.taken.size(), 1u);
  const TacticalOrder& order = pilot.taken[0].second;
  EXPECT_EQ(pilot.taken[0].first, 2);
  EXPECT_EQ(order.code, moveToPointOrder);
  EXPECT_EQ(order.origin, alarmOrigin);
  EXPECT_EQ(order.escapePath, 1);
  EXPECT_EQ(order.waitOnArrival, 0);
  EXPECT_EQ(order.wayPath.pointFlags[0], wayPointRun);
  EXPECT_LT(std::hypot(order.wayPath.points[0].x - tile(10, 25).x,
                       order.wayPath.points[0].y - tile(10, 25).y),
            vertex / 2);
  // A jumping unit plans from where it lands.
  unit.jumping = 1;
  unit.landingPoint = tile(5, 16);
  goTo(tile(5, 20));
  EXPECT_EQ(plan.calcMovePath(0, 0x101), 0);
  EXPECT_EQ(pilot.moveOrders.pathType, 1);
}

TEST_F(PilotMoveTest, AUnitInAClosedAreaEscapesFromIt) {
  // The unit's area closed (a blown bridge): no route starts there, so it orders itself an
  // escape move, and the escape search leads into an area from which the goal is reached.
  const int32_t own = GlobalMoveMap->calcArea(5, 5);
  GlobalMoveMap->closeArea(own);
  goTo(tile(5, 20));
  EXPECT_EQ(plan.calcMovePath(0, 0x101), -13);
  ASSERT_EQ(pilot.taken.size(), 1u);
  EXPECT_EQ(pilot.taken[0].second.escapePath, 1);
  goTo(tile(5, 20));
  ASSERT_EQ(plan.calcMovePath(0, 0x2101), 0);
  EXPECT_EQ(pilot.moveOrders.pathType, 1);
  const MovePath& out = paths[0];
  ASSERT_GT(out.numStepsWhenNotPaused, 0);
  const _MovePathStep& end = out.stepList[out.numStepsWhenNotPaused - 1];
  const int32_t reached = GlobalMoveMap->calcArea(end.tileRow, end.tileCol);
  EXPECT_NE(reached, own);
  EXPECT_GT(GlobalMoveMap->getPathCost(reached, GlobalMoveMap->calcArea(5, 20)), 0);
  EXPECT_EQ(pilot.moveOrders.pathEnd.x, end.destination.x);
}

TEST_F(PilotMoveTest, ALongRouteIsSearchedLegByLeg) {
  const vector_3d goal = tile(5, 20);
  goTo(goal);
  ASSERT_EQ(plan.calcMovePath(3, 0x101), 0);
  _MoveOrders& orders = pilot.moveOrders;
  const int32_t legs = orders.numLegs;
  ASSERT_GE(legs, 3);
  for (int32_t leg = 1; leg < legs; ++leg) {
    SCOPED_TRACE(leg);
    // The decision step asks for the next leg while the unit walks the current one.
    scenarioTime += 1.0f;
    plan.movementDecisionTree();
    EXPECT_EQ(queued(), 0x1u);
    dropRequest();
    const _GlobalPathStep& before = orders.globalPath[leg - 1];
    ASSERT_EQ(plan.calcMovePath(3, 0x1), 0);
    MovePath* next = orders.paths[1];
    ASSERT_GT(next->numStepsWhenNotPaused, 0);
    EXPECT_EQ(next->globalStep, leg);
    // The leg starts next to the cell where the one before ended.
    const _MovePathStep& first = next->stepList[0];
    EXPECT_LE(std::abs(first.tileRow * 3 + first.cellRow - before.endCellRow), 1);
    EXPECT_LE(std::abs(first.tileCol * 3 + first.cellCol - before.endCellCol), 1);
    // The unit walks to the end of its path and takes the next one.
    orders.paths[0]->numStepsWhenNotPaused = 0;
    EXPECT_EQ(plan.getMovePath(), next);
    EXPECT_EQ(orders.paths[0], next);
    EXPECT_EQ(orders.paths[1]->numStepsWhenNotPaused, 0);
  }
  // The last leg ends at the goal, which is the order's point now.
  const MovePath& last = *orders.paths[0];
  const vector_3d end = last.stepList[last.numStepsWhenNotPaused - 1].destination;
  EXPECT_LT(std::hypot(end.x - goal.x, end.y - goal.y), vertex / 2);
  EXPECT_EQ(orders.pathEnd.x, end.x);
  EXPECT_EQ(pilot.curTacOrder.wayPath.points[0].x, end.x);
  // Nothing more to ask for; a further request finds the route done.
  scenarioTime += 1.0f;
  plan.movementDecisionTree();
  EXPECT_EQ(queued(), 0u);
  EXPECT_EQ(plan.calcMovePath(3, 0x1), 0);
  EXPECT_GT(orders.paths[0]->numStepsWhenNotPaused, 0);
}

TEST_F(PilotMoveTest, AClosedDoorAheadDropsTheRouteAndPlansAgain) {
  goTo(tile(5, 20));
  ASSERT_EQ(plan.calcMovePath(3, 0x101), 0);
  ASSERT_GE(pilot.moveOrders.numLegs, 3);
  activeGlobalMap()->closeDoor(pilot.moveOrders.globalPath[1].door);
  EXPECT_EQ(plan.calcMovePath(3, 0x1), -11);
  EXPECT_EQ(pilot.moveOrders.numLegs, 0);
  EXPECT_EQ(pilot.moveOrders.stepTime, scenarioTime);
  EXPECT_EQ(queued(), 0x201u);
}

// A long-range map whose every route is longer than a plan holds.
class OverlongRoutes : public AreaPathSearch {
public:
  int32_t calcArea(int32_t, int32_t) override { return 0; }
  int32_t getPathCost(int32_t, int32_t) override { return 1; }
  int32_t calcPath(int32_t, int32_t, _GlobalPathStep*) override { return maxGlobalPathSteps + 1; }
  int32_t calcPath(const vector_3d&, const vector_3d&, _GlobalPathStep*) override {
    return maxGlobalPathSteps + 1;
  }
  void closeArea(int32_t) override {}
  void openDoor(int32_t) override {}
  void closeDoor(int32_t) override {}
  int32_t getSectorDim() override { return 10; }
  int32_t getAreaSector(int32_t, int32_t&, int32_t&) override { return -1; }
  vector_3d getDoorWorldPos(int32_t, int32_t, const int32_t*) override { return vector_3d(); }
};

TEST_F(PilotMoveTest, RoutesOfMoreThanEightyLegsAreRefused) {
  // A route the plan cannot hold fails the move like a missing one.
  OverlongRoutes overlong;
  AreaPathSearch* real = GlobalMoveMap;
  GlobalMoveMap = &overlong;
  goTo(tile(5, 25));
  const int32_t code = plan.calcMovePath(0, 0x101);
  GlobalMoveMap = real;
  EXPECT_EQ(code, -7);
  EXPECT_EQ(pilot.alarms, (std::vector<std::pair<int32_t, uint32_t>>{{15, uint32_t(-7)}}));
  EXPECT_EQ(pilot.moveOrders.goalKind, -1);
  EXPECT_EQ(pilot.moveOrders.numLegs, 0);

  _GlobalPathStep steps[maxGlobalPathSteps + 1];
  EXPECT_EQ(plan.setMoveGlobalPath(steps, maxGlobalPathSteps), 0);
  EXPECT_EQ(pilot.moveOrders.numLegs, maxGlobalPathSteps);
  plan.setMoveGlobalPath(nullptr, 0);
  EXPECT_EQ(plan.setMoveGlobalPath(steps, maxGlobalPathSteps + 1), -1);
  EXPECT_EQ(pilot.moveOrders.numLegs, 0);
}

TEST_F(PilotMoveTest, RethinkingGivesUpALocalPathAndReplansAnEarlierLeg) {
  pilot.curTacOrder.code = moveToPointOrder;
  pilot.curTacOrder.pathNumber = 4;
  goTo(tile(5, 9));
  ASSERT_EQ(plan.calcMovePath(4, 0x101), 0);
  plan.rethinkPath();
  EXPECT_EQ(pilot.moveOrders.goalKind, -1);
  EXPECT_EQ(paths[0].numStepsWhenNotPaused, 0);
  EXPECT_EQ(pilot.orderClears, 1);
  EXPECT_EQ(pilot.alarms, (std::vector<std::pair<int32_t, uint32_t>>{{15, uint32_t(-9)}}));

  goTo(tile(5, 20));
  ASSERT_EQ(plan.calcMovePath(4, 0x101), 0);
  ASSERT_GE(pilot.moveOrders.numLegs, 2);
  plan.rethinkPath();
  EXPECT_EQ(paths[0].numSteps, 0) << "paused";
  EXPECT_GT(paths[0].numStepsWhenNotPaused, 0);
  EXPECT_EQ(queued(), 0x281u);
  EXPECT_TRUE(pilot.alarms.empty());
  plan.resumePath();
  EXPECT_EQ(paths[0].numSteps, paths[0].numStepsWhenNotPaused);
}

TEST_F(PilotMoveTest, TheNextPathTakesOverWithTheGoalAndPauses) {
  struct Case {
    const char* what;
    int32_t goalKind;
    float crashPause, convoyPause;
    int32_t steps, walking; // valid steps and steps followed afterwards
  } cases[] = {
      {"a location", 0, -1.0f, -1.0f, 5, 5},     {"the goal object", 600, -1.0f, -1.0f, 5, 5},
      {"no goal", -1, -1.0f, -1.0f, 0, 0},       {"a gone object", 700, -1.0f, -1.0f, 0, 0},
      {"a crash pause", 0, 103.0f, -1.0f, 5, 0}, {"a convoy pause", 0, -1.0f, 102.0f, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plan.clearMoveOrders();
    pilot.moveOrders.paths[0] = &paths[0];
    pilot.moveOrders.paths[1] = &paths[1];
    vector_3d goal = tile(9, 9);
    target.position = tile(7, 7);
    plan.setMoveGoal(c.goalKind, &goal, c.goalKind == 700 ? &target : nullptr);
    pilot.moveOrders.crashPause = c.crashPause;
    pilot.moveOrders.convoyPause = c.convoyPause;
    paths[1].init(5);
    paths[1].goal = tile(8, 8);
    for (int32_t i = 0; i < 5; ++i)
      paths[1].stepList[i].destination = tile(5, 5 + i);
    MovePath* path = plan.getMovePath();
    EXPECT_EQ(path, &paths[1]) << "the two swap";
    EXPECT_EQ(pilot.moveOrders.paths[0], &paths[1]);
    EXPECT_EQ(path->numStepsWhenNotPaused, c.steps);
    EXPECT_EQ(path->numSteps, c.walking);
    if (c.steps == 0)
      continue;
    EXPECT_EQ(pilot.moveOrders.goalLocation.x, tile(8, 8).x);
    EXPECT_EQ(pilot.moveOrders.pathEnd.y, tile(5, 9).y);
    if (c.goalKind == 600) {
      EXPECT_EQ(path->target.x, target.position.x);
    }
    if (c.crashPause > 0) {
      EXPECT_EQ(pilot.moveOrders.crashPause, scenarioTime - 1.5f);
    }
  }
  // The current path is kept while it has steps.
  EXPECT_EQ(plan.getMovePath(), &paths[1]);
}

TEST_F(PilotMoveTest, WayPointsOfTraversesAndPatrols) {
  _WayPath way;
  way.numPoints = 3;
  for (int32_t i = 0; i < 3; ++i)
    way.points[i] = tile(1, i);
  struct Case {
    int32_t points, patrol;
    std::vector<int32_t> yields; // -1: no next point
  } cases[] = {
      {3, 1, {1, 2, 1, 0, 1, 2, 1}},
      {3, 0, {1, 2, -1, -1}},
      {2, 1, {1, 0, 1, 0}},
      {1, 1, {-1}},
      {0, 0, {-1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.points << " patrol " << c.patrol);
    way.numPoints = c.points;
    plan.setMoveWayPath(&way, c.patrol);
    for (int32_t expected : c.yields) {
      vector_3d point(-1, -1, -1);
      vector_3d peek;
      const int32_t more = plan.getNextWayPoint(peek, 0);
      EXPECT_EQ(plan.getNextWayPoint(point, 1), expected >= 0 ? 1 : 0);
      EXPECT_EQ(more, expected >= 0 ? 1 : 0) << "looking ahead advances nothing";
      if (expected >= 0) {
        EXPECT_EQ(point.x, tile(1, expected).x);
        EXPECT_EQ(pilot.curTacOrder.wayPath.points[0].x, point.x);
        EXPECT_EQ(pilot.curTacOrder.wayPath.curPoint, pilot.moveOrders.curWayPoint);
      }
    }
  }
  // A way path longer than the move orders hold is cut to their fifteen points.
  way.numPoints = 40;
  plan.setMoveWayPath(&way, 0);
  EXPECT_EQ(pilot.moveOrders.numWayPoints, maxWayPoints);
  plan.setMoveWayPath(nullptr, 1);
  EXPECT_EQ(pilot.moveOrders.numWayPoints, 0);
}

TEST_F(PilotMoveTest, GoalsOnTheGroundAndByPartId) {
  vector_3d low(tile(4, 4).x, tile(4, 4).y, -50.0f);
  plan.setMoveGoal(0, &low, nullptr);
  EXPECT_EQ(low.z, GameMap->getTerrainElevation(low)) << "the caller's vector too";
  EXPECT_EQ(pilot.moveOrders.goalLocation.z, low.z);
  vector_3d at = tile(6, 6);
  plan.setMoveGoal(600, &at, nullptr);
  EXPECT_EQ(plan.goalObject(), &target);
  vector_3d result;
  plan.setMoveGoal(-1, nullptr, nullptr);
  EXPECT_LT(pilot.moveOrders.goalLocation.x, noGoalLimit);
  EXPECT_EQ(pilot.moveOrders.goalObject, nullptr);
}

TEST_F(PilotMoveTest, AMoveWithoutProgressIsGivenUp) {
  struct Case {
    float sinceStep, orderAge;
    bool dropped, reported;
  } cases[] = {
      {31.0f, 40.0f, true, true},
      {31.0f, 20.0f, true, false},
      {29.0f, 40.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sinceStep << " " << c.orderAge);
    pilot = FakePilot();
    pilot.vehicle = &unit;
    pilot.moveOrders.paths[0] = &paths[0];
    pilot.moveOrders.paths[1] = &paths[1];
    pilot.curTacOrder.code = moveToPointOrder;
    pilot.curTacOrder.time = scenarioTime - c.orderAge;
    goTo(tile(5, 12));
    pilot.moveOrders.stepTime = scenarioTime - c.sinceStep;
    plan.movementDecisionTree();
    EXPECT_EQ(pilot.moveOrders.goalKind, c.dropped ? -1 : 0);
    EXPECT_EQ(pilot.messages.size(), c.reported ? 1u : 0u);
    EXPECT_EQ(pilot.orderClears, c.reported ? 1 : 0);
    EXPECT_EQ(pilot.alarms.size(), c.dropped ? 1u : 0u);
    if (c.dropped) {
      EXPECT_EQ(pilot.alarms[0].second, uint32_t(-10));
    }
    dropRequest();
  }
}

TEST_F(PilotMoveTest, InfantryDropsAPathIntoAClosedGate) {
  struct Case {
    int32_t objectClass, jumps, gateStep;
    bool dropped;
  } cases[] = {
      {ZozazudidClass, 0, 1, true},   // a closed gate on the next step but one
      {ZozazudidClass, 0, 0, false},  // the step it stands at
      {ZozazudidClass, 0, 6, false},  // beyond the next two steps
      {ZozazudidClass, 1, 1, false},  // it can jump
      {BattleVornClass, 0, 1, false}, // not infantry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.objectClass << " " << c.jumps << " " << c.gateStep);
    unit.objectClass = c.objectClass;
    unit.jumps = c.jumps;
    plan.clearMoveOrders();
    goTo(tile(5, 12));
    ASSERT_EQ(plan.calcMovePath(0, 0x101), 0);
    MovePath& path = *pilot.moveOrders.paths[0];
    const _MovePathStep& step = path.stepList[c.gateStep];
    _MapTile& gate = *GameMap->tileAt(step.tileRow, step.tileCol);
    gate.setOverlay(68);
    plan.movementDecisionTree();
    gate.setOverlay(0);
    EXPECT_EQ(path.numStepsWhenNotPaused == 0, c.dropped);
    EXPECT_EQ(pilot.moveOrders.goalKind, 0) << "the goal stays for a new path";
  }
}

TEST_F(PilotMoveTest, AnEndedCrashPauseWaitsAgainAndReplansOffABlownBridge) {
  goTo(tile(5, 9));
  ASSERT_EQ(plan.calcMovePath(0, 0x101), 0);
  dropRequest();
  GlobalMap* map = activeGlobalMap();
  const int32_t own = GlobalMoveMap->calcArea(5, 5);
  map->areas[own].bridgeKind = 2;
  map->areas[own].closed = 1;
  pilot.moveOrders.crashPause = scenarioTime - 0.5f;
  plan.movementDecisionTree();
  EXPECT_EQ(pilot.moveOrders.crashPause, scenarioTime + MoveYieldTime);
  EXPECT_EQ(queued(), 0x201u);
  // A pause still running asks for nothing.
  dropRequest();
  plan.movementDecisionTree();
  EXPECT_EQ(queued(), 0u);
}

TEST_F(PilotMoveTest, TheDistanceLeftCountsTheLaterLegs) {
  EXPECT_EQ(plan.getMoveDistanceLeft(), 0.0f);
  goTo(tile(5, 9));
  ASSERT_EQ(plan.calcMovePath(0, 0x101), 0);
  const float local = paths[0].getDistanceLeft(unit.position, -1);
  EXPECT_GT(local, 0.0f);
  EXPECT_EQ(plan.getMoveDistanceLeft(), local);
  plan.clearMoveOrders();
  goTo(tile(5, 20));
  ASSERT_EQ(plan.calcMovePath(0, 0x101), 0);
  const float leg = paths[0].getDistanceLeft(unit.position, -1);
  EXPECT_EQ(plan.getMoveDistanceLeft(),
            leg + static_cast<float>(pilot.moveOrders.globalPath[0].costToGoal));
  EXPECT_GT(pilot.moveOrders.globalPath[0].costToGoal, 0);
}

TEST_F(PilotMoveTest, AGoalObjectThatMovesIsChasedAgain) {
  pilot.curTacOrder.code = moveToObjectOrder;
  struct Case {
    float moved;
    bool chased;
  } cases[] = {{60.0f, true}, {40.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moved);
    target.position = tile(5, 12);
    vector_3d at = target.position;
    plan.setMoveGoal(600, &at, nullptr);
    pilot.moveOrders.lastKnownGoalPosition = at;
    target.position.y += c.moved;
    float next = 0.0f;
    plan.nextMovementUpdate = &next;
    plan.movementDecisionTree();
    EXPECT_EQ(next, scenarioTime + MovementUpdateFrequency);
    EXPECT_EQ(queued(), c.chased ? 0x101u : 0u);
    EXPECT_EQ(pilot.moveOrders.goalLocation.y == target.position.y, c.chased);
    // Within the movement period nothing is checked again.
    dropRequest();
    target.position.y += 100.0f;
    plan.movementDecisionTree();
    EXPECT_EQ(queued(), 0u);
  }
}

TEST_F(PilotMoveTest, PursuitClosesInOrTurnsToFace) {
  // The target stands 130 m off; the weapons reach 100 m. The tolerance is two vertices in
  // metres: 64 m at scale 1, 19 m at scale 3.34.
  struct Case {
    float scale;
    int32_t objectClass, result, status;
    int32_t stateGoal; // 5 face, 1 move, 0 untouched
    uint32_t request;
  } cases[] = {
      {1.0f, BattleVornClass, 0, 2, 1, 0x109},   // ready and in arc, out of range
      {1.0f, BattleVornClass, 0, -1, 5, 0},      // reloading
      {1.0f, BattleVornClass, 0, -6, 5, 0},      // hot
      {1.0f, BattleVornClass, -3, 2, 1, 0x109},  // cannot fire from here
      {1.0f, BattleVornClass, 1, 2, 0, 0},       // firing
      {3.34f, BattleVornClass, 0, -1, 1, 0x109}, // out of the tolerance
      {1.0f, GroundVehicleClass, 0, 2, 1, 0x109}, {1.0f, GroundVehicleClass, 0, -4, 5, 0},
      {1.0f, GroundVehicleClass, 0, -1, 0, 0},    {1.0f, ZozazudidClass, 0, 2, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale << " class " << c.objectClass << " result "
                                    << c.result << " status " << c.status);
    scale(c.scale);
    unit.objectClass = c.objectClass;
    plan.clearMoveOrders();
    pilot.moveOrders.moveStateGoal = 0;
    pilot.curTacOrder.code = attackObjectOrder;
    pilot.attackOrders.pursue = 1;
    pilot.lastTarget = &target;
    target.position = unit.position + vector_3d(130.0f * c.scale, 0, 0);
    const int32_t statuses[2] = {c.status, 2};
    plan.weaponStatus = statuses;
    plan.numWeaponStatus = 2;
    plan.weaponsStatusResult = c.result;
    plan.movementDecisionTree();
    EXPECT_EQ(pilot.moveOrders.moveStateGoal, c.stateGoal);
    EXPECT_EQ(queued(), c.request);
    if (c.request != 0) {
      EXPECT_EQ(pilot.moveOrders.goalKind, 600);
    }
    dropRequest();
  }
  // Chasing a goal object: a ground vehicle closes in with the vehicle flag.
  scale(1.0f);
  unit.objectClass = GroundVehicleClass;
  vector_3d at = target.position;
  plan.setMoveGoal(600, &at, nullptr);
  pilot.moveOrders.lastKnownGoalPosition = at;
  int32_t ready[1] = {2};
  plan.weaponStatus = ready;
  plan.numWeaponStatus = 1;
  plan.weaponsStatusResult = 0;
  plan.movementDecisionTree();
  EXPECT_EQ(queued(), 0x501u);
}

TEST_F(PilotMoveTest, WithoutPursuitOrWithRamming) {
  pilot.curTacOrder.code = attackObjectOrder;
  pilot.lastTarget = &target;
  target.position = tile(5, 12);
  pilot.attackOrders.pursue = 0;
  plan.movementDecisionTree();
  EXPECT_EQ(pilot.moveOrders.moveStateGoal, movePivotToFace);
  EXPECT_EQ(queued(), 0u);
  pilot.curTacOrder.attackParams.method = 2;
  plan.movementDecisionTree();
  EXPECT_EQ(queued(), 0x101u);
  EXPECT_EQ(pilot.moveOrders.goalKind, 600);
  // An attack without a target does nothing; a stop order faces the last target.
  dropRequest();
  plan.clearMoveOrders();
  pilot.lastTarget = nullptr;
  plan.movementDecisionTree();
  EXPECT_EQ(queued(), 0u);
  pilot.lastTarget = &target;
  pilot.curTacOrder.code = stopOrder;
  plan.movementDecisionTree();
  EXPECT_EQ(pilot.moveOrders.moveStateGoal, movePivotToFace);
}

TEST_F(PilotMoveTest, AWithdrawingUnitRepathsEveryPeriod) {
  // The enemy stands east: the unit withdraws west.
  kesh.roster = new int32_t[1]{600};
  kesh.rosterCount = 1;
  target.position = tile(5, 12);
  place(5, 10);
  pilot.curTacOrder.code = withdrawOrder;
  float next = 0.0f;
  plan.nextMovementUpdate = &next;
  plan.movementDecisionTree();
  EXPECT_EQ(queued(), 0x101u);
  EXPECT_EQ(pilot.moveOrders.goalKind, 0);
  EXPECT_LT(pilot.moveOrders.goalLocation.x, unit.position.x);
  dropRequest();
  plan.setMoveGoal(-1, nullptr, nullptr);
  scenarioTime += 4.0f;
  plan.movementDecisionTree();
  EXPECT_EQ(queued(), 0u);
  scenarioTime += 1.0f;
  plan.movementDecisionTree();
  EXPECT_EQ(queued(), 0x101u);
}

TEST_F(PilotMoveTest, WithdrawGoalsStopAtTheMapEdgeAndAtWalls) {
  kesh.roster = new int32_t[1]{600};
  kesh.rosterCount = 1;
  struct Case {
    float scale;
    int32_t unitCol, enemyCol;
    float reach;     // metres
    int32_t goalCol; // -1: reach metres away
  } cases[] = {
      {1.0f, 5, 7, 1000.0f, 0},    {1.0f, 12, 13, 100.0f, -1},  {3.34f, 12, 13, 100.0f, -1},
      {1.0f, 20, 22, 1000.0f, 16}, {1.0f, 25, 24, 1000.0f, 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale << " " << c.unitCol << " " << c.reach);
    scale(c.scale);
    place(12, c.unitCol);
    target.position = tile(12, c.enemyCol);
    vector_3d goal(1, 2, 3);
    const vector_3d answer = plan.calcWithdrawGoal(goal, c.reach);
    EXPECT_EQ(answer.x, goal.x);
    if (c.goalCol >= 0) {
      EXPECT_EQ(tileColOf(goal), c.goalCol);
    } else {
      const float metres = std::fabs(goal.x - unit.position.x) * metersPerWorldUnit;
      EXPECT_LE(metres, c.reach);
      EXPECT_GT(metres, c.reach - vertex / 6 * metersPerWorldUnit);
    }
  }
  // No enemy in reach: the unit stays.
  kesh.rosterCount = 0;
  vector_3d goal;
  plan.calcWithdrawGoal(goal, 1000.0f);
  EXPECT_EQ(goal.x, unit.position.x);
}

TEST_F(PilotMoveTest, BlownBridgesOnTheWayAndOnTheRoute) {
  goTo(tile(5, 20));
  ASSERT_EQ(plan.calcMovePath(0, 0x101), 0);
  EXPECT_EQ(plan.movingOverBlownBridge(), 0);
  GlobalMap* map = activeGlobalMap();
  _MoveOrders& orders = pilot.moveOrders;
  // The legs' areas as bridges: a blown one ahead on the route counts, unless a leg that is no
  // bridge comes first.
  const int32_t a0 = orders.globalPath[0].area, a1 = orders.globalPath[1].area;
  map->areas[a0].bridgeKind = 1;
  map->areas[a1].bridgeKind = 2;
  map->areas[a1].closed = 1;
  EXPECT_EQ(plan.movingOverBlownBridge(), 1);
  map->areas[a0].bridgeKind = 0;
  EXPECT_EQ(plan.movingOverBlownBridge(), 0);
  // The unit's own tile on a blown bridge.
  const int32_t own = GlobalMoveMap->calcArea(5, 5);
  map->areas[own].bridgeKind = 1;
  map->areas[own].closed = 1;
  EXPECT_EQ(plan.movingOverBlownBridge(), 1);
  pilot.moveOrders.paths[0] = nullptr;
  EXPECT_EQ(plan.movingOverBlownBridge(), 0);
  pilot.moveOrders.paths[0] = &paths[0];
}

} // namespace
