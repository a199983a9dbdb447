// Deploy blocks on the sample campaign's briefing screen: dragging Ready Area units between
// the deploy pane and the drop slots, right-click placing by force group, the drop weight,
// the units that may not leave the pane, swapping, and the blocks' pictures. After every step
// each filled slot names a Ready Area unit marked deployed (its pilot too), no other unit is
// marked, and the deployed tonnage is the sum of the slot units'.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LogScreensFixture.h"
#include "campaign/LogisticsScreenHooks.h"
#include "frontend/BriefingScreen.h"
#include "frontend/DeploySlots.h"
#include "frontend/LogRow.h"
#include "frontend/LogisticsView.h"
#include "frontend/ScrollPane.h"
#include "frontend/VornBriefBlock.h"
#include "gui/GuiInput.h"
#include "mission/MissionHooks.h"
#include "platform/Input.h"
#include "support/GoldenText.h"
#include "world/MasterComponent.h"

namespace {

using screentest::LogScreens;

// Drives the briefing screen with made-up mouse events and checks where the units end up. SetUp
// starts the sample campaign, opens the screen, gives two ready units known weights and offers the
// first eight slots before setUpDeploy builds the blocks. The helpers send events to a unit's
// block, and guiInput.grab tells whether a press began a drag. Hooks record messages,
// announcements and sounds in vectors that outlive a test, so they are cleared before use.
// expectInStep then recounts slots, deployed marks and tonnage from the campaign's lists.
std::vector<std::string> shownTexts;
std::vector<int32_t> announcements;

// The event goes to the named target whatever lies at (x, y), which are screen coordinates. A
// button flag is set only on that button's press; moves and releases carry 0 for both.
void send(aObject* target, int32_t type, int32_t x, int32_t y) {
  aEvent event;
  event.eventType = type;
  event.x = x;
  event.y = y;
  event.leftButton = type == aEventLeftDown ? 1 : 0;
  event.rightButton = type == aEventRightDown ? 1 : 0;
  aDeliverEvent(target, &event);
}

// Reads and drops messages until the queue is empty, so an injected key does not stay queued for
// whatever reads input next.
void drainInput() {
  InputMessage message;
  while (inputNextMessage(&message)) {
  }
}

class DeployBlocks : public LogScreens {
protected:
  void SetUp() override {
    // A failed ASSERT inside a called function returns from that function alone; the wrapper makes
    // SetUp stop as well.
    ASSERT_NO_FATAL_FAILURE(LogScreens::SetUp());
    ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
    ASSERT_NO_FATAL_FAILURE(openBriefing());
    shownTexts.clear();
    announcements.clear();
    logisticsScreenHooks.messageBox = [](const char* text) { shownTexts.emplace_back(text); };
    missionHooks.playAnnouncer = [](int32_t sample) { announcements.push_back(sample); };
    ASSERT_GE(log.readyVorns->count, 2);
    first = log.readyVorns->head;
    second = first->next;
    // Known weights make the tests' limits exact: 59 is one ton too few for the first unit, 100
    // holds both together, and 200 leaves room to spare.
    first->curTonnage = 60.0f;
    second->curTonnage = 40.0f;
    ASSERT_NE(deployslots::slotOf(first), 0);
    // Force groups 1 and 2 offered, 3 not.
    for (int32_t slot = 0; slot < dropSlotCount; ++slot) {
      // The slot is emptied first and then offered or not. A force group has four slots, so 0 to 3
      // are group 1, 4 to 7 are group 2, and those from 8 on stay closed.
      log.dropSlots[slot] = DropSlot{};
      log.dropSlots[slot].enabled = slot < 8 ? 1 : 0;
    }
    maxDeployTonnage = 200;
    curDeployTonnage = 0;
    log.hammerDown = 0;
    // Called once the slots, weights and limit are in place. The check after it matters because
    // the helpers reach a block through its unit's furtherWidget.
    logView.briefingScreen->setUpDeploy();
    for (LogVorn* unit = log.readyVorns->head; unit != nullptr; unit = unit->next)
      ASSERT_NE(blockOf(unit), nullptr);
    // Cleared last, so that sounds made while setting up do not count in a test's expected list.
    dialogtest::sounds.clear();
  }

  void TearDown() override {
    // A test that fails in the middle of a drag leaves global input and drag state behind; it is
    // reset before the screen and its blocks go.
    inputReset();
    guiRelease();
    briefDrag = BriefDragState{};
    missionHooks.playAnnouncer = nullptr;
    // Only a screen made by openBriefing is deleted here; one that was already there is left
    // alone.
    if (ownScreen) {
      // The pane's content is the screen's to free; its destroy leaves it for now.
      if (ScrollPane* pane = logView.briefingScreen->deployPane; pane != nullptr)
        pane->setDisplayPort(nullptr, true, true);
      logView.briefingScreen->destroy();
      delete logView.briefingScreen;
      logView.briefingScreen = nullptr;
    }
    LogScreens::TearDown();
  }

  // The controller's briefing screen, or one made here.
  void openBriefing() {
    log.currentScreenId = logScreenBriefing;
    if (logView.briefingScreen != nullptr)
      return;
    auto* screen = new BriefingScreen;
    ASSERT_NE(screen, nullptr);
    ownScreen = true;
    logView.briefingScreen = screen;
    ASSERT_EQ(screen->init(), 0) << logisticsErrorText();
  }

  // Null when the unit has no widget or one of another kind. Look it up again after a drop, since
  // a rebuild of the pane may replace blocks.
  VornBriefBlock* blockOf(LogVorn* unit) {
    return dynamic_cast<VornBriefBlock*>(unit->furtherWidget);
  }
  // The widget that took the mouse; null when no drag is under way.
  aObject* holder() { return guiInput.grab; }

  // Pressed on the unit's block, carried to (x, y) of the screen and let go.
  void drag(LogVorn* unit, int32_t x, int32_t y) {
    VornBriefBlock* block = blockOf(unit);
    ASSERT_NE(block, nullptr);
    send(block, aEventLeftDown, block->globalX() + 10, block->globalY() + 10);
    // If the press began no drag, the helper ends here. ASSERT leaves only drag, so the calling
    // test still runs its own checks.
    ASSERT_EQ(holder(), block);
    send(block, aEventMouseMove, x, y);
    send(block, aEventLeftUp, x, y);
    EXPECT_EQ(holder(), nullptr);
  }
  void rightClick(LogVorn* unit) {
    VornBriefBlock* block = blockOf(unit);
    ASSERT_NE(block, nullptr);
    send(block, aEventRightDown, block->globalX() + 5, block->globalY() + 5);
    // The release point is the same for every right click although the expected slots differ, so
    // the slot cannot come from the pointer's position.
    send(block, aEventRightUp, 600, 20);
  }

  bool inPane(LogVorn* unit) {
    VornBriefBlock* block = blockOf(unit);
    // Without a block only the deployed mark can answer; with one, its parent decides.
    return block == nullptr ? !unit->deployed
                            : block->parent() == logView.briefingScreen->deployPane;
  }
  bool inSlot(LogVorn* unit, int32_t slot) {
    VornBriefBlock* block = blockOf(unit);
    // Three things must agree: the slot names the unit, the block has moved from the pane to the
    // screen itself, and it sits at the slot's top left corner.
    return log.dropSlots[slot].vorn == unit && block != nullptr &&
           block->parent() == logView.briefingScreen &&
           block->x() == briefingSlotRects[slot].left && block->y() == briefingSlotRects[slot].top;
  }

  LogWarrior* pilotOf(const LogVorn* unit) {
    // Stays null if the lookup gives no pilot, so callers have to check the result.
    LogWarrior* pilot = nullptr;
    log.assignedWarriors->getWarriorInfo(unit->pilotIndex, &pilot);
    return pilot;
  }

  // Slots, deployed marks and tonnage agree.
  void expectInStep() {
    // Recounted from the slots and compared with curDeployTonnage at the end. Each weight is cut
    // to whole tons before it is added, so two units of 20.5 would count 40, not 41.
    int32_t tons = 0;
    for (int32_t slot = 0; slot < dropSlotCount; ++slot) {
      const DropSlot& drop = log.dropSlots[slot];
      if (drop.vorn == nullptr) {
        // No Vorn here, but the slot may still hold a vehicle; the vehicle loop below counts that
        // one.
        EXPECT_EQ(drop.vornIndex, -1) << slot;
        continue;
      }
      EXPECT_EQ(drop.vornIndex, log.readyVorns->getVornIndex(drop.vorn)) << slot;
      EXPECT_GE(drop.vornIndex, 0) << slot;
      // The briefing counts a force group's tons only while its first slot is offered.
      const int32_t zoneStart = slot - slot % 4;
      // zoneStart is the group's first slot: 6 gives 4 and 9 gives 8. Group 1 counts even when
      // slot 0 is closed, which the right-click test relies on when it closes slots 0 to 3.
      if (zoneStart == 0 || log.dropSlots[zoneStart].enabled != 0)
        tons += int32_t(drop.vorn->curTonnage);
    }
    for (LogVorn* unit = log.readyVorns->head; unit != nullptr; unit = unit->next) {
      // slotOf gives a negative number for a unit in no slot, and slot 0 is a valid answer, hence
      // the comparison with 0.
      const bool slotted = deployslots::slotOf(unit) >= 0;
      EXPECT_EQ(unit->deployed != 0, slotted);
      if (LogWarrior* pilot = pilotOf(unit); pilot != nullptr) {
        EXPECT_EQ(pilot->deployed != 0, slotted) << pilot->callsign;
      }
    }
    for (LogVehicle* vehicle = log.readyVehicles->head; vehicle != nullptr;
         vehicle = vehicle->next) {
      const int32_t slot = deployslots::slotOf(vehicle);
      EXPECT_EQ(vehicle->deployed != 0, slot >= 0);
      if (slot < 0)
        continue;
      // The slot stores the vehicle's position in the ready list beside the pointer, and the two
      // must name the same vehicle.
      EXPECT_EQ(log.dropSlots[slot].vehicleIndex, log.readyVehicles->getVehicleIndex(vehicle));
      tons += int32_t(vehicle->curTonnage);
    }
    EXPECT_EQ(curDeployTonnage, tons);
  }

  // Twenty pixels in from the slot's corner, so a drop there is clearly inside the rectangle.
  static int32_t slotX(int32_t slot) { return briefingSlotRects[slot].left + 20; }
  static int32_t slotY(int32_t slot) { return briefingSlotRects[slot].top + 20; }

  LogVorn* first = nullptr;
  LogVorn* second = nullptr;
  bool ownScreen = false;
};

TEST_F(DeployBlocks, AUnitGoesIntoASlotAndBackByItsEdge) {
  ASSERT_NE(pilotOf(first), nullptr);
  ASSERT_TRUE(inPane(first));
  drag(first, slotX(5), slotY(5));
  EXPECT_EQ(logView.briefingScreen->shownInfoBox, dynamic_cast<LogRow*>(first->briefingBox));
  EXPECT_TRUE(inSlot(first, 5));
  // 53 comes with the press and 52 with the unit landing. A drop on a slot that is not offered
  // ends in 51 instead.
  EXPECT_EQ(dialogtest::sounds, (std::vector<int32_t>{53, 52}));
  EXPECT_EQ(curDeployTonnage, 60);
  expectInStep();

  // Pressed on the block's last column, outside the slot's rectangle: the slot is found by
  // the unit.
  dialogtest::sounds.clear();
  VornBriefBlock* block = blockOf(first);
  const int32_t edgeX = briefingSlotRects[5].right + 1;
  send(block, aEventLeftDown, edgeX, slotY(5));
  ASSERT_EQ(holder(), block);
  // The slot is emptied and its tons are taken off at the press, not at the release, so a unit
  // being carried counts nowhere.
  EXPECT_EQ(log.dropSlots[5].vorn, nullptr);
  EXPECT_EQ(curDeployTonnage, 0);
  send(block, aEventLeftUp, 60, 400); // over the deploy pane
  EXPECT_TRUE(inPane(first));
  EXPECT_EQ(dialogtest::sounds, (std::vector<int32_t>{53, 52}));
  expectInStep();
}

// A press shows the unit's box; the unit moves only while the player is not ready, and only
// into a slot the mission offers.
TEST_F(DeployBlocks, ReadyPlayersAndSlotsNotOfferedMoveNothing) {
  struct Case {
    const char* what;
    int32_t ready;
    int32_t slot;
    std::vector<int32_t> sounds;
  };
  // With ready at -1 the press makes no sound and moves nothing. Slot 9 is beyond the eight
  // offered, so there the drag begins with 53 and is refused with 51.
  const Case cases[] = {{"ready", -1, 0, {}}, {"not offered", 0, 9, {53, 51}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    logView.briefingScreen->ready = c.ready;
    dialogtest::sounds.clear();
    VornBriefBlock* block = blockOf(first);
    send(block, aEventLeftDown, block->globalX() + 10, block->globalY() + 10);
    EXPECT_EQ(logView.briefingScreen->shownInfoBox, dynamic_cast<LogRow*>(first->briefingBox));
    // A release is sent only if the press took the mouse, so one loop body serves both the press
    // that is ignored and the drag that is refused.
    if (holder() != nullptr)
      send(holder(), aEventLeftUp, slotX(c.slot), slotY(c.slot));
    EXPECT_EQ(holder(), nullptr);
    EXPECT_TRUE(inPane(first));
    EXPECT_EQ(dialogtest::sounds, c.sounds);
    expectInStep();
  }
}

// Another player's unit (in none of the local Ready Area lists) shows darkened and stays.
TEST_F(DeployBlocks, AnotherPlayersUnitIsDarkenedAndCannotBeMoved) {
  VornBriefBlock* block = blockOf(second);
  // Drawn while the unit is still local, as the picture to compare with. Each call returns a port
  // that the test deletes itself.
  lPort* local = block->renderPicture();
  ASSERT_NE(local, nullptr);
  LogVorn* unit = nullptr;
  // The unit is moved from the local list to a friendly one, and its block stays. That change of
  // list alone has to alter the picture and block the drag.
  ASSERT_EQ(log.readyVorns->extractVorn(log.readyVorns->getVornIndex(second), &unit), 0);
  log.friendlyVorns[0] = new LogVornList;
  ASSERT_EQ(log.friendlyVorns[0]->addVorn(unit, 0), 0);
  lPort* remote = block->renderPicture();
  ASSERT_NE(remote, nullptr);
  const uint8_t* fade = logisticsFadeTable();
  int32_t changed = 0;
  // The picture is 52 by 46 pixels, and each remote pixel must be the local one looked up in the
  // fade table.
  for (int32_t i = 0; i < 52 * 46; ++i) {
    EXPECT_EQ(remote->bits()[i], fade[local->bits()[i]]) << i;
    changed += remote->bits()[i] != local->bits()[i] ? 1 : 0;
  }
  // Without this, a table that mapped the picture's colours to themselves would pass the loop
  // above with nothing darkened.
  EXPECT_GT(changed, 0);
  delete local;
  delete remote;
  send(block, aEventLeftDown, block->globalX() + 10, block->globalY() + 10);
  EXPECT_EQ(holder(), nullptr);
  EXPECT_FALSE(second->deployed);
}

// A vehicle moved into the Ready Area gets a block of its own kind and deploys the same way.
TEST_F(DeployBlocks, AVehicleDeploysByItsListPosition) {
  LogVehicle* vehicle = log.ownedVehicles->head;
  ASSERT_NE(vehicle, nullptr);
  // The assigned mark decides the list: reorderVehicles then moves the vehicle from the owned list
  // to the ready one, where it is first.
  vehicle->assigned = 1;
  log.reorderVehicles();
  ASSERT_EQ(log.readyVehicles->getVehicleIndex(vehicle), 0);
  vehicle->curTonnage = 30.0f;
  // SetUp built the blocks before this vehicle was ready, so the pane has to be set up again to
  // give it one.
  logView.briefingScreen->setUpDeploy();
  auto* block = dynamic_cast<VornBriefBlock*>(vehicle->furtherWidget);
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(block->parent(), logView.briefingScreen->deployPane);
  EXPECT_TRUE(testsupport::matchesGoldenText(
      "frontend/golden", "deploy_block_vehicle",
      screentest::hexImage(logView.briefingScreen->deployPane->getDisplayPort(), block->paneX,
                           block->paneY, 52, 46)));
  drag(first, slotX(0), slotY(0));
  // The pane's rebuild may have made the vehicle a new block.
  block = dynamic_cast<VornBriefBlock*>(vehicle->furtherWidget);
  ASSERT_NE(block, nullptr);
  send(block, aEventLeftDown, block->globalX() + 10, block->globalY() + 10);
  send(block, aEventLeftUp, slotX(6), slotY(6));
  EXPECT_EQ(log.dropSlots[6].vehicle, vehicle);
  EXPECT_EQ(block->parent(), logView.briefingScreen);
  // The first unit's 60 tons in slot 0 and the vehicle's 30 in slot 6.
  EXPECT_EQ(curDeployTonnage, 90);
  expectInStep();
  send(block, aEventRightDown, block->globalX() + 10, block->globalY() + 10);
  send(block, aEventRightUp, 400, 400);
  EXPECT_EQ(log.dropSlots[6].vehicle, nullptr);
  EXPECT_FALSE(vehicle->deployed);
  expectInStep();
}

TEST_F(DeployBlocks, TheDropWeightRefusesUnlessTheHammerIsDown) {
  struct Case {
    int32_t hammerDown;
    bool placed;
  };
  // The limit of 59 is one ton below the unit's 60. The refused case runs first because it leaves
  // the unit in the pane, where the second drag starts.
  for (const Case c : {Case{0, false}, Case{1, true}}) {
    SCOPED_TRACE(c.hammerDown);
    maxDeployTonnage = 59;
    log.hammerDown = c.hammerDown;
    shownTexts.clear();
    announcements.clear();
    drag(first, slotX(0), slotY(0));
    EXPECT_EQ(inSlot(first, 0), c.placed);
    EXPECT_EQ(inPane(first), !c.placed);
    EXPECT_EQ(shownTexts, c.placed ? std::vector<std::string>{}
                                   : std::vector<std::string>{
                                         "This unit violates mission deployment restrictions."});
    EXPECT_EQ(announcements, c.placed ? std::vector<int32_t>{} : std::vector<int32_t>{0});
    expectInStep();
  }
}

TEST_F(DeployBlocks, ADamagedUnitStaysInThePaneButLeavesASlot) {
  // The engine is found by the form in its master row, not by its place in the list; items without
  // a row are passed over.
  _LogInventoryStat* engine = nullptr;
  for (_LogInventoryItem* item = first->components->firstItem; item != nullptr; item = item->next)
    if (const MasterComponent* row = masterComponent(item->masterId);
        row != nullptr && row->form == EngineForm)
      engine = item->firstStat;
  ASSERT_NE(engine, nullptr);
  // Each case carries its own undo, so the unit is whole again before it is put in a slot and
  // before the next case begins.
  struct Case {
    const char* what;
    void (*damage)(LogVorn*, _LogInventoryStat*);
    void (*repair)(LogVorn*, _LogInventoryStat*);
    const char* text;
  };
  const Case cases[] = {
      {"engine", [](LogVorn*, _LogInventoryStat* e) { e->hitValue = 2; },
       [](LogVorn*, _LogInventoryStat* e) { e->hitValue = 0; },
       "'Vorn cannot be deployed with damaged engine. Engine must be repaired in VornBay."},
      {"structure", [](LogVorn* u, _LogInventoryStat*) { u->internal[6][1] = 0; },
       [](LogVorn* u, _LogInventoryStat*) { u->internal[6][1] = u->internal[6][0]; },
       "Cannot deploy 'Vorn.  Chassis missing internal structure in key location."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shownTexts.clear();
    dialogtest::sounds.clear();
    c.damage(first, engine);
    VornBriefBlock* block = blockOf(first);
    send(block, aEventLeftDown, block->globalX() + 3, block->globalY() + 3);
    EXPECT_EQ(holder(), nullptr);
    // The refusal comes at the press: no mouse grab, no drag flags, and just the press sound.
    EXPECT_FALSE(briefDrag.leftDrag || briefDrag.pickUp);
    EXPECT_EQ(shownTexts, std::vector<std::string>{c.text});
    EXPECT_EQ(dialogtest::sounds, std::vector<int32_t>{53});
    EXPECT_TRUE(inPane(first));
    expectInStep();

    // Damaged in its slot, it can still be taken out.
    c.repair(first, engine);
    drag(first, slotX(1), slotY(1));
    ASSERT_TRUE(inSlot(first, 1));
    c.damage(first, engine);
    drag(first, 600, 450);
    EXPECT_TRUE(inPane(first));
    expectInStep();
    c.repair(first, engine);
  }
}

TEST_F(DeployBlocks, ARightClickPlacesInTheHeldKeysForceGroup) {
  struct Case {
    const char* key; // held during the click, or null
    int32_t notOffered[4];
    int32_t secondIn; // the other unit's slot first, or -1
    int32_t expected; // -1: back to the pane
  };
  // Key 2 means slots 4 to 7. With the group free the unit lands in 4; with the other unit in 4 it
  // lands in 5. Key 3 means a group that is not offered here, so the unit stays in the pane. With
  // no key and slots 0 to 3 closed, the first open slot is 4.
  const Case cases[] = {
      {"2", {-1, -1, -1, -1}, -1, 4},  {"2", {-1, -1, -1, -1}, 4, 5},
      {"2", {-1, 5, 6, 7}, 4, -1}, // the group full
      {"2", {4, 5, 6, 7}, -1, -1}, // the group not offered
      {"3", {-1, -1, -1, -1}, -1, -1}, {"1", {-1, -1, -1, -1}, 0, 1},
      {nullptr, {0, 1, 2, 3}, -1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key != nullptr ? c.key : "none") + " to " +
                 std::to_string(c.expected));
    // Opens again whatever the case before closed.
    for (int32_t slot = 0; slot < 8; ++slot)
      log.dropSlots[slot].enabled = 1;
    if (c.secondIn >= 0)
      drag(second, slotX(c.secondIn), slotY(c.secondIn));
    // Closed only after the other unit is in place. In the full-group case it sits in 4 while 5, 6
    // and 7 close, so no free slot remains.
    for (const int32_t slot : c.notOffered)
      if (slot >= 0)
        log.dropSlots[slot].enabled = 0;
    if (c.key != nullptr) {
      // The key stays down through the click below and is let go afterwards, so it cannot affect
      // the next case.
      ASSERT_TRUE(inputInjectKey(c.key, true));
      drainInput();
    }
    dialogtest::sounds.clear();
    rightClick(first);
    if (c.key != nullptr) {
      inputInjectKey(c.key, false);
      drainInput();
    }
    if (c.expected >= 0) {
      EXPECT_TRUE(inSlot(first, c.expected));
      EXPECT_EQ(dialogtest::sounds, (std::vector<int32_t>{53, 52}));
      // A right click on a slot's block takes it back to the pane.
      rightClick(first);
    } else {
      EXPECT_EQ(dialogtest::sounds, (std::vector<int32_t>{53, 51}));
    }
    EXPECT_TRUE(inPane(first));
    expectInStep();
    // Puts the other unit back in the pane, so that the next case starts with empty slots.
    if (c.secondIn >= 0)
      drag(second, 60, 400);
    expectInStep();
  }
}

TEST_F(DeployBlocks, ADropOnAFilledSlotSwapsWhenTheNewUnitFits) {
  struct Case {
    int32_t limit;
    bool swapped;
  };
  // At 100 the first unit's 60 tons fit and it takes the slot. At 59 the second unit's 40 fit but
  // the first's 60 do not, so slot 2 ends with neither of them.
  for (const Case c : {Case{100, true}, Case{59, false}}) {
    SCOPED_TRACE(c.limit);
    maxDeployTonnage = c.limit;
    drag(second, slotX(2), slotY(2));
    ASSERT_TRUE(inSlot(second, 2));
    drag(first, slotX(2), slotY(2));
    EXPECT_EQ(inSlot(first, 2), c.swapped);
    // The unit pushed out is out whether or not the new one fits, and its pilot with it.
    EXPECT_EQ(log.dropSlots[2].vorn == second, false);
    EXPECT_FALSE(second->deployed);
    EXPECT_TRUE(inPane(second));
    expectInStep();
    // Empties the slot for the next case, which again begins by placing the second unit there.
    if (c.swapped)
      drag(first, 60, 400);
    expectInStep();
  }
}

TEST_F(DeployBlocks, TheBlocksPictureInASlotAndInThePane) {
  drag(first, slotX(3), slotY(3));
  ASSERT_TRUE(inSlot(first, 3));
  const BriefingSlotRect& rect = briefingSlotRects[3];
  // A block in a slot is drawn on the screen's own port at the slot's corner, so the picture is
  // read from there.
  EXPECT_TRUE(testsupport::matchesGoldenText(
      "frontend/golden", "deploy_block_slot",
      screentest::hexImage(logView.briefingScreen->lport(), rect.left, rect.top, 52, 46)));
  VornBriefBlock* block = blockOf(second);
  ASSERT_TRUE(inPane(second));
  // A block in the pane is read from the pane's display port instead, at the block's place within
  // the pane's content, not at its screen position.
  EXPECT_TRUE(testsupport::matchesGoldenText(
      "frontend/golden", "deploy_block_pane",
      screentest::hexImage(logView.briefingScreen->deployPane->getDisplayPort(), block->paneX,
                           block->paneY, 52, 46)));
}

} // namespace
