// The screen viewer: opens the game's display with a test card of all 256 palette entries and
// the animated software cursor, fades the palette out and in again every few seconds, and
// switches between a window and full screen with Alt+Enter. Esc or closing the window quits;
// IRONVALE_EXIT_AFTER_FRAMES=N quits after N frames (for runs under SDL's dummy driver).
// --movie FILE plays a movie (an AVI full screen, a Smacker movie exclusive, or with --window
// in a window over the test card) and quits at its end; --sounds plays the sample sounds from
// the keyboard.
// Run it from a generated data folder: it reads data/palette and data/sprites/cursors.pak.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ViewerMedia.h"
#include "core/Failure.h"
#include "gui/CursorThread.h"
#include "gui/MouseCursor.h"
#include "gui/ScreenUpdate.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/KeyCodes.h"
#include "render/Palette.h"
#include "render/PaletteDisplay.h"

namespace {

constexpr int32_t cellWidth = 40;
constexpr int32_t cellHeight = 30;
constexpr int32_t framesBetweenFades = 240;
// Type 14 with the interface's cursor offset 3 is the animated shape.
constexpr CursorType animatedType = 14;

bool quitAsked = false;

int32_t animatedOffset() { return 3; }
bool palettePending() { return displayPalette.palettePending(); }
void fadePending() { displayPalette.fadeForPendingPalette(); }
void setPending(bool sixteenBit) { displayPalette.setPendingPalette(sixteenBit); }

void paintTestCard(aObject* card) {
  for (int32_t entry = 0; entry < 256; ++entry) {
    const int32_t x = (entry % 16) * cellWidth;
    const int32_t y = (entry / 16) * cellHeight;
    card->FillBox(int16_t(x), int16_t(y), int16_t(x + cellWidth - 2), int16_t(y + cellHeight - 2),
                  uint8_t(entry));
  }
}

int64_t exitAfterFrames() {
  const char* text = std::getenv("IRONVALE_EXIT_AFTER_FRAMES");
  return text != nullptr ? std::strtoll(text, nullptr, 10) : -1;
}

bool soundsOn = false;

void handleMessage(const InputMessage& message) {
  if (soundsOn && viewerSoundKey(message))
    return;
  if (message.message == msgKeyDown && message.wParam == vkEscape) {
    quitAsked = true;
    return;
  }
  if (message.message == msgQuit) {
    quitAsked = true;
    return;
  }
  screenWindowMessage(message);
}

} // namespace

int main(int argc, char** argv) {
  const char* movie = nullptr;
  bool movieInWindow = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--movie") == 0 && i + 1 < argc) {
      movie = argv[++i];
    } else if (std::strcmp(argv[i], "--window") == 0) {
      movieInWindow = true;
    } else if (std::strcmp(argv[i], "--sounds") == 0) {
      soundsOn = true;
    } else {
      std::fprintf(stderr, "usage: viewer [--movie FILE [--window]] [--sounds]\n");
      return 2;
    }
  }
  screenPort = new aPort;
  if (screenPort->init(displayFrameWidth, displayFrameHeight) != 0) {
    std::fprintf(stderr, "viewer: no screen port\n");
    return 1;
  }
  DisplaySettings settings;
  settings.title = "Ironvale screen viewer";
  if (startupDisplay(displayFrameWidth, displayFrameHeight, 8, settings) != 0)
    return 1;
  displayPalette.attach(screenDisplay());
  screenHooks.palettePending = palettePending;
  screenHooks.fadeForPendingPalette = fadePending;
  screenHooks.setPendingPalette = setPending;

  gamePalette = new Palette;
  if (gamePalette->init("palette") != 0) {
    std::fprintf(stderr, "viewer: cannot read data/palette (run from a data folder)\n");
    return 1;
  }
  gamePalette->activate();

  screenWindow = new aObject;
  screenWindow->init(0, 0, displayFrameWidth, displayFrameHeight);
  auto* card = new aObject;
  card->init(0, 0, displayFrameWidth, displayFrameHeight);
  paintTestCard(card);
  screenWindow->addChild(card);

  loadCursorShapes("data\\sprites\\", "");
  cursorHooks.interfaceCursorOffset = animatedOffset;
  showCursor(1);
  SetCurrentCursor(animatedType);
  MouseTimerInit();

  InputWindowCallbacks callbacks;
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

  if (soundsOn && !startViewerSounds())
    std::fprintf(stderr, "viewer: the sample sounds are missing\n");
  if (movie != nullptr && !startViewerMovie(movie, movieInWindow))
    quitAsked = true;

  const int64_t lastFrame = exitAfterFrames();
  for (int64_t frame = 1; !quitAsked; ++frame) {
    InputMessage message;
    while (inputNextMessage(&message))
      handleMessage(message);
    if (movie == nullptr && frame % framesBetweenFades == 0)
      gamePalette->activate(); // a whole palette: faded out, then set again
    UpdateDisplay(0, 0, 0, 0, 0);
    if (movie != nullptr && viewerMovieOver())
      break;
    if (lastFrame >= 0 && frame >= lastFrame)
      break;
    clockSleep(16);
  }

  stopViewerMovie();
  MouseTimerKill();
  if (soundsOn)
    stopViewerSounds();
  freeCursorShapes();
  screenWindow->removeChild(card);
  card->destroy();
  delete card;
  screenWindow->destroy();
  delete screenWindow;
  screenWindow = nullptr;
  displayPalette.attach(nullptr);
  shutdownDisplay();
  delete gamePalette;
  gamePalette = nullptr;
  delete screenPort;
  screenPort = nullptr;
  return 0;
}
