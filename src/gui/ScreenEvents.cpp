/*
 * Turns the main window's events and key messages into movie endings, mode switches and redraws.
 * Size, expose and unlisted events are passed on to the display, while focus and close requests go
 * back to the caller as a notice. With switching allowed, Alt+Enter, or a maximise in window mode,
 * changes mode only when no movie plays and gOutputReady is set, and beeps otherwise.
 */
#include <cstdint>

#include "gui/EventRouter.h"
#include "gui/GuiInput.h"
#include "gui/ScreenUpdate.h"
#include "platform/KeyCodes.h"

namespace {

void beep() {
  if (guiHooks.beep != nullptr)
    guiHooks.beep();
}

bool multiplayerGame() { return guiHooks.multiplayerGame != nullptr && guiHooks.multiplayerGame(); }

// Maximising asks for full screen. The display itself only gives the window its size back:
// the switch goes through InitFullScreen so that gFullScreen follows it.
void maximizeAsked(Display* display, const WindowEvent& event) {
  if (allowMagicWindowSwitching != 0 && gFullScreen == 0) {
    if (!moviePlaying() && gOutputReady != 0)
      InitFullScreen();
    else
      beep();
  }
  display->setModeSwitchingAllowed(false);
  display->handleWindowEvent(event);
  display->setModeSwitchingAllowed(allowMagicWindowSwitching != 0);
}

// Focus gained or lost closes both movie windows first, so the switch or redraw below finds
// neither. A multiplayer game leaves applicationActive untouched.
WindowNotice activation(bool gained) {
  closeMovieWindow(indeoWindow);
  closeMovieWindow(smackerWindow);
  if (multiplayerGame()) {
    // The game keeps running behind the other application, in a window.
    if (!gained && gFullScreen != 0 && applicationActive != 0)
      InitWindowMode();
  } else {
    applicationActive = gained ? -1 : 0;
  }
  if (gained && gOutputReady != 0)
    UpdateDisplay(0, 0, 0, 0, 0);
  return gained ? WindowNotice::Activated : WindowNotice::Deactivated;
}

void switchModes() {
  if (gFullScreen != 0)
    InitWindowMode();
  else
    InitFullScreen();
}

} // namespace

WindowNotice screenWindowEvent(const WindowEvent& event) {
  Display* display = screenDisplay();
  switch (event.kind) {
  case WindowEventKind::Resized:
    gWinWidth = event.x;
    gWinHeight = event.y;
    break;
  case WindowEventKind::Exposed:
    // gOutputReady is 0 during a reset or switch, so an expose arriving then stops here, before
    // the display sees it.
    if (gOutputReady == 0)
      return WindowNotice::None;
    break;
  case WindowEventKind::Maximized:
    if (display != nullptr)
      maximizeAsked(display, event);
    return WindowNotice::None;
  case WindowEventKind::FocusGained:
  case WindowEventKind::FocusLost:
    return activation(event.kind == WindowEventKind::FocusGained);
  case WindowEventKind::CloseAsked:
    return WindowNotice::Quit;
  default:
    break;
  }
  if (display != nullptr)
    display->handleWindowEvent(event);
  return WindowNotice::None;
}

int32_t screenWindowMessage(const InputMessage& message) {
  if (message.message == msgKeyDown && message.wParam == vkEscape) {
    if (indeoWindow != nullptr) {
      // blankScreen presents by itself, without UpdateDisplay's movie branch, so the cleared frame
      // shows while indeoWindow is still set.
      blankScreen();
      blankScreen();
      closeMovieWindow(indeoWindow);
      escapedSmackerMovie = -1;
    } else if (smackerWindow != nullptr) {
      // Ends just the movie; the window stays until UpdateDisplay finds movieOver set and closes
      // it.
      if (screenHooks.endMovie != nullptr)
        screenHooks.endMovie(smackerWindow);
      escapedSmackerMovie = -1;
    }
  }
  // Esc and Alt+Enter pass through here too, whatever they did to a movie or do to the mode.
  translateMessage(nullptr, message.message, message.wParam, message.lParam);
  if (message.message == msgSysKeyDown && message.wParam == vkReturn &&
      (message.lParam & keyAltContext) != 0 && allowMagicWindowSwitching != 0) {
    if (!moviePlaying() && gOutputReady != 0)
      switchModes();
    else
      beep();
  }
  return 0;
}
