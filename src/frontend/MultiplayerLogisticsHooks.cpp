#include "frontend/MultiplayerLogisticsHooks.h"

#include "campaign/MultiplayerSession.h"
#include "frontend/BriefingScreen.h"
#include "frontend/LogChatWindow.h"
#include "frontend/LogisticsView.h"
#include "frontend/lSound.h"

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
    if (briefing != nullptr)
      briefing->unreadChat = 1;
    lPlaySound(unseenChatSound);
  }
  if (logView.chatWindow != nullptr)
    logView.chatWindow->processChatString(sender, chatDisplayText(text).c_str(), toAll ? 6 : 4);
}

} // namespace

void installMultiplayerLogisticsHooks() {
  logisticsNetHooks.chatLine = chatLine;
  logisticsNetHooks.playSound = lPlaySound;
}
