#pragma once
// The chat window of a multiplayer game between missions: a framed log of coloured lines
// above a chat input line. Made hidden with the controller; the briefing and session screens
// take it in.

#include <cstdint>
#include <string>

#include "frontend/lObject.h"

// A peer's name or text as the log shows it: every "%" doubled (so that it shows as itself and
// starts no formatting code) and each character the chat input would not take shown as "?".
std::string chatDisplayText(const char* text);

class ScrollPane;
class lChatInput;
class lPort;

class LogChatWindow : public lObject {
public:
  LogChatWindow() = default;
  ~LogChatWindow() override;

  using lObject::init;
  // 0, or the coded failure recorded through logisticsFail.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height, int32_t logSize);
  void destroy() override;
  void handleEvent(aEvent* event) override;
  void ShowGUIWindow(int show) override;

  // A chat message: byte 8 says to all (1) or to the sender's side (0), the text from byte 9.
  void handleNetworkMessage(uint32_t sender, const uint8_t* message, int32_t length);
  // One line: the sender's name in its player colour, then the text (colour -1 is 6). The
  // text may carry formatting codes; a peer's text goes through chatDisplayText first.
  void processChatString(uint32_t sender, const char* text, int32_t textColour);
  void resize(int32_t height);
  void reset();

  ScrollPane* logPane = nullptr;
  lChatInput* input = nullptr;
  lPort* frame = nullptr; // "lsbdw04.tga"
  int32_t logSize = 0;
  lPort* logPort = nullptr;
};
