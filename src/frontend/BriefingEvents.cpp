// The briefing screen's input: the help line, the screen buttons, the page tabs, the start
// button, the movie's timer, the chat tab's blink and the keys (Esc and the developer keys).

#include <cstdint>
#include <string>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "frontend/BriefingMultiplayer.h"
#include "frontend/BriefingScreen.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/FrontEndNet.h"
#include "frontend/LogViewParts.h"
#include "frontend/LogisticsView.h"
#include "frontend/PortFill.h"
#include "frontend/Ticker.h"
#include "frontend/lChatInput.h"
#include "frontend/lPort.h"
#include "frontend/lSound.h"
#include "gui/ScreenUpdate.h"
#include "gui/aEvent.h"
#include "gui/aTimerManager.h"
#include "platform/KeyCodes.h"

namespace {

constexpr int32_t tabSound = 54;
constexpr int32_t startSound = 58;
constexpr int32_t refuseSound = 51;
constexpr int32_t notAllowedAnnouncer = 27;
constexpr int32_t tooManyUnitsText = 883;
constexpr int32_t enteredMissionText = 889; // loaded by its plain number

struct Region {
  int32_t left, top, right, bottom;
};

// Right and bottom are outside the region: {2, 16, 208, 33} covers rows 16 to 32.
bool inside(const Region& r, int32_t x, int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Numbers are shifted by languageOffset unless plain is set. A text that cannot be loaded comes
// back empty, so callers need no check.
std::string text(int32_t number, bool plain = false) {
  char line[512] = {};
  if (cLoadString(number + (plain ? 0 : languageOffset), line, sizeof line) <= 0)
    line[0] = '\0';
  return line;
}

// Number 0 hands the ticker a null string in place of a loaded text.
void showHelp(int32_t number) {
  Ticker* ticker = controllerWidgets.ticker;
  if (ticker == nullptr)
    return;
  const std::string line = number != 0 ? text(number) : std::string();
  ticker->setString(number != 0 ? line.c_str() : nullptr);
}

void drawArtFile(lPort* port, const char* name, int32_t x, int32_t y) {
  auto* art = new lPort;
  if (art != nullptr && art->init(name) == 0)
    drawArt(art, port, x, y);
  freePort(art);
}

void drawLit(lPort* port, int32_t button, int32_t y) {
  drawArt(logView.screenButtons[button][buttonHighlighted], port, 2, y);
}

// A null list or a negative count adds nothing, so unitCount() can sum the four lists without
// tests of its own.
template <typename List> int32_t countOf(const List* list) {
  return list != nullptr && list->count > 0 ? list->count : 0;
}

int32_t unitCount(const Logistics& log) {
  return countOf(log.ownedVorns) + countOf(log.ownedVehicles) + countOf(log.readyVorns) +
         countOf(log.readyVehicles);
}

bool multiplayerGame(const BriefingScreen& screen) {
  return screen.multiplayer != 0 ||
         (globalLogPtr != nullptr && globalLogPtr->multiplayerInitialised != 0);
}

} // namespace

// The help text at a point of the screen (0: none), lighting the button it names.
static int32_t briefingHelp(BriefingScreen& screen, int32_t x, int32_t y) {
  // handleEvent() calls drawScreenButtons() just before this, so at most one lit button is laid
  // over the fresh ones. The regions are tried in order and the first that holds the point
  // decides.
  lPort* port = screen.lport();
  const bool multiplayer = multiplayerGame(screen);
  if (inside({2, 2, 208, 13}, x, y))
    return 29;
  if (inside({2, 16, 208, 33}, x, y)) {
    drawLit(port, multiplayer ? buttonExit : buttonMainMenu, 16);
    return 646;
  }
  if (inside({2, 34, 208, 51}, x, y))
    return 30;
  if (inside({2, 52, 208, 69}, x, y)) {
    // Once the player is ready, a click here does nothing, so the button is not lit, though its
    // help still shows.
    if (screen.ready == 0)
      drawLit(port, buttonPurchase, 52);
    return 65;
  }
  if (inside({2, 70, 208, 87}, x, y)) {
    if (screen.ready == 0)
      drawLit(port, buttonRepair, 70);
    return 66;
  }
  if (inside({524, 2, 589, 13}, x, y))
    return 31;
  const int32_t slot = screen.slotAt(x, y, true);
  // Without campaign data a slot cannot be looked up, and the point falls through to the regions
  // below.
  if (slot >= 0 && globalLogPtr != nullptr) {
    const DropSlot& drop = globalLogPtr->dropSlots[slot];
    return drop.vorn != nullptr || drop.vehicle != nullptr ? 33 : 32;
  }
  if (inside({525, 328, 618, 346}, x, y))
    return 34;
  if (inside({211, 367, 639, 479}, x, y))
    return 35;
  if (inside({7, 349, 203, 472}, x, y))
    return 36;
  if (inside({194, 103, 207, 222}, x, y))
    return screen.page == 1 ? 38 : 39;
  // The tab of the page already shown has no help of its own; 0 clears the line.
  if (inside({194, 224, 207, 330}, x, y))
    return screen.page == 2 ? 0 : 40;
  return 0;
}

static void pressStart(BriefingScreen& screen) {
  if (!screen.startAllowed()) {
    briefingAnnouncer(notAllowedAnnouncer);
    return;
  }
  drawArtFile(screen.lport(), "logart\\lsbdf01.tga", 525, 328);
  if (multiplayerGame(screen)) {
    // Ready for battle: the server starts the mission once every player is; the other
    // players are told in the chat too.
    screen.ready = -1;
    // ready is now nonzero, so handleEvent() ignores further clicks on purchase, repair and start.
    // It is set even when there is no network object.
    if (frontEndNet != nullptr) {
      frontEndNet->sendReadyForBattle();
      const char* name = frontEndNet->playerName(frontEndNet->localPlayerId());
      const std::string line =
          formatTableText(text(enteredMissionText, true), {name != nullptr ? name : ""});
      frontEndNet->sendChat(line.c_str(), false, lChatAllColour);
    }
    return;
  }
  // Reached only in a single-player game, since the multiplayer branch has returned. Exactly
  // briefingMaxUnits units may still start.
  const int32_t count = globalLogPtr != nullptr ? unitCount(*globalLogPtr) : 0;
  if (count <= briefingMaxUnits) {
    lPlaySound(startSound);
    if (briefingStartScenario != nullptr)
      briefingStartScenario();
    return;
  }
  lPlaySound(refuseSound);
  // The text takes the count, the limit and the excess, in that order: 15 units against a limit of
  // 12 would give 15, 12 and 3.
  const std::string message = formatTableText(
      text(tooManyUnitsText), {std::to_string(count), std::to_string(briefingMaxUnits),
                               std::to_string(count - briefingMaxUnits)});
  showLogisticsMessage(message.c_str());
  screen.drawTonnageBar();
}

// Events that arrive while another screen is current are dropped, timer ticks included.
void BriefingScreen::handleEvent(aEvent* event) {
  if (event == nullptr || logView.currentScreen != this)
    return;
  const int32_t x = event->x - this->x();
  const int32_t y = event->y - this->y();
  const int32_t type = event->eventType;
  const bool mouse = type == aEventMouseMove || type == aEventLeftDown || type == aEventLeftUp ||
                     type == aEventRightDown || type == aEventRightUp;
  // Mouse events alone refresh the buttons and the help line, and they do so before a click is
  // acted on. Keys and timers leave both as they are.
  if (mouse) {
    drawScreenButtons();
    showHelp(briefingHelp(*this, x, y));
  }
  switch (type) {
  case aEventLeftDown: {
    // Click areas are listed apart from the help regions and reach a little further: column 208
    // takes a click on a screen button, while its help ends at column 207.
    auto hit = [&](int32_t l, int32_t t, int32_t r, int32_t b) {
      return inside({l, t, r, b}, x, y);
    };
    // The movies are stopped before another screen is set up; the repair and main screen branches
    // keep the same order.
    if (hit(2, 52, 209, 69) && ready == 0) {
      StopSmackerMovies();
      setUpPurchaseScreen(-1);
    } else if (hit(2, 70, 209, 87) && ready == 0) {
      StopSmackerMovies();
      setUpRepairScreen(-1);
    } else if (hit(2, 16, 209, 33)) {
      // A multiplayer game asks before it leaves.
      if (multiplayerGame(*this)) {
        CheckExit();
      } else {
        StopSmackerMovies();
        lPlaySound(tabSound);
        setUpMainScreen(0);
      }
    } else if (hit(194, 103, 209, 222)) {
      lPlaySound(tabSound);
      setUpOperation();
    } else if (hit(194, 223, 209, 330)) {
      lPlaySound(tabSound);
      setUpMission();
    } else if (hit(517, 330, 624, 348) && ready == 0) {
      pressStart(*this);
    }
    break;
  }
  case aEventKeyUp:
    // The announcer's wait is tested first, so one Esc starts the movie and a later one can end
    // it. Once movieOver is set, Esc takes the other branch like any key.
    if (event->keyCode == vkEscape && movieOver == 0) {
      // Esc skips the announcer's wait, or ends the movie; never a developer key.
      if (waitingForAnnouncer != 0) {
        waitingForAnnouncer = 0;
        startOperationMovie();
      } else if (movieWindow != nullptr) {
        // A movie cut short ends as one that ran out: the closing picture.
        StopSmackerMovies();
        drawArtFile(lport(), "logart\\lsb_op6.tga", 12, 111);
      }
    } else {
      processCheatCode(event->scanCode);
    }
    break;
  case aEventTimer:
    // Timer 6 acts once: it is removed on its first tick, or the operation page would be set up
    // again at each following one.
    if (event->data1 == 6) {
      movieStarted = -1;
      if (guiTimerManager != nullptr)
        guiTimerManager->RemoveTimer(this, 6);
      setUpOperation();
    } else if (event->data1 == 5) {
      // Timer 5 is the unread chat signal started by signalUnreadChat(). It ticks every 250
      // milliseconds, so the tab changes picture on each tick and a full blink takes half a
      // second.
      blinkState = blinkState != 0 ? 0 : 1;
      if (blinkState != 0)
        drawArt(chatBlinker, lport(), 197, 101);
      else
        drawArt(chatRegular, lport(), 196, 101);
    }
    break;
  default:
    break;
  }
}
