// The help line, screen buttons, tabs and keys of the purchase and repair screens: the repair
// screen's handling is the purchase screen's with its own texts and buttons.

#include <algorithm>
#include <limits>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "frontend/BriefingMultiplayer.h"
#include "frontend/BriefingScreen.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/LogInvScreen.h"
#include "frontend/LogViewParts.h"
#include "frontend/LogisticsView.h"
#include "frontend/Ticker.h"
#include "frontend/lObject.h"
#include "frontend/lPort.h"
#include "frontend/lSound.h"
#include "gui/aEvent.h"
#include "mission/Mission.h"

namespace {

// Turns events of the purchase and repair screens into help text, button highlights, screen
// changes and tab changes. handleLogScreenEvent is the way in: it makes the position relative to
// the screen, refreshes help and buttons for events other than timer ticks and button presses,
// then acts on the event type. Clicks and help use separate tables of rectangles, so moving a
// button on screen means changing both. Tab clicks go on to LogInvScreen, which records the tab
// that later help lookups read back.
struct HelpArea {
  int32_t left, top, right, bottom;
  int32_t text;
  int32_t button; // highlighted button, -1 none
};

// Right and bottom edges lie outside, so areas sharing an edge never both match: with a right edge
// of 209, x 208 is in and 209 is out.
bool inside(const HelpArea& area, int32_t x, int32_t y) {
  return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

bool multiplayerGame() { return globalLogPtr != nullptr && globalLogPtr->multiplayerInitialised; }

int32_t currentTab() {
  return globalLogPtr != nullptr ? globalLogPtr->currentInventoryTab : tabVorns;
}

// The inventory pane's help by tab.
int32_t inventoryHelp(LogScreenKind kind) {
  const int32_t tab = currentTab();
  if (kind == LogScreenKind::purchase)
    return tab == tabPilots ? 46 : 45;
  switch (tab) {
  case tabPilots:
    return 51;
  case tabComponents:
    return 50;
  case tabVehicles:
    return 71;
  default:
    return 49;
  }
}

// Zero clears the ticker. A string that cannot be loaded gives an empty line, so the help of the
// previous area does not linger.
void showHelp(int32_t text) {
  Ticker* ticker = controllerWidgets.ticker;
  if (ticker == nullptr)
    return;
  if (text == 0) {
    ticker->setString(nullptr);
    return;
  }
  char line[tickerTextLimit + 1] = {};
  if (cLoadString(text + languageOffset, line, sizeof line) <= 0)
    line[0] = '\0';
  ticker->setString(line);
}

// Both arguments of -1 act as plain yes flags: scroll to the top and draw the tab's picture. The
// offer call does nothing unless the purchase screen is current, which lets the repair screen
// share this path.
void showTab(int32_t tab) {
  lPlaySound(54);
  switch (tab) {
  case tabPilots:
    LogInvScreen::setUpPilotInv(-1, -1);
    LogInvScreen::setUpPilotPurchase();
    break;
  case tabComponents:
    LogInvScreen::setUpCompInv(-1, -1);
    LogInvScreen::setUpCompPurchase();
    break;
  case tabVehicles:
    LogInvScreen::setUpVhclInv(-1, -1);
    LogInvScreen::setUpVehiclePurchase();
    break;
  default:
    LogInvScreen::setUpVornInv(-1, -1);
    LogInvScreen::setUpVornPurchase();
    break;
  }
}

// Neither screen reacts to its own button: a click at 100, 60 opens the purchase screen from the
// repair screen and does nothing on the purchase screen itself.
void leftDown(LogScreenKind kind, int32_t x, int32_t y) {
  const bool repair = kind == LogScreenKind::repair;
  auto hit = [&](int32_t l, int32_t t, int32_t r, int32_t b) {
    return x >= l && x < r && y >= t && y < b;
  };
  if (!repair && hit(2, 70, 209, 87)) {
    setUpRepairScreen(-1);
  } else if (repair && hit(2, 52, 209, 69)) {
    setUpPurchaseScreen(-1);
  } else if (hit(2, 34, 209, repair ? 50 : 51)) {
    setUpBriefingScreen(-1);
  } else if (hit(2, 16, 209, 33)) {
    // A multiplayer game asks before it leaves.
    if (multiplayerGame()) {
      CheckExit();
    } else {
      lPlaySound(54);
      setUpMainScreen(0);
    }
  } else if (hit(194, 103, 209, 149)) {
    showTab(tabVorns);
  } else if (hit(194, 150, 209, 241)) {
    showTab(tabPilots);
  } else if (hit(194, 242, 209, 320)) {
    showTab(tabComponents);
  } else if (hit(194, 321, 209, 380)) {
    showTab(tabVehicles);
  }
}

// The blink phase of the briefing button, one per screen.
int32_t blinkPhase[2] = {};

} // namespace

LogHelp logScreenHelp(LogScreenKind kind, int32_t x, int32_t y) {
  const bool repair = kind == LogScreenKind::repair;
  const int32_t r = repair ? 209 : 208;
  const int32_t tabRight = repair ? 209 : 207;
  // Rebuilt on each call because texts and buttons depend on the screen, the current tab and the
  // kind of game. The first area containing the point wins. A screen's own button has help but -1
  // for the highlight.
  const HelpArea areas[] = {
      {2, 2, r, 13, 29, -1},
      {2, 16, r, 33, 646, multiplayerGame() ? buttonExit : buttonMainMenu},
      {2, 34, r, 51, 30, buttonBriefing},
      {2, 52, r, 69, 65, repair ? buttonPurchase : -1},
      {2, 70, r, 87, 66, repair ? -1 : buttonRepair},
      {524, 2, 589, 13, 31, -1},
      {repair ? 411 : 524, repair ? 4 : 2, repair ? 586 : 589, repair ? 15 : 13, 31, -1},
      {198, 102, tabRight, 149, 41, -1},
      {198, 151, tabRight, 239, 42, -1},
      {198, 241, tabRight, 320, 43, -1},
      {198, 321, 207, 380, 44, -1},
      {7, 106, 179, 376, inventoryHelp(kind), -1},
      {624, 16, 637, 477, 47, -1},
      {211, 16, 624, 477, repair ? 67 : 48, -1},
  };
  for (const HelpArea& area : areas)
    if (inside(area, x, y))
      return LogHelp{area.text, area.button};
  return LogHelp{};
}

void handleLogScreenEvent(aObject* screen, LogScreenKind kind, aEvent* event) {
  if (event == nullptr || screen == nullptr || logView.currentScreen != screen)
    return;
  auto* own = static_cast<lObject*>(screen);
  const int32_t x = event->x - screen->x();
  const int32_t y = event->y - screen->y();
  const bool buttonDown = event->leftButton != 0 || event->rightButton != 0 ||
                          event->middleButton != 0 || event->eventType == aEventLeftDown ||
                          event->eventType == aEventRightDown;
  if (event->eventType != aEventTimer && !buttonDown) {
    // Repainting the buttons first wipes the highlight left by the previous event; the one under
    // the mouse is then drawn on top.
    drawScreenButtons();
    LogInvScreen::drawBlankInvInfoBlock(-1);
    const LogHelp help = logScreenHelp(kind, x, y);
    showHelp(help.text);
    if (help.button >= 0) {
      // Indexed by button number, so the order must follow the button constants. The first two
      // share a place, as only one of them is offered at a time.
      constexpr int32_t buttonY[screenButtonCount] = {16, 16, 34, 52, 70};
      drawArt(logView.screenButtons[help.button][buttonHighlighted], own->lport(), 2,
              buttonY[help.button]);
    }
  }
  switch (event->eventType) {
  case aEventLeftDown:
    leftDown(kind, x, y);
    break;
  case aEventKeyDown:
    // The resource-point key is a cheat: only with the developer keys on.
    if (!multiplayerGame() && cheatsOn != 0 && event->ctrlKey != 0 && event->altKey != 0 &&
        event->keyCode == resourcePointKey) {
      // Added in 64 bits and capped: 2147483000 plus 1000 would pass the 32-bit limit, so the
      // result stays at 2147483647.
      const int64_t points = int64_t(ResourcePoints) + 1000;
      ResourcePoints =
          static_cast<int32_t>(std::min<int64_t>(points, std::numeric_limits<int32_t>::max()));
    }
    break;
  case aEventKeyUp:
    processCheatCode(event->scanCode);
    break;
  case aEventTimer: {
    // Each tick draws one picture and flips the phase, so the button alternates between normal and
    // highlighted, starting with normal. Each screen keeps its own phase.
    int32_t& phase = blinkPhase[kind == LogScreenKind::repair ? 1 : 0];
    drawArt(logView.screenButtons[buttonBriefing][phase != 0 ? buttonHighlighted : buttonNormal],
            own->lport(), 2, 34);
    phase = phase != 0 ? 0 : 1;
    break;
  }
  default:
    break;
  }
}
