// Selection over the first sample mission: the units' selection marks, the twelve-unit and
// four-lance limits, lances formed by the player against lances the mission set up, a unit
// that leaves, the repair bay's reach at two game scales, and objects held across frames.
#include <gtest/gtest.h>

#include <vector>

#include "InterfaceFixture.h"
#include "mission/MissionHooks.h"
#include "mission/Parser.h"
#include "world/Commander.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/ObjectQueue.h"
#include "world/ScenarioMap.h"
#include "world/Team.h"
#include "world/TreeBuilding.h"
#include "world/WorldState.h"

namespace {

// The sample package's repair bay for walking machines.
inline constexpr int32_t repairBayType = 92;

class SelectionTest : public InterfaceFixture {
protected:
  void TearDown() override {
    for (LanceIcon* icon : lanceIcons)
      delete icon;
    if (iface != nullptr && iface->unitBar != nullptr)
      for (LanceIcon*& icon : iface->unitBar->lanceIcons)
        icon = nullptr;
    missionHooks = savedHooks;
    worldUnitsPerMeter = savedScale;
    InterfaceFixture::TearDown();
  }

  // The bar's four lance icons over the home commander's first four groups.
  void makeLanceIcons() {
    for (int32_t lance = 0; lance < 4; ++lance) {
      auto* icon = new LanceIcon;
      icon->lance = lance;
      icon->group = HomeCommander->getGroup(lance);
      iface->unitBar->lanceIcons[lance] = icon;
      lanceIcons.push_back(icon);
    }
  }

  std::vector<int32_t> selection() const {
    return std::vector<int32_t>(iface->selectedIds, iface->selectedIds + iface->numSelected);
  }

  std::vector<LanceIcon*> lanceIcons;
  MissionHooks savedHooks = missionHooks;
  float savedScale = worldUnitsPerMeter;
};

TEST_F(SelectionTest, UnitsAreMarkedInOrderAndDisabledOrThirteenthUnitsAreRefused) {
  std::vector<Mover*> units = ownUnits();
  for (Mover* unit : enemyUnits())
    units.push_back(unit);
  for (Mover* unit : alliedUnits())
    units.push_back(unit);
  ASSERT_GE(units.size(), 13u);
  units[3]->status = 1; // disabled
  for (size_t i = 0; i < 13; ++i)
    iface->SelectVorn(units[i]->partId);
  // Twelve places: the disabled unit took none, so the thirteenth unit still fits; a
  // fourteenth does not.
  EXPECT_EQ(iface->numSelected, 12);
  EXPECT_FALSE(iface->vornSelected(units[3]->partId));
  EXPECT_EQ(units[3]->selected, 0);
  units[3]->status = 0;
  EXPECT_EQ(iface->SelectVorn(units[3]->partId), 0) << "a thirteenth place";
  EXPECT_EQ(units[3]->selected, 0);
  EXPECT_EQ(units[4]->selected, 1);
  EXPECT_EQ(units[4]->selectionNumber, 3);

  // Deselecting moves the later ids up and unmarks the unit.
  iface->DeselectVorn(units[1]->partId);
  EXPECT_EQ(iface->numSelected, 11);
  EXPECT_EQ(iface->selectedIds[1], units[2]->partId);
  EXPECT_EQ(units[1]->selected, 0);

  iface->ClearVornSelection();
  EXPECT_EQ(iface->numSelected, 0);
  EXPECT_EQ(units[0]->selected, 0);
}

TEST_F(SelectionTest, AFormedLanceIsSelectedWholeAndBreaksUpWhenAMemberLeavesTheSelection) {
  makeLanceIcons();
  std::vector<Mover*> own = ownUnits();
  ASSERT_GE(own.size(), 3u);
  Mover* members[2] = {own[1], own[2]};
  iface->setUnit(1, 2, members, 1);
  // The bar: the formed lance's members carry its number, its point is marked, every other
  // icon of the player's four lances keeps its own lance.
  FriendlyVornIcon* first = iface->unitBar->buttons[1];
  FriendlyVornIcon* point = iface->unitBar->buttons[2];
  EXPECT_EQ(first->lanceNumber, 1);
  EXPECT_EQ(first->point, 0);
  EXPECT_EQ(point->lanceNumber, 1);
  EXPECT_EQ(point->point, 1);
  EXPECT_EQ(iface->unitBar->lanceIcons[1]->activeLance, 1);
  MoverGroup* lance = HomeCommander->getGroup(1);
  ASSERT_EQ(lance->getPoint(), own[2]);

  EXPECT_EQ(iface->SelectLance(lance), 1);
  EXPECT_TRUE(iface->lanceSelected(lance));
  EXPECT_EQ(selection(), (std::vector<int32_t>{own[1]->partId, own[2]->partId}));
  EXPECT_EQ(iface->SelectLance(lance), 0) << "already selected";

  iface->DeselectVorn(own[2]->partId);
  EXPECT_FALSE(iface->lanceSelected(lance));
  EXPECT_EQ(selection(), (std::vector<int32_t>{own[1]->partId}));
  EXPECT_EQ(own[2]->selected, 0);
}

TEST_F(SelectionTest, ALanceTheMissionSetUpIsSelectedMemberByMember) {
  makeLanceIcons();
  std::vector<Mover*> own = ownUnits();
  MoverGroup* group = own[0]->getGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(iface->SelectLance(group), 1);
  EXPECT_EQ(iface->numSelectedLances, 0);
  EXPECT_EQ(iface->numSelected, group->count);
  EXPECT_EQ(subjects(), selection());

  // With the selection full, its members are neither selected nor made subjects.
  iface->ClearVornSelection();
  std::vector<Mover*> others = enemyUnits();
  for (size_t i = 0; i < others.size() && iface->numSelected < maxSelectedUnits; ++i)
    iface->SelectVorn(others[i]->partId);
  for (Mover* unit : alliedUnits())
    iface->SelectVorn(unit->partId);
  for (size_t i = 1; i < own.size() && iface->numSelected < maxSelectedUnits; ++i)
    iface->SelectVorn(own[i]->partId);
  ASSERT_EQ(iface->numSelected, maxSelectedUnits);
  iface->SelectLance(group);
  EXPECT_EQ(iface->parser->isSubject(own[0]->partId), 0);
  EXPECT_FALSE(iface->vornSelected(own[0]->partId));
}

TEST_F(SelectionTest, AFifthFormedLanceIsRefused) {
  makeLanceIcons();
  std::vector<Mover*> own = ownUnits();
  ASSERT_GE(own.size(), 4u);
  for (int32_t lance = 0; lance < 4; ++lance) {
    Mover* members[1] = {own[lance]};
    iface->setUnit(lance, 1, members, 0);
  }
  for (int32_t lance = 0; lance < 4; ++lance)
    EXPECT_EQ(iface->SelectLance(HomeCommander->getGroup(lance)), 1) << lance;
  // A fifth lance: the bar's icons hold only four, so the fifth is the first again with its
  // place taken.
  iface->unitBar->lanceIcons[0]->group = HomeCommander->getGroup(4);
  iface->unitBar->lanceIcons[0]->activeLance = 1;
  EXPECT_EQ(iface->SelectLance(HomeCommander->getGroup(4)), 0);
  EXPECT_EQ(iface->numSelectedLances, 4);
}

std::vector<int32_t> recordedGroup;
void recordMoverGroup(int32_t lance, int32_t count, Mover* const* movers, int32_t pointIndex) {
  recordedGroup = {lance, count, movers[0]->partId, pointIndex};
}
bool yes() { return true; }

TEST_F(SelectionTest, AFormedLanceIsSentInAMultiplayerGame) {
  makeLanceIcons();
  missionHooks.multiplayer = yes;
  missionHooks.sendPlayerMoverGroup = recordMoverGroup;
  recordedGroup.clear();
  Mover* members[1] = {ownUnits()[0]};
  iface->setUnit(2, 1, members, 0);
  EXPECT_EQ(recordedGroup, (std::vector<int32_t>{2, 1, members[0]->partId, 0}));
}

TEST_F(SelectionTest, AUnitLeavingFromNoLanceWithItsPointMarkStillLeavesCleanly) {
  makeLanceIcons();
  Mover* unit = ownUnits()[0];
  // As after a break-up: the icon is in no lance but still marked as a point.
  FriendlyVornIcon* icon = iface->unitBar->buttons[0];
  icon->lanceNumber = noLance;
  icon->point = 1;
  iface->SelectVorn(unit->partId);
  iface->highlightEnemy(unit);
  iface->RemoveVorn(unit->partId);
  EXPECT_FALSE(iface->vornSelected(unit->partId));
  EXPECT_EQ(unit->selected, 0);
  EXPECT_TRUE(iface->highlightedEnemy.empty());
}

TEST_F(SelectionTest, ThePointLeavingMarksItsLanceInactiveAndDropsALanceOfDisabledUnits) {
  makeLanceIcons();
  std::vector<Mover*> own = ownUnits();
  Mover* members[2] = {own[0], own[1]};
  iface->setUnit(0, 2, members, 0);
  ASSERT_EQ(iface->SelectLance(HomeCommander->getGroup(0)), 1);
  own[0]->status = 1;
  own[1]->status = 1;
  iface->RemoveVorn(own[0]->partId);
  EXPECT_EQ(iface->unitBar->lanceIcons[0]->activeLance, 0);
  EXPECT_EQ(iface->numSelectedLances, 0);
  EXPECT_EQ(iface->numSelected, 0);
}

TEST_F(SelectionTest, TheRepairBayServesAUnitWithinAHundredMetresAtEveryGameScale) {
  Mover* unit = ownUnits()[0];
  ASSERT_EQ(unit->objectClass, BattleVornClass);
  ASSERT_GT(unit->numBodyLocations, 0);
  unit->bodyLocations[0].curInternalStructure = 0.0f;
  ASSERT_NE(unit->needsRefit(), 0);
  GameObject* made = createGameObject(repairBayType);
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->objectClass, TreeBuildingClass);
  auto* bay = static_cast<TreeBuilding*>(made);
  ASSERT_EQ(bay->bayKind(), walkingMachineBayKind);
  bay->alignment = homeTeam->alignment;
  iface->SelectVorn(unit->partId);
  for (float scale : {1.0f, 3.34f}) {
    worldUnitsPerMeter = scale;
    struct Case {
      float metres;
      bool served;
    };
    for (Case c : {Case{0.0f, true}, Case{99.0f, true}, Case{101.0f, false}}) {
      vector_3d at = unit->getPosition();
      at.x += c.metres * scale;
      bay->setPosition(at);
      EXPECT_EQ(iface->getFixedCheck(bay), c.served) << scale << " x " << c.metres << " m";
    }
  }
  // Another side's bay, or a second selected unit, serves nobody.
  bay->setPosition(unit->getPosition());
  bay->alignment = -homeTeam->alignment;
  EXPECT_FALSE(iface->getFixedCheck(bay));
  bay->alignment = homeTeam->alignment;
  iface->SelectVorn(ownUnits()[1]->partId);
  EXPECT_FALSE(iface->getFixedCheck(bay));
  delete bay;
}

TEST_F(SelectionTest, AHeldObjectReadsAsNoneOnceItIsGone) {
  Mover* unit = enemyUnits()[0];
  HeldObject held;
  EXPECT_EQ(held.get(), nullptr);
  held.set(unit);
  EXPECT_EQ(held.get(), unit);
  ASSERT_EQ(objectList->removeObject(unit), 1);
  EXPECT_EQ(held.get(), nullptr);

  // An object without a part id is held while the lists still link it.
  GameObject* loose = createGameObject(repairBayType);
  ASSERT_NE(loose, nullptr);
  loose->partId = -1;
  objectList->first()->append(loose);
  held.set(loose);
  EXPECT_EQ(held.get(), loose);
  ASSERT_EQ(objectList->first()->remove(loose), 1);
  EXPECT_EQ(held.get(), nullptr);
}

} // namespace

namespace {

TEST_F(SelectionTest, SelectVisibleTakesThePlayersUnitsDrawnThisFrameThatStillWork) {
  std::vector<Mover*> own = ownUnits();
  Mover* allied = alliedUnits().at(0);
  // Some frames have been drawn.
  const int32_t savedTurn = turn;
  turn = 3;
  for (Mover* unit : own)
    unit->lastVisibleFrame = turn - 1;
  own[0]->lastVisibleFrame = turn;
  own[1]->lastVisibleFrame = turn;
  own[1]->status = 1; // disabled
  own[3]->lastVisibleFrame = turn;
  allied->lastVisibleFrame = turn; // drawn, but no unit of the player's bar
  iface->SelectVorn(own[2]->partId);
  iface->SelectVisibleVorns();
  EXPECT_EQ(selection(), (std::vector<int32_t>{own[0]->partId, own[3]->partId}));
  EXPECT_EQ(subjects(), selection());
  turn = savedTurn;
}

TEST_F(SelectionTest, AJumpNeedsOpenGroundInEverySelectedUnitsReachAndNoOwnUnitThere) {
  std::vector<Mover*> own = ownUnits();
  Mover* unit = own[0];
  EXPECT_FALSE(iface->JumperSelected());
  iface->SelectVorn(unit->partId);
  const float reach = unit->getJumpRange(nullptr, nullptr);
  const vector_3d here = unit->getPosition();
  ASSERT_NE(GameMap, nullptr);
  ASSERT_NE(GameMap->cellPassable(here), 0);
  EXPECT_EQ(iface->JumperSelected(), unit->canJump() != 0);
  // Where the unit stands is within any reach; onto one of the player's units never.
  EXPECT_TRUE(iface->JumpOK(here, nullptr));
  EXPECT_FALSE(iface->JumpOK(here, own[1]));
  EXPECT_TRUE(iface->JumpOK(here, enemyUnits()[0]));
  // Farther than the reach (in metres, as the unit measures distances).
  vector_3d far = here;
  far.x = here.x + (reach + 50.0f) * worldUnitsPerMeter;
  if (GameMap->cellPassable(far) == 0)
    far.x = here.x - (reach + 50.0f) * worldUnitsPerMeter;
  ASSERT_NE(GameMap->cellPassable(far), 0);
  EXPECT_FALSE(iface->JumpOK(far, nullptr));
  // Off the map nothing is open.
  EXPECT_FALSE(iface->JumpOK(vector_3d(-1.0e7f, -1.0e7f, 0.0f), nullptr));
}

} // namespace
