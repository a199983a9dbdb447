// Click orders on the first sample mission: what reaches the pilots (or, in a multiplayer
// client, the server) when the player clicks one of the units, and the lance icon's clicks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ClickOrdersFixture.h"
#include "ai/VornRider.h"
#include "gui/GuiInput.h"
#include "mission/ClickRules.h"
#include "mission/InterfaceClicks.h"
#include "mission/InterfaceObject.h"
#include "mission/Parser.h"
#include "mission/UnitBar.h"
#include "render/Appearance.h"
#include "world/Commander.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/MoverRules.h"
#include "world/WorldState.h"

namespace {

using clicktest::ClickOrdersFixture;
using clicktest::recorder;

class ClickOrdersTest : public ClickOrdersFixture {
protected:
  // Selects the units as clicks would, into the parser too.
  void selectForce(const std::vector<Mover*>& units) {
    for (Mover* unit : units) {
      ASSERT_EQ(iface->SelectVorn(unit->partId), 1);
      iface->parser->AddSubject(unit->partId);
    }
  }
};

float distance(Mover* unit, const vector_3d& point) {
  return (unit->getPosition() - point).magnitude();
}

TEST_F(ClickOrdersTest, DirectModesOrderTheClickedUnitAlone) {
  const struct {
    int32_t mode;
    TacticalOrderCode code;
    int32_t groupFlag;
  } cases[] = {
      {modeEject, ejectOrder, 0},
      {modeStop, stopOrder, 0},
      {modePowerUp, powerUpOrder, 1},
      {modePowerDown, powerDownOrder, 1},
  };
  const std::vector<Mover*> units = ownUnits();
  Mover* clicked = units[1];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    forgetOrders();
    click(c.mode, targetOwnUnit, clicked);
    for (Mover* unit : units) {
      VornRider* pilot = pilotOf(unit);
      ASSERT_NE(pilot, nullptr);
      if (unit != clicked) {
        EXPECT_EQ(pilot->playerOrderPending, 0) << unit->partId;
        continue;
      }
      ASSERT_EQ(pilot->playerOrderPending, 1);
      EXPECT_EQ(pilot->playerTacOrder.code, c.code);
      EXPECT_EQ(pilot->playerTacOrder.origin, playerOrigin);
      EXPECT_EQ(pilot->playerTacOrder.unitOrder, c.groupFlag);
    }
    EXPECT_TRUE(recorder().orders.empty());
  }
}

TEST_F(ClickOrdersTest, AClientSendsTheDirectOrderToTheServerAndNoLocalPilotTakesIt) {
  Mover* clicked = ownUnits()[0];
  recorder().multiplayer = true;
  recorder().server = false;
  click(modeStop, targetOwnUnit, clicked);
  ASSERT_EQ(recorder().orders.size(), 1u);
  const clicktest::SentOrder& sent = recorder().orders[0];
  EXPECT_EQ(sent.origin, 0);
  EXPECT_EQ(sent.sortFlag, 0);
  EXPECT_EQ(sent.order.code, stopOrder);
  EXPECT_EQ(sent.units, std::vector<int32_t>{clicked->partId});
  EXPECT_TRUE(sent.lances.empty());
  for (Mover* unit : ownUnits())
    EXPECT_EQ(pilotOf(unit)->playerOrderPending, 0) << unit->partId;

  // The server gives its own player's orders itself.
  recorder().server = true;
  click(modeStop, targetOwnUnit, clicked);
  EXPECT_EQ(recorder().orders.size(), 1u);
  EXPECT_EQ(pilotOf(clicked)->playerOrderPending, 1);
}

TEST_F(ClickOrdersTest, AClickSelectsOneUnitAndShiftTogglesOthers) {
  const std::vector<Mover*> units = ownUnits();
  const int32_t a = units[0]->partId;
  const int32_t b = units[1]->partId;
  const int32_t c = units[2]->partId;

  click(modeNone, targetOwnUnit, units[0]);
  EXPECT_EQ(selection(), (std::vector<int32_t>{a}));
  click(modeNone, targetOwnUnit, units[1], true);
  click(modeNone, targetOwnUnit, units[2], true);
  EXPECT_EQ(selection(), (std::vector<int32_t>{a, b, c}));
  EXPECT_EQ(count(recorder().effects, 16), 3);

  // Shift on a selected unit only takes it out: no sound.
  click(modeNone, targetOwnUnit, units[1], true);
  EXPECT_EQ(selection(), (std::vector<int32_t>{a, c}));
  EXPECT_EQ(count(recorder().effects, 16), 3);

  // A plain click starts over.
  click(modeNone, targetOwnUnit, units[1]);
  EXPECT_EQ(selection(), (std::vector<int32_t>{b}));
  for (Mover* unit : units)
    EXPECT_EQ(pilotOf(unit)->playerOrderPending, 0);
}

TEST_F(ClickOrdersTest, AClickThroughThePointerOrdersTheUnitUnderIt) {
  Mover* clicked = ownUnits()[2];
  // Drawn this frame at that point of the pane.
  placeOnScreen(clicked, 200.0f, 150.0f);
  ASSERT_NE(clicked->appearance, nullptr);
  clicked->appearance->onScreen = 1;
  clicked->lastVisibleFrame = turn;
  aEvent move = paneEvent(aEventMouseMove, 200, 150);
  iface->handlePointerEvent(&move);
  ASSERT_EQ(iface->targetKind, targetOwnUnit);
  ASSERT_EQ(iface->targetObject.get(), clicked);

  iface->mode = modeEject;
  aEvent down = paneEvent(aEventLeftDown, 200, 150, false, true);
  aEvent up = paneEvent(aEventLeftUp, 201, 150);
  iface->handlePointerEvent(&down);
  iface->handlePointerEvent(&up);
  ASSERT_EQ(pilotOf(clicked)->playerOrderPending, 1);
  EXPECT_EQ(pilotOf(clicked)->playerTacOrder.code, ejectOrder);
}

TEST_F(ClickOrdersTest, TheLanceIconSelectsItsLanceOrOrdersItWhole) {
  MoverGroup* group = HomeCommander->getGroup(0);
  ASSERT_NE(group, nullptr);
  ASSERT_GE(group->count, 2);
  LanceIcon icon;
  icon.group = group;
  const auto press = [&](bool shift) {
    aEvent down;
    down.eventType = aEventLeftDown;
    icon.handleEvent(&down);
    EXPECT_EQ(guiInput.grab, &icon);
    aEvent up;
    up.eventType = aEventLeftUp;
    up.shiftKey = shift ? 1 : 0;
    icon.handleEvent(&up);
    EXPECT_EQ(guiInput.grab, nullptr);
  };

  // Without a mode the lance becomes the selection, replacing what was selected.
  iface->SelectVorn(ownUnits().back()->partId);
  press(false);
  EXPECT_EQ(iface->numSelected, group->count);
  for (int32_t i = 0; i < group->count; ++i)
    EXPECT_TRUE(iface->vornSelected(group->movers[i]->partId));
  EXPECT_EQ(count(recorder().effects, 48), 1);

  // A release without the press that grabbed is not a click.
  iface->ClearVornSelection();
  aEvent stray;
  stray.eventType = aEventLeftUp;
  icon.handleEvent(&stray);
  EXPECT_EQ(iface->numSelected, 0);

  // Power down goes to every member; the selection is left alone.
  iface->mode = modePowerDown;
  press(false);
  for (int32_t i = 0; i < group->count; ++i)
    EXPECT_EQ(group->movers[i]->status, moverPoweringDown) << group->movers[i]->partId;
  EXPECT_EQ(iface->numSelected, 0);

  // A client's eject names the lance, not its units, and stays off the local pilots.
  recorder().multiplayer = true;
  iface->mode = modeEject;
  press(false);
  ASSERT_EQ(recorder().orders.size(), 1u);
  EXPECT_EQ(recorder().orders[0].order.code, ejectOrder);
  EXPECT_EQ(recorder().orders[0].order.unitOrder, 1);
  EXPECT_TRUE(recorder().orders[0].units.empty());
  EXPECT_EQ(recorder().orders[0].lances, std::vector<MoverGroup*>{group});
  for (int32_t i = 0; i < group->count; ++i)
    EXPECT_EQ(group->movers[i]->ejectFlag, 0);
}

// A plain click on the ground moves the selection there, the unit nearest the point first:
// each pilot's move starts its place in that order times the delay step later. The click's
// point is handed over as the pane's camera would have found it.
TEST_F(ClickOrdersTest, AGroundClickMovesTheSelectionNearestFirst) {
  const std::vector<Mover*> all = ownUnits();
  const std::vector<Mover*> force(all.begin(), all.begin() + 3);
  selectForce(force);
  ClickContext context;
  context.hasGroundPoint = true;
  context.groundPoint = force[2]->getPosition() + vector_3d(30.0f, 10.0f, 0.0f);
  ClickFacts facts;
  facts.mode = modeNone;
  facts.kind = targetGround;
  facts.anySelected = true;
  facts.camera = true;
  carryOutClick(*iface, decidePaneClick(facts), context);

  std::vector<Mover*> byDistance = force;
  std::stable_sort(byDistance.begin(), byDistance.end(), [&](Mover* a, Mover* b) {
    return distance(a, context.groundPoint) < distance(b, context.groundPoint);
  });
  ASSERT_EQ(byDistance.front(), force[2]);
  for (int32_t place = 0; place < 3; ++place) {
    Mover* unit = byDistance[place];
    SCOPED_TRACE(unit->partId);
    EXPECT_EQ(unit->selectionNumber, place);
    VornRider* pilot = pilotOf(unit);
    ASSERT_EQ(pilot->playerOrderPending, 1);
    const TacticalOrder& order = pilot->playerTacOrder;
    EXPECT_EQ(order.code, moveToPointOrder);
    EXPECT_EQ(order.origin, playerOrigin);
    EXPECT_EQ(order.wayPath.numPoints, 1);
    EXPECT_EQ(order.getWayPoint(0).x, context.groundPoint.x);
    EXPECT_EQ(order.getWayPoint(0).y, context.groundPoint.y);
    EXPECT_EQ(order.wayPath.pointFlags[0] & wayPointRun, 0);
    EXPECT_FLOAT_EQ(order.delayTime, static_cast<float>(place) * DelayedOrderTime + scenarioTime);
  }
  EXPECT_EQ(count(recorder().effects, 15), 1);
  EXPECT_EQ(count(recorder().effects, 17), 1);
}

// The plain click on an enemy is sorted, a range mode's is not: the range mode leaves each
// unit's delay index at its place in the selection.
TEST_F(ClickOrdersTest, AttacksOnAnEnemyCarryTheirRangeAndSortAsTheModeSays) {
  const std::vector<Mover*> all = ownUnits();
  const std::vector<Mover*> force(all.begin(), all.begin() + 3);
  Mover* enemy = enemyUnits().at(0);
  selectForce(force);

  click(modeAttackLong, targetEnemyUnit, enemy);
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(force[i]->partId);
    EXPECT_EQ(force[i]->selectionNumber, i);
    const TacticalOrder& order = pilotOf(force[i])->playerTacOrder;
    ASSERT_EQ(pilotOf(force[i])->playerOrderPending, 1);
    EXPECT_EQ(order.code, attackObjectOrder);
    EXPECT_EQ(order.target, enemy);
    EXPECT_EQ(order.attackParams.range, 2);
    EXPECT_EQ(order.attackParams.pursue, 1);
    EXPECT_EQ(order.attackParams.aimLocation, -1);
  }

  forgetOrders();
  click(modeNone, targetEnemyUnit, enemy);
  std::vector<Mover*> byDistance = force;
  // An attack has no way path: the sort measures from the world's origin.
  std::stable_sort(byDistance.begin(), byDistance.end(), [](Mover* a, Mover* b) {
    return distance(a, vector_3d()) < distance(b, vector_3d());
  });
  for (int32_t place = 0; place < 3; ++place) {
    SCOPED_TRACE(byDistance[place]->partId);
    EXPECT_EQ(byDistance[place]->selectionNumber, place);
    const TacticalOrder& order = pilotOf(byDistance[place])->playerTacOrder;
    EXPECT_EQ(order.code, attackObjectOrder);
    EXPECT_EQ(order.attackParams.range, -4);
    EXPECT_EQ(order.attackParams.type, 1);
    EXPECT_EQ(order.attackParams.method, 0);
  }
}

TEST_F(ClickOrdersTest, AClientSendsTheSelectionsOrderAsOneMessage) {
  const std::vector<Mover*> all = ownUnits();
  const std::vector<Mover*> force(all.begin(), all.begin() + 2);
  selectForce(force);
  recorder().multiplayer = true;
  click(modeNone, targetEnemyUnit, enemyUnits().at(0));
  ASSERT_EQ(recorder().orders.size(), 1u);
  EXPECT_EQ(recorder().orders[0].sortFlag, 1);
  EXPECT_EQ(recorder().orders[0].order.code, attackObjectOrder);
  EXPECT_EQ(recorder().orders[0].units, (std::vector<int32_t>{force[0]->partId, force[1]->partId}));
  for (Mover* unit : all)
    EXPECT_EQ(pilotOf(unit)->playerOrderPending, 0) << unit->partId;
}

// A unit's icon: pressed and released on it, the click acts on its unit by the icon's own
// rules; a release without the press, or with the unit gone, does nothing.
TEST_F(ClickOrdersTest, AUnitIconOrdersOrSelectsItsUnit) {
  const std::vector<Mover*> all = ownUnits();
  ASSERT_GE(iface->unitBar->count, 3);
  FriendlyVornIcon* icon = iface->unitBar->buttons[1];
  Mover* unit = all[1];
  ASSERT_EQ(icon->unitId, unit->partId);
  const auto press = [&](int32_t mode, bool shift = false) {
    iface->mode = mode;
    aEvent down;
    down.eventType = aEventLeftDown;
    vornIconHandleEvent(icon, &down);
    EXPECT_EQ(guiInput.grab, icon);
    aEvent up;
    up.eventType = aEventLeftUp;
    up.shiftKey = shift ? 1 : 0;
    vornIconHandleEvent(icon, &up);
    EXPECT_EQ(guiInput.grab, nullptr);
  };

  press(modeNone);
  EXPECT_EQ(selection(), std::vector<int32_t>{unit->partId});
  EXPECT_EQ(iface->parser->isSubject(unit->partId), -1);
  EXPECT_EQ(count(recorder().effects, 16), 1);
  press(modeNone, true);
  EXPECT_TRUE(selection().empty());

  // Hold fire goes to the icon's unit alone.
  press(modeStop);
  ASSERT_EQ(pilotOf(unit)->playerOrderPending, 1);
  EXPECT_EQ(pilotOf(unit)->playerTacOrder.code, holdFireOrder);
  EXPECT_EQ(pilotOf(all[0])->playerOrderPending, 0);

  // An armed selection attacks the icon's unit at the mode's range, the target itself left
  // out; without the mode's range the attack keeps pursuing.
  forgetOrders();
  selectForce({all[0], all[2]});
  press(modeAttackMedium);
  for (Mover* attacker : {all[0], all[2]}) {
    ASSERT_EQ(pilotOf(attacker)->playerOrderPending, 1) << attacker->partId;
    const TacticalOrder& order = pilotOf(attacker)->playerTacOrder;
    EXPECT_EQ(order.code, attackObjectOrder);
    EXPECT_EQ(order.target, unit);
    EXPECT_EQ(order.attackParams.range, 1);
    EXPECT_NE(order.attackParams.pursue, 0);
  }
  EXPECT_EQ(pilotOf(unit)->playerOrderPending, 0);

  // A release that the icon did not grab for is no click.
  forgetOrders();
  iface->mode = modeStop;
  aEvent stray;
  stray.eventType = aEventLeftUp;
  vornIconHandleEvent(icon, &stray);
  EXPECT_EQ(pilotOf(unit)->playerOrderPending, 0);
}

TEST_F(ClickOrdersTest, LanceFormingFinishedOnAnIconKeepsTheUnitsSelected) {
  const std::vector<Mover*> all = ownUnits();
  selectForce({all[0], all[2]});
  FriendlyVornIcon* icon = iface->unitBar->buttons[2];
  iface->mode = modeFormLanceFirst;
  aEvent down;
  down.eventType = aEventLeftDown;
  vornIconHandleEvent(icon, &down);
  aEvent up;
  up.eventType = aEventLeftUp;
  vornIconHandleEvent(icon, &up);
  MoverGroup* lance = HomeCommander->getGroup(0);
  ASSERT_NE(lance, nullptr);
  EXPECT_EQ(lance->count, 2);
  EXPECT_EQ(lance->getPoint(), all[2]);
  EXPECT_EQ(iface->mode, modeNone);
  EXPECT_EQ(icon->point, 1);
  EXPECT_TRUE(iface->vornSelected(all[0]->partId));
  EXPECT_TRUE(iface->vornSelected(all[2]->partId));
}

// The developer strike adds a large strike and spends it at once at the click's point; the
// pane without a camera has no point, so nothing happens there.
TEST_F(ClickOrdersTest, TheDeveloperStrikeAddsALargeStrikeAndCallsIt) {
  const int32_t before = HomeCommander->largeStrikes;
  click(modeDeveloperStrike, targetGround, nullptr);
  EXPECT_EQ(HomeCommander->largeStrikes, before);

  ClickContext context;
  context.hasGroundPoint = true;
  context.groundPoint = enemyUnits().at(0)->getPosition();
  ClickFacts facts;
  facts.mode = modeDeveloperStrike;
  facts.kind = targetEnemyUnit;
  facts.camera = true;
  carryOutClick(*iface, decidePaneClick(facts), context);
  // Raised by one, then spent by the strike.
  EXPECT_EQ(HomeCommander->largeStrikes, before);
  HomeCommander->setNumLargeStrikes(0);
  carryOutClick(*iface, decidePaneClick(facts), context);
  EXPECT_EQ(HomeCommander->largeStrikes, 0);
}

} // namespace
