// Lance forming on the first sample mission: the selection becomes lance n around the clicked
// unit, and the clicks that form nothing end it.

#include <gtest/gtest.h>

#include "ClickOrdersFixture.h"
#include "ai/VornRider.h"
#include "gui/MouseCursor.h"
#include "mission/InterfaceObject.h"
#include "world/Commander.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"

namespace {

using clicktest::ClickOrdersFixture;
using clicktest::recorder;

class LanceFormingTest : public ClickOrdersFixture {
protected:
  // Ctrl+F(n+1) released with a selection: mode 33 + n and the locked lance cursor.
  void startForming(int32_t lance) {
    iface->mode = modeFormLanceFirst + lance;
    iface->oneShot = 1;
    cursorLocked = 1;
  }

  void expectEnded() {
    EXPECT_EQ(iface->mode, modeNone);
    EXPECT_EQ(iface->oneShot, 0);
    EXPECT_EQ(cursorLocked, 0);
  }
};

TEST_F(LanceFormingTest, TheSelectionBecomesTheLanceAroundTheClickedUnit) {
  const std::vector<Mover*> units = ownUnits();
  for (Mover* unit : {units[0], units[1], units[2]})
    ASSERT_EQ(iface->SelectVorn(unit->partId), 1);
  startForming(1);
  click(modeFormLanceFirst + 1, targetOwnUnit, units[1]);

  MoverGroup* lance = HomeCommander->getGroup(1);
  ASSERT_NE(lance, nullptr);
  EXPECT_EQ(lance->count, 3);
  EXPECT_EQ(lance->getPoint(), units[1]);
  for (Mover* unit : {units[0], units[1], units[2]}) {
    EXPECT_EQ(lance->isMember(unit), 1) << unit->partId;
    EXPECT_TRUE(iface->vornSelected(unit->partId)) << unit->partId;
  }
  EXPECT_EQ(recorder().announcer, std::vector<int32_t>{5});
  expectEnded();
  // Nothing was ordered.
  for (Mover* unit : units)
    EXPECT_EQ(pilotOf(unit)->playerOrderPending, 0);
}

TEST_F(LanceFormingTest, AnUnselectedClickedUnitJoinsTheLanceAsItsPoint) {
  const std::vector<Mover*> units = ownUnits();
  ASSERT_EQ(iface->SelectVorn(units[0]->partId), 1);
  startForming(2);
  click(modeFormLanceFirst + 2, targetOwnUnit, units[2]);
  MoverGroup* lance = HomeCommander->getGroup(2);
  ASSERT_NE(lance, nullptr);
  EXPECT_EQ(lance->count, 2);
  EXPECT_EQ(lance->getPoint(), units[2]);
  expectEnded();
}

// The clicks that cannot form a lance end lance forming with every lance as it was.
TEST_F(LanceFormingTest, ClicksThatFormNothingEndIt) {
  const std::vector<Mover*> units = ownUnits();
  const std::vector<Mover*> enemies = enemyUnits();
  ASSERT_FALSE(enemies.empty());
  MoverGroup* lance = HomeCommander->getGroup(3);
  ASSERT_NE(lance, nullptr);
  const int32_t before = lance->count;

  // Twelve units selected, the clicked one not among them: no place for a point.
  for (int32_t i = 0; i < maxSelectedUnits; ++i)
    iface->selectedIds[i] = 5000 + i;
  iface->numSelected = maxSelectedUnits;
  startForming(3);
  click(modeFormLanceFirst + 3, targetOwnUnit, units[0]);
  expectEnded();
  EXPECT_EQ(lance->count, before);
  EXPECT_TRUE(recorder().announcer.empty());
  iface->numSelected = 0;

  // A disabled unit cannot be selected, so it cannot lead.
  ASSERT_EQ(iface->SelectVorn(units[1]->partId), 1);
  const int32_t status = units[0]->status;
  units[0]->status = 1;
  startForming(3);
  click(modeFormLanceFirst + 3, targetOwnUnit, units[0]);
  units[0]->status = status;
  expectEnded();
  EXPECT_EQ(lance->count, before);
  EXPECT_TRUE(recorder().announcer.empty());

  // A click on an enemy.
  startForming(3);
  click(modeFormLanceFirst + 3, targetEnemyUnit, enemies[0]);
  expectEnded();
  EXPECT_EQ(lance->count, before);
}

} // namespace
