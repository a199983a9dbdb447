/*
 * Builds the 8-bit display a tool draws on and takes it down again. openToolScreen makes the port,
 * display, palette, root window, canvas and cursor in that order, since later steps use earlier
 * ones, and closeToolScreen undoes them. Between the two calls the tool draws on the object from
 * toolCanvas and passes its messages through toolQuitMessage. Escape, a quit message and the
 * window's close callback all raise one flag, which that function returns.
 */
#include "ToolScreen.h"

#include <cstdio>

#include "gui/CursorThread.h"
#include "gui/MouseCursor.h"
#include "gui/ScreenUpdate.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "platform/KeyCodes.h"
#include "render/Palette.h"
#include "render/PaletteDisplay.h"

namespace {

// Type 14 with the interface's cursor offset 3 is the animated shape.
constexpr CursorType animatedType = 14;

// Owned here: made by openToolScreen and null again after closeToolScreen. toolCanvas only lends
// it out.
aObject* canvas = nullptr;
bool quitAsked = false;

int32_t animatedOffset() { return 3; }
// screenHooks is given plain functions, so these wrap the member calls on displayPalette.
bool palettePending() { return displayPalette.palettePending(); }
void fadePending() { displayPalette.fadeForPendingPalette(); }
void setPending(bool sixteenBit) { displayPalette.setPendingPalette(sixteenBit); }

} // namespace

aObject* toolCanvas() { return canvas; }

bool toolQuitMessage(const InputMessage& message) {
  if ((message.message == msgKeyDown && message.wParam == vkEscape) || message.message == msgQuit)
    quitAsked = true;
  else
    screenWindowMessage(message);
  return quitAsked;
}

bool openToolScreen(const char* tool, const char* title) {
  // Cleared on entry, so a quit from an earlier session does not end this one at its first
  // message.
  quitAsked = false;
  screenPort = new aPort;
  if (screenPort->init(displayFrameWidth, displayFrameHeight) != 0) {
    std::fprintf(stderr, "%s: no screen port\n", tool);
    return false;
  }
  DisplaySettings settings;
  settings.title = title;
  if (startupDisplay(displayFrameWidth, displayFrameHeight, 8, settings) != 0)
    return false;
  displayPalette.attach(screenDisplay());
  screenHooks.palettePending = palettePending;
  screenHooks.fadeForPendingPalette = fadePending;
  screenHooks.setPendingPalette = setPending;

  gamePalette = new Palette;
  if (gamePalette->init("palette") != 0) {
    std::fprintf(stderr, "%s: cannot read data/palette (run from a data folder)\n", tool);
    return false;
  }
  gamePalette->activate();

  screenWindow = new aObject;
  screenWindow->init(0, 0, displayFrameWidth, displayFrameHeight);
  canvas = new aObject;
  canvas->init(0, 0, displayFrameWidth, displayFrameHeight);
  screenWindow->addChild(canvas);

  loadCursorShapes("data\\sprites\\", "");
  cursorHooks.interfaceCursorOffset = animatedOffset;
  showCursor(1);
  SetCurrentCursor(animatedType);
  MouseTimerInit();

  InputWindowCallbacks callbacks;
  // Only raises the flag. The tool learns of it from its next toolQuitMessage call, whatever
  // message that one carries.
  callbacks.close = [] { quitAsked = true; };
  callbacks.focus = [](bool gained) {
    screenWindowEvent(
        WindowEvent{gained ? WindowEventKind::FocusGained : WindowEventKind::FocusLost, 0, 0});
  };
  callbacks.expose = [] { screenWindowEvent(WindowEvent{WindowEventKind::Exposed, 0, 0}); };
  callbacks.moved = [](int32_t x, int32_t y) {
    screenWindowEvent(WindowEvent{WindowEventKind::Moved, x, y});
  };
  setInputWindowCallbacks(callbacks);
  return true;
}

void closeToolScreen() {
  MouseTimerKill();
  freeCursorShapes();
  if (canvas != nullptr) {
    // The canvas leaves its parent before it is destroyed, so the root is not left with a child
    // that has been deleted.
    screenWindow->removeChild(canvas);
    canvas->destroy();
    delete canvas;
    canvas = nullptr;
  }
  if (screenWindow != nullptr) {
    screenWindow->destroy();
    delete screenWindow;
    screenWindow = nullptr;
  }
  // Detached before shutdownDisplay, because the palette was attached to the display that call
  // takes down.
  displayPalette.attach(nullptr);
  shutdownDisplay();
  delete gamePalette;
  gamePalette = nullptr;
  delete screenPort;
  screenPort = nullptr;
}
