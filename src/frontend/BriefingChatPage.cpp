// The chat between missions in a multiplayer game: the briefing screen's first page holds the
// chat window; a line that arrives while the player looks elsewhere makes the current logistics
// screen signal it (the briefing's chat tab, or the purchase and repair screens' briefing
// button) until the chat page is shown.

#include "campaign/Logistics.h"
#include "frontend/BriefingMultiplayer.h"
#include "frontend/BriefingScreen.h"
#include "frontend/LogChatWindow.h"
#include "frontend/LogisticsView.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/RepairScreen.h"
#include "gui/aTimerManager.h"

namespace {

constexpr int16_t briefingSignalTimer = 5;
constexpr int16_t purchaseSignalTimer = 7;
constexpr int16_t repairSignalTimer = 8;
constexpr int32_t signalInterval = 250; // milliseconds
// The chat window's place on the briefing's first page.
constexpr int32_t chatX = 2, chatY = 101, chatHeight = 231;

void startTimer(aObject* screen, int16_t id, bool& running) {
  if (running || screen == nullptr || guiTimerManager == nullptr)
    return;
  guiTimerManager->AddTimer(screen, id, signalInterval, 0, 0, 0);
  running = true;
}

void stopTimer(aObject* screen, int16_t id, bool& running) {
  if (running && screen != nullptr && guiTimerManager != nullptr)
    guiTimerManager->RemoveTimer(screen, id);
  running = false;
}

} // namespace

void takeChatOntoBriefing(BriefingScreen& screen) {
  LogChatWindow* chat = logView.chatWindow;
  if (chat == nullptr || chat->parent() == &screen)
    return;
  if (chat->parent() != nullptr)
    chat->parent()->removeChild(chat);
  screen.addChild(chat);
  chat->resize(chatHeight);
  chat->moveTo(chatX, chatY, -1);
  chat->ShowGUIWindow(0);
}

void signalUnreadChat() {
  BriefingScreen* briefing = logView.briefingScreen;
  if (briefing == nullptr)
    return;
  briefing->unreadChat = 1;
  // The purchase and repair screens keep signalling when the player comes back to them.
  briefing->planningCountdown = 1;
  aObject* current = logView.currentScreen;
  if (current == briefing && briefing->blinkTimerRunning == 0) {
    bool running = false;
    startTimer(briefing, briefingSignalTimer, running);
    briefing->blinkTimerRunning = running ? 1 : 0;
  } else if (current != nullptr && current == logView.purchaseScreen) {
    startTimer(current, purchaseSignalTimer, logView.purchaseScreen->blinkTimerRunning);
  } else if (current != nullptr && current == logView.repairScreen) {
    startTimer(current, repairSignalTimer, logView.repairScreen->blinkTimerRunning);
  }
}

void followChatSignal(bool purchase) {
  const bool waiting =
      logView.briefingScreen != nullptr && logView.briefingScreen->planningCountdown != 0;
  aObject* screen = purchase ? static_cast<aObject*>(logView.purchaseScreen)
                             : static_cast<aObject*>(logView.repairScreen);
  if (screen == nullptr)
    return;
  bool& running = purchase ? logView.purchaseScreen->blinkTimerRunning
                           : logView.repairScreen->blinkTimerRunning;
  const int16_t id = purchase ? purchaseSignalTimer : repairSignalTimer;
  if (waiting)
    startTimer(screen, id, running);
  else
    stopTimer(screen, id, running);
}

void stopChatSignals(BriefingScreen& screen) {
  bool running = screen.blinkTimerRunning != 0;
  stopTimer(&screen, briefingSignalTimer, running);
  screen.unreadChat = screen.blinkTimerRunning = screen.blinkState = 0;
  screen.planningCountdown = 0;
  if (logView.purchaseScreen != nullptr)
    stopTimer(logView.purchaseScreen, purchaseSignalTimer,
              logView.purchaseScreen->blinkTimerRunning);
  if (logView.repairScreen != nullptr)
    stopTimer(logView.repairScreen, repairSignalTimer, logView.repairScreen->blinkTimerRunning);
}
