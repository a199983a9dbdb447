#pragma once
// The line under the chat log: at most two lines of typed text with a blinking cursor, and a
// toggle that sends the line to the own team only. Enter sends the line (when a multiplayer
// game exists), shows it in the log and gives the keyboard focus back. Key events with Alt go
// on to the in-mission interface so its Alt commands work while typing. Main thread only.

#include <cstdint>

#include "gui/aObject.h"

class aFont;
class aToolButton;

// Set by the in-mission interface when it gives the chat line the keyboard focus: the Enter
// that opened the line is still to come and is swallowed once.
extern int32_t FirstReturn;

// The cursor's blink interval (the system's caret blink time), milliseconds.
inline constexpr int32_t chatCaretBlinkMs = 530;
// The cursor blinks on this timer.
inline constexpr int16_t chatCaretTimer = 0;
// Scan code of the Alt key.
inline constexpr uint16_t chatAltScanCode = 0x38;
// The field's back colour and the colour of the shown cursor.
inline constexpr uint8_t chatInputBackColor = 16;
inline constexpr uint8_t chatCaretColor = 31;
// Pictures of the team toggle (TGA files of the art folder).
inline constexpr const char* chatTeamDownPicture = "mfdsbg00.tga";
inline constexpr const char* chatTeamUpPicture = "mfdsbh00.tga";
inline constexpr const char* chatTeamGrayPicture = "mfdsbn00.tga";

class aChatInput : public aObject {
public:
  aChatInput();
  ~aChatInput() override;

  // aObject::init without a name, the team toggle at (1, 1), 12 x 26, not pushed, added as
  // child; the text (at most 255 characters; none for null), the white font, back colour 16,
  // drawn. Failures are reported through Assert; 0, or the failing status when that returns.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* text = nullptr) override;
  // Destroys and deletes the toggle, then aObject::destroy. Safe more than once.
  void destroy() override;
  // drawAndCheck(0), then the toggle.
  void draw() override;
  void handleEvent(aEvent* event) override;
  // The cursor line (back colour while hidden), then aObject::display.
  void display() override;

  // Lays the text out: the first line takes what fits into width - 24, each further line
  // what fits into width - 20 broken at a blank. With maxLines 0 it draws (the port wiped,
  // the cursor hidden) and returns false; with maxLines above 0 it only counts and returns
  // whether fewer than maxLines breaks were needed.
  bool drawAndCheck(int32_t maxLines);
  // Places the cursor after `position` characters (lines laid out as drawAndCheck does, but
  // without word break). Returns position.
  int32_t setCursorPos(int32_t position);

  aToolButton* teamButton = nullptr;
  char chatText[256];
  int32_t chatLength = 0;
  int32_t caretX = 0;
  int32_t caretY = 0;
  int32_t caretHidden = 0;
  aFont* chatFont = nullptr;

private:
  // The characters that fit into `room` pixels from `start` (at least one while any are
  // left, so a layout always advances).
  int32_t fitting(int32_t start, int32_t end, int32_t room, bool wordBreak) const;
  int32_t lineHeight() const;
  void typeCharacter(unsigned char c);
  void sendLine();
};
