/*
 * Asks the user a question through an SDL message box and returns the id of the chosen button. An
 * installed responder answers first; without a usable display, or if SDL fails, the question goes
 * to stderr and the default button is the answer. The caller thus gets an id on each of these
 * paths.
 */
#include "platform/MessageBox.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

MessageBoxResponder currentResponder = nullptr;

const char* buttonText(const MessageBoxRequest& request, int32_t id) {
  for (const MessageBoxButton& button : request.buttons) {
    if (button.id == id)
      return button.text;
  }
  return "";
}

int32_t answerHeadless(const MessageBoxRequest& request) {
  // Null title and text are replaced because passing null to %s is undefined.
  std::fprintf(stderr, "%s\n%s\n[%s]\n", request.title ? request.title : "",
               request.text ? request.text : "", buttonText(request, request.defaultButton));
  std::fflush(stderr);
  return request.defaultButton;
}

Uint32 iconFlag(MessageBoxIcon icon) {
  switch (icon) {
  case MessageBoxIcon::warning:
    return SDL_MESSAGEBOX_WARNING;
  case MessageBoxIcon::information:
    return SDL_MESSAGEBOX_INFORMATION;
  case MessageBoxIcon::error:
    break;
  }
  return SDL_MESSAGEBOX_ERROR;
}

} // namespace

bool messageBoxHeadless() {
  // These two drivers show no window, so they count as headless even when a display is set. Other
  // drivers fall through to the display variables, where an empty value counts as unset.
  if (const char* driver = std::getenv("SDL_VIDEODRIVER")) {
    if (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)
      return true;
  }
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (!x11 || !*x11) && (!wayland || !*wayland);
}

// Returns the previous responder so that a caller can put it back; nullptr restores the normal
// path.
MessageBoxResponder setMessageBoxResponder(MessageBoxResponder responder) {
  MessageBoxResponder previous = currentResponder;
  currentResponder = responder;
  return previous;
}

int32_t showMessageBox(const MessageBoxRequest& request) {
  if (currentResponder)
    return currentResponder(request);
  if (request.buttons.empty() || messageBoxHeadless())
    return answerHeadless(request);

  std::vector<SDL_MessageBoxButtonData> buttons;
  buttons.reserve(request.buttons.size());
  for (const MessageBoxButton& button : request.buttons) {
    SDL_MessageBoxButtonData data{};
    data.buttonid = button.id;
    data.text = button.text;
    // Return and Escape both pick the default button.
    if (button.id == request.defaultButton)
      data.flags =
          SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons.push_back(data);
  }
  SDL_MessageBoxData data{};
  data.flags = iconFlag(request.icon) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  data.title = request.title;
  data.message = request.text;
  data.numbuttons = static_cast<int>(buttons.size());
  data.buttons = buttons.data();
  int chosen = -1;
  // A box that cannot be shown (a display that went away, no message-box backend) must
  // still give the caller an answer.
  if (SDL_ShowMessageBox(&data, &chosen) != 0)
    return answerHeadless(request);
  // SDL reports -1 when the box closes without a choice. Button ids must therefore not be
  // negative, or a real choice would turn into the default.
  return chosen < 0 ? request.defaultButton : chosen;
}
