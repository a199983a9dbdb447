/*
 * Keeps the chat log purely as pixels: no past line is stored, so a new line scrolls the port's
 * bytes up and is drawn into the rows freed at the bottom. A network message goes through
 * handleNetworkMessage, which checks its shape and picks a text colour, then processChatString,
 * which builds one coded string and renders it twice, first to measure, then to draw. The log can
 * take lines once init has given it a port with pixels; before that they are dropped.
 */
#include "gui/aChatWindow.h"

#include <cstdio>
#include <cstring>

#include "draw/KitPane.h"
#include "gui/aChatInput.h"
#include "gui/aChatText.h"
#include "gui/aPort.h"

// Indexed by player number, giving a font table row: number 0 is drawn in 1 (red), number 3 in 2
// (yellow).
const int32_t playerColor[chatPlayerCount] = {1, 3, 4, 2, 6, 5};

aChatHooks chatHooks;

namespace {

// Measuring and drawing both come through here, so the height used for scrolling is worked out by
// the same renderer that then draws the line.
int32_t render(unsigned char* text, aPort* port, int32_t width, int32_t y) {
  if (chatHooks.renderText != nullptr)
    return chatHooks.renderText(text, port, width, y);
  return chatPlainRender(text, port, width, y);
}

} // namespace

aChatWindow::~aChatWindow() { destroy(); }

int32_t aChatWindow::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  if (int32_t status = aObject::init(x, y, width, height, name); status != 0)
    return status;
  if (port() != nullptr && port()->frame() != nullptr)
    VFX_pane_wipe(port()->frame(), chatLogBackColor);
  chatInput = new aChatInput;
  if (chatInput == nullptr)
    return aObjectNoMemory;
  // On failure the field stays in chatInput without having been added as a child; destroy still
  // frees it.
  if (int32_t status = chatInput->init(0, height + chatInputGap, width, chatInputHeight);
      status != 0)
    return status;
  addChild(chatInput);
  chatInput->ShowGUIWindow(1);
  chatInput->draw();
  return 0;
}

// The field goes before the base object it hangs under, and the nulled pointer makes a repeated
// call skip it.
void aChatWindow::destroy() {
  if (chatInput != nullptr) {
    chatInput->destroy();
    delete chatInput;
    chatInput = nullptr;
  }
  aObject::destroy();
}

int32_t aChatWindow::handleNetworkMessage(uint32_t from, const void* message, size_t length) {
  // The shortest message accepted is 10 bytes: eight of header, the flag and a lone 0, which is an
  // empty text.
  if (message == nullptr || length <= chatMessageTextOffset)
    return chatMessageTooShort;
  const auto* bytes = static_cast<const uint8_t*>(message);
  // The search covers just the bytes after the flag, 11 of them for a length of 20. A 0 found
  // there lets processChatString read the text as a C string without leaving the message.
  const void* end = std::memchr(bytes + chatMessageTextOffset, 0, length - chatMessageTextOffset);
  if (end == nullptr)
    return chatMessageUnterminated;
  const int32_t color = bytes[chatMessageFlagOffset] != 0 ? chatColorAll : chatColorTeam;
  processChatString(from, reinterpret_cast<const char*>(bytes + chatMessageTextOffset), color);
  return 0;
}

void aChatWindow::processChatString(uint32_t from, const char* text, int32_t color) {
  aPort* log = port();
  if (log == nullptr || log->bits() == nullptr)
    return;

  aChatPlayer player;
  // The player record is filled by the hook, so name and number may be read only when known is
  // true.
  const bool known =
      from != 0 && chatHooks.getPlayer != nullptr && chatHooks.getPlayer(from, &player);
  char name[chatSafeSize];
  chatMakeSafe(known ? player.name : "?", name);
  // A number outside the table is a bad record: shown like a sender without one.
  const int32_t number =
      known && player.number >= 0 && player.number < chatPlayerCount ? player.number : 0;
  const int32_t textColor = color == -1 ? chatColorAll : color;
  char safe[chatSafeSize];
  chatMakeSafe(text, safe);

  // Two codes of at most 16 characters each, the name, ": " and the text.
  unsigned char line[2 * chatSafeSize + 40];
  // In the format "%%" yields one '%', so player number 2 named Ann saying Hi in colour 6 gives
  // "%fc4Ann: %fc6Hi". Name and text go in as arguments, which keeps their doubled '%' intact for
  // the renderer.
  std::snprintf(reinterpret_cast<char*>(line), sizeof line, "%%fc%d%s: %%fc%d%s",
                playerColor[number], name, textColor, safe);

  const int32_t width = log->width();
  const int32_t rows = log->height();
  int32_t height = render(line, nullptr, width, 0);
  if (height <= 0 || rows <= 0)
    return;
  // The line starts at row rows - height - 1, which must stay inside the port.
  if (height > rows - 1)
    height = rows - 1;

  uint8_t* pixels = log->bits();
  const size_t stride = size_t(width);
  // Source and target overlap, hence memmove; a row is width bytes, one per pixel. With 100 rows
  // and a height of 12, rows 12 to 99 move to 0 to 87, then rows 87 to 99 are cleared and the line
  // starts at 87. One row more than the height is cleared because the line ends one row above the
  // bottom.
  std::memmove(pixels, pixels + size_t(height) * stride, size_t(rows - height) * stride);
  const int32_t top = rows - height - 1;
  std::memset(pixels + size_t(top) * stride, chatLogBackColor, size_t(height + 1) * stride);
  render(line, log, width, top);
}

void ScenarioChatCallback(uint32_t from, const void* message, size_t length) {
  if (chatHooks.tacticalMapChat != nullptr)
    chatHooks.tacticalMapChat(from, message, length);
}
