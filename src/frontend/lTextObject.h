#pragma once
// The one-line edit field of the logistics screens. Its character class decides what typing
// it takes; the text the program set is kept apart, and the first backspace after it clears
// the whole field. Enter or a double click tells the parent the text is confirmed; Escape is
// the main menu's Cancel.

#include <cstdint>

#include "frontend/lObject.h"

class aFont;

// Character classes of an edit field.
inline constexpr int32_t lTextNotEditable = -1;
inline constexpr int32_t lTextPrintable = 0; // bytes 32 to 126
inline constexpr int32_t lTextDigits = 1;    // 0 to 9
inline constexpr int32_t lTextAnyByte = 2;
inline constexpr int32_t lTextTwoToSix = 3; // digits 2 to 6

class lTextObject : public lObject {
public:
  lTextObject() = default;
  ~lTextObject() override;

  void destroy() override;
  void draw() override;
  void handleEvent(aEvent* event) override;
  void display() override;

  // Both buffers of maxLength bytes, cleared (none for 0 or less), and the class.
  void initBuffer(int32_t maxLength, int32_t validChars);
  // 0, or -1 when the text was cut to maxLength - 1 characters (or there is no buffer).
  int32_t setStringBuffer(const char* string);
  void setCursorPos(int32_t position);
  // -1 when the character belongs to the field's class, else 0.
  int32_t isValid(uint8_t character) const;
  void setFont(aFont* textFont) { font = textFont; }
  void setClearOnFocus(bool clear) { clearOnFocus = clear; }

  const char* getText() const { return text != nullptr ? text : ""; }
  const char* getPresetText() const { return presetText != nullptr ? presetText : ""; }
  int32_t getLength() const { return length; }
  int32_t getCursor() const { return cursor; }
  int32_t getCursorX() const { return cursorX; }
  int32_t getMaxLength() const { return maxLength; }
  bool isCaretOn() const { return caretOn; }

protected:
  int32_t maxLength = 0;
  char* text = nullptr;
  char* presetText = nullptr;
  int32_t length = 0;
  int32_t cursor = 0;
  int32_t cursorX = 0;
  int32_t validChars = lTextNotEditable;
  bool caretOn = true;
  aFont* font = nullptr;
  bool clearOnFocus = false;
  // The program's text is still untouched: a backspace clears it whole. Any edit ends it,
  // so backspacing back to the program's text removes one character at a time.
  bool presetShown = false;

private:
  void freeBuffers();
  void clearText();
};
