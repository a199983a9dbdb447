// The session screen among the controller's screens: made when a multiplayer game first
// reaches it, current as screen 8 with the help ticker and chat window on it, its map button's
// trip to the load screen's mission packets and back, and everything freed with the
// controller (the fixture compares the heap).

#include <gtest/gtest.h>

#include <string>

#include "LogScreensFixture.h"
#include "SessionFixture.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/FileScrollPane.h"
#include "frontend/GenericScreen.h"
#include "frontend/LogChatWindow.h"
#include "frontend/LogisticsView.h"
#include "frontend/ReusableDialog.h"
#include "frontend/Ticker.h"
#include "frontend/lButton.h"

namespace {

using screentest::LogScreens;

TEST_F(LogScreens, TheSessionScreenIsMadeWhenReachedAndGoesWithTheController) {
  ASSERT_NO_FATAL_FAILURE(start());
  EXPECT_EQ(sessionScreen, nullptr) << "nothing of it in a single-player game";
  sessiontest::SessionNet net;
  frontEndNet = &net;
  ASSERT_EQ(setUpSessionScreen(), 0);
  ASSERT_NE(sessionScreen, nullptr);
  EXPECT_EQ(log.currentScreenId, logScreenSession);
  EXPECT_EQ(logView.currentScreen, sessionScreen);
  EXPECT_NE(sessionScreen->IsShowing(), 0);
  EXPECT_EQ(sessionScreen->playerCount(), 4);
  EXPECT_EQ(controllerWidgets.ticker->parent(), sessionScreen);
  ASSERT_NE(logView.chatWindow, nullptr);
  EXPECT_EQ(logView.chatWindow->parent(), sessionScreen);

  // The map button: the load screen lists the mission packets; cancel comes back.
  sessiontest::writePacketFile(
      savePath + "ridge.mpk",
      {sessiontest::missionText(sessiontest::fullMultiplayer, {"l numPoints=2000"}), "Hold."});
  LoadMissionCallback();
  EXPECT_EQ(log.currentScreenId, logScreenLoad);
  FileScrollPane* list = logView.loadScreen->fileList;
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->multiplayerMode);
  CancelToSession();
  EXPECT_EQ(log.currentScreenId, logScreenSession);
  EXPECT_FALSE(list->multiplayerMode);

  // The packet chosen on the load screen is loaded on the session screen.
  // The sample save folder holds mission packets of its own: the test's is found by name.
  LoadMissionCallback();
  int32_t ridge = -1;
  for (int32_t i = 0; i < list->fileCount; ++i)
    if (list->fileNames[i] != nullptr && std::string(list->fileNames[i]).rfind("ridge", 0) == 0)
      ridge = i;
  ASSERT_GE(ridge, 0);
  list->setSelectedFile(ridge);
  LoadMPGame();
  EXPECT_EQ(log.currentScreenId, logScreenSession);
  EXPECT_TRUE(sessionScreen->missionLoaded());
  EXPECT_EQ(net.count("37 ridge"), 1u);

  // Away and back: the same screen, activated afresh.
  SessionScreen* first = sessionScreen;
  setUpMainScreen(0);
  EXPECT_EQ(log.currentScreenId, logScreenMainMenu);
  ASSERT_EQ(setUpSessionScreen(), 0);
  EXPECT_EQ(sessionScreen, first);
  EXPECT_FALSE(sessionScreen->missionLoaded());
  frontEndNet = nullptr;
}

// Exit, and the notice that every other player left, take this machine out of the session back
// to the connect screen.
TEST_F(LogScreens, LeavingTheSessionScreenReturnsToTheConnectScreen) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NE(logView.connectScreen, nullptr);
  sessiontest::SessionNet net;
  frontEndNet = &net;
  ASSERT_EQ(setUpSessionScreen(), 0);
  lToolButton* exit = sessionScreen->exitSwitch();
  fronttest::deliver(exit, aEventLeftDown, exit->globalX() + 3, exit->globalY() + 3);
  EXPECT_EQ(net.count("leave"), 1u);
  EXPECT_EQ(log.currentScreenId, logScreenConnect);
  EXPECT_EQ(logView.currentScreen, logView.connectScreen);
  EXPECT_EQ(sessionScreen->IsShowing(), 0);

  ASSERT_EQ(setUpSessionScreen(), 0);
  EXPECT_FALSE(sessionScreen->exitSwitch()->on) << "the exit button is ready again";
  net.players = {30};
  EXPECT_EQ(sessionScreen->dropDepartedPlayers(), 3);
  ReusableDialog* box = controllerWidgets.messageBox;
  ASSERT_NE(box->IsShowing(), 0);
  box->deactivate(0);
  EXPECT_EQ(net.count("leave"), 2u);
  EXPECT_EQ(log.currentScreenId, logScreenConnect);
  frontEndNet = nullptr;
}

} // namespace
