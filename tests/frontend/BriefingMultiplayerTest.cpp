// The briefing screen of a multiplayer game on the sample campaign: a teammate's deployment
// shows in its slot and an opponent's never does, a removal closes the slot again, the ready
// button tells every machine, the exit buttons ask first, chat lines show on the chat page or
// signal unread elsewhere, and a golden frame of the chat page.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "LogScreensFixture.h"
#include "campaign/MultiplayerDeployment.h"
#include "campaign/MultiplayerSession.h"
#include "frontend/BriefingScreen.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/InputScriptConditions.h"
#include "frontend/LogChatWindow.h"
#include "frontend/MultiplayerLogisticsHooks.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/RepairScreen.h"
#include "frontend/ReusableDialog.h"
#include "frontend/VornBriefBlock.h"
#include "gui/GuiInput.h"
#include "gui/ScreenUpdate.h"
#include "mission/MissionHooks.h"
#include "net/GameMessages.h"
#include "platform/InputScript.h"
#include "platform/KeyCodes.h"
#include "support/GoldenText.h"
#include "world/MasterComponent.h"

namespace {

constexpr uint32_t localId = 42, mateId = 7, foeId = 300, otherFoeId = 400;

// The local player (number 0) and a teammate (1) against two opponents (2, 3): each team's
// first player has slots 0-5, its second 6-11.
DeploySession twoOnTwo() {
  DeploySession session;
  session.localId = localId;
  session.onTeam = true;
  session.teammates = {{localId, 0, "Local"}, {mateId, 1, "Seventh Pilot"}};
  session.opponents = {{foeId, 2, "Foe"}, {otherFoeId, 3, "Other"}};
  return session;
}

// A walking machine of the offer lists at (zone, slot), fitted with three of one component.
DeployForceMessage vornAt(int32_t zone, int32_t slot, uint16_t component) {
  DeployForceMessage message;
  message.flags = static_cast<uint8_t>(1 | (zone << 4) | (slot << 6));
  message.nameIndex = 1;
  message.pilotNameIndex = 0;
  message.components = {component, component, component};
  return message;
}

// The game's side as the briefing reaches it: what was sent, and the session left.
struct RecordingNet : fronttest::FakeNet {
  int32_t sendReadyForBattle() override {
    ++readies;
    return 0;
  }
  void leaveSession() override { ++leaves; }
  const char* playerName(int32_t playerId) override {
    return playerId == static_cast<int32_t>(localId) ? "Local Pilot"
                                                     : FakeNet::playerName(playerId);
  }
  int32_t readies = 0, leaves = 0;
};

class BriefingMultiplayer : public screentest::LogScreens {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LogScreens::SetUp());
    for (component = 1; component < 255 && masterComponent(component) == nullptr; ++component) {
    }
    ASSERT_LT(component, 255);
    frontEndNet = &net;
    installMultiplayerLogisticsHooks();
    movieOver = 0;
  }

  void TearDown() override {
    peerDeployHooks = PeerDeployHooks{};
    logisticsNetHooks = LogisticsNetHooks{};
    frontEndNet = nullptr;
    movieOver = 0;
    LogScreens::TearDown();
  }

  // The sample campaign's first briefing in a two-on-two game, shown as the game shows it.
  void openBriefing() {
    ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
    ASSERT_EQ(log.getCurrentMission(), 0) << logisticsErrorText();
    ASSERT_EQ(log.initializeMultiplayer(twoOnTwo()), 0) << logisticsErrorText();
    screen = logView.briefingScreen;
    ASSERT_NE(screen, nullptr);
    screen->drawBackground();
    ASSERT_EQ(setUpBriefingScreen(0), 0);
    ASSERT_EQ(logView.currentScreen, screen);
  }

  // The first Ready Area walking machine into slot 0, the local player's.
  void deployFirst() {
    ASSERT_NE(log.readyVorns->head, nullptr);
    log.dropSlots[0].vorn = log.readyVorns->head;
    log.readyVorns->head->deployed = 1;
    log.refreshDropSlots();
    screen->calcTonnages();
  }

  VornBriefBlock* blockIn(const PeerSlot& slot) const {
    return slot.vorn != nullptr ? dynamic_cast<VornBriefBlock*>(slot.vorn->furtherWidget) : nullptr;
  }

  std::string slotPixels(int32_t slot) const {
    const BriefingSlotRect& rect = briefingSlotRects[slot];
    return screentest::hexImage(screen->lport(), rect.left, rect.top, briefingSlotWidth,
                                briefingSlotHeight);
  }

  void press(int32_t x, int32_t y) { fronttest::deliver(screen, aEventLeftDown, x, y); }
  void answer(uint8_t code) {
    aEvent event = key(code);
    aDeliverEvent(controllerWidgets.messageBox, &event);
  }

  RecordingNet net;
  BriefingScreen* screen = nullptr;
  uint16_t component = 0;
};

TEST_F(BriefingMultiplayer, ATeammatesUnitShowsInItsSlotAndAnOpponentsNever) {
  ASSERT_NO_FATAL_FAILURE(openBriefing());
  const std::string closed = slotPixels(6);
  // Zone 1, slot 2: slot 6, the teammate's share.
  ASSERT_EQ(log.HandleDeployForceMessage(mateId, vornAt(1, 2, component)), DeployDrop::None);
  const PeerSlot& mate = log.deployment->teammateSlots[6];
  VornBriefBlock* block = blockIn(mate);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->parent(), screen);
  EXPECT_EQ(block->x(), briefingSlotRects[6].left);
  EXPECT_EQ(block->y(), briefingSlotRects[6].top);
  EXPECT_NE(slotPixels(6), closed);

  // The opponent's unit in its own slot 1 stays in the enemy lists: nothing on the screen.
  const std::string before = screentest::hexImage(screen->lport(), 0, 0, 640, 480, 2);
  const int32_t children = screen->numberOfChildren();
  ASSERT_EQ(log.HandleDeployForceMessage(foeId, vornAt(0, 1, component)), DeployDrop::None);
  const PeerSlot& foe = log.deployment->enemySlots[1];
  ASSERT_NE(foe.vorn, nullptr);
  EXPECT_EQ(foe.vorn->furtherWidget, nullptr);
  EXPECT_EQ(screen->numberOfChildren(), children);
  EXPECT_EQ(screentest::hexImage(screen->lport(), 0, 0, 640, 480, 2), before);

  // The teammate's unit is never picked up.
  aEvent down = fronttest::makeEvent(aEventLeftDown, block->globalX() + 10, block->globalY() + 10);
  down.leftButton = 1;
  aDeliverEvent(block, &down);
  EXPECT_NE(guiInput.grab, static_cast<aObject*>(block));
  EXPECT_FALSE(briefDrag.leftDrag);
  const int32_t shown = screen->numberOfChildren();

  // Taken out: the block goes with the unit, the slot closes again as it was.
  RemoveForceMessage remove;
  remove.zone = 1;
  remove.slot = 2;
  ASSERT_EQ(log.HandleRemoveForceMessage(mateId, remove), DeployDrop::None);
  EXPECT_TRUE(log.deployment->teammateSlots[6].empty());
  EXPECT_EQ(screen->numberOfChildren(), shown - 1);
  EXPECT_EQ(slotPixels(6), closed);
  screenWindow->display();
}

// What an input script's conditions read on the briefing: the local units in their slots, the
// teammates' units that show, the opponents' that do not; without a game nobody is ready and no
// mission has started.
TEST_F(BriefingMultiplayer, TheInputScriptsConditionsCountTheDeployedUnits) {
  const auto savedCondition = inputScriptCondition;
  installInputScriptConditions();
  struct Row {
    const char* condition;
    bool holds;
  };
  const auto check = [](const char* stage, std::initializer_list<Row> rows) {
    for (const Row& row : rows)
      EXPECT_EQ(inputScriptCondition(row.condition), row.holds) << stage << ": " << row.condition;
  };
  check("no multiplayer logistics", {{"own 0", true}, {"own 1", false}, {"mates 1", false}});
  ASSERT_NO_FATAL_FAILURE(openBriefing());
  ASSERT_NO_FATAL_FAILURE(deployFirst());
  ASSERT_EQ(log.HandleDeployForceMessage(mateId, vornAt(1, 2, component)), DeployDrop::None);
  check("a unit of each", {{"own 1", true},
                           {"own 2", false},
                           {"mates 1", true},
                           {"mates 2", false},
                           {"hidden 1", false}});
  ASSERT_EQ(log.HandleDeployForceMessage(foeId, vornAt(0, 1, component)), DeployDrop::None);
  ASSERT_EQ(log.HandleDeployForceMessage(otherFoeId, vornAt(2, 0, component)), DeployDrop::None);
  check("two opponents' units", {{"hidden 2", true},
                                 {"hidden 3", false},
                                 {"mates 2", false},
                                 {"ready 1", false},
                                 {"ready 0", true},
                                 {"mission 1", false},
                                 {"mission 0", true},
                                 {"own", false},
                                 {"own x", false}});
  inputScriptCondition = savedCondition;
}

TEST_F(BriefingMultiplayer, TheTeammatesUnitsStayDrawnWhenTheBriefingShowsAgain) {
  ASSERT_NO_FATAL_FAILURE(openBriefing());
  ASSERT_EQ(log.HandleDeployForceMessage(mateId, vornAt(2, 0, component)), DeployDrop::None);
  const std::string shown = slotPixels(8);
  ASSERT_EQ(setUpPurchaseScreen(0), 0);
  screen->drawBackground();
  EXPECT_NE(slotPixels(8), shown);
  ASSERT_EQ(setUpBriefingScreen(0), 0);
  EXPECT_EQ(slotPixels(8), shown);
}

// The quick start of a ".MPK" packet places the local player's units: each shows in its slot as
// if dragged there, and stays there when the briefing comes up.
TEST_F(BriefingMultiplayer, AQuickStartsUnitsStandInTheirSlots) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  ASSERT_EQ(log.initializeMultiplayer(twoOnTwo()), 0) << logisticsErrorText();
  const auto savedMultiplayer = missionHooks.multiplayer;
  missionHooks.multiplayer = [] { return true; };
  log.teamResourcePoints[0] = 500000;
  const int32_t status = log.loadCampaign("mpquick", ".MPK", 0, 0);
  missionHooks.multiplayer = savedMultiplayer;
  ASSERT_EQ(status, 0) << logisticsErrorText();
  screen = logView.briefingScreen;
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(setUpBriefingScreen(0), 0);
  for (const int32_t slot : {0, 1, 4}) {
    const DropSlot& drop = log.dropSlots[slot];
    LogWidget* widget = drop.vorn != nullptr      ? drop.vorn->furtherWidget
                        : drop.vehicle != nullptr ? drop.vehicle->furtherWidget
                                                  : nullptr;
    auto* block = dynamic_cast<VornBriefBlock*>(widget);
    ASSERT_NE(block, nullptr) << slot;
    EXPECT_EQ(block->parent(), screen) << slot;
    EXPECT_EQ(block->x(), briefingSlotRects[slot].left) << slot;
    EXPECT_EQ(block->y(), briefingSlotRects[slot].top) << slot;
  }
  EXPECT_GT(curDeployTonnage, 0);
}

TEST_F(BriefingMultiplayer, TheReadyButtonTellsEveryMachineOnce) {
  ASSERT_NO_FATAL_FAILURE(openBriefing());
  // Nothing deployed: refused, nobody told.
  press(560, 338);
  EXPECT_EQ(net.readies, 0);
  EXPECT_EQ(screen->ready, 0);
  ASSERT_NO_FATAL_FAILURE(deployFirst());
  press(560, 338);
  EXPECT_EQ(screen->ready, -1);
  EXPECT_EQ(net.readies, 1);
  ASSERT_EQ(net.sent.size(), 1u);
  EXPECT_EQ(net.sent[0].text, "Local Pilot has entered the mission.");
  // Ready: the start and the purchase and repair buttons no longer answer.
  press(560, 338);
  press(20, 60);
  press(20, 78);
  EXPECT_EQ(net.readies, 1);
  EXPECT_EQ(logView.currentScreen, screen);
}

TEST_F(BriefingMultiplayer, TheExitButtonsAskBeforeLeavingTheGame) {
  ASSERT_NO_FATAL_FAILURE(openBriefing());
  // The briefing's, the purchase screen's and the repair screen's exit buttons.
  struct Case {
    int32_t (*show)(int32_t);
  };
  for (const Case& c :
       {Case{setUpBriefingScreen}, Case{setUpPurchaseScreen}, Case{setUpRepairScreen}}) {
    ASSERT_EQ(c.show(0), 0);
    aObject* current = logView.currentScreen;
    fronttest::deliver(current, aEventLeftDown, 20, 24);
    ReusableDialog* box = controllerWidgets.messageBox;
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->IsShowing(), 0);
    EXPECT_EQ(std::string(box->text()), "Exit Multiplayer?");
    answer(vkEscape);
    EXPECT_EQ(box->IsShowing(), 0);
    EXPECT_EQ(logView.currentScreen, current);
    EXPECT_EQ(log.multiplayerInitialised, 1);
  }
  fronttest::deliver(logView.currentScreen, aEventLeftDown, 20, 24);
  answer(vkReturn);
  EXPECT_EQ(log.multiplayerInitialised, 0);
  EXPECT_EQ(net.leaves, 1);
  EXPECT_EQ(log.currentScreenId, logScreenMainMenu);
}

TEST_F(BriefingMultiplayer, ChatShowsOnTheChatPageAndSignalsElsewhere) {
  ASSERT_NO_FATAL_FAILURE(openBriefing());
  LogChatWindow* chat = logView.chatWindow;
  ASSERT_NE(chat, nullptr);
  // The briefing opens on its chat page with the chat window on it.
  EXPECT_EQ(screen->page, 1);
  EXPECT_EQ(chat->parent(), screen);
  EXPECT_NE(chat->IsShowing(), 0);
  EXPECT_EQ(chat->x(), 2);
  EXPECT_EQ(chat->y(), 101);
  EXPECT_EQ(chat->height(), 231);
  const std::string empty =
      screentest::hexImage(chat->logPort, 0, 0, chat->logPort->width(), chat->logPort->height(), 2);
  logisticsNetHooks.chatLine(mateId, "ready in 5", true);
  EXPECT_EQ(screen->unreadChat, 0);
  EXPECT_EQ(screen->blinkTimerRunning, 0);
  EXPECT_NE(
      screentest::hexImage(chat->logPort, 0, 0, chat->logPort->width(), chat->logPort->height(), 2),
      empty);

  // The mission page hides the chat: a line now waits unread and the chat tab blinks.
  screen->setUpMission();
  EXPECT_EQ(chat->IsShowing(), 0);
  logisticsNetHooks.chatLine(mateId, "where are you?", true);
  EXPECT_EQ(screen->unreadChat, 1);
  EXPECT_EQ(screen->blinkTimerRunning, 1);

  // The purchase and repair screens signal it while it waits.
  ASSERT_EQ(setUpPurchaseScreen(0), 0);
  EXPECT_TRUE(logView.purchaseScreen->blinkTimerRunning);
  ASSERT_EQ(setUpRepairScreen(0), 0);
  EXPECT_TRUE(logView.repairScreen->blinkTimerRunning);

  // Back on the briefing the chat page shows it: every signal stops.
  ASSERT_EQ(setUpBriefingScreen(0), 0);
  EXPECT_EQ(screen->page, 1);
  EXPECT_EQ(screen->unreadChat, 0);
  EXPECT_EQ(screen->blinkTimerRunning, 0);
  EXPECT_FALSE(logView.purchaseScreen->blinkTimerRunning);
  EXPECT_FALSE(logView.repairScreen->blinkTimerRunning);
  ASSERT_EQ(setUpPurchaseScreen(0), 0);
  EXPECT_FALSE(logView.purchaseScreen->blinkTimerRunning);
}

TEST_F(BriefingMultiplayer, TheChatPage) {
  ASSERT_NO_FATAL_FAILURE(openBriefing());
  ASSERT_NO_FATAL_FAILURE(deployFirst());
  ASSERT_EQ(log.HandleDeployForceMessage(mateId, vornAt(1, 2, component)), DeployDrop::None);
  logisticsNetHooks.chatLine(mateId, "100% ready", true);
  screenWindow->display();
  EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", "briefing_multiplayer",
                                             testsupport::sampledFrameText(pixels)));
}

} // namespace
