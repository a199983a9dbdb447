#pragma once
// Modal message boxes. With a display the system's box is shown; without one (no display
// server, or the dummy video driver) the title and text go to stderr and the default button
// is taken, so a failure on a headless machine still ends instead of waiting for a click.

#include <cstdint>
#include <span>

enum class MessageBoxIcon { error, warning, information };

struct MessageBoxButton {
  int32_t id = 0;
  const char* text = "";
};

struct MessageBoxRequest {
  const char* title = "";
  const char* text = "";
  MessageBoxIcon icon = MessageBoxIcon::error;
  std::span<const MessageBoxButton> buttons;
  int32_t defaultButton = 0; // the id taken by Enter and by a headless run
};

// Shows the box and returns the id of the button chosen; the default button when no box
// can be shown or the box was closed without a choice.
int32_t showMessageBox(const MessageBoxRequest& request);

// True when no box can be shown: no display server, or a video driver that draws nothing.
bool messageBoxHeadless();

// Replaces the user for automated runs: every box is handed to the responder, which
// returns the id chosen. Null restores the normal behaviour. Returns the previous one.
using MessageBoxResponder = int32_t (*)(const MessageBoxRequest& request);
MessageBoxResponder setMessageBoxResponder(MessageBoxResponder responder);
