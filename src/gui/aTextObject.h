#pragma once
// A one-line text field: its text in a bevelled box; while it has the keyboard focus it takes
// typed characters, shows a cursor after the text, and Enter posts aMessageEnter to its
// parent. A text wider than the box shows its end. Main thread only.

#include <cstdint>

#include "gui/aObject.h"

class aFont;

// The field holds at most this many characters.
inline constexpr int32_t textObjectLimit = 254;
// The character drawn after the text while the field has the focus.
inline constexpr char textCursor = 127;
// Posted to the parent when Enter is typed.
inline constexpr int32_t aMessageEnter = 23;

class aTextObject : public aObject {
public:
  aTextObject() = default;

  // aObject::init; not read-only, the grey font, the text (at most textObjectLimit characters;
  // none for null), back colour 0 and the port wiped with it. aObject::init's status.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* text = nullptr) override;
  // The box, then as much of the end of the text (and the cursor while focused) as fits in
  // the width less 6, at (3, 3). The text itself is never changed.
  void draw() override;
  // Unless read-only: a left press takes the focus (and brings the field to the front); while
  // focused, characters edit the text (backspace, Enter, printable characters and blanks) and
  // the field is drawn. Then, always, the event routine with a copy of the event.
  void handleEvent(aEvent* event) override;

  // Copies at most textObjectLimit characters (empty for null); no redraw. The caller's text
  // is only read.
  void setText(const char* text);
  const char* getText() const { return text; }
  int32_t length() const { return textLength; }

  aFont* font() const { return textFont; }
  void setFont(aFont* font) { textFont = font; }

  // Non-zero: input events are not handled (the combo box sets it).
  int32_t readOnly = 0;

protected:
  aFont* textFont = nullptr;
  // The characters, then a terminating 0 that also ends a text of full length.
  char text[textObjectLimit + 2] = {};
  int16_t textLength = 0;
};

// For start-up, hot keys and debug code: a new text field initialised with that place, size
// and text and added to parent (none: left out of the tree). Null when it cannot be made.
aTextObject* aMakeTextObject(aObject* parent, int32_t x, int32_t y, int32_t width, int32_t height,
                             const char* text);
