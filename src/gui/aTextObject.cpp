/*
 * Keeps a short text in a fixed array and repaints the whole field after a key. handleEvent edits
 * the array and calls draw, which works on a copy so that the cursor and the cut at the left never
 * reach the stored text. guiInput.textFocus decides whether keys count: a press asks for it
 * through guiSetText, and draw reads it to show the cursor.
 */
#include "gui/aTextObject.h"

#include <cctype>
#include <cstring>

#include "draw/KitPane.h"
#include "gui/EventRouter.h"
#include "gui/GuiInput.h"
#include "gui/aFont.h"
#include "gui/aPort.h"
#include "gui/aTextFonts.h"

int32_t aTextObject::init(int32_t x, int32_t y, int32_t width, int32_t height,
                          const char* initial) {
  if (int32_t status = aObject::init(x, y, width, height); status != 0)
    return status;
  readOnly = 0;
  textFont = aTableFont(fontRowGrey, fontSizePlain);
  setText(initial);
  setBackColor(0);
  if (port() != nullptr && port()->frame() != nullptr)
    VFX_pane_wipe(port()->frame(), 0);
  return 0;
}

void aTextObject::setText(const char* source) {
  const size_t length = source != nullptr ? strnlen(source, textObjectLimit) : 0;
  if (length > 0)
    std::memcpy(text, source, length);
  // Clears the whole tail, so a text of 254 characters still has its terminator in text[254].
  std::memset(text + length, 0, sizeof text - length);
  textLength = int16_t(length);
}

void aTextObject::draw() {
  aPort* own = port();
  if (own == nullptr || own->frame() == nullptr)
    return;
  if (backColor() != 255)
    VFX_pane_wipe(own->frame(), backColor());
  drawFramed(0, 0);
  if (textFont == nullptr)
    return;

  // A copy with room for every character, the cursor and the terminator.
  char shown[textObjectLimit + 2];
  size_t length = size_t(textLength);
  std::memcpy(shown, text, length);
  if (guiInput.textFocus == this)
    shown[length++] = textCursor;
  shown[length] = '\0';

  // The end of the text stays visible: leading characters go while the rest is too wide.
  const int32_t room = width() - 6;
  size_t first = 0;
  // A box 100 wide leaves room for 94. If even the last character is too wide, first reaches
  // length and an empty string is written.
  while (first < length && textFont->width(shown + first, length - first) > room)
    ++first;
  textFont->writeString(own->frame(), 3, 3, shown + first, length - first, -1);
}

void aTextObject::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  if (readOnly == 0) {
    if (event->eventType == aEventLeftDown) {
      guiSetText(this);
      if (parent() != nullptr) {
        bringToFront(0);
        aRedrawScreen();
      }
    } else if (event->eventType == aEventChar && guiInput.textFocus == this) {
      const unsigned char c = event->keyCode;
      if (c == 8) {
        if (textLength > 0)
          text[--textLength] = '\0';
      } else if (c == 13) {
        if (parent() != nullptr)
          aPostMessage(parent(), aMessageEnter);
      } else if (textLength <= textObjectLimit - 1 && (std::isprint(c) != 0 || c == ' ')) {
        // With 253 characters stored, one more goes to text[253] and the terminator to text[254];
        // with 254 the key is ignored.
        text[textLength++] = char(c);
        text[textLength] = '\0';
      }
      draw();
    }
  }
  if (eventFunction() != nullptr) {
    aEvent copy = *event;
    eventFunction()(this, &copy);
  }
}

aTextObject* aMakeTextObject(aObject* parent, int32_t x, int32_t y, int32_t width, int32_t height,
                             const char* text) {
  auto* field = new aTextObject;
  if (field == nullptr)
    return nullptr;
  if (field->init(x, y, width, height, text) != 0) {
    delete field;
    return nullptr;
  }
  if (parent != nullptr)
    parent->addChild(field);
  return field;
}
