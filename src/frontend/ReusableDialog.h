#pragma once
// The logistics message box: a text in a box of top, middle and bottom art pieces (one middle
// piece for every two lines) with an OK button and, for questions, a Cancel button. The
// controller keeps one and reuses it for every message. While open it holds the mouse; Enter,
// Escape, a button or the auto-close timer close it and report the outcome to the close
// callback. Callers set the buttons' pictures, callbacks, results and state, and the close
// callback, before each activate.

#include <cstdint>

#include "frontend/lObject.h"

class lDialogButton;
class lPort;

using DialogCloseCallback = void (*)(int32_t result);

// A piece of the box's art, or its buttons, could not be made.
inline constexpr int32_t reusableDialogFailed = static_cast<int32_t>(0xCA3E0301u);
inline constexpr const char* reusableDialogFailedText = "Error initializing reusable dialog";

inline constexpr int32_t dialogButtonWidth = 63;
inline constexpr int32_t dialogButtonHeight = 14;
// The buttons' places, from the box's left edge and its bottom.
inline constexpr int32_t dialogOkTwoX = 35;
inline constexpr int32_t dialogRightButtonX = 104;
inline constexpr int32_t dialogButtonFromBottom = 23;
// The auto-close timer's id.
inline constexpr int16_t dialogAutoCloseTimer = 0;

class ReusableDialog : public lObject {
public:
  ReusableDialog() = default;
  ~ReusableDialog() override;

  using lObject::init;
  // Loads the three art pieces and makes the buttons; the box starts hidden, with one button,
  // at depth 100. 0, or reusableDialogFailed.
  virtual int32_t init();
  void destroy() override;
  void draw() override;
  void handleEvent(aEvent* event) override;

  // A copy of the text; the box grows or shrinks to hold it.
  virtual void setText(const char* text);
  void setTwoButton(bool two);
  void setCallback(DialogCloseCallback callback) { closeCallback = callback; }
  // With a time above 0 the box closes itself after that many milliseconds with `result`.
  void setAutoClose(int32_t milliseconds, int32_t result) {
    autoCloseTime = milliseconds;
    autoCloseResult = result;
  }
  // The next close keeps the callback and auto-close settings for the opening after it.
  void setKeepSettings(bool keep) { keepSettings = keep; }

  // Takes the mouse, draws, centres itself on the 640 x 480 screen and shows; starts the
  // auto-close timer when one is set.
  void activate();
  // Gives the mouse back, hides and reports `result` to the close callback.
  void deactivate(int32_t result);

  lDialogButton* okButton() const { return ok; }
  lDialogButton* cancelButton() const { return cancel; }
  const char* text() const { return message; }
  int32_t middlePieces() const { return pieces; }
  bool twoButtons() const { return twoButton; }
  DialogCloseCallback callback() const { return closeCallback; }
  int32_t autoCloseMilliseconds() const { return autoCloseTime; }
  bool keepsSettings() const { return keepSettings; }

protected:
  // The box's height for `count` middle pieces (kept to the screen), and the buttons placed
  // on its bottom edge.
  void resizeForPieces(int32_t count);
  // The three pieces down the box.
  void drawPieces();
  // The text wrapped to the box at x 12 from `y`; the y of the last line written.
  int32_t wrapText(const char* text, int32_t y);

  lPort* topArt = nullptr;
  lPort* middleArt = nullptr;
  lPort* bottomArt = nullptr;
  char* message = nullptr;
  int32_t pieces = 0;
  bool twoButton = false;
  lDialogButton* ok = nullptr;
  lDialogButton* cancel = nullptr;
  DialogCloseCallback closeCallback = nullptr;
  int32_t autoCloseTime = 0;
  int32_t autoCloseResult = 0;
  bool keepSettings = false;
};

// The medium blue font of the boxes' texts.
class aFont;
const aFont* dialogTextFont();
