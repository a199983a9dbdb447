#pragma once
// The chat line of a multiplayer game's logistics screens: a team button (chat to the team or
// to everyone) and the text being typed, wrapped over the field's lines. Enter hands the line
// to the multiplayer game and to the chat window that holds the field.

#include <cstdint>

#include "frontend/lObject.h"

class aFont;
class lToolButton;

// The longest chat line.
inline constexpr int32_t lChatLimit = 255;
// Chat colours of a team line and of a line to everyone.
inline constexpr int32_t lChatTeamColour = 4;
inline constexpr int32_t lChatAllColour = 6;

class lChatInput : public lObject {
public:
  lChatInput() = default;
  ~lChatInput() override;

  using lObject::init;
  // `name`, when given, is the starting text.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  void destroy() override;
  void draw() override;
  void display() override;
  void handleEvent(aEvent* event) override;

  // The caret after the first `position` characters, wrapped by characters.
  void setCursorPos(int32_t position);
  void setFont(aFont* chatFont) { font = chatFont; }

  const char* getText() const { return text; }
  int32_t getLength() const { return length; }
  int32_t getCaretX() const { return caretX; }
  int32_t getCaretY() const { return caretY; }
  lToolButton* getTeamButton() const { return teamButton; }
  // Characters of a chat line: 32 to 126 and 191 to 253, never "%".
  static bool acceptsCharacter(uint8_t character);
  // The lines draw puts the text on: where each starts and its length, at most `count`.
  int32_t wrapLines(int32_t* starts, int32_t* lengths, int32_t count) const;

protected:
  // Characters of text from `start` (before `end`) that go on a line `room` pixels wide: at
  // least one, so every line takes something and the wrapping ends. `stop`: by words, no blank
  // fits, so the rest is taken whole.
  int32_t lineLength(int32_t start, int32_t end, int32_t room, bool byWords, bool* stop) const;
  int32_t lineStep() const;

  lToolButton* teamButton = nullptr;
  char text[lChatLimit + 1] = {};
  int32_t length = 0;
  int32_t caretX = 21;
  int32_t caretY = 0;
  bool caretOn = true;
  aFont* font = nullptr;
};
