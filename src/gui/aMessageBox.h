#pragma once
// A small box centred on the display with one line of text and an OK button. The system shows
// the version box with it (Ctrl+Alt+V); the OK button runs DestroyVersion, which deletes the
// box once the click's event delivery has returned. Main thread only.

#include <cstdint>

#include "gui/aObject.h"

class aButton;
class aFont;

// init: there is no font to write the text with.
inline constexpr int32_t messageBoxNoFont = -3;
// init: the OK button cannot be allocated.
inline constexpr int32_t messageBoxNoMemory = 3;

// Art packets of the OK button (up, pressed).
inline constexpr int32_t messageBoxOkPacket = 16;
inline constexpr int32_t messageBoxOkDownPacket = 17;

// Below this text width the box keeps its smallest width.
inline constexpr int32_t messageBoxNarrowText = 60;
inline constexpr int32_t messageBoxNarrowWidth = 72;
inline constexpr int32_t messageBoxFaceColour = 17;
inline constexpr int32_t messageBoxEdgeColour = 31;

class aMessageBox : public aObject {
public:
  aMessageBox() = default;
  ~aMessageBox() override;

  using aObject::init;
  // The text in the white font (the application's, aTableFont) and the OK button; the box is
  // text width + 12 wide (72 for a text narrower than 60 pixels) and font height + 40 high.
  // 0, messageBoxNoFont, messageBoxNoMemory, or a failing init's status.
  int32_t init(const char* text);
  // The same with the given font.
  int32_t init(const char* text, const aFont* font);
  // Destroys and deletes the OK button, then aObject::destroy.
  void destroy() override;
  // An event whose point lies inside the box goes to the OK button; any other is ignored.
  void handleEvent(aEvent* event) override;

  aButton* button() const { return okButton; }

private:
  aButton* okButton = nullptr;
};

// A new message box showing the text, initialised and in no parent; null on failure. The
// version hot key makes its box with it (guiHooks.makeMessageBox).
aObject* aMakeMessageBox(const char* text);
