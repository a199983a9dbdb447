/*
 * Exercises mover groups taken from the first commander's table: joining and leaving, choosing a
 * point, regrouping from a list, and passing orders and events on to pilots. The tests place units
 * with fake pilots and then read back group membership or what the pilots recorded. The last test
 * needs no units: it puts a hand-made map into GameMap and checks how landing cells are shared out
 * for a jump.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FakePilot.h"
#include "SidesFixture.h"
#include "support/FailureCapture.h"
#include "world/Commander.h"
#include "world/MoverGroup.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

// Units get a raw pointer to their pilot while the fixture keeps ownership in pilots, which is
// destroyed after TearDown has run. Index i matches in the returned vector, in pilots and in part
// number 600 + i, as long as a test calls units once.
class GroupsTest : public SidesTest {
protected:
  // Units with pilots, parts 600 and up.
  std::vector<TestMover*> units(int32_t count) {
    std::vector<TestMover*> out;
    for (int32_t i = 0; i < count; ++i) {
      TestMover* unit = placeMover(aurelPactTeam, tileCentre(3, i), 600 + i);
      pilots.push_back(std::make_unique<FakePilot>());
      unit->setPilot(pilots.back().get());
      out.push_back(unit);
    }
    return out;
  }
  Commander* commander() { return CommanderTable[0]; }

  std::vector<std::unique_ptr<FakePilot>> pilots;
};

// The order matters: a plain member is removed first, while the group still has its point, and the
// point itself last.
TEST_F(GroupsTest, RemovingThePointDisbandsTheGroupAndOthersCloseTheGap) {
  std::vector<TestMover*> u = units(4);
  MoverGroup* group = commander()->getGroup(2);
  for (TestMover* unit : u)
    group->add(unit);
  ASSERT_EQ(group->selectPoint(0), u[0]);
  EXPECT_EQ(u[0]->getGroup(), group);
  EXPECT_EQ(u[1]->getGroupId(), 2);
  // A member from the middle: the last takes its slot.
  EXPECT_EQ(group->remove(u[1]), 1);
  EXPECT_EQ(group->count, 3);
  // Slots were u0, u1, u2, u3; with u1 gone they are u0, u3, u2, so a member's slot index is not
  // stable across a removal.
  EXPECT_EQ(group->movers[1], u[3]);
  EXPECT_EQ(u[1]->getGroup(), nullptr);
  // Removing a unit that is no longer a member reports 0 and changes nothing.
  EXPECT_EQ(group->remove(u[1]), 0);
  // The point: everybody leaves, whatever the disband flag says.
  group->setDisbandOnNoPoint(0);
  EXPECT_EQ(group->remove(u[0]), 1);
  EXPECT_EQ(group->count, 0);
  EXPECT_EQ(group->getPoint(), nullptr);
  for (TestMover* unit : u)
    EXPECT_EQ(unit->getGroup(), nullptr);
}

TEST_F(GroupsTest, AThirteenthMemberIsFatal) {
  std::vector<TestMover*> u = units(13);
  MoverGroup* group = commander()->getGroup(0);
  for (int32_t i = 0; i < maxGroupMovers; ++i)
    EXPECT_EQ(group->add(u[static_cast<size_t>(i)]), 1);
  // Index 12 is the thirteenth unit. The failure is raised before the count moves, so the group is
  // still full and usable afterwards.
  EXPECT_THROW(group->add(u[12]), FailureRaised);
  EXPECT_EQ(group->count, maxGroupMovers);
}

TEST_F(GroupsTest, ARegroupFromAPeerIsCheckedBeforeAnythingChanges) {
  std::vector<TestMover*> u = units(13);
  Commander* c = commander();
  Mover* first[2] = {u[0], u[1]};
  // Arguments are group index, member count, member list and the point's index in that list, so
  // u[1] becomes the point.
  ASSERT_EQ(c->setGroup(5, 2, first, 1), 0);
  MoverGroup* group = c->getGroup(5);
  EXPECT_EQ(group->count, 2);
  EXPECT_EQ(group->getPoint(), u[1]);
  std::vector<Mover*> all(u.begin(), u.end());
  // Three group indexes outside 0 to 31, then a count above the group limit and a negative one.
  // The last two name the live group 5, so a check made too late would show in its members.
  const struct { int32_t index, count; } bad[] = {{-1, 1}, {32, 1}, {1000000, 1}, {5, 13}, {5, -1}};
  for (const auto& b : bad) {
    EXPECT_EQ(c->setGroup(b.index, b.count, all.data(), 0), badRegroup)
        << b.index << "/" << b.count;
    EXPECT_EQ(group->count, 2);
    EXPECT_EQ(group->getPoint(), u[1]);
    EXPECT_EQ(u[0]->getGroup(), group);
  }
  EXPECT_EQ(c->getGroup(-1), nullptr);
  EXPECT_EQ(c->getGroup(32), nullptr);
  // Moving a member to another group takes it out of the first; a point index outside the
  // list names no point.
  Mover* moved[1] = {u[0]};
  // Point index 3 lies outside a list of one. u[0] was not the point of group 5, so its leaving
  // does not disband that group and u[1] stays behind.
  ASSERT_EQ(c->setGroup(6, 1, moved, 3), 0);
  EXPECT_EQ(c->getGroup(6)->count, 1);
  EXPECT_EQ(c->getGroup(6)->getPoint(), nullptr);
  EXPECT_EQ(group->count, 1);
  EXPECT_EQ(u[0]->getGroup(), c->getGroup(6));
}

TEST_F(GroupsTest, PointSelectionSkipsTheWoundedAndTheCurrentPoint) {
  std::vector<TestMover*> u = units(3);
  MoverGroup* group = commander()->getGroup(1);
  for (TestMover* unit : u)
    group->add(unit);
  pilots[0]->wounds = 6.0f;
  // Wounds of 6 rule out u[0], so the first fit unit is taken.
  EXPECT_EQ(group->selectPoint(0), u[1]);
  // An argument of 1 passes over the current point u[1], which leaves u[2].
  EXPECT_EQ(group->selectPoint(1), u[2]);
  pilots[1]->wounds = 7.0f;
  // Now u[0] and u[1] are wounded and u[2] is the current point, so nobody is left and the group
  // loses its point altogether.
  EXPECT_EQ(group->selectPoint(1), nullptr);
  EXPECT_EQ(group->getPoint(), nullptr);
}

TEST_F(GroupsTest, GroupOrdersAndEventsReachEveryMembersPilot) {
  std::vector<TestMover*> u = units(3);
  MoverGroup* group = commander()->getGroup(0);
  for (TestMover* unit : u)
    group->add(unit);
  group->orderMoveToPoint(1, 2, tileCentre(5, 5), 0);
  group->orderPowerUp(4);
  group->handleMateDestroyed(601);
  group->handleMateFiredWeapon(602);
  // The group does not filter by subject: the pilots of units 601 and 602 are also told about
  // their own unit.
  for (const auto& pilot : pilots) {
    EXPECT_EQ(pilot->orders, (std::vector<int32_t>{2, 9}));
    ASSERT_EQ(pilot->powerUps.size(), 1u);
    EXPECT_EQ(pilot->powerUps[0], std::make_pair(1, 4));
    ASSERT_EQ(pilot->alarms.size(), 2u);
    EXPECT_EQ(pilot->alarms[0], std::make_pair(3, 601u));
    EXPECT_EQ(pilot->alarms[1], std::make_pair(13, 602u));
  }
}

TEST_F(GroupsTest, OnlyGroupOrderCodesAreAccepted) {
  // The range runs past both ends, so 0 and 25 are covered as well as the gap at 20.
  for (int32_t code = -3; code < 40; ++code) {
    const bool expected = code >= 1 && code <= 24 && code != 20;
    EXPECT_EQ(MoverGroup::orderCodeAccepted(code), expected) << code;
  }
}

TEST_F(GroupsTest, JumpGoalsFillTheFreeCellsAndLeaveTheSurplusWithout) {
  // Every cell closed except four of tile (5, 5); tile (5, 6) is open but a bridge deck end.
  std::vector<_MapTile> tiles(static_cast<size_t>(sidesMapTiles * sidesMapTiles));
  _MapTile& open = tiles[5 * sidesMapTiles + 5];
  // Cells count row by row, three to a row: 4 is the centre (1, 1), which is the goal, and 1 is
  // (0, 1), the cell above it.
  for (int32_t k : {0, 1, 4, 8})
    open.setPassable(k, 1);
  _MapTile& bridge = tiles[5 * sidesMapTiles + 6];
  for (int32_t k = 0; k < 9; ++k)
    bridge.setPassable(k, 1);
  bridge.setOverlay(38);
  ScenarioMap map;
  ASSERT_EQ(map.init(sidesMapTiles, sidesMapTiles, 0, tiles), 0);
  GameMap = &map;
  vector_3d goal;
  mapTileCellToWorldPos(5, 5, 1, 1, goal);
  vector_3d out[6];
  EXPECT_EQ(CalcJumpGoals(goal, 6, out, nullptr), 4);
  // The goal cell first, then along the spiral: one up, one right, ...
  vector_3d expected;
  mapTileCellToWorldPos(5, 5, 1, 1, expected);
  EXPECT_FLOAT_EQ(out[0].x, expected.x);
  EXPECT_FLOAT_EQ(out[0].y, expected.y);
  mapTileCellToWorldPos(5, 5, 0, 1, expected);
  EXPECT_FLOAT_EQ(out[1].x, expected.x);
  EXPECT_FLOAT_EQ(out[1].y, expected.y);
  for (int32_t m = 4; m < 6; ++m) {
    EXPECT_FLOAT_EQ(out[m].x, -99999.0f);
    EXPECT_LE(out[m].x, noJumpGoal);
  }
  // Open cells on the bridge's deck with its overlay removed count again.
  map.tileAt(5, 6)->setOverlay(0);
  // The four cells of tile (5, 5) plus two of the nine on the former bridge tile make six.
  EXPECT_EQ(CalcJumpGoals(goal, 6, out, nullptr), 6);
  // A goal in the map's corner: the tiles beyond the edge are taken.
  vector_3d corner;
  mapTileCellToWorldPos(0, 0, 0, 0, corner);
  EXPECT_EQ(CalcJumpGoals(corner, 2, out, nullptr), 0);
  // GameMap points at a local map, so it is cleared before that map goes out of scope.
  GameMap = nullptr;
}

} // namespace
} // namespace worldtest
