// The command interface on the first sample mission, headless: the mission holds an object of
// every kind the interface tells apart under the pointer, so that each of its modes has
// something to act on.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "../support/FailureCapture.h"
#include "../support/GuiFixture.h"
#include "../support/SampleData.h"
#include "../support/TestFiles.h"
#include "SampleArtPath.h"
#include "SampleInterfaceFixture.h"
#include "ai/VornRider.h"
#include "gui/MouseCursor.h"
#include "gui/aEvent.h"
#include "mission/InterfaceObject.h"
#include "mission/Parser.h"
#include "mission/Scenario.h"
#include "mission/UnitBar.h"
#include "render/Appearance.h"
#include "render/viewWindow.h"
#include "units/GroundVehicle.h"
#include "world/BaseObject.h"
#include "world/Commander.h"
#include "world/MiscTerrainObject.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/ObjectQueue.h"
#include "world/TacticalOrder.h"
#include "world/Team.h"
#include "world/TreeBuilding.h"
#include "world/WorldState.h"

namespace {

class InterfaceSampleTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(testsupport::writeSampleData(folder.path), 0); }

  ScenarioOptions options() const {
    ScenarioOptions given;
    given.folder = folder.path.string();
    given.fixedFrameLength = 1.0f / 15.0f;
    given.seed = 5;
    return given;
  }

  static std::vector<GameObject*> everyObject() {
    std::vector<GameObject*> objects;
    for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
      for (BaseObject* object = list->head; object != nullptr; object = object->next)
        if (auto* game = dynamic_cast<GameObject*>(object))
          objects.push_back(game);
    return objects;
  }

  testsupport::TempFolder folder;
};

TEST_F(InterfaceSampleTest, TheFirstMissionHoldsEveryKindOfTarget) {
  Scenario scenario;
  try {
    ASSERT_EQ(scenario.init("sample1", nullptr, options()), 0);
  } catch (const FailureRaised& failure) {
    FAIL() << failure.what();
  }
  // The script's first frame makes its changes; the sensors need a few frames to report.
  for (int32_t frame = 0; frame < 10; ++frame)
    scenario.run();
  ASSERT_NE(homeTeam, nullptr);
  ASSERT_NE(alliedTeam, nullptr);
  const int32_t home = homeTeam->alignment;
  const int32_t homeIndex = homeTeam->teamIndex;

  // What the interface tells apart under the pointer, each counted where it was found.
  int32_t allied = 0, capturableEnemies = 0, repairBays = 0, bridges = 0, sensorOnlyEnemies = 0,
          jumpers = 0, mineLayers = 0;
  for (GameObject* object : everyObject()) {
    auto* unit = dynamic_cast<Mover*>(object);
    const int32_t alignment = object->getAlignment();
    if (unit != nullptr && unit->getTeam() == alliedTeam)
      ++allied;
    if (unit != nullptr && alignment != home && object->isCaptureable() != 0)
      ++capturableEnemies;
    // A repair bay of the player's side for walking machines, with refit points to give.
    if (auto* bay = dynamic_cast<TreeBuilding*>(object))
      if (alignment == home && bay->canRefit != 0 && bay->vornBay != 0 &&
          bay->getRefitPoints() > 0.0f)
        ++repairBays;
    if (auto* ground = dynamic_cast<MiscTerrainObject*>(object))
      bridges += ground->kind == bridgeKind ? 1 : 0;
    // Contact type 2: known to the player's side by sensors only.
    if (unit != nullptr && alignment != home && object->getContactType(homeIndex) == 2)
      ++sensorOnlyEnemies;
    if (unit != nullptr && unit->getCommanderId() == 0 && unit->canJump() != 0)
      ++jumpers;
    if (auto* vehicle = dynamic_cast<GroundVehicle*>(object))
      if (vehicle->getCommanderId() == 0 && vehicle->mineLayer != 0 && vehicle->minesToLay > 0)
        ++mineLayers;
  }
  EXPECT_GE(allied, 1);
  EXPECT_GE(capturableEnemies, 1);
  EXPECT_GE(repairBays, 1);
  EXPECT_GE(bridges, 1);
  EXPECT_GE(sensorOnlyEnemies, 1);
  EXPECT_GE(jumpers, 1);
  EXPECT_GE(mineLayers, 1);
  scenario.destroy();
}

} // namespace

namespace {

// The whole interface attached to the first sample mission as play attaches it (the bar filled
// by the mission's own start), driven only through handleEvent: keys as the router hands them
// over, and the pointer in one view pane where the test draws the units.
class InterfacePlayTest : public SampleInterfaceFixture {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GuiFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(startSampleInterface());
    // A few frames, so that a unit drawn "this frame" is told from one never drawn.
    for (int32_t frame = 0; frame < 3; ++frame)
      scenario.run();
    pane = new viewWindow;
    pane->init(0, 0, guitest::screenW, guitest::screenH - unitBarHeight);
    for (BaseObject* at = aurelPactVornList->head; at != nullptr; at = at->next)
      if (auto* unit = dynamic_cast<Mover*>(at); unit != nullptr && unit->getCommanderId() == 0)
        own.push_back(unit);
    ASSERT_GE(own.size(), 5u);
  }

  void TearDown() override {
    endSampleInterface();
    delete pane;
    cursorLocked = 0;
    GuiFixture::TearDown();
  }

  static void keyEvent(int32_t type, uint32_t scan, bool shift, bool ctrl) {
    aEvent event;
    event.eventType = type;
    event.scanCode = scan;
    event.shiftKey = shift ? 1 : 0;
    event.ctrlKey = ctrl ? 1 : 0;
    theInterface->handleEvent(&event);
  }

  // A key pressed and let go.
  static void key(uint32_t scan, bool shift = false, bool ctrl = false) {
    keyEvent(aEventKeyDown, scan, shift, ctrl);
    keyEvent(aEventKeyUp, scan, shift, ctrl);
  }

  aEvent paneEvent(int32_t type, int32_t x, int32_t y, bool shift, bool left) const {
    aEvent event;
    event.eventType = type;
    event.eventTarget = pane;
    event.x = pane->globalX() + x;
    event.y = pane->globalY() + y;
    event.shiftKey = shift ? 1 : 0;
    event.leftButton = left ? 1 : 0;
    return event;
  }

  void send(int32_t type, int32_t x, int32_t y, bool shift = false, bool left = false) {
    aEvent event = paneEvent(type, x, y, shift, left);
    theInterface->handleEvent(&event);
  }

  // The pointer goes to the point and clicks there.
  void click(int32_t x, int32_t y, bool shift = false) {
    send(aEventMouseMove, x, y, shift);
    send(aEventLeftDown, x, y, shift, true);
    send(aEventLeftUp, x, y, shift);
  }

  void drag(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool shift = false) {
    send(aEventMouseMove, x0, y0, shift);
    send(aEventLeftDown, x0, y0, shift, true);
    send(aEventMouseMove, (x0 + x1) / 2, (y0 + y1) / 2, shift, true);
    send(aEventMouseMove, x1, y1, shift, true);
    send(aEventLeftUp, x1, y1, shift);
  }

  // Draws the unit at a point of the pane this frame.
  static void show(Mover* unit, float x, float y) {
    ASSERT_NE(unit->appearance, nullptr);
    unit->appearance->screenPos = vector_2d(x, y);
    unit->appearance->onScreen = 1;
    unit->lastVisibleFrame = turn;
  }

  static std::vector<int32_t> selection() {
    return std::vector<int32_t>(theInterface->selectedIds,
                                theInterface->selectedIds + theInterface->numSelected);
  }

  static std::vector<int32_t> subjects() {
    Parser* parser = theInterface->parser;
    return std::vector<int32_t>(parser->units(), parser->units() + parser->unitCount());
  }

  static VornRider* pilotOf(Mover* unit) { return dynamic_cast<VornRider*>(unit->getPilot()); }

  viewWindow* pane = nullptr;
  std::vector<Mover*> own;
};

constexpr uint32_t scanF1 = 0x3B;
constexpr uint32_t scanF5 = 0x3F;
constexpr uint32_t scanE = 0x12;

TEST_F(InterfacePlayTest, ClicksShiftClicksDragBoxesAndKeysSelect) {
  // The player's units in a row across the pane.
  for (size_t i = 0; i < own.size(); ++i)
    show(own[i], 60.0f + 80.0f * static_cast<float>(i), 200.0f);
  const int32_t first = own[0]->partId, second = own[1]->partId, third = own[2]->partId;

  click(60, 200);
  EXPECT_EQ(selection(), (std::vector<int32_t>{first}));
  click(140, 200, true);
  EXPECT_EQ(selection(), (std::vector<int32_t>{first, second}));
  // Shift on a selected unit takes it out again; a plain click starts over.
  click(60, 200, true);
  EXPECT_EQ(selection(), (std::vector<int32_t>{second}));
  click(220, 200);
  EXPECT_EQ(selection(), (std::vector<int32_t>{third}));

  // A box round the first two replaces the selection; with Shift it adds to it.
  drag(30, 170, 170, 230);
  EXPECT_EQ(selection(), (std::vector<int32_t>{first, second}));
  EXPECT_EQ(subjects(), selection());
  drag(200, 170, 240, 230, true);
  EXPECT_EQ(selection(), (std::vector<int32_t>{first, second, third}));
  EXPECT_EQ(subjects(), selection());
  EXPECT_EQ(cursorLocked, 0);

  // E takes every unit of the player drawn this frame.
  theInterface->ClearVornSelection();
  key(scanE);
  EXPECT_EQ(theInterface->numSelected, static_cast<int16_t>(own.size()));

  // F1 the mission's first lance alone, Shift+F2 adds the second.
  key(scanF1);
  const std::vector<int32_t> lance = selection();
  EXPECT_EQ(lance.size(), 4u);
  for (int32_t id : lance)
    EXPECT_EQ(id / 12, first / 12) << id;
  key(scanF1 + 1, true);
  EXPECT_GT(theInterface->numSelected, 4);
}

// Ctrl+F2 and a click on a unit form the second lance round it; F5 breaks it up again.
TEST_F(InterfacePlayTest, CtrlAndAFunctionKeyFormALanceAndF5BreaksItUp) {
  for (size_t i = 0; i < 3; ++i)
    show(own[i], 100.0f + 100.0f * static_cast<float>(i), 300.0f);
  drag(50, 250, 350, 350);
  ASSERT_EQ(theInterface->numSelected, 3);
  key(scanF1 + 1, false, true);
  EXPECT_EQ(theInterface->mode, modeFormLanceFirst + 1);
  click(200, 300);
  EXPECT_EQ(theInterface->mode, modeNone);
  MoverGroup* lance = HomeCommander->getGroup(1);
  ASSERT_NE(lance, nullptr);
  EXPECT_EQ(lance->count, 3);
  EXPECT_EQ(lance->getPoint(), own[1]);
  EXPECT_EQ(cursorLocked, 0);

  // The formed lance is selected whole by its key; F5 leaves its units in no lance.
  theInterface->ClearVornSelection();
  key(scanF1 + 1);
  EXPECT_EQ(theInterface->numSelected, 3);
  key(scanF5);
  EXPECT_EQ(theInterface->numSelectedLances, 0);
  for (int32_t i = 0; i < theInterface->unitBar->count; ++i) {
    const FriendlyVornIcon* icon = theInterface->unitBar->buttons[i];
    if (icon->unitId == own[0]->partId || icon->unitId == own[1]->partId ||
        icon->unitId == own[2]->partId) {
      EXPECT_EQ(icon->lanceNumber, noLance) << icon->unitId;
      EXPECT_EQ(icon->point, 0) << icon->unitId;
    }
  }
}

// Orders by a key's mode and by a plain click on an enemy: every selected pilot gets the
// attack with its place in the order as its delay index; the key's range keeps the
// selection's order, the plain click sends the nearest unit first.
TEST_F(InterfacePlayTest, AKeysModeAndAPlainClickOrderTheSelectionOnAnEnemy) {
  Mover* enemy = nullptr;
  for (BaseObject* at = keshVornList->head; at != nullptr && enemy == nullptr; at = at->next)
    if (at->partId == 896)
      enemy = static_cast<Mover*>(at);
  ASSERT_NE(enemy, nullptr);
  show(enemy, 500.0f, 100.0f);
  for (size_t i = 0; i < 3; ++i)
    show(own[i], 100.0f + 100.0f * static_cast<float>(i), 300.0f);
  drag(50, 250, 350, 350);
  ASSERT_EQ(theInterface->numSelected, 3);

  // The range modes last while their key is held.
  const uint32_t scanL = 0x26; // attack at long range
  keyEvent(aEventKeyDown, scanL, false, false);
  ASSERT_EQ(theInterface->mode, modeAttackLong);
  click(500, 100);
  keyEvent(aEventKeyUp, scanL, false, false);
  EXPECT_EQ(theInterface->mode, modeNone);
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(own[i]->partId);
    VornRider* pilot = pilotOf(own[i]);
    ASSERT_EQ(pilot->playerOrderPending, 1);
    EXPECT_EQ(pilot->playerTacOrder.code, attackObjectOrder);
    EXPECT_EQ(pilot->playerTacOrder.target, enemy);
    EXPECT_EQ(pilot->playerTacOrder.attackParams.range, 2);
    EXPECT_EQ(own[i]->selectionNumber, i);
  }

  for (size_t i = 0; i < 3; ++i)
    pilotOf(own[i])->playerOrderPending = 0;
  click(500, 100);
  // An attack has no way path: the units are sorted by their distance from the world's origin.
  std::vector<Mover*> byDistance(own.begin(), own.begin() + 3);
  std::stable_sort(byDistance.begin(), byDistance.end(), [](Mover* a, Mover* b) {
    return a->getPosition().magnitude() < b->getPosition().magnitude();
  });
  for (int32_t place = 0; place < 3; ++place) {
    SCOPED_TRACE(byDistance[place]->partId);
    VornRider* pilot = pilotOf(byDistance[place]);
    ASSERT_EQ(pilot->playerOrderPending, 1);
    EXPECT_EQ(pilot->playerTacOrder.code, attackObjectOrder);
    EXPECT_EQ(byDistance[place]->selectionNumber, place);
  }
  // The selection stays for the next order.
  EXPECT_EQ(theInterface->numSelected, 3);
}

} // namespace
