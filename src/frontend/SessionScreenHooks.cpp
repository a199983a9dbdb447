// The session screen's and the player lights' part of the game's multiplayer entries, and the
// start every machine makes from the session screen.

#include <string>

#include "campaign/Logistics.h"
#include "campaign/MultiPlayerLink.h"
#include "frontend/ConnectScreens.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/FrontEndNet.h"
#include "frontend/LogisticsView.h"
#include "frontend/MPPlayerLights.h"
#include "frontend/MultiPlayerFrontEndSession.h"
#include "frontend/RepairPaint.h"
#include "frontend/ReusableDialog.h"
#include "frontend/SessionScreen.h"
#include "net/MultiPlayer.h"

namespace {

constexpr int32_t playerLeftText = 863;
constexpr int32_t playerLeftLobbyText = 869;
constexpr int32_t lostConnectionText = 873;
constexpr int32_t playerLeftCloseMs = 15000;

std::string tableString(int32_t number) {
  char text[256] = {};
  repairpaint::tableText(number, text, sizeof text);
  return text;
}

// 40 on every machine past the session screen: multiplayer logistics, the ".MPK" packet as
// the campaign, then the briefing.
void startMultiplayerMission(const char* packet) {
  // The home team's technology base picks the purchase offer, and the packet's load divides
  // the home team's points among its players: both come from this screen's choices.
  if (sessionScreen != nullptr && MPlayer != nullptr && MPlayer->homeTeam >= 0)
    multiPlayerLink().homeTechBase = sessionScreen->techBase(MPlayer->homeTeam + 1);
  multiPlayerLink().initializeMultiplayerLogistics();
  if (globalLogPtr == nullptr || packet == nullptr)
    return;
  if (sessionScreen != nullptr)
    for (int32_t team = 1; team <= 2; ++team)
      globalLogPtr->teamResourcePoints[team - 1] = sessionScreen->teamPoints(team);
  if (globalLogPtr->loadCampaign(packet, ".MPK", 0, 0) != 0)
    return;
  setUpBriefingScreen(0);
}

void lostConnectionClosed(int32_t) { sessionLostConnectionExit(); }

} // namespace

void installSessionScreenHooks() {
  // The ready room's GO leads here.
  connectShowSessionScreen = setUpSessionScreen;
  sessionStartHook = startMultiplayerMission;
  sessionEndMultiplayerHook = [] { multiPlayerLink().destroyMultiplayerLogistics(); };
  sessionScreenHooks.loadMission = [](const char* name) {
    if (sessionScreen != nullptr)
      sessionScreen->loadMission(name);
  };
  sessionScreenHooks.fileReport = [](uint32_t sender, bool readable) {
    if (sessionScreen != nullptr)
      sessionScreen->fileReport(sender, readable);
  };
  sessionScreenHooks.startFromSessionScreen = [](const char* packet) {
    if (sessionScreen != nullptr)
      sessionScreen->startFromMessage(packet);
    else if (sessionStartHook != nullptr)
      sessionStartHook(packet);
  };
  sessionScreenHooks.assignPlayer = [](uint32_t id, int32_t team, int32_t slot) {
    if (sessionScreen != nullptr)
      sessionScreen->assignPlayer(id, team, slot, false);
  };
  sessionScreenHooks.showSessionScreen = [] { setUpSessionScreen(); };
  sessionScreenHooks.setTeamResourcePoints = [](int32_t team, int32_t points) {
    if (sessionScreen != nullptr) {
      sessionScreen->setTeamPoints(team, points);
      sessionScreen->draw();
    }
  };
  sessionScreenHooks.setTeamTechBase = [](int32_t team, int32_t value) {
    if (sessionScreen != nullptr)
      sessionScreen->setTeamTechBase(team, value);
  };
  sessionScreenHooks.someoneCheckedIn = [] {
    if (sessionScreen != nullptr)
      sessionScreen->someoneCheckedIn();
  };
  sessionScreenHooks.setStatusLight = [](uint32_t id, int32_t state) {
    if (playerLights != nullptr)
      playerLights->setPlayerStatus(id, state);
  };
  sessionScreenHooks.sessionOrLoadScreenCurrent = [] {
    return globalLogPtr != nullptr && (globalLogPtr->currentScreenId == logScreenSession ||
                                       globalLogPtr->currentScreenId == logScreenLoad);
  };
  sessionScreenHooks.showPlayerLeftDialog = [](const char* shortName, bool lobby) {
    ReusableDialog* box = controllerWidgets.messageBox;
    if (box == nullptr)
      return;
    const std::string text = std::string(shortName != nullptr ? shortName : "") + " " +
                             tableString(lobby ? playerLeftLobbyText : playerLeftText);
    box->setCallback(nullptr);
    box->setAutoClose(playerLeftCloseMs, 0);
    showLogisticsMessage(text.c_str());
    // The departed player leaves the screen's teams and column at once where the session
    // already dropped it; the screen's timer catches it otherwise.
    if (sessionScreen != nullptr && sessionScreen->IsShowing() != 0)
      sessionScreen->dropDepartedPlayers();
  };
  sessionScreenHooks.showLostConnectionDialog = [] {
    ReusableDialog* box = controllerWidgets.messageBox;
    if (box == nullptr)
      return;
    box->setAutoClose(0, 0);
    box->setCallback(lostConnectionClosed);
    showLogisticsMessage(tableString(lostConnectionText).c_str());
  };
}
