// The mouse state over the first sample mission: the target kinds of its units and
// structures, and the pointer over a pane picking a unit, tagging it, highlighting an enemy
// and choosing the cursor.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "InterfaceFixture.h"
#include "gui/GuiInput.h"
#include "gui/aHelpTag.h"
#include "mission/InterfaceMouseState.h"
#include "render/Appearance.h"
#include "units/BattleVorn.h"
#include "world/BigGameObject.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

inline constexpr int32_t repairBayType = 92;

class MouseStateTest : public InterfaceFixture {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(InterfaceFixture::SetUp());
    tag = new aFloatHelp;
    tag->init(0, 0, 40, 20);
    iface->tags[0] = tag;
    // Nothing is on the pane until a test puts it there.
    for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
      for (BaseObject* at = list->head; at != nullptr; at = at->next)
        if (Appearance* look = at->getAppearance())
          look->onScreen = 0;
  }
  void TearDown() override {
    for (auto& [unit, saved] : contacts)
      unit->contact = saved;
    if (iface != nullptr)
      iface->tags[0] = nullptr;
    delete tag;
    InterfaceFixture::TearDown();
  }

  // The home team's contact type for the unit (1 sight, 2 sensors only, 0 none).
  void setContact(Mover* unit, int32_t type) {
    if (contacts.find(unit) == contacts.end())
      contacts[unit] = unit->contact;
    records[unit].contactType[homeTeam->teamIndex] = static_cast<uint8_t>(type);
    unit->contact = &records[unit];
  }

  // The unit drawn this frame at the pane point.
  void show(Mover* unit, float x, float y) {
    placeOnScreen(unit, x, y);
    unit->appearance->onScreen = 1;
    unit->lastVisibleFrame = turn;
  }

  aFloatHelp* tag = nullptr;
  std::map<Mover*, _PotentialContact*> contacts;
  std::map<Mover*, _PotentialContact> records;
};

TEST_F(MouseStateTest, TargetKindsOfTheSampleBattlefield) {
  Mover* own = ownUnits()[0];
  Mover* allied = alliedUnits().at(0);
  std::vector<Mover*> enemies = enemyUnits();
  Mover* seen = enemies[0];
  Mover* disabled = enemies[1];
  Mover* wreck = enemies[2];
  Mover* sensed = enemies[3];
  Mover* unseen = enemies[4];
  setContact(seen, 1);
  setContact(disabled, 1);
  disabled->status = 1;
  setContact(wreck, 1);
  wreck->status = 2;
  setContact(sensed, 2);
  GameObject* bay = createGameObject(repairBayType);
  ASSERT_NE(bay, nullptr);
  bay->alignment = homeTeam->alignment;
  struct Case {
    const char* what;
    GameObject* object;
    int32_t kind;
  };
  const Case cases[] = {
      {"nothing", nullptr, targetGround},
      {"own unit", own, targetOwnUnit},
      {"allied unit", allied, targetAlliedUnit},
      {"enemy in sight", seen, targetEnemyUnit},
      {"disabled enemy in sight", disabled, targetDisabledEnemy},
      {"destroyed enemy in sight", wreck, targetFriendlyStructure},
      {"sensor contact", sensed, targetSensorContact},
      {"enemy out of sight", unseen, targetGround},
      {"own repair bay", bay, targetFriendlyStructure},
  };
  for (const Case& c : cases)
    EXPECT_EQ(classifyTarget(c.object), c.kind) << c.what;
  // Another side's structure that the home team cannot see is open ground; destroyed, it is
  // a wreck wherever it stands.
  bay->alignment = -homeTeam->alignment;
  EXPECT_EQ(classifyTarget(bay), targetGround);
  bay->status = 2;
  EXPECT_EQ(classifyTarget(bay), targetFriendlyStructure);
  delete bay;
}

TEST_F(MouseStateTest, AnEnemyUnderThePointerIsTaggedHighlightedAndAttacked) {
  Mover* own = ownUnits()[0];
  Mover* enemy = enemyUnits()[0];
  ASSERT_GT(own->numWeapons, 0);
  setContact(enemy, 1);
  show(enemy, 200, 150);
  iface->SelectVorn(own->partId);
  aEvent move = paneEvent(aEventMouseMove, 200, 150);
  iface->handlePointerEvent(&move);
  EXPECT_EQ(iface->targetKind, targetEnemyUnit);
  EXPECT_EQ(iface->targetObject.get(), enemy);
  EXPECT_EQ(iface->highlightedEnemy.get(), enemy);
  EXPECT_EQ(enemy->selected, 1);
  EXPECT_EQ(iface->lastCursor, cursorAttack);
  // The tag: pilot name and display name, in the enemy colour, following the unit.
  const std::string text = tag->text();
  EXPECT_NE(text.find(std::string("\n") + enemy->getIfaceName()), std::string::npos) << text;
  EXPECT_EQ(tag->color(), 239);
  EXPECT_EQ(tag->helpTargetId(), enemy->partId);

  // Off the unit: open ground, the enemy unmarked, and a move cursor pointing from the
  // selection towards the pointer.
  aEvent away = paneEvent(aEventMouseMove, 400, 300);
  iface->handlePointerEvent(&away);
  EXPECT_EQ(iface->targetKind, targetGround);
  // (The unit's own mark fades a moment later.)
  EXPECT_TRUE(iface->highlightedEnemy.empty());
  EXPECT_TRUE(iface->lastCursor == cursorMove || iface->lastCursor == cursorNoCommand)
      << iface->lastCursor;
}

TEST_F(MouseStateTest, AGoneTargetReadsAsNone) {
  Mover* enemy = enemyUnits()[0];
  setContact(enemy, 1);
  show(enemy, 200, 150);
  aEvent move = paneEvent(aEventMouseMove, 200, 150);
  iface->UpdateMouseState(&move);
  ASSERT_EQ(iface->targetObject.get(), enemy);
  contacts.erase(enemy);
  ASSERT_EQ(objectList->removeObject(enemy), 1);
  EXPECT_EQ(iface->targetObject.get(), nullptr);
}

TEST_F(MouseStateTest, TheRepairModeEndsWhenThePointerLeavesTheBay) {
  iface->SelectVorn(ownUnits()[0]->partId);
  iface->mode = modeGetFixed;
  aEvent move = paneEvent(aEventMouseMove, 300, 200);
  iface->UpdateMouseState(&move);
  EXPECT_EQ(iface->mode, modeNone);
  iface->mode = modeRefit;
  iface->UpdateMouseState(&move);
  EXPECT_EQ(iface->mode, modeNone);
}

TEST_F(MouseStateTest, ACapturableEnemyInSightOffersACaptureOnlyInTheMoveModes) {
  Mover* own = ownUnits()[0];
  Mover* enemy = enemyUnits()[0];
  iface->SelectVorn(own->partId);
  setContact(enemy, 1);
  show(enemy, 200, 150);
  iface->highlightEnemy(nullptr);
  // Marked capturable: it takes the home alignment but stays on its own team.
  ASSERT_EQ(enemy->objectClass, BattleVornClass);
  static_cast<BattleVorn*>(enemy)->captureable = 1;
  enemy->alignment = homeTeam->alignment;
  ASSERT_NE(enemy->isCaptureable(), 0);
  aEvent move = paneEvent(aEventMouseMove, 200, 150);
  iface->UpdateMouseState(&move);
  EXPECT_EQ(iface->targetKind, targetEnemyUnit);
  EXPECT_EQ(iface->capturePossible, 1);
  EXPECT_EQ(iface->lastCursor, iface->captureBlocked != 0 ? cursorCaptureBlocked : cursorCapture);
  iface->mode = modeGuard;
  iface->UpdateMouseState(&move);
  EXPECT_EQ(iface->capturePossible, 0);
}

TEST_F(MouseStateTest, WithoutAnEventThePolledPointerAndTheWindowUnderItAreUsed) {
  Mover* enemy = enemyUnits()[0];
  setContact(enemy, 1);
  show(enemy, 220, 170);
  screenWindow->addChild(pane);
  AG_mouseX = 220;
  AG_mouseY = 170;
  iface->UpdateMouseState();
  EXPECT_EQ(iface->targetKind, targetEnemyUnit);
  EXPECT_EQ(iface->targetObject.get(), enemy);
  // Over no window (the pointer off the screen) nothing changes but the direction.
  AG_mouseX = -50;
  iface->cursorDirection = 5;
  iface->UpdateMouseState();
  EXPECT_EQ(iface->cursorDirection, 0);
  EXPECT_EQ(iface->targetObject.get(), enemy);
  screenWindow->removeChild(pane);
  AG_mouseX = 0;
  AG_mouseY = 0;
}

TEST_F(MouseStateTest, TheMoveCursorPointsFromTheSelectionsCentreToThePointer) {
  std::vector<Mover*> own = ownUnits();
  // Two selected units centred on (150, 100).
  placeOnScreen(own[0], 100.0f, 80.0f);
  placeOnScreen(own[1], 200.0f, 120.0f);
  iface->SelectVorn(own[0]->partId);
  iface->SelectVorn(own[1]->partId);
  struct Point {
    float x, y;
    int32_t frame;
  };
  for (Point p : {Point{50, 100, 0}, Point{150, 20, 8}, Point{250, 100, 16}, Point{150, 180, 24},
                  Point{150, 100, 0}}) {
    iface->setCursorOffset(p.x, p.y);
    EXPECT_EQ(iface->cursorDirection, p.frame) << p.x << ", " << p.y;
  }
  // Nothing selected: no direction.
  iface->ClearVornSelection();
  iface->setCursorOffset(150, 20);
  EXPECT_EQ(iface->cursorDirection, 0);
}

} // namespace

namespace {

TEST_F(MouseStateTest, AStructureShowsItsNameAndStaysMarkedWhileThePointerIsOnIt) {
  GameObject* structure = nullptr;
  for (ObjectQueueNode* list = objectList->first(); list != nullptr && structure == nullptr;
       list = list->next)
    for (BaseObject* at = list->head; at != nullptr && structure == nullptr; at = at->next)
      if (auto* object = dynamic_cast<GameObject*>(at);
          object != nullptr && object->objectClass != TurretClass &&
          object->getStructureName() != nullptr && object->getStructureName()[0] != '\0')
        structure = object;
  ASSERT_NE(structure, nullptr) << "the sample map has a named structure";
  structure->alignment = homeTeam->alignment;
  iface->targetKind = classifyTarget(structure);
  iface->describeTarget(structure);
  EXPECT_EQ(std::string(tag->text()), structure->getStructureName());
  EXPECT_EQ(tag->color(), 11);
  EXPECT_EQ(iface->selectedBuilding.get(), structure);
  EXPECT_EQ(structure->selected, 1);
  // The pointer leaves it: the mark goes.
  iface->describeTarget(nullptr);
  EXPECT_TRUE(iface->selectedBuilding.empty());
  EXPECT_EQ(structure->selected, 0);
}

} // namespace
