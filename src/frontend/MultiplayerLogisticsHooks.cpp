#include "frontend/MultiplayerLogisticsHooks.h"

#include "app/aSystem.h"
#include "campaign/MultiplayerSession.h"
#include "frontend/BriefingMultiplayer.h"
#include "frontend/BriefingScreen.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/FrontEndCallbacks.h"
#include "frontend/LogChatWindow.h"
#include "frontend/LogisticsView.h"
#include "frontend/ReusableDialog.h"
#include "frontend/lDialogButton.h"
#include "frontend/lSound.h"
#include "net/MultiPlayer.h"

namespace {

// Sound of a chat line nobody sees yet.
constexpr int32_t unseenChatSound = 20;
// Chat lines arrive on the briefing screen's first page.
constexpr int32_t briefingChatPage = 1;

void chatLine(uint32_t sender, const char* text, bool toAll) {
  BriefingScreen* briefing = logView.briefingScreen;
  const bool shown = briefing != nullptr && logView.currentScreen == briefing &&
                     briefing->page == briefingChatPage;
  if (!shown) {
    signalUnreadChat();
    lPlaySound(unseenChatSound);
  }
  if (logView.chatWindow != nullptr)
    logView.chatWindow->processChatString(sender, chatDisplayText(text).c_str(), toAll ? 6 : 4);
}

// How long the leave message stays before it closes itself (and leaves the game).
constexpr int32_t lostPlayerMessageMilliseconds = 5000;

} // namespace

void CancelBool(int32_t) {
  if (MPlayer != nullptr && MPlayer->lobbyGame)
    killTheGame();
  Cancel();
}

void LostPlayerHandler(int32_t result) {
  if (result == 1) {
    DoExit();
    return;
  }
  ReusableDialog* box = controllerWidgets.messageBox;
  if (box == nullptr)
    return;
  box->setText(holdString.c_str());
  box->setTwoButton(false);
  box->okButton()->callback()->setExec(nullptr);
  box->setCallback(CancelBool);
  box->setAutoClose(lostPlayerMessageMilliseconds, 1);
  box->activate();
  // Its settings survive its closing: the close still leaves the game.
  box->setKeepSettings(true);
}

void showLostPlayerMessage(const char*) {
  ReusableDialog* box = controllerWidgets.messageBox;
  // A message already open keeps the screen; the leave message follows it.
  if (box != nullptr && box->IsShowing() != 0) {
    box->setCallback(LostPlayerHandler);
    return;
  }
  LostPlayerHandler(0);
}

void installMultiplayerLogisticsHooks() {
  logisticsNetHooks.chatLine = chatLine;
  logisticsNetHooks.playSound = lPlaySound;
  logisticsNetHooks.showLostPlayer = showLostPlayerMessage;
  installBriefingPeerHooks();
}
