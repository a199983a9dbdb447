// Leaving a multiplayer game from the logistics screens: the player is asked first, and a
// confirmed leave ends the game's logistics state and the session before the main menu shows.

#include "app/aSystem.h"
#include "campaign/MultiPlayerLink.h"
#include "frontend/BriefingMultiplayer.h"
#include "frontend/BriefingScreen.h"
#include "frontend/FrontEndNet.h"
#include "frontend/LogisticsView.h"
#include "frontend/MenuActions.h"

namespace {

constexpr int32_t exitQuestionText = 175; // "Exit Multiplayer?"

} // namespace

void CheckExit() { menuQuestion(menuText(exitQuestionText), DoExit, nullptr); }

void DoExit() {
  // A lobby started the game and waits for the program to end.
  if (frontEndNet != nullptr && frontEndNet->lobbyGame())
    killTheGame();
  // The other players' units go with the game's state: the briefing lets go of any it shows.
  if (logView.briefingScreen != nullptr)
    logView.briefingScreen->showInfoBox(nullptr);
  multiPlayerLink().destroyMultiplayerLogistics();
  if (frontEndNet != nullptr)
    frontEndNet->leaveSession();
  setUpMainScreen(0);
}
