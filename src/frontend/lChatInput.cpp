/*
 * Edits one line of chat and shows it wrapped, with a blinking caret and a team toggle. Typed
 * characters arrive in handleEvent, change `text` and `length`, then go through setCursorPos and
 * draw, which both measure lines with lineLength. Enter sends the text through frontEndNet,
 * coloured by the team button's state, and empties the field. The caret is drawn over the port in
 * display, so a blink does not need the text drawn again. `text` stays zero-terminated with at
 * most lChatLimit characters.
 */
#include "frontend/lChatInput.h"

#include <cstring>

#include "app/AppFonts.h"
#include "core/Failure.h"
#include "draw/KitLine.h"
#include "frontend/FrontEndNet.h"
#include "frontend/lButton.h"
#include "frontend/lEvents.h"
#include "frontend/lPort.h"
#include "gui/GuiInput.h"
#include "gui/aFont.h"
#include "gui/aTimerManager.h"

namespace {

// Where the text starts, and the room of the first line (beside the team button) and of the
// lines under it.
constexpr int32_t textLeft = 20;
constexpr int32_t firstLineMargin = 24;
constexpr int32_t lineMargin = 20;
constexpr int32_t lineGap = 3;

} // namespace

lChatInput::~lChatInput() { lChatInput::destroy(); }

bool lChatInput::acceptsCharacter(uint8_t c) {
  return c != '%' && ((c >= 32 && c <= 126) || (c >= 191 && c <= 253));
}

int32_t lChatInput::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  // lObject::init only detaches children and does not delete them, so the old team button has to
  // go first.
  if (teamButton != nullptr) {
    removeChild(teamButton);
    delete teamButton;
    teamButton = nullptr;
  }
  if (int32_t status = lObject::init(x, y, width, height, name, nullptr); status != 0) {
    Assert(0, uint32_t(status), " Couldn't init chatsend window");
    return status;
  }
  teamButton = new lToolButton;
  int32_t status = teamButton != nullptr ? teamButton->init(1, 1, 12, 26) : aObjectNoMemory;
  if (status != 0) {
    delete teamButton;
    teamButton = nullptr;
    Assert(0, uint32_t(status), " Couldn't init team button for chatsend window");
    return status;
  }
  teamButton->on = false;
  // Only the up picture is required: a failed over or down load is ignored, and showPicture then
  // wipes to the back colour. Loading the up picture also replaces the 12 by 26 size with the
  // art's.
  teamButton->setOverPicture("lsbdw06.tga");
  teamButton->setDownPicture("lsbdw07.tga");
  if (status = teamButton->setUpPicture("lsbdw05.tga"); status != 0) {
    delete teamButton;
    teamButton = nullptr;
    Assert(0, uint32_t(status), " Couldn't load upstate team button for chatsend window");
    return status;
  }
  // lToolButton::init installed its own routine, so this replacement must follow it.
  teamButton->setEventRoutine(ChatTeamButtonEventHandler);
  addChild(teamButton);

  caretX = 21;
  caretY = 0;
  std::memset(text, 0, sizeof text);
  length = 0;
  if (name != nullptr) {
    // At most 255 characters are copied into the 256 zeroed bytes, so the terminator is kept.
    length = int32_t(strnlen(name, lChatLimit));
    std::memcpy(text, name, size_t(length));
  }
  font = whiteFont;
  backgroundColor = 16;
  setCursorPos(length);
  draw();
  return 0;
}

// lObject::destroy would delete the button as a child but leave teamButton pointing at it, so it
// goes here first.
void lChatInput::destroy() {
  if (teamButton != nullptr) {
    removeChild(teamButton);
    delete teamButton;
    teamButton = nullptr;
  }
  lObject::destroy();
}

int32_t lChatInput::lineStep() const { return (font != nullptr ? font->height() : 0) + lineGap; }

int32_t lChatInput::lineLength(int32_t start, int32_t end, int32_t room, bool byWords,
                               bool* stop) const {
  const int32_t rest = end - start;
  *stop = false;
  if (rest <= 0)
    return 0;
  if (font == nullptr)
    return rest;
  const int32_t fit = font->charactersToWidth(text + start, size_t(rest), room, byWords ? 1 : 0);
  if (byWords && fit < 0) {
    // No blank to break at: the rest goes on this line and the wrapping stops.
    *stop = true;
    return rest;
  }
  // A character wider than the line still takes a line of its own.
  return fit < 1 ? 1 : fit > rest ? rest : fit;
}

// The first line breaks at any character, later ones at blanks. For 30 characters where the first
// line takes 12 and the second 9, the lines start at 0, 12 and, if character 21 is a blank, 22.
int32_t lChatInput::wrapLines(int32_t* starts, int32_t* lengths, int32_t count) const {
  int32_t lines = 0;
  int32_t start = 0;
  bool stop = false;
  while (start < length && lines < count && !stop) {
    const bool first = lines == 0;
    const int32_t room = objectWidth - (first ? firstLineMargin : lineMargin);
    const int32_t take = lineLength(start, length, room, !first, &stop);
    starts[lines] = start;
    lengths[lines++] = take;
    start += take;
    // A word break leaves the blank it broke at off both lines.
    if (!first && !stop && start < length && text[start] == ' ')
      ++start;
  }
  return lines;
}

void lChatInput::draw() {
  FillBox(0, 0, int16_t(objectWidth - 1), int16_t(objectHeight - 1), uint8_t(backgroundColor));
  caretOn = true;
  if (font != nullptr && ownPort != nullptr && ownPort->frame() != nullptr) {
    // Each line takes at least one character and the text holds at most 255, so 256 entries cannot
    // run out.
    int32_t starts[lChatLimit + 1];
    int32_t lengths[lChatLimit + 1];
    const int32_t lines = wrapLines(starts, lengths, lChatLimit + 1);
    for (int32_t i = 0; i < lines; ++i)
      font->writeString(ownPort->frame(), textLeft, 1 + i * lineStep(), text + starts[i],
                        size_t(lengths[i]), -1);
  }
  lObject::draw();
}

void lChatInput::setCursorPos(int32_t position) {
  position = position < 0 ? 0 : position > length ? length : position;
  // The first `position` characters wrapped by characters on every line; the caret follows
  // the last line's characters.
  int32_t start = 0;
  int32_t lines = 0;
  bool stop = false;
  // The loop ends because lineLength takes at least one character while any remain. With position
  // 25 and 10 characters fitting each line, start moves 0, 10, 20 and the caret lands on the third
  // line after five characters; position 20 stays at the end of the second.
  while (true) {
    const int32_t room = objectWidth - (lines == 0 ? firstLineMargin : lineMargin);
    const int32_t take = lineLength(start, position, room, false, &stop);
    if (start + take >= position)
      break;
    start += take;
    ++lines;
  }
  caretY = lines * lineStep();
  caretX = 21 + (font != nullptr ? font->width(text + start, size_t(position - start)) : 0);
}

void lChatInput::display() {
  if (ownPort != nullptr && ownPort->frame() != nullptr)
    VFX_line_draw(ownPort->frame(), caretX, caretY, caretX, caretY + lineStep(), lineModeDraw,
                  caretOn ? lCaretOnColour : lCaretOffColour);
  lObject::display();
}

void lChatInput::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  switch (event->eventType) {
  case aEventLeftDown:
    guiSetText(this);
    break;
  case aEventChar: {
    if (guiInput.textFocus != this)
      break;
    const uint8_t c = event->keyCode;
    // 8 is backspace and 13 is Enter. Other characters that are not accepted, or that arrive when
    // the line is full, change nothing but still redraw.
    if (c == 8) {
      if (length > 0)
        text[--length] = '\0';
    } else if (c == 13) {
      if (frontEndNet != nullptr && length > 0) {
        const bool team = teamButton != nullptr && teamButton->on;
        const int32_t colour = team ? lChatTeamColour : lChatAllColour;
        frontEndNet->sendChat(text, team, colour);
        if (frontEndChatLine != nullptr)
          frontEndChatLine(parent(), text, frontEndNet->localPlayerId(), colour);
        // The chat hook may have deleted this field, so no member is touched before the test.
        if (!isLive(this))
          return;
        length = 0;
        text[0] = '\0';
      }
    } else if (length < lChatLimit && acceptsCharacter(c)) {
      text[length++] = char(c);
      text[length] = '\0';
    }
    setCursorPos(length);
    draw();
    break;
  }
  case aEventTimer:
    if (event->data1 == lCaretTimer)
      caretOn = !caretOn;
    break;
  case aEventTextFocus:
    if (event->data1 == aFocusGained)
      guiAddTimer(this, lCaretTimer, lCaretBlinkMs, 0, 0, 0);
    else if (event->data1 == aFocusLost)
      guiRemoveTimer(this, lCaretTimer);
    break;
  default:
    break;
  }
  aObject::handleEvent(event);
}
