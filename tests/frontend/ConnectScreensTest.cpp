// The way from the main menu into a LAN game with the controller's own connect screens (the
// sample screen files) over a fake network: the connect screen with only TCP/IP usable, the
// LAN screen's session list, join and host, the ready room, GO, and back to the connect
// screen; and the pictures of the connect screen and of the LAN screen listing two sessions.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "LogScreensFixture.h"
#include "frontend/ConnectScreens.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/FrontEndCallbacks.h"
#include "frontend/FrontEndNet.h"
#include "frontend/GameList.h"
#include "frontend/GenericScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/ReusableDialog.h"
#include "frontend/lButton.h"
#include "frontend/lScrollTextObject.h"
#include "frontend/lTextObject.h"
#include "gui/GuiGlobals.h"
#include "gui/aEvent.h"
#include "support/GoldenText.h"

namespace {

// A network with TCP/IP only, sessions the test sets, and a record of what was asked.
class ConnectNet : public FrontEndNet {
public:
  void sendChat(const char*, bool, int32_t) override {}
  int32_t localPlayerId() override { return 1; }
  const char* playerName(int32_t) override { return nullptr; }

  // Turns true with the first createGame() and stays so, which lets the tests prove that a second
  // visit to the connect screen reuses the game.
  bool gameExists() override { return created; }
  int32_t createGame() override {
    ++creations;
    created = true;
    return 0;
  }
  int32_t connections() override { return connectionTcp; }
  int32_t connectTCP() override {
    calls.push_back("tcp");
    return 0;
  }
  std::vector<SessionSummary> listSessions() override {
    std::vector<SessionSummary> out;
    for (const auto& [id, session] : sessions)
      out.push_back(session);
    return out;
  }
  // Leaves out untouched when the id is unknown, as after a test has erased the session.
  bool findSession(uint32_t id, SessionSummary& out) override {
    const auto found = sessions.find(id);
    if (found == sessions.end())
      return false;
    out = found->second;
    return true;
  }
  std::vector<std::string> sessionPlayerNames(uint32_t id) override {
    return id == 2 ? std::vector<std::string>{"Host", "Second"} : std::vector<std::string>{};
  }
  int32_t hostSession(const char* name, const char* player, int32_t most) override {
    calls.push_back(std::string("host ") + name + " " + player + " " + std::to_string(most));
    joined = true;
    host = true;
    return 0;
  }
  int32_t joinSession(uint32_t id, const char* player) override {
    calls.push_back("join " + std::to_string(id) + " " + player);
    joined = true;
    return 0;
  }
  bool inSession() override { return joined; }
  bool isHost() override { return host; }
  std::vector<SessionPlayer> currentPlayers() override { return players; }
  // Only counted, not added to calls, so a ping never hides the last host, join, lock or leave
  // that a test reads with calls.back().
  void sendPing() override { ++pings; }
  int32_t lockSession() override {
    calls.push_back("lock");
    return 0;
  }
  void leaveSession() override {
    calls.push_back("leave");
    joined = false;
  }

  bool created = false;
  int32_t creations = 0;
  bool joined = false;
  bool host = false;
  int32_t pings = 0;
  std::map<uint32_t, SessionSummary> sessions;
  std::vector<SessionPlayer> players;
  std::vector<std::string> calls;
};

// Lives outside the fixture because the lambda installed in SetUp captures nothing. SetUp sets it
// back to 0, so no count carries over between tests.
int32_t sessionScreenShown = 0;

// Starts the controller's screens over a ConnectNet and a fixed login name. The network, the login
// name and the session screen hook are globals, so TearDown puts the first two back and clears the
// hook.
class ConnectScreens : public screentest::LogScreens {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LogScreens::SetUp());
    const char* login = std::getenv("LOGNAME");
    // Copied at once, since the setenv below may invalidate the pointer getenv returned. hadLogin
    // keeps an unset variable apart from an empty one, so TearDown can unset it again.
    savedLogin = login != nullptr ? login : "";
    hadLogin = login != nullptr;
    setenv("LOGNAME", "tester", 1);
    savedNet = frontEndNet;
    // Points into this fixture, so TearDown has to put the old network back before the fixture and
    // its net are destroyed.
    frontEndNet = &net;
    nextDeletedSession = 0;
    sessionScreenShown = 0;
    connectShowSessionScreen = [] {
      ++sessionScreenShown;
      return 0;
    };
    net.sessions[1] = {1, "Full game", 4, 4};
    net.sessions[2] = {2, "Open game", 2, 6};
    // Comes after the login name, the network and the sessions are in place: the screens made here
    // already show "tester" in their name fields when a test begins.
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NE(logView.connectScreen, nullptr);
    ASSERT_NE(logView.lanScreen, nullptr);
    ASSERT_NE(logView.readyRoomScreen, nullptr);
    box = controllerWidgets.messageBox;
    ASSERT_NE(box, nullptr);
  }
  void TearDown() override {
    connectShowSessionScreen = nullptr;
    frontEndNet = savedNet;
    if (hadLogin)
      setenv("LOGNAME", savedLogin.c_str(), 1);
    else
      unsetenv("LOGNAME");
    LogScreens::TearDown();
  }

  // Null when the element is of another type, as for field() below.
  static lButton* button(JxSplashScreen* screen, int32_t index) {
    return dynamic_cast<lButton*>(screen->element(index));
  }
  static lTextObject* field(JxSplashScreen* screen, int32_t index) {
    return dynamic_cast<lTextObject*>(screen->element(index));
  }
  GameList* sessions() const { return dynamic_cast<GameList*>(logView.lanScreen->element(2)); }
  int32_t screenId() const { return log.currentScreenId; }
  // Guards against a null text, from which a std::string may not be built.
  std::string boxText() const { return box->text() != nullptr ? box->text() : ""; }

  // Presses the session list on its n-th line (from 0).
  void pressLine(int32_t n) {
    // Two pixels below the line's top edge falls inside line n, so n = 1 presses at lineHeight +
    // 2. The list must hold its lines by then, so tests call refreshLan() first.
    GameList* list = sessions();
    aEvent press = fronttest::makeEvent(aEventLeftDown, list->globalX() + 20,
                                        list->globalY() + n * list->lineHeight() + 2);
    aDeliverEvent(list, &press);
  }
  // A change to net.sessions reaches the list with this timer event, so tests call it after each
  // change and before they look at the list or press it.
  void refreshLan() { fronttest::deliver(logView.lanScreen, aEventTimer); }

  // Takes every fourth pixel of every fourth row: 160 samples of two hex digits and a line end,
  // 321 characters for each of 120 rows. A difference that falls between the sampled pixels does
  // not show in the golden text.
  std::string sampledScreen() {
    screenWindow->display();
    std::string image;
    static const char digits[] = "0123456789abcdef";
    for (int32_t y = 0; y < 480; y += 4) {
      for (int32_t x = 0; x < 640; x += 4) {
        const uint8_t p = pixels[size_t(y) * 640 + size_t(x)];
        // The high half comes first, so a pixel of 0x3A is written as "3a".
        image += digits[p >> 4];
        image += digits[p & 15];
      }
      image += '\n';
    }
    return image;
  }

  ConnectNet net;
  ReusableDialog* box = nullptr;

private:
  FrontEndNet* savedNet = nullptr;
  std::string savedLogin;
  bool hadLogin = false;
};

TEST_F(ConnectScreens, TheMainMenuLeadsToAConnectScreenWhereOnlyTheLanIsUsable) {
  auto* multiplayer = button(logView.mainScreen, 5);
  ASSERT_NE(multiplayer, nullptr);
  EXPECT_EQ(multiplayer->callback()->function(), ConnectScreen);
  ConnectScreen();
  EXPECT_EQ(net.creations, 1);
  EXPECT_EQ(screenId(), logScreenConnect);
  EXPECT_EQ(logView.currentScreen, logView.connectScreen);
  EXPECT_EQ(logView.mainScreen->IsShowing(), 0);
  // Element 4 is the TCP/IP button, the one connection ConnectNet::connections() reports. The
  // other three must be gray.
  for (int32_t index : {2, 3, 4, 5})
    EXPECT_EQ(button(logView.connectScreen, index)->isGray(), index != 4) << index;
  // Coming back does not make a second game.
  CancelToConnect();
  ConnectScreen();
  EXPECT_EQ(net.creations, 1);
  EXPECT_TRUE(sampledScreen().size() > 0);
  EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", "connect_screen", sampledScreen()));
}

TEST_F(ConnectScreens, TheFieldsStartWithTheLoginName) {
  EXPECT_STREQ(field(logView.lanScreen, lanPlayerName)->getText(), "tester");
  EXPECT_STREQ(field(logView.lanScreen, lanGameName)->getText(), "tester' game");
  EXPECT_STREQ(field(logView.lanScreen, lanMaxPlayers)->getText(), "6");
  EXPECT_STREQ(field(logView.serialScreen, serialPlayerName)->getText(), "tester");
  EXPECT_STREQ(field(logView.serialScreen, serialPortField)->getText(), "1");
  EXPECT_STREQ(field(logView.modemScreen, modemPlayerName)->getText(), "tester");
  // Without a usable login name the name is "Player"; unprintable bytes are left out.
  setenv("LOGNAME", "\x01\x02", 1);
  // Both sources are made useless: LOGNAME loses all its bytes to the filter and USER is empty,
  // which leaves the fixed name.
  setenv("USER", "", 1);
  EXPECT_STREQ(defaultPlayerName(16), "Player");
  setenv("LOGNAME", "a\tverylongloginnamepast15", 1);
  // The size counts the terminator, so 16 leaves 15 characters. The tab is dropped before the cut
  // and takes up none of them.
  EXPECT_STREQ(defaultPlayerName(16), "averylongloginn");
}

TEST_F(ConnectScreens, TheLanScreenListsSessionsAndJoinsOnlyOneWithRoom) {
  ConnectScreen();
  ShowLANScreen();
  EXPECT_EQ(boxText(), "Connecting through TCP/IP. IPX is not installed.");
  EXPECT_EQ(screenId(), logScreenNetwork);
  // Compares the whole record: outside a session, opening the LAN screen connects once and has
  // nothing to leave.
  EXPECT_EQ(net.calls, std::vector<std::string>{"tcp"});
  EXPECT_NE(sessions()->IsShowing(), 0);
  EXPECT_EQ(field(logView.lanScreen, lanGameName)->IsShowing(), 0) << "block 0 is the join page";
  refreshLan();
  EXPECT_EQ(sessions()->numSessions, 2);

  pressLine(0);
  EXPECT_TRUE(button(logView.lanScreen, lanJoinButton)->isGray()) << "a full session";
  pressLine(1);
  EXPECT_FALSE(button(logView.lanScreen, lanJoinButton)->isGray());
  auto* players = dynamic_cast<lScrollTextObject*>(logView.lanScreen->element(lanPlayerList));
  ASSERT_NE(players, nullptr);
  // The two names come from sessionPlayerNames(2), so this also shows that the press asked for the
  // session on the second line.
  EXPECT_EQ(players->lineCount, 2);
  EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", "lan_screen_two_sessions",
                                             sampledScreen()));

  // The selected session going grays the join button and empties the player list.
  net.sessions.erase(2);
  refreshLan();
  EXPECT_TRUE(button(logView.lanScreen, lanJoinButton)->isGray());
  EXPECT_EQ(players->lineCount, 0);
  // Nothing is selected now, so the routine itself must refuse; calling it directly bypasses the
  // gray button.
  JoinGame();
  EXPECT_EQ(boxText(), "Sorry, can't join game");
  EXPECT_EQ(screenId(), logScreenNetwork);

  net.sessions[2] = {2, "Open game", 2, 6};
  refreshLan();
  // The session is back, but the selection was lost when it went, so it has to be pressed again.
  pressLine(1);
  JoinGame();
  EXPECT_EQ(net.calls.back(), "join 2 tester");
  EXPECT_EQ(screenId(), logScreenLobby);
  EXPECT_TRUE(button(logView.readyRoomScreen, readyRoomGoButton)->isGray());

  // The ready room lists the players with their latency; a client pings.
  net.players = {{"Host", 12}, {"tester", 7}};
  auto* room = dynamic_cast<lScrollTextObject*>(logView.readyRoomScreen->element(3));
  fronttest::deliver(room, aEventTimer);
  char line[64];
  // -1 is getTextLine's success value; 0 would mean there is no such line.
  ASSERT_EQ(room->getTextLine(1, line, sizeof line), -1);
  // The latency is padded to four digits, so 12 becomes 0012.
  EXPECT_STREQ(line, "Host  0012 ms");
  EXPECT_EQ(net.pings, 2) << "entering the room refreshed it once already";

  CancelToConnect();
  EXPECT_EQ(screenId(), logScreenConnect);
  EXPECT_EQ(net.calls.back(), "leave");
  EXPECT_TRUE(button(logView.lanScreen, lanJoinButton)->isGray());
  EXPECT_EQ(sessions()->selectedIndex, -1);
}

// The size field is held to 2 to 6: "1" is raised to 2, "9" lowered to 6, "4" kept, and an empty
// field gives 6.
TEST_F(ConnectScreens, HostingKeepsTheSessionSizeToTwoToSixAndGoWaitsForASecondPlayer) {
  struct Case {
    const char* field;
    int32_t hosted;
  } cases[] = {{"1", 2}, {"9", 6}, {"4", 4}, {"", 6}};
  for (const Case& c : cases) {
    // Empties the record so that the last call checked below belongs to this round.
    // CancelToConnect() at the end leaves the session, so the next round starts outside one.
    net.calls.clear();
    ConnectScreen();
    ShowLANScreen();
    HostGame();
    EXPECT_NE(field(logView.lanScreen, lanGameName)->IsShowing(), 0);
    field(logView.lanScreen, lanMaxPlayers)->setStringBuffer(c.field);
    CreateSession();
    ASSERT_FALSE(net.calls.empty());
    EXPECT_EQ(net.calls.back(), "host tester' game tester " + std::to_string(c.hosted)) << c.field;
    EXPECT_EQ(screenId(), logScreenLobby);
    CancelToConnect();
  }

  ConnectScreen();
  ShowLANScreen();
  HostGame();
  // A limit of 2 makes the third player added further down one too many.
  field(logView.lanScreen, lanMaxPlayers)->setStringBuffer("2");
  CreateSession();
  auto* room = dynamic_cast<lScrollTextObject*>(logView.readyRoomScreen->element(3));
  net.players = {{"tester", 0}};
  fronttest::deliver(room, aEventTimer);
  EXPECT_TRUE(button(logView.readyRoomScreen, readyRoomGoButton)->isGray());
  EXPECT_EQ(net.pings, 0) << "the host does not ping";
  net.players = {{"tester", 0}, {"Other", 30}};
  fronttest::deliver(room, aEventTimer);
  EXPECT_FALSE(button(logView.readyRoomScreen, readyRoomGoButton)->isGray());

  // A third player slipped in before GO: refused with a message, not started.
  net.players.push_back({"Late", 40});
  // No timer has run since the third player was added, so the button is still enabled from the
  // count of two. GO() must therefore count the players again itself.
  GO();
  EXPECT_EQ(boxText(), " How'd we get too many players? ");
  EXPECT_EQ(sessionScreenShown, 0);
  net.players.pop_back();
  GO();
  EXPECT_EQ(sessionScreenShown, 1);
  EXPECT_EQ(net.calls.back(), "lock");

  // Escape leaves the room for the main menu still in the session; the LAN screen leaves it.
  Cancel();
  EXPECT_EQ(screenId(), logScreenMainMenu);
  EXPECT_TRUE(net.joined);
  ConnectScreen();
  ShowLANScreen();
  // ConnectScreen() and ShowLANScreen() find the old session still joined. It is left before the
  // new connection is made, so the record ends with "leave", then "tcp".
  EXPECT_FALSE(net.joined);
  EXPECT_EQ(net.calls.back(), "tcp");
  EXPECT_EQ(net.calls[net.calls.size() - 2], "leave");
}

// The modem, serial and outside-service buttons stay gray; should a screen file reach their
// routines anyway, they change pages and connect nothing.
TEST_F(ConnectScreens, TheRoutinesBehindTheGrayButtonsConnectNothing) {
  ConnectScreen();
  ShowInternet();
  EXPECT_EQ(boxText(), "Leave for the internet game service?");
  // Closing the question with 1 goes on to try the service, which brings up the second message in
  // the same box.
  box->deactivate(1);
  EXPECT_EQ(boxText(), "The internet game service could not be started.");
  box->deactivate(0);
  ShowModemScreen();
  EXPECT_EQ(screenId(), logScreenModem);
  GetNumber();
  EXPECT_NE(field(logView.modemScreen, modemPhoneNumber)->IsShowing(), 0);
  Dial();
  WaitForCall();
  ShowSerialScreen();
  EXPECT_EQ(screenId(), logScreenSerial);
  // Cleared first, so the 1 checked below can only come from the serial join routine.
  whackTimer = 0;
  SerialJoinButtonPressed();
  EXPECT_EQ(whackTimer, 1);
  CreateSerialSession();
  EXPECT_EQ(screenId(), logScreenSerial);
  // Covers all the routines called above. The game made by ConnectScreen() does not disturb it,
  // because createGame() counts in creations and not in calls.
  EXPECT_TRUE(net.calls.empty());
  CancelToConnect();
  EXPECT_EQ(screenId(), logScreenConnect);
}

} // namespace
