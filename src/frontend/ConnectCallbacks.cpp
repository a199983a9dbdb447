// The connect screen, the LAN screen and the ready room: choosing TCP/IP, hosting and joining
// a LAN session, and leaving the ready room for the session screen.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/Strings.h"
#include "campaign/Logistics.h"
#include "frontend/ConnectScreens.h"
#include "frontend/FrontEndCallbacks.h"
#include "frontend/FrontEndNet.h"
#include "frontend/GameList.h"
#include "frontend/GenericScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/MenuActions.h"
#include "frontend/lButton.h"
#include "frontend/lScrollTextObject.h"
#include "frontend/lTextObject.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"

// Moves the player between the connect screen, the LAN screen and the ready room, and keeps the
// network session in step. switchTo makes each change of screen, so that one window is hidden, the
// next shown and the logistics told its id. The way in runs from ConnectScreen through
// DoTheTCPThang to CreateSession or JoinGame, which both end in enterReadyRoom; GO checks the
// number of players and passes on to GOCallback. The lookups return null for a missing screen or
// element, and the callers are written to accept that.
int32_t NumLANPlayers = 0;
// An optional hook run first by GOCallback; a result other than 0 stops the launch there.
int32_t (*connectShowSessionScreen)() = nullptr;

namespace {

constexpr int32_t textOnlyTcp = 878;
constexpr int32_t textCannotJoin = 167;
constexpr int32_t textOthersLeft = 187;
constexpr int32_t minPlayers = 2;
constexpr int32_t maxPlayers = 6;

lObject* element(JxSplashScreen* screen, int32_t index) {
  return screen != nullptr ? screen->element(index) : nullptr;
}

// The cast gives null for an element of another type as well as for a missing one.
lTextObject* field(JxSplashScreen* screen, int32_t index) {
  return dynamic_cast<lTextObject*>(element(screen, index));
}

GameList* sessionList() {
  return dynamic_cast<GameList*>(element(logView.lanScreen, lanSessionList));
}

lScrollTextObject* textList(JxSplashScreen* screen, int32_t index) {
  return dynamic_cast<lScrollTextObject*>(element(screen, index));
}

void setGray(JxSplashScreen* screen, int32_t index, bool gray) {
  auto* button = dynamic_cast<lButton*>(element(screen, index));
  if (button == nullptr)
    return;
  button->setGray(gray);
  button->draw();
}

// Never null by way of a missing field, so the callers can read the first character without a
// test.
const char* text(JxSplashScreen* screen, int32_t index) {
  const lTextObject* edit = field(screen, index);
  return edit != nullptr ? edit->getText() : "";
}

// The maximum players field's number, kept to 2 to 6 (an empty field hosts the most).
int32_t fieldPlayers() {
  // An empty field gives 6, "1" is raised to 2 and "12" lowered to 6. Text that isn't a number
  // reads as 0 and so becomes 2.
  const char* digits = text(logView.lanScreen, lanMaxPlayers);
  const int32_t wanted = digits[0] != '\0' ? std::atoi(digits) : maxPlayers;
  return std::clamp(wanted, minPlayers, maxPlayers);
}

// Hides what is shown and shows `screen` as current with `id`.
void switchTo(JxSplashScreen* screen, int32_t id) {
  // With no screen to go to, the present one stays visible and current.
  if (screen == nullptr)
    return;
  // The target itself is left out of the hiding, so switching to the screen already shown does not
  // blank it first.
  if (logView.currentScreen != nullptr && logView.currentScreen != screen)
    logView.currentScreen->ShowGUIWindow(0);
  if (logView.mainScreen != nullptr && logView.mainScreen != screen)
    logView.mainScreen->ShowGUIWindow(0);
  logView.currentScreen = screen;
  screen->ShowGUIWindow(1);
  if (globalLogPtr != nullptr)
    globalLogPtr->currentScreenId = id;
}

void focus(JxSplashScreen* screen, int32_t index) {
  if (aObject* edit = field(screen, index); edit != nullptr)
    guiSetText(edit);
}

// The lists are reset after the switch, and the tick count starts again from zero for the new
// visit.
void enterReadyRoom(bool goGray) {
  switchTo(logView.readyRoomScreen, logScreenLobby);
  setGray(logView.readyRoomScreen, readyRoomGoButton, goGray);
  numReadyRoomTimerTicks = 0;
  ResetReadyRoom();
}

// Hands the list a made-up event directly, so its ordinary event handling does the work.
void sendListEvent(aObject* target, int32_t type, int32_t code, int32_t value) {
  if (target == nullptr)
    return;
  aEvent event;
  event.eventType = type;
  event.data1 = code;
  event.data2 = value;
  aDeliverEvent(target, &event);
}

} // namespace

std::string plainText(int32_t number) {
  char buffer[512];
  cLoadString(number, buffer, int32_t(sizeof buffer));
  return buffer;
}

// The result points into a static string, so the next call overwrites it. `limit` includes the
// terminator: with 16, at most 15 characters of the login name are kept.
const char* defaultPlayerName(int32_t limit) {
  static std::string name;
  const char* login = std::getenv("LOGNAME");
  if (login == nullptr || login[0] == '\0')
    login = std::getenv("USER");
  name.clear();
  // The field takes printable characters only.
  for (const char* at = login != nullptr ? login : ""; *at != '\0'; ++at)
    if (*at >= 32 && *at <= 126 && int32_t(name.size()) < limit - 1)
      name += *at;
  if (name.empty())
    name = "Player";
  return name.c_str();
}

void ConnectScreen() {
  if (frontEndNet == nullptr || logView.connectScreen == nullptr)
    return;
  // The game object is made only if there is none, so coming back to this screen keeps the
  // existing one.
  if (!frontEndNet->gameExists() && frontEndNet->createGame() != 0) {
    menuNotice(" Unable to create MultiPlayer object ", 0, nullptr);
    return;
  }
  switchTo(logView.connectScreen, logScreenConnect);
  const int32_t offered = frontEndNet->connections();
  // Each button is usable if its bit is among the offered connections; the LAN button accepts
  // either IPX or TCP.
  const struct {
    int32_t index;
    bool usable;
  } buttons[] = {{connectModemButton, (offered & connectionModem) != 0},
                 {connectSerialButton, (offered & connectionSerial) != 0},
                 {connectLanButton, (offered & (connectionIpx | connectionTcp)) != 0},
                 {connectServiceButton, (offered & connectionService) != 0}};
  for (const auto& button : buttons)
    setGray(logView.connectScreen, button.index, !button.usable);
}

void ShowMultiPlayer() { switchTo(logView.connectScreen, logScreenConnect); }

void ShowLANScreen() {
  if (frontEndNet == nullptr)
    return;
  const int32_t offered = frontEndNet->connections();
  // The session layer speaks TCP/IP only: that is the one way on, with the notice.
  if ((offered & connectionTcp) == 0)
    return;
  menuNotice(menuText(textOnlyTcp), 0, nullptr);
  DoTheTCPThang();
}

void DoTheIPXThang() { DoTheTCPThang(); }

void DoTheTCPThang() {
  if (frontEndNet == nullptr)
    return;
  // Escape from the ready room goes to the main menu still in the session: a new visit to the
  // LAN screen starts outside it, so hosting or joining never stacks on an old session.
  if (frontEndNet->inSession())
    frontEndNet->leaveSession();
  // A failed connection leaves the present screen standing.
  if (frontEndNet->connectTCP() != 0)
    return;
  switchTo(logView.lanScreen, logScreenNetwork);
  // Block 0 is the LAN screen's starting state; HostGame changes it to block 1 for the hosting
  // fields.
  if (logView.lanScreen != nullptr)
    logView.lanScreen->showBlock(0);
  focus(logView.lanScreen, lanPlayerName);
}

void HostGame() {
  if (logView.lanScreen == nullptr)
    return;
  logView.lanScreen->showBlock(1);
  focus(logView.lanScreen, lanMaxPlayers);
}

void CreateSession() {
  if (frontEndNet == nullptr)
    return;
  // As hosted: the ready room shows whether it worked by its player list.
  frontEndNet->hostSession(text(logView.lanScreen, lanGameName),
                           text(logView.lanScreen, lanPlayerName), fieldPlayers());
  // The go button starts gray for the host as well as for a joining player.
  enterReadyRoom(true);
}

void JoinGame() {
  GameList* list = sessionList();
  uint32_t id = 0;
  FrontEndNet::SessionSummary session;
  // The order of the tests matters: the selection supplies the id, the id finds the session, and a
  // full session is turned down before any attempt to join. Whichever test fails, the player gets
  // the same notice.
  if (frontEndNet != nullptr && list != nullptr && list->getSelectedGame(id) &&
      frontEndNet->findSession(id, session) && session.players < session.maxPlayers &&
      frontEndNet->joinSession(id, text(logView.lanScreen, lanPlayerName)) == 0) {
    // Counted after joining, from the session's own player list.
    NumLANPlayers = int32_t(frontEndNet->currentPlayers().size());
    enterReadyRoom(true);
    return;
  }
  menuNotice(menuText(textCannotJoin), 0, nullptr);
}

void CancelToLAN() {
  switchTo(logView.lanScreen, logScreenNetwork);
  if (logView.lanScreen != nullptr)
    logView.lanScreen->showBlock(0);
  // The old choice is dropped, so a new join needs a new selection.
  if (GameList* list = sessionList(); list != nullptr)
    list->clearSelection();
}

// Unlike CancelToLAN this gives up everything: both screens return to block 0, the session and
// player lists are emptied, and the session is left last.
void CancelToConnect() {
  whackTimer = 1;
  switchTo(logView.connectScreen, logScreenConnect);
  if (logView.lanScreen != nullptr)
    logView.lanScreen->showBlock(0);
  if (logView.modemScreen != nullptr)
    logView.modemScreen->showBlock(0);
  if (GameList* list = sessionList(); list != nullptr) {
    list->clearSelection();
    list->Clear();
  }
  if (lScrollTextObject* players = textList(logView.lanScreen, lanPlayerList); players != nullptr)
    players->Clear();
  // The session list has just been emptied, so there is nothing to join.
  setGray(logView.lanScreen, lanJoinButton, true);
  if (frontEndNet != nullptr)
    frontEndNet->leaveSession();
}

void GO() {
  if (frontEndNet == nullptr || !frontEndNet->inSession())
    return;
  // A player may join between the last refresh and the press: refused, not asserted.
  const int32_t limit = fieldPlayers();
  // The limit is read from the LAN screen's field again; with the field at 4, a fifth player stops
  // the launch.
  if (int32_t(frontEndNet->currentPlayers().size()) > limit) {
    menuNotice(" How'd we get too many players? ", 0, nullptr);
    return;
  }
  GOCallback();
}

void GOCallback() {
  if (connectShowSessionScreen != nullptr && connectShowSessionScreen() != 0)
    return;
  if (frontEndNet == nullptr)
    return;
  // The session is locked only once the hook has let the launch go on, so a stopped launch leaves
  // it as it was.
  frontEndNet->lockSession();
  if (!frontEndNet->gameExists())
    AllGoneCallback(0);
}

void AllGoneCallback(int32_t) { menuNotice(plainText(textOthersLeft), 0, nullptr); }

void Leave() {}

// Sends the ready room's player list a timer event at once instead of waiting for the next tick,
// and tells the LAN screen's list that its selection is gone, with -1 for no row. A list that
// doesn't exist is passed over by sendListEvent.
void ResetReadyRoom() {
  sendListEvent(element(logView.readyRoomScreen, readyRoomPlayerList), aEventTimer,
                connectRefreshTimer, 0);
  sendListEvent(element(logView.lanScreen, lanPlayerList), aEventTextFocus, listSelectionLost, -1);
}
