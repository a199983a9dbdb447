// The infantry squad's frame and drawing on the sample squads: the step along the facing at
// both game scales, the reveal counter, leaving the battlefield off screen, riding in a
// carrier, destruction and the death sequence.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ZozazudidMoveFixture.h"
#include "app/MainLoop.h"
#include "units/GroundVehicle.h"
#include "world/MoverGroup.h"
#include "world/MoverRules.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace unitstest {
namespace {

using worldtest::FakePilot;

// Part ids given to the removeVorn hook, in call order. The list is global because the hook is a
// plain function with no fixture to write to.
std::vector<int32_t> removedFromInterface;
void recordRemoval(int32_t partId) { removedFromInterface.push_back(partId); }

// The sample explosion the squads are given here (the sample squads have none).
constexpr int32_t sampleBlast = 11;

// These tests run squads frame by frame and follow the ways they end. A squad that leaves the
// battlefield gets the destroyed status and the gone mark and shows no explosion; one that is
// destroyed counts its death timer down and explodes on the way. The outcome is read from three
// places: the alarms the fake pilot handled, the part ids the removal hook recorded, and the two
// destroyed marks of the mission. Those marks and the hook's list are global, so loops over cases
// clear them in each pass.
class ZozazudidUpdateTest : public ZozazudidMoveTest {
protected:
  void SetUp() override {
    ZozazudidMoveTest::SetUp();
    removedFromInterface.clear();
    worldHooks.removeVorn = recordRemoval;
    // The margins are global, so the values found here are kept for TearDown to put back.
    savedMargins[0] = MoveMarginOfError[0];
    savedMargins[1] = MoveMarginOfError[1];
    MoveMarginOfError[0] = MoveMarginOfError[1] = 10.0f;
  }
  void TearDown() override {
    MoveMarginOfError[0] = savedMargins[0];
    MoveMarginOfError[1] = savedMargins[1];
    ZozazudidMoveTest::TearDown();
  }

  // Objects of the sample blast's type (the test type classes make them).
  static int32_t explosions() {
    // The result is null until giveBlast has loaded the type, and the count is then 0.
    const ObjectType* blast = objectTypeManager->find(sampleBlast);
    int32_t count = 0;
    for (BaseObject* o = objectList->first()->head; o != nullptr; o = o->next) {
      // The list holds base objects; one that is no GameObject has no type to compare and is
      // passed over.
      const auto* object = dynamic_cast<GameObject*>(o);
      count += object != nullptr && blast != nullptr && object->type == blast ? 1 : 0;
    }
    return count;
  }
  // Gives the squad's type the sample blast (loaded, as a type's explosion is).
  static void giveBlast(Zozazudid* unit) {
    unit->type->ExplosionObject = sampleBlast;
    if (objectTypeManager->find(sampleBlast) == nullptr) {
      // A failed ASSERT leaves only this helper, not the test that called it.
      ASSERT_NE(objectTypeManager->load(sampleBlast, 1), nullptr);
    }
  }
  // Camera 1 far from every squad.
  void lookAway() { camera.position = vector_3d(5000.0f, 5000.0f, 0.0f); }

  float savedMargins[2] = {};
};

TEST_F(ZozazudidUpdateTest, StepsAlongItsFacingAtTheDynamicsSpeedAtEitherScale) {
  for (const float scale : {1.0f, 3.34f}) {
    SCOPED_TRACE(scale);
    // The two factors are reciprocals and have to be changed together.
    worldUnitsPerMeter = scale;
    metersPerWorldUnit = 1.0f / scale;
    FakePilot pilot;
    Zozazudid* unit = squad(pilot);
    ASSERT_NE(unit, nullptr);
    // The offset to a point one unit straight ahead gives the facing as a direction that can be
    // multiplied by a length. The path point lies on the same line, so the squad does not turn and
    // the direction holds for all five frames.
    const vector_3d ahead = pointAt(unit, 0.0f, 1.0f) - unit->position;
    layPath(pilot, {pointAt(unit, 0.0f, 300.0f * scale)});
    for (int32_t i = 0; i < 5; ++i) {
      const vector_3d before = unit->position;
      ASSERT_EQ(frame(unit), 1);
      const float speed = dynamicsOf(unit)->velocity;
      EXPECT_GT(speed, 0.0f);
      // Metres a second along the facing, world units on the ground.
      const vector_3d step = unit->position - before;
      // A frame lasts 0.1 s. At 2 m/s the step is 0.2 m, which is 0.2 world units at scale 1 and
      // 0.668 at scale 3.34.
      EXPECT_NEAR(step.x, ahead.x * speed * 0.1f * scale, 1e-4f);
      EXPECT_NEAR(step.y, ahead.y * speed * 0.1f * scale, 1e-4f);
      // The velocity stays in metres a second; only the change of position is scaled.
      EXPECT_NEAR(unit->velocity.magnitude(), speed, 1e-4f);
      EXPECT_EQ(unit->collisionFlag, 1);
      EXPECT_EQ(pilot.decisions, i + 1);
    }
    delete unit;
    // Takes the deleted squad out of the fixture's array, so no dangling pointer stays there. This
    // relies on the unit being the last squad made.
    squads[--numSquads] = nullptr;
  }
}

TEST_F(ZozazudidUpdateTest, TheGroundIsRevealedAgainAfterAVertexMoved) {
  FakePilot pilot;
  Zozazudid* unit = squad(pilot);
  ASSERT_NE(unit, nullptr);
  layPath(pilot, {pointAt(unit, 0.0f, 300.0f)});
  // The first frame reveals: the counter starts again with the frame's step.
  frame(unit);
  // A new squad's counter stands at 1000, as the carrier test below sees, which is past the limit
  // of 128. The first frame therefore reveals and leaves only its own step, well under one unit.
  const float firstStep = unit->revealDistance;
  EXPECT_GT(firstStep, 0.0f);
  EXPECT_LT(firstStep, 1.0f);
  // One unit short of the limit: the frame only adds its step. At exactly 128, set further down,
  // the limit counts as reached and the counter starts again.
  unit->revealDistance = 127.0f;
  frame(unit);
  EXPECT_GT(unit->revealDistance, 127.0f);
  unit->revealDistance = 128.0f;
  frame(unit);
  EXPECT_LT(unit->revealDistance, 1.0f);
  // An expired selection highlight goes.
  unit->selected = 2;
  // Setting the end of the highlight to the present moment makes it due in the very next frame.
  unit->deselectTime = scenarioTime;
  frame(unit);
  EXPECT_EQ(unit->selected, 0);
  EXPECT_FLOAT_EQ(unit->deselectTime, 0.0f);
}

TEST_F(ZozazudidUpdateTest, MarinesAndWithdrawingSquadsLeaveOnceOffScreen) {
  struct Case {
    const char* what;
    int32_t type;
    bool withdrawing, offScreen;
    int32_t status;
    int32_t alarm; // -1 none
    float deathTimer;
    int32_t missionFlag;
  };
  // The two ways out differ. A marine leaves with alarm 7 and a timer of 0.8, and no destroyed
  // mark is set for the mission. A withdrawing squad leaves with alarm 8 and a timer of 0, and it
  // does count as destroyed. Being on screen holds both back.
  const Case cases[] = {
      {"a marine on screen stays", sampleMarineType, false, false, moverNormal, -1, 1.0f, 0},
      {"a marine off screen leaves", sampleMarineType, false, true, moverDestroyed, 7, 0.8f, 0},
      {"jump infantry off screen stays", sampleJumpSquadType, false, true, moverNormal, -1, 1.0f,
       0},
      {"a withdrawing squad on screen stays", sampleJumpSquadType, true, false, moverNormal, -1,
       1.0f, 0},
      {"a withdrawing squad off screen is destroyed", sampleJumpSquadType, true, true,
       moverDestroyed, 8, 0.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    removedFromInterface.clear();
    enemyDestroyed = friendlyDestroyed = 0;
    FakePilot pilot;
    Zozazudid* unit = squad(pilot, c.type);
    ASSERT_NE(unit, nullptr);
    unit->partId = 700;
    if (c.withdrawing)
      pilot.orderCode = withdrawOrderCode;
    // Put back on the squad in each pass, because the previous case may have turned the camera
    // away.
    camera.position = unit->position;
    if (c.offScreen)
      lookAway();
    frame(unit);
    EXPECT_EQ(unit->status, c.status);
    EXPECT_EQ(unit->gone, c.status == moverDestroyed ? 1 : 0);
    EXPECT_FLOAT_EQ(unit->deathTimer, c.deathTimer);
    if (c.alarm == -1) {
      EXPECT_TRUE(pilot.handled.empty());
      EXPECT_TRUE(removedFromInterface.empty());
    } else {
      // The second value of the alarm is the attacker's part id; it is 0 here because nobody
      // struck the squad.
      EXPECT_EQ(pilot.handled, (std::vector<std::pair<int32_t, uint32_t>>{{c.alarm, 0u}}));
      EXPECT_EQ(removedFromInterface, std::vector<int32_t>{700});
    }
    EXPECT_EQ(enemyDestroyed + friendlyDestroyed, c.missionFlag);
    // Gone means gone: no death sequence, no explosion, no further step.
    const vector_3d at = unit->position;
    // Twelve frames are 1.2 s, longer than the 0.8 s timer, so a death sequence would have shown
    // itself. A squad that stayed is not run any further.
    for (int32_t i = 0; i < 12 && unit->gone != 0; ++i)
      frame(unit);
    EXPECT_EQ(explosions(), 0);
    if (unit->gone != 0) {
      EXPECT_EQ(unit->exploded, 0);
      EXPECT_FLOAT_EQ(unit->position.x, at.x);
    }
    delete unit;
    squads[--numSquads] = nullptr;
  }
}

TEST_F(ZozazudidUpdateTest, AnEnemyMarineNotInContactLeavesWhenDrawnOffScreen) {
  FakePilot crew, jumpers;
  Zozazudid* marine = squad(crew, sampleMarineType);
  Zozazudid* squadUnit = squad(jumpers);
  ASSERT_NE(marine, nullptr);
  ASSERT_NE(squadUnit, nullptr);
  // On screen it is kept (and drawn when revealed).
  camera.position = marine->position;
  // Only render is called in this test, so the leaving seen below comes from drawing and not from
  // the squad's frame.
  marine->render();
  EXPECT_EQ(marine->status, moverNormal);
  EXPECT_EQ(marine->lastVisibleFrame, turn);
  // The next frame it is off screen: it disappears without an explosion.
  ++turn;
  lookAway();
  marine->render();
  squadUnit->render();
  EXPECT_EQ(marine->status, moverDestroyed);
  EXPECT_EQ(marine->gone, 1);
  EXPECT_EQ(marine->exploded, 0);
  EXPECT_EQ(crew.handled, (std::vector<std::pair<int32_t, uint32_t>>{{7, 0u}}));
  EXPECT_EQ(explosions(), 0);
  // Jump infantry out of contact is only not drawn.
  EXPECT_EQ(squadUnit->status, moverNormal);
  EXPECT_TRUE(jumpers.handled.empty());
}

TEST_F(ZozazudidUpdateTest, ASquadInACarrierIsNotMovedDrawnOrRevealed) {
  GroundVehicle carrier;
  FakePilot pilot;
  Zozazudid* marine = squad(pilot, sampleMarineType);
  ASSERT_NE(marine, nullptr);
  layPath(pilot, {pointAt(marine, 0.0f, 300.0f)});
  marine->carrier.setWatcher(&carrier);
  ASSERT_EQ(marine->inTransport(), 1);
  // Off screen, a marine on foot would leave at once. That it stays shows that riding in the
  // carrier is what holds it back.
  lookAway();
  const vector_3d at = marine->position;
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(frame(marine), 1);
    marine->render();
  }
  EXPECT_FLOAT_EQ(marine->position.x, at.x);
  EXPECT_FLOAT_EQ(marine->position.y, at.y);
  // The pilot was not even asked for a decision, and the reveal counter below still has its
  // starting value.
  EXPECT_EQ(pilot.decisions, 0);
  EXPECT_FLOAT_EQ(marine->revealDistance, 1000.0f);
  EXPECT_EQ(marine->status, moverNormal);
  EXPECT_EQ(marine->gone, 0);
  // Deployed, it walks (and off screen, as a marine, leaves).
  marine->carrier.free();
  frame(marine);
  EXPECT_EQ(pilot.decisions, 1);
  EXPECT_EQ(marine->gone, 1);
}

TEST_F(ZozazudidUpdateTest, DestructionStartsTheDeathSequenceOnce) {
  FakePilot pilot, theirs;
  Zozazudid* unit = squad(pilot);
  Zozazudid* attacker = squad(theirs, sampleMarineType);
  ASSERT_NE(unit, nullptr);
  ASSERT_NE(attacker, nullptr);
  giveBlast(unit);
  unit->partId = 701;
  attacker->partId = 702;
  MoverGroup group;
  group.init();
  group.add(unit);
  // Made the group's point, so that the test can see the destruction take that place away.
  group.setPoint(unit);
  enemyDestroyed = friendlyDestroyed = 0;

  EXPECT_EQ(unit->type->handleDestruction(unit, attacker), 1);
  EXPECT_EQ(unit->status, moverDestroyed);
  EXPECT_FLOAT_EQ(unit->deathTimer, 0.8f);
  EXPECT_EQ(unit->exploded, 0);
  // The alarm carries the attacker's part id, 702.
  EXPECT_EQ(pilot.handled, (std::vector<std::pair<int32_t, uint32_t>>{{7, 702u}}));
  EXPECT_EQ(removedFromInterface, std::vector<int32_t>{701});
  EXPECT_EQ(group.getPoint(), nullptr);
  // No home team: the squad counts as the enemy's.
  EXPECT_EQ(enemyDestroyed, 1);
  EXPECT_EQ(friendlyDestroyed, 0);
  // A second blow changes nothing.
  EXPECT_EQ(unit->type->handleDestruction(unit, attacker), 1);
  // The second call also returns 1, but the pilot hears nothing more.
  EXPECT_EQ(pilot.handled.size(), 1u);

  // The explosion comes in the frame the timer passes 0.4 s, once; the crater with it.
  std::vector<int32_t> explodedAt;
  // At 0.1 s a frame the timer falls from 0.8 through 0.4 about halfway and ends near -0.2. The
  // exact frame depends on rounding, so the loop compares the timer before and after the frame in
  // which the explosion appears.
  for (int32_t i = 1; i <= 10; ++i) {
    const float before = unit->deathTimer;
    const int32_t count = explosions();
    frame(unit);
    if (explosions() > count) {
      explodedAt.push_back(i);
      EXPECT_GE(before, 0.4f);
      EXPECT_LT(unit->deathTimer, 0.4f);
      EXPECT_EQ(unit->exploded, 1);
    }
  }
  EXPECT_EQ(explodedAt.size(), 1u);
  EXPECT_EQ(explosions(), 1);
  EXPECT_LT(unit->deathTimer, 0.0f);
  // The group is local and ends before the fixture's squads do, so the squad is taken out first.
  group.remove(unit);
}

TEST_F(ZozazudidUpdateTest, DestructionOfWithdrawingAndUnpilotedSquads) {
  homeTeam = nullptr;
  struct Case {
    const char* what;
    bool withdrawing, piloted, home;
    float deathTimer;
    int32_t alarm; // -1 none
    int32_t explosions;
  };
  const Case cases[] = {
      {"withdrawing: no timer, no explosion", true, true, false, 0.0f, 8, 0},
      {"unpiloted: no alarm", false, false, false, 0.8f, -1, 1},
      {"unpiloted and withdrawing", true, false, false, 0.0f, -1, 0},
      {"of the home side", false, true, true, 0.8f, 7, 1},
  };
  Team homeSide;
  Team* home = &homeSide;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    enemyDestroyed = friendlyDestroyed = 0;
    removedFromInterface.clear();
    FakePilot pilot;
    Zozazudid* unit = squad(pilot);
    ASSERT_NE(unit, nullptr);
    giveBlast(unit);
    if (!c.piloted)
      unit->pilot = nullptr;
    // The squad's own flag is set directly, because handleDestruction is called here without a
    // frame that could pass on the pilot's order.
    if (c.withdrawing)
      unit->withdrawing = 1;
    if (c.home) {
      homeTeam = home;
      unit->team = home;
    }
    // Explosions of earlier cases may still be in the list, so only the difference counts.
    const int32_t before = explosions();
    EXPECT_EQ(unit->type->handleDestruction(unit, nullptr), 1);
    EXPECT_EQ(unit->status, moverDestroyed);
    EXPECT_EQ(unit->exploded, 0);
    EXPECT_FLOAT_EQ(unit->deathTimer, c.deathTimer);
    EXPECT_EQ(removedFromInterface.size(), 1u);
    if (c.alarm == -1) {
      EXPECT_TRUE(pilot.handled.empty());
    } else {
      EXPECT_EQ(pilot.handled, (std::vector<std::pair<int32_t, uint32_t>>{{c.alarm, 0u}}));
    }
    EXPECT_EQ(friendlyDestroyed, c.home ? 1 : 0);
    EXPECT_EQ(enemyDestroyed, c.home ? 0 : 1);
    for (int32_t i = 0; i < 10; ++i)
      frame(unit);
    EXPECT_EQ(explosions() - before, c.explosions);
    // The home team is set by one case only and points to a local object, so the global and the
    // squad both let go of it before the next pass.
    homeTeam = nullptr;
    unit->team = nullptr;
    delete unit;
    squads[--numSquads] = nullptr;
  }
}

} // namespace
} // namespace unitstest
