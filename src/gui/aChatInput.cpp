/*
 * Edits, lays out and sends a typed chat entry. Character events change chatText and chatLength; a
 * typed character is kept if a trial run of drawAndCheck says the text still fits, and then the
 * caret is placed and the port redrawn. Drawing and caret placement both split the text through
 * fitting, each line starting where the previous one ended. Enter empties the entry after handing
 * it, in a multiplayer game, to chatHooks and the chat log. Gaining or losing the focus starts or
 * stops the timer that blinks the caret.
 */
#include "gui/aChatInput.h"

#include <cstring>

#include "core/Failure.h"
#include "draw/KitLine.h"
#include "draw/KitPane.h"
#include "gui/EventRouter.h"
#include "gui/GuiInput.h"
#include "gui/aButton.h"
#include "gui/aChatText.h"
#include "gui/aChatWindow.h"
#include "gui/aFont.h"
#include "gui/aPort.h"
#include "gui/aTextFonts.h"
#include "gui/aTimerManager.h"

int32_t FirstReturn = 0;

namespace {

// Where the text starts, and the room the first and the further lines leave for it.
constexpr int32_t textLeft = 20;
constexpr int32_t firstLineMargin = 24;
constexpr int32_t lineMargin = 20;
constexpr int32_t lineGap = 3;

bool scenarioRuns() { return guiHooks.scenarioTurn != nullptr && guiHooks.scenarioTurn() >= 0; }

bool multiplayerGame() { return guiHooks.multiplayerGame != nullptr && guiHooks.multiplayerGame(); }

} // namespace

aChatInput::aChatInput() { std::memset(chatText, 0, sizeof chatText); }

aChatInput::~aChatInput() { destroy(); }

int32_t aChatInput::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* text) {
  if (int32_t status = aObject::init(x, y, width, height); status != 0) {
    Assert(0, uint32_t(status), " Couldn't init chatsend window");
    return status;
  }
  teamButton = new aToolButton;
  const int32_t status = teamButton != nullptr ? teamButton->init(1, 1, 12, 26) : aObjectNoMemory;
  if (status != 0) {
    Assert(0, uint32_t(status), " Couldn't init team button for chatsend window");
    return status;
  }
  teamButton->framed = 0;
  teamButton->draw();
  // A missing picture leaves the plain toggle; it is no reason to refuse the chat line.
  teamButton->setDownPicture(chatTeamDownPicture);
  teamButton->setUpPicture(chatTeamUpPicture);
  teamButton->setGrayPicture(chatTeamGrayPicture);
  teamButton->pushed = 0;
  addChild(teamButton);

  caretX = textLeft + 1;
  // The zeroed buffer supplies the terminator: a longer text is cut to chatTextLimit characters
  // and the byte after them stays 0.
  const size_t length = text != nullptr ? strnlen(text, chatTextLimit) : 0;
  std::memset(chatText, 0, sizeof chatText);
  if (length > 0)
    std::memcpy(chatText, text, length);
  chatLength = int32_t(length);
  chatFont = aTableFont(fontRowWhite, fontSizePlain);
  setBackColor(chatInputBackColor);
  draw();
  return 0;
}

void aChatInput::destroy() {
  if (teamButton != nullptr) {
    teamButton->destroy();
    delete teamButton;
    teamButton = nullptr;
  }
  aObject::destroy();
}

int32_t aChatInput::lineHeight() const {
  return (chatFont != nullptr ? chatFont->height() : 0) + lineGap;
}

// Counts how many characters of chatText between start and end go on one line. Without a loaded
// font all of them count as fitting. If not even one fits, the result is 1, because 0 would keep
// the layout loops from advancing; 0 comes back when nothing is left.
int32_t aChatInput::fitting(int32_t start, int32_t end, int32_t room, bool wordBreak) const {
  const size_t left = size_t(end - start);
  int32_t count = int32_t(left);
  if (chatFont != nullptr && chatFont->isLoaded()) {
    count = chatFont->charactersToWidth(chatText + start, left, room, wordBreak ? 1 : 0);
    // No blank to break at: the line is cut where it is full.
    if (count < 0)
      count = chatFont->charactersToWidth(chatText + start, left, room, 0);
  }
  return count > 0 ? count : (left > 0 ? 1 : 0);
}

// Breaks are counted, not lines: a text of two lines has one break, so drawAndCheck(2) returns
// true, while a third line makes the second break and returns false. Counting leaves the port and
// the caret alone, which lets typeCharacter test a text before showing it.
bool aChatInput::drawAndCheck(int32_t maxLines) {
  const bool drawing = maxLines == 0;
  _pane* pane = port() != nullptr ? port()->frame() : nullptr;
  if (drawing) {
    if (pane != nullptr)
      VFX_pane_wipe(pane, backColor());
    caretHidden = 1;
  }
  int32_t breaks = 0;
  int32_t start = 0;
  int32_t y = 1;
  for (bool first = true;; first = false) {
    const int32_t room = width() - (first ? firstLineMargin : lineMargin);
    const int32_t count = fitting(start, chatLength, room, !first);
    if (start + count >= chatLength)
      break;
    if (drawing && pane != nullptr && chatFont != nullptr)
      chatFont->writeString(pane, textLeft, y, chatText + start, size_t(count), -1);
    ++breaks;
    if (!drawing && breaks >= maxLines)
      return false;
    start += count;
    y += lineHeight();
  }
  if (drawing && pane != nullptr && chatFont != nullptr && start < chatLength)
    chatFont->writeString(pane, textLeft, y, chatText + start, size_t(chatLength - start), -1);
  return breaks < maxLines;
}

// Lays out just the characters before the caret. For this, position is limited to the range 0 to
// chatLength, yet it is returned as given. If 35 pixels of text stand before the caret on its
// line, caretX becomes 35 + 20 + 1 = 56.
int32_t aChatInput::setCursorPos(int32_t position) {
  const int32_t end = position < 0 ? 0 : (position > chatLength ? chatLength : position);
  caretY = 0;
  int32_t start = 0;
  for (bool first = true;; first = false) {
    const int32_t room = width() - (first ? firstLineMargin : lineMargin);
    const int32_t count = fitting(start, end, room, false);
    if (start + count >= end)
      break;
    start += count;
    caretY += lineHeight();
  }
  if (end == 0)
    caretX = textLeft;
  else
    caretX = (chatFont != nullptr ? chatFont->width(chatText + start, size_t(end - start)) : 0) +
             textLeft + 1;
  return position;
}

void aChatInput::draw() {
  drawAndCheck(0);
  aObject::draw();
}

void aChatInput::display() {
  // The caret is painted straight into the port at each display; the hidden phase paints the same
  // line in the back colour, which erases it.
  if (port() != nullptr && port()->frame() != nullptr)
    VFX_line_draw(port()->frame(), caretX, caretY, caretX, caretY + lineHeight(), lineModeDraw,
                  caretHidden != 0 ? chatInputBackColor : chatCaretColor);
  aObject::display();
}

// Appends the character on trial and takes it back if the text would then need a third line.
void aChatInput::typeCharacter(unsigned char c) {
  if (chatLength >= chatTextLimit || !chatCharacterAllowed(c))
    return;
  chatText[chatLength++] = char(c);
  chatText[chatLength] = '\0';
  if (drawAndCheck(2)) {
    setCursorPos(chatLength);
    draw();
  } else {
    chatText[--chatLength] = '\0';
  }
}

void aChatInput::sendLine() {
  if (FirstReturn != 0) {
    FirstReturn = 0;
    return;
  }
  if (multiplayerGame() && chatLength > 0) {
    const bool team = teamButton != nullptr && teamButton->pushed != 0;
    const uint32_t group = team && chatHooks.teamGroup != nullptr ? chatHooks.teamGroup() : 0;
    if (chatHooks.sendChat != nullptr)
      chatHooks.sendChat(team ? group : 0, chatText);
    const uint32_t self = chatHooks.localPlayerId != nullptr ? chatHooks.localPlayerId() : 0;
    if (auto* log = dynamic_cast<aChatWindow*>(parent()); log != nullptr)
      log->processChatString(self, chatText, team ? chatColorTeam : chatColorAll);
  }
  // The entry is emptied even when nothing was sent, as with an empty line or outside a
  // multiplayer game.
  std::memset(chatText, 0, sizeof chatText);
  chatLength = 0;
  setCursorPos(0);
  if (guiInput.textFocus == this)
    guiReleaseText();
  draw();
}

void aChatInput::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  switch (event->eventType) {
  case aEventLeftDown:
    if (scenarioRuns() && EventsToMissionResultsScreen == 0 && gameAsked == 0)
      guiSetText(this);
    break;
  case aEventKeyDown:
  case aEventKeyUp:
    // The scan code test also catches events of the Alt key itself, whatever altKey says at that
    // moment.
    if ((event->altKey != 0 || event->scanCode == chatAltScanCode) &&
        guiHooks.interfaceEvent != nullptr)
      guiHooks.interfaceEvent(event);
    break;
  case aEventChar:
    if (guiInput.textFocus != this || EventsToMissionResultsScreen != 0)
      break;
    // As character codes, 8 is backspace and 13 is Enter.
    if (event->keyCode == 8) {
      if (chatLength > 0) {
        chatText[--chatLength] = '\0';
        setCursorPos(chatLength);
        draw();
      }
    } else if (event->keyCode == 13) {
      sendLine();
    } else {
      typeCharacter(event->keyCode);
    }
    break;
  case aEventTimer:
    if (event->data1 == chatCaretTimer)
      caretHidden = caretHidden != 0 ? 0 : 1;
    break;
  case aEventTextFocus:
    if (event->data1 == aFocusGained) {
      guiAddTimer(this, chatCaretTimer, chatCaretBlinkMs, 0, 0, 0);
    } else if (event->data1 == aFocusLost) {
      guiRemoveTimer(this, chatCaretTimer);
      // Without this, losing the focus in the visible phase would leave the caret standing, since
      // no timer tick is left to hide it.
      caretHidden = 1;
    }
    break;
  default:
    break;
  }
  aObject::handleEvent(event);
}
