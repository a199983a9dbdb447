/*
 * Builds the chat window from an art frame, a scrolling log and an input line, and turns incoming
 * messages into coloured log lines. A network message is checked and escaped in
 * handleNetworkMessage, then goes to processChatString, which measures it, makes room at the
 * bottom of logPort and draws it there. The log picture lives in logPort, apart from the pane that
 * shows it, so resize can replace the pane and keep the lines. init must succeed before resize is
 * called, since resize writes to the window's own port.
 */
#include "frontend/LogChatWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "draw/KitPane.h"
#include "frontend/FrontEndNet.h"
#include "frontend/LogViewParts.h"
#include "frontend/PortFill.h"
#include "frontend/ScrollPane.h"
#include "frontend/Smuti.h"
#include "frontend/lChatInput.h"
#include "frontend/lPort.h"
#include "gui/aEvent.h"

namespace {

constexpr int32_t logPaneX = 6;
constexpr int32_t logPaneY = 6;
constexpr int32_t logPaneWidth = 184;
constexpr int32_t inputWidth = 184;
constexpr int32_t inputHeight = 26;
// Counted up from the window's bottom to the top of the input line; with an input height of 26
// this leaves 7 rows below it.
constexpr int32_t inputRise = 33;
// The name colour of a sender the session does not know.
constexpr int32_t unknownSenderColour = 5;

int32_t frameHeight(const lPort* frame) { return frame != nullptr ? frame->height() : 0; }

} // namespace

LogChatWindow::~LogChatWindow() { destroy(); }

int32_t LogChatWindow::init(int32_t x, int32_t y, int32_t width, int32_t height, int32_t size) {
  if (lObject::init(x, y, width, height) != 0)
    return logisticsFail(logisticsNoMemory, "Not enough memory for chat window");
  VFX_pane_wipe(lport()->frame(), 255);
  logSize = size;
  frame = new lPort;
  if (frame == nullptr || frame->init("lsbdw04.tga") != 0) {
    freePort(frame);
    return logisticsFail(logisticsBadFile, "Could not load chat window frame");
  }
  // The frame sits at the bottom and the log gets the rest. In a window 200 high with a frame of
  // 60, the frame starts at row 140 and the pane covers 133 rows from row 6.
  drawArt(frame, lport(), 0, height - frameHeight(frame));
  logPane = makeLogScreenPane(this, logPaneX, logPaneY, logPaneWidth,
                              height - frameHeight(frame) - 7, nullptr);
  if (logPane == nullptr)
    return logisticsFail(logisticsNoMemory, "Not enough memory for chat scroll");
  logPane->ShowGUIWindow(1);
  const int32_t logWidth = logPaneWidth - scrollBarWidth;
  // size is an area in pixels: 64000 over a width of 160 gives 400 rows, and a pane taller than
  // that sets the height instead.
  logPort = makeFilledPort(logWidth, std::max(logPane->height(), size / logWidth), 16);
  if (logPort == nullptr)
    return logisticsFail(logisticsNoMemory, "Not enough memory for chat scroll");
  logPane->setDisplayPort(logPort, false, true);
  logPane->setScrollPos(100);
  input = new lChatInput;
  if (input == nullptr || input->init(6, height - inputRise, inputWidth, inputHeight) != 0)
    return logisticsFail(logisticsNoMemory, "Not enough memory for chat input");
  addChild(input);
  input->ShowGUIWindow(1);
  input->draw();
  return 0;
}

void LogChatWindow::destroy() {
  // The pane is deleted before the port it displays.
  deleteLogScreenPane(logPane);
  freePort(logPort);
  if (input != nullptr) {
    removeChild(input);
    input->destroy();
    delete input;
    input = nullptr;
  }
  freePort(frame);
  if (parent() != nullptr)
    parent()->removeChild(this);
  lObject::destroy();
}

void LogChatWindow::handleEvent(aEvent* event) {
  // Key presses go up to the parent; other events end here.
  if (event != nullptr && event->eventType == aEventKeyDown && parent() != nullptr)
    parent()->handleEvent(event);
}

void LogChatWindow::ShowGUIWindow(int show) { aObject::ShowGUIWindow(show); }

void LogChatWindow::handleNetworkMessage(uint32_t sender, const uint8_t* message, int32_t length) {
  // The text starts after nine bytes, so anything shorter is dropped, while a length of exactly 9
  // is a message with empty text.
  if (message == nullptr || length < 9)
    return;
  char text[lChatLimit + 1] = {};
  // Stopping at lChatLimit leaves the last byte of text for the terminator.
  const auto count = static_cast<size_t>(std::min(length - 9, lChatLimit));
  std::memcpy(text, message + 9, count);
  text[count] = '\0';
  // A peer's text: its "%" never starts a code here.
  processChatString(sender, chatDisplayText(text).c_str(), message[8] != 0 ? 6 : 4);
}

std::string chatDisplayText(const char* text) {
  std::string shown;
  for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c) {
    // The cast keeps characters above 127 from turning negative where char is signed.
    const uint8_t character = static_cast<uint8_t>(*c);
    if (character == '%')
      shown += "%%";
    else
      shown += lChatInput::acceptsCharacter(character) ? *c : '?';
  }
  return shown;
}

void LogChatWindow::processChatString(uint32_t sender, const char* text, int32_t textColour) {
  if (logPort == nullptr || text == nullptr)
    return;
  if (textColour == -1)
    textColour = 6;
  const char* name = nullptr;
  // Sender 0 is never looked up, so its lines carry the name "?" in the unknown colour.
  if (sender != 0 && frontEndNet != nullptr)
    name = frontEndNet->playerName(static_cast<int32_t>(sender));
  // Stays in force without a name or a globalLogPtr; otherwise the sender number picks one of six
  // colours, sender 8 taking entry 2.
  int32_t nameColour = unknownSenderColour;
  if (name == nullptr)
    name = "?";
  else if (globalLogPtr != nullptr)
    nameColour = globalLogPtr->chatColours[sender % 6];
  // The name is a peer's choice: shown as typed, never as codes. The text is the caller's
  // (a peer's comes escaped).
  const std::string shownName = chatDisplayText(name);
  // Room for a whole line whose every character was doubled.
  char line[4 * lChatLimit + 64];
  // Colour 3, name Ann, colour 6 and text hi give "%fc3Ann: %fc6hi"; a line too long for the
  // buffer is cut.
  std::snprintf(line, sizeof line, "%%fc%d%s: %%fc%d%s", static_cast<int>(nameColour),
                shownName.c_str(), static_cast<int>(textColour), text);
  const int32_t width = logPort->width();
  const int32_t logHeight = logPort->height();
  // A first pass with no port draws nothing and gives the height the line needs at this width.
  const int32_t height = smuti.process(line, nullptr, width, 0);
  if (height <= 0)
    return;
  if (height + 1 >= logHeight) {
    // A line taller than the log is cut to it: its beginning fills the whole log.
    VFX_pane_wipe(logPort->frame(), 16);
    smuti.process(line, logPort, width, 0);
  } else {
    VFX_pane_scroll(logPort->frame(), 0, -height, 16);
    lPort* blank = makeFilledPort(width, height + 1, 16);
    drawArt(blank, logPort, 0, logHeight - height - 1);
    freePort(blank);
    smuti.process(line, logPort, width, logHeight - height - 1);
  }
}

void LogChatWindow::resize(int32_t height) {
  // A smaller height would leave the log pane no rows, so the request is ignored.
  if (height <= frameHeight(frame) + 7)
    return;
  lObject::resize(width(), height);
  VFX_pane_wipe(lport()->frame(), 255);
  drawArt(frame, lport(), 0, height - frameHeight(frame));
  if (input != nullptr)
    input->moveTo(6, height - inputRise, 0);
  // The lines stay: the new pane shows the same log port, at its bottom.
  if (logPane != nullptr)
    logPane->setDisplayPort(nullptr, false, true);
  deleteLogScreenPane(logPane);
  logPane = makeLogScreenPane(this, logPaneX, logPaneY, logPaneWidth,
                              height - frameHeight(frame) - 7, nullptr);
  // Without a pane, lines still collect in logPort, because processChatString tests just the port.
  if (logPane == nullptr)
    return;
  logPane->setDisplayPort(logPort, false, true);
  logPane->setScrollPos(100);
  logPane->ShowGUIWindow(1);
}

void LogChatWindow::reset() {
  if (logPort != nullptr)
    VFX_pane_wipe(logPort->frame(), 16);
  if (logPane != nullptr)
    logPane->setScrollPos(100);
  // A fresh input line is an empty one.
  if (input != nullptr) {
    // Read before the old input is deleted, since resize may have moved it from where init put it.
    const int32_t x = input->x();
    const int32_t y = input->y();
    removeChild(input);
    input->destroy();
    delete input;
    input = new lChatInput;
    if (input != nullptr && input->init(x, y, inputWidth, inputHeight) == 0) {
      addChild(input);
      input->ShowGUIWindow(1);
      input->draw();
    } else if (input != nullptr) {
      // A null input is allowed: destroy, resize and a later reset test for it.
      input->destroy();
      delete input;
      input = nullptr;
    }
  }
}
