// A player leaving during planning: the leave message opens at once, or after the message
// already open closes, and closes itself to leave the game.

#include <gtest/gtest.h>

#include <string>

#include "DialogFixture.h"
#include "campaign/MultiplayerSession.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/MultiplayerLogisticsHooks.h"
#include "frontend/ReusableDialog.h"
#include "platform/KeyCodes.h"

namespace {

class LostPlayerMessage : public dialogtest::DialogFixture {
protected:
  void SetUp() override {
    DialogFixture::SetUp();
    box = keep(new ReusableDialog);
    ASSERT_EQ(box->init(), 0);
    screenWindow->addChild(box);
    saved = controllerWidgets.messageBox;
    controllerWidgets.messageBox = box;
    installMultiplayerLogisticsHooks();
  }
  void TearDown() override {
    controllerWidgets.messageBox = saved;
    logisticsNetHooks = LogisticsNetHooks{};
    DialogFixture::TearDown();
  }

  ReusableDialog* box = nullptr;
  ReusableDialog* saved = nullptr;
};

TEST_F(LostPlayerMessage, OpensAtOnceAndClosesItselfToLeave) {
  handleLostPlayer(7, true);
  EXPECT_EQ(holdString.rfind(" ", 0), 0u); // no session: no name
  EXPECT_NE(box->IsShowing(), 0);
  EXPECT_EQ(box->callback(), CancelBool);
  EXPECT_EQ(box->autoCloseMilliseconds(), 5000);
  EXPECT_TRUE(box->keepsSettings());
  advance(5001);
  EXPECT_EQ(box->IsShowing(), 0);
}

TEST_F(LostPlayerMessage, FollowsTheMessageAlreadyOpen) {
  box->setText("Something else");
  box->setCallback(nullptr);
  box->activate();
  handleLostPlayer(7, false);
  // The open message stays; its close now decides what follows.
  EXPECT_NE(box->IsShowing(), 0);
  EXPECT_EQ(box->callback(), LostPlayerHandler);
  EXPECT_EQ(box->autoCloseMilliseconds(), 0);
  aEvent enter = key(vkReturn);
  aDeliverEvent(box, &enter);
  // Closed with 0: the leave message opens in its place.
  EXPECT_NE(box->IsShowing(), 0);
  EXPECT_EQ(box->callback(), CancelBool);
  EXPECT_EQ(box->autoCloseMilliseconds(), 5000);
}

} // namespace
