// The event routines of the LAN screen, its player list and the ready room's player list:
// refreshes on their timers and the session list's selection changes.
#include <cstdio>

#include "campaign/Logistics.h"
#include "frontend/ConnectScreens.h"
#include "frontend/FrontEndNet.h"
#include "frontend/GameList.h"
#include "frontend/GenericScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/lButton.h"
#include "frontend/lScrollTextObject.h"
#include "gui/aEvent.h"

namespace {

constexpr int32_t nameColour = 31;

void setJoinGray(bool gray) {
  if (logView.lanScreen == nullptr)
    return;
  auto* button = dynamic_cast<lButton*>(logView.lanScreen->element(lanJoinButton));
  if (button == nullptr)
    return;
  button->setGray(gray);
  button->draw();
}

GameList* sessionList() {
  return logView.lanScreen != nullptr
             ? dynamic_cast<GameList*>(logView.lanScreen->element(lanSessionList))
             : nullptr;
}

// Anything that leaves no session to join counts as full: no list, no network object, no
// selection, or a selected id that findSession does not find. A session with 6 of 6 players gives
// true, one with 5 of 6 gives false.
bool selectedSessionFull() {
  GameList* list = sessionList();
  FrontEndNet::SessionSummary session;
  if (list == nullptr || frontEndNet == nullptr || list->selectedIndex < 0 ||
      !frontEndNet->findSession(list->selectedId, session))
    return true;
  return session.players >= session.maxPlayers;
}

} // namespace

void LanScreenHandleEvent(aObject* screen, aEvent* event) {
  auto* lan = dynamic_cast<GenericScreen*>(screen);
  if (lan == nullptr || event == nullptr)
    return;
  lObject* list = lan->element(lanSessionList);
  lObject* players = lan->element(lanPlayerList);
  if (event->eventType == aEventTimer) {
    // Both lists get the timer event, the session list first; PlayerListHandleEvent ignores it and
    // waits for a selection message.
    if (list != nullptr)
      aDeliverEvent(list, event);
    if (players != nullptr)
      aDeliverEvent(players, event);
    return;
  }
  if (event->eventType != aEventTextFocus)
    return;
  // Selection messages arrive as text-focus events with their code in data1. The player list gets
  // the same event, and PlayerListHandleEvent tells the two cases apart by that code.
  if (event->data1 == listSelectionChanged) {
    if (players != nullptr)
      aDeliverEvent(players, event);
    setJoinGray(selectedSessionFull());
  } else if (event->data1 == listSelectionLost) {
    if (players != nullptr)
      aDeliverEvent(players, event);
    setJoinGray(true);
  }
}

void PlayerListHandleEvent(aObject* object, aEvent* event) {
  auto* list = dynamic_cast<lScrollTextObject*>(object);
  if (list == nullptr || event == nullptr || event->eventType != aEventTextFocus)
    return;
  if (event->data1 == listSelectionChanged) {
    // Cleared before the checks, so a missing network object or an empty selection leaves a blank
    // list rather than the former session's names.
    list->Clear();
    GameList* sessions = sessionList();
    if (frontEndNet != nullptr && sessions != nullptr && sessions->selectedIndex >= 0)
      for (const std::string& name : frontEndNet->sessionPlayerNames(sessions->selectedId))
        list->Print(name.c_str(), nameColour);
    list->draw();
  } else if (event->data1 == listSelectionLost) {
    list->Clear();
  }
}

void ReadyRoomPlayerListHandleEvent(aObject* object, aEvent* event) {
  auto* list = dynamic_cast<lScrollTextObject*>(object);
  if (list == nullptr || event == nullptr || event->eventType != aEventTimer)
    return;
  // Counted before the session check, so ticks add up even while no session is open.
  ++numReadyRoomTimerTicks;
  if (frontEndNet == nullptr || !frontEndNet->inSession())
    return;
  const bool host = frontEndNet->isHost();
  if (!host)
    frontEndNet->sendPing();
  const std::vector<FrontEndNet::SessionPlayer> players = frontEndNet->currentPlayers();
  list->Clear();
  for (const FrontEndNet::SessionPlayer& player : players) {
    char line[128];
    // A latency of 45 shows as "0045 ms"; an overlong line is cut to 127 characters, losing its
    // end, where the latency stands.
    std::snprintf(line, sizeof line, "%s  %04d ms", player.name.c_str(), player.latency);
    list->Print(line, nameColour);
  }
  list->draw();
  if (host && logView.readyRoomScreen != nullptr) {
    auto* go = dynamic_cast<lButton*>(logView.readyRoomScreen->element(readyRoomGoButton));
    if (go != nullptr) {
      // Only the host's button follows the head count: gray with one player listed, live from two.
      go->setGray(players.size() < 2);
      go->draw();
    }
  }
}
