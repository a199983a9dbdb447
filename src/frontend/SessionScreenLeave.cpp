// Leaving the session screen: a player who left the session goes from the screen on every
// machine, and the exit button takes this machine out of the session back to the connect
// screen.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/aSystem.h"
#include "frontend/ConnectScreens.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/FrontEndCallbacks.h"
#include "frontend/FrontEndNet.h"
#include "frontend/MPPlayerLights.h"
#include "frontend/PlayerNameObject.h"
#include "frontend/RepairPaint.h"
#include "frontend/ReusableDialog.h"
#include "frontend/SessionScreen.h"
#include "gui/aTimerManager.h"

namespace {

constexpr int32_t allGoneText = 176;
constexpr int32_t allGoneLobbyText = 186;

void allGoneClosed(int32_t) { ExitSessionScreen(); }
void allGoneLobbyClosed(int32_t) { GameOverMan(); }

} // namespace

bool SessionScreen::removePlayer(uint32_t id) {
  const int32_t index = indexOf(id);
  if (index < 0) {
    ++dropCounts.unknownDeparture;
    std::fprintf(stderr, "Session screen: player %u left but is not listed\n",
                 static_cast<unsigned>(id));
    return false;
  }
  leaveTeam(id);
  // The lights keep each remaining player's state through the move down.
  std::vector<int32_t> lightStates;
  for (int32_t i = 0; i < numPlayers; ++i)
    lightStates.push_back(playerLights != nullptr ? playerLights->status(ids[size_t(i)]) : -1);

  // Names and lights go by list position (each position has its colour), so the players after
  // the departed one move up a place and the last place empties.
  for (int32_t i = index; i + 1 < numPlayers; ++i) {
    PlayerNameObject* to = names[size_t(i)];
    PlayerNameObject* from = names[size_t(i + 1)];
    const std::string name = from->playerName();
    ids[size_t(i)] = ids[size_t(i + 1)];
    to->setPlayerName(name.c_str());
    to->setPlayerId(from->getPlayerId());
    to->setStatus(from->getStatus());
    to->moveTo(from->globalX() - globalX(), from->globalY() - globalY(), -1);
    lightStates[size_t(i)] = lightStates[size_t(i + 1)];
  }
  --numPlayers;
  lightStates.resize(size_t(numPlayers));
  ids[size_t(numPlayers)] = 0;
  PlayerNameObject* freed = names[size_t(numPlayers)];
  freed->ShowGUIWindow(0);
  freed->setDraggable(false);
  freed->setStatus(fileNoCheck);
  freed->setPlayerId(-1);
  freed->setPlayerName("");
  freed->moveTo(11, 354 + 20 * numPlayers, -1);

  if (playerLights != nullptr) {
    playerLights->setNumPlayers(numPlayers);
    for (int32_t i = 0; i < numPlayers; ++i) {
      playerLights->setPlayerID(i, ids[size_t(i)]);
      if (lightStates[size_t(i)] >= 0)
        playerLights->setPlayerStatus(ids[size_t(i)], lightStates[size_t(i)]);
    }
  }

  if (numPlayers >= 2) {
    layOutUnassigned();
    // A file check, and the wait for everyone's return after a mission, no longer wait for
    // the departed player.
    reviewCheck();
    if (awaitingReturn)
      someoneCheckedIn();
    checkGoodToGo();
    draw();
    return true;
  }
  // Nobody to play with: the screen says so and its OK leaves.
  guiRemoveTimer(this, sessionTimer);
  layOutUnassigned();
  checkGoodToGo();
  const bool lobby = frontEndNet != nullptr && frontEndNet->lobbyGame();
  char text[256] = {};
  repairpaint::tableText(lobby ? allGoneLobbyText : allGoneText, text, sizeof text);
  showMessage(text);
  if (ReusableDialog* box = controllerWidgets.messageBox; box != nullptr)
    box->setCallback(lobby ? allGoneLobbyClosed : allGoneClosed);
  draw();
  return true;
}

int32_t SessionScreen::dropDepartedPlayers() {
  if (frontEndNet == nullptr || numPlayers == 0)
    return 0;
  const std::vector<uint32_t> present = frontEndNet->sessionPlayers();
  // No list at all is no session (left, or not yet joined), not everyone gone.
  if (present.empty())
    return 0;
  std::vector<uint32_t> gone;
  for (int32_t i = 0; i < numPlayers; ++i)
    if (std::find(present.begin(), present.end(), ids[size_t(i)]) == present.end())
      gone.push_back(ids[size_t(i)]);
  for (uint32_t id : gone)
    removePlayer(id);
  return static_cast<int32_t>(gone.size());
}

void ExitSessionScreen() {
  if (sessionScreen != nullptr)
    guiRemoveTimer(sessionScreen, sessionTimer);
  if (sessionEndMultiplayerHook != nullptr)
    sessionEndMultiplayerHook();
  // The connect screen's cancel leaves the session and shows that screen.
  CancelToConnect();
}

void CancelToMPlayer() { killTheGame(); }
