/*
 * Chooses and opens the backend, holds the one error text, and turns SDL events into the display's
 * own window events. Each open clears the text before it starts, and the SDL backend writes its
 * reason into the same text when a step fails. Translation keeps no state and can run without an
 * open display.
 */
#include "platform/Display.h"
#include "platform/DisplayCapture.h"
#include "platform/DisplaySdl.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace {

// The text is built on first use. displayErrorText hands out a reference to it, so a caller that
// wants to keep a reason must copy it before the next open or failure.
std::string& errorText() {
  static std::string text;
  return text;
}

// The dummy driver has no screen to show anything on, so the display only captures there.
// Asked of the environment rather than by starting the video subsystem: starting and stopping
// it opens and closes a connection to the window system, which some servers refuse when
// another follows at once.
bool videoDriverIsDummy(int32_t*) {
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  return driver != nullptr && std::strcmp(driver, "dummy") == 0;
}

} // namespace

// Null becomes an empty text, because a std::string must not be assigned a null pointer.
void setDisplayErrorText(const char* text) { errorText() = text != nullptr ? text : ""; }

const std::string& displayErrorText() { return errorText(); }

std::unique_ptr<Display> openDisplay(const DisplaySettings& settings, int32_t* status) {
  int32_t ignored = DISPLAY_OK;
  // With no status pointer the code goes to a local, so the steps below write it without testing
  // for null.
  int32_t& result = status != nullptr ? *status : ignored;
  result = DISPLAY_OK;
  setDisplayErrorText("");
  DisplayBackend backend = settings.backend;
  if (backend == DisplayBackend::Automatic) {
    const bool dummy = videoDriverIsDummy(&result);
    if (result != DISPLAY_OK) {
      return nullptr;
    }
    backend = dummy ? DisplayBackend::Capture : DisplayBackend::Sdl;
  }
  if (backend == DisplayBackend::Capture) {
    return std::make_unique<CaptureDisplay>(settings);
  }
  return SdlDisplay::open(settings, &result);
}

bool translateWindowEvent(const SDL_Event& event, WindowEvent* out) {
  // Starts with x and y at 0; only a move or a resize fills them in.
  WindowEvent made;
  switch (event.type) {
  case SDL_QUIT:
    made.kind = WindowEventKind::CloseAsked;
    break;
  case SDL_RENDER_TARGETS_RESET:
    made.kind = WindowEventKind::TargetsReset;
    break;
  case SDL_RENDER_DEVICE_RESET:
    made.kind = WindowEventKind::DeviceReset;
    break;
  case SDL_WINDOWEVENT:
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MOVED:
      made = {WindowEventKind::Moved, event.window.data1, event.window.data2};
      break;
    case SDL_WINDOWEVENT_RESIZED:
      made = {WindowEventKind::Resized, event.window.data1, event.window.data2};
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      made.kind = WindowEventKind::Exposed;
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
      made.kind = WindowEventKind::Maximized;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      made.kind = WindowEventKind::Minimized;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      made.kind = WindowEventKind::FocusGained;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      made.kind = WindowEventKind::FocusLost;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      made.kind = WindowEventKind::CloseAsked;
      break;
    default:
      // Leaves before *out is written, so the caller's event keeps its old value.
      return false;
    }
    break;
  default:
    return false;
  }
  // A null out is allowed, for asking only whether the event concerns the display.
  if (out != nullptr) {
    *out = made;
  }
  return true;
}
