/*
 * Holds the typed line in one heap buffer and the program's last text in a second of the same
 * size. Changes to the line or its length are followed by setCursorPos and draw, which bring the
 * caret column and the picture back in step; display then adds the blinking caret. initBuffer has
 * to come before any text, since without buffers setStringBuffer fails and typed characters are
 * ignored. Handlers that notify the parent or cancel may delete the field, so liveness is tested
 * before its members are used again.
 */
#include "frontend/lTextObject.h"

#include <cstring>

#include "app/Strings.h"
#include "campaign/LogisticsHeap.h"
#include "draw/KitLine.h"
#include "frontend/FrontEndNet.h"
#include "frontend/lEvents.h"
#include "frontend/lPort.h"
#include "gui/GuiInput.h"
#include "gui/aFont.h"
#include "gui/aTimerManager.h"

namespace {

// The label of an empty save slot (table text 897, the same in every language).
bool isEmptyLabel(const char* text) {
  char label[64];
  // When the string can't be loaded the built-in label stands in. The match is by text alone, so a
  // name typed exactly like the label counts as empty too.
  if (cLoadString(897, label, sizeof label) <= 0)
    std::strcpy(label, "<empty>");
  return std::strcmp(text, label) == 0;
}

} // namespace

lTextObject::~lTextObject() { lTextObject::destroy(); }

// The pointers are nulled because destroy may run by itself and again from the destructor; the
// second run must not free the same memory twice.
void lTextObject::freeBuffers() {
  logFree(text);
  text = nullptr;
  logFree(presetText);
  presetText = nullptr;
}

void lTextObject::destroy() {
  lObject::destroy();
  freeBuffers();
  maxLength = 0;
  length = 0;
  cursor = 0;
}

void lTextObject::initBuffer(int32_t size, int32_t characterClass) {
  freeBuffers();
  maxLength = 0;
  length = 0;
  presetShown = false;
  if (size > 0) {
    text = static_cast<char*>(logMalloc(size_t(size)));
    presetText = static_cast<char*>(logMalloc(size_t(size)));
    // Both buffers or neither: after a failed allocation maxLength stays 0, which makes
    // setStringBuffer return -1.
    if (text == nullptr || presetText == nullptr) {
      freeBuffers();
    } else {
      std::memset(text, 0, size_t(size));
      std::memset(presetText, 0, size_t(size));
      maxLength = size;
    }
  }
  validChars = characterClass;
  setCursorPos(0);
}

int32_t lTextObject::setStringBuffer(const char* string) {
  if (text == nullptr || maxLength <= 0)
    return -1;
  const char* source = string != nullptr ? string : "";
  const size_t sourceLength = std::strlen(source);
  const bool fits = sourceLength < size_t(maxLength);
  // One byte is kept for the terminator: with maxLength 8, a string of 7 characters fits, while
  // one of 10 is cut to 7 and returns -1.
  length = fits ? int32_t(sourceLength) : maxLength - 1;
  std::memcpy(text, source, size_t(length));
  text[length] = '\0';
  std::memcpy(presetText, text, size_t(length) + 1);
  presetShown = true;
  setCursorPos(length);
  draw();
  return fits ? 0 : -1;
}

void lTextObject::setCursorPos(int32_t position) {
  // The position is stored as given and only the measured one is clamped, so a negative cursor
  // hides the caret in display. The 1 added below matches the column where draw starts the text.
  // setFont does not measure again, so set the font first.
  cursor = position;
  const int32_t shown = position < 0 ? 0 : position > length ? length : position;
  cursorX = (font != nullptr && text != nullptr ? font->width(text, size_t(shown)) : 0) + 1;
}

int32_t lTextObject::isValid(uint8_t character) const {
  bool valid = false;
  switch (validChars) {
  case lTextPrintable:
    valid = character >= 32 && character <= 126;
    break;
  case lTextDigits:
    valid = character >= '0' && character <= '9';
    break;
  case lTextAnyByte:
    valid = true;
    break;
  case lTextTwoToSix:
    valid = character >= '2' && character <= '6';
    break;
  // Any other class, lTextNotEditable included, accepts nothing.
  default:
    break;
  }
  return valid ? -1 : 0;
}

void lTextObject::clearText() {
  // Leaves the caret and the picture as they were; callers follow with setCursorPos and draw.
  length = 0;
  if (text != nullptr)
    text[0] = '\0';
}

void lTextObject::draw() {
  FillBox(0, 0, int16_t(objectWidth - 1), int16_t(objectHeight - 1), uint8_t(backgroundColor));
  // Each redraw restarts the blink with the caret lit, so it stays visible while typing.
  caretOn = true;
  if (font != nullptr && text != nullptr && ownPort != nullptr)
    font->writeString(ownPort->frame(), 1, 1, text);
}

void lTextObject::display() {
  // The line is drawn in either colour, so a blink repaints this one column without a full draw.
  if (cursor >= 0 && cursor < maxLength && ownPort != nullptr && ownPort->frame() != nullptr)
    VFX_line_draw(ownPort->frame(), cursorX, 0, cursorX, objectHeight, lineModeDraw,
                  caretOn ? lCaretOnColour : lCaretOffColour);
  lObject::display();
}

void lTextObject::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  switch (event->eventType) {
  case aEventLeftDown:
    guiSetText(this);
    break;
  case aEventChar: {
    if (validChars == lTextNotEditable || text == nullptr)
      break;
    const uint8_t c = event->keyCode;
    if (c == 8) {
      if (presetShown)
        clearText();
      else if (length > 0)
        text[--length] = '\0';
      presetShown = false;
    } else if (c == 13) {
      lSendParent(this, aEventTextFocus, lTextConfirmed);
    } else if (c == 27) {
      if (frontEndCancel != nullptr)
        frontEndCancel();
    } else if (length + 1 < maxLength && isValid(c) != 0) {
      // The length test above leaves room for the terminator: with maxLength 8 the seventh
      // character is the last one taken.
      text[length++] = char(c);
      text[length] = '\0';
      presetShown = false;
    }
    // Enter and Escape run code outside the field that may have deleted it.
    if (!isLive(this))
      return;
    setCursorPos(length);
    draw();
    break;
  }
  case aEventLeftDoubleClick:
    lSendParent(this, aEventTextFocus, lTextConfirmed);
    break;
  case aEventTimer:
    if (event->data1 == lCaretTimer)
      caretOn = !caretOn;
    break;
  case aEventTextFocus:
    if (event->data1 == aFocusGained) {
      // Without a free timer the caret simply stays lit.
      guiAddTimer(this, lCaretTimer, lCaretBlinkMs, 0, 0, 0);
      if (clearOnFocus && text != nullptr && isEmptyLabel(text)) {
        clearText();
        presetShown = false;
        setCursorPos(0);
        draw();
      }
    } else if (event->data1 == aFocusLost) {
      guiRemoveTimer(this, lCaretTimer);
      caretOn = true;
    }
    break;
  default:
    break;
  }
  if (isLive(this))
    aObject::handleEvent(event);
}
