/*
 * Composes the window tree, or a Smacker movie window, into one 8-bit frame and hands it to the
 * platform display. startupDisplay opens the display and allocates frameBuffer; OffScreenPointer
 * and screenPort's bitmap then borrow that memory until shutdownDisplay drops it. UpdateDisplay
 * draws the windows, then the overlays, and presents last, with the cursor present in the frame
 * just for that moment. An AVI movie window bypasses the composed frame altogether. Operations
 * that change or present the composed frame hold a DisplayLock, and its InMouseCritSec mark turns
 * a nested UpdateDisplay away. The mode switches set gFullScreen first and let resetDisplay carry
 * it out.
 */
#include "gui/ScreenUpdate.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "core/Failure.h"
#include "core/Random.h"
#include "draw/BlitShape.h"
#include "draw/KitLine.h"
#include "draw/KitPane.h"
#include "draw/KitPixel.h"
#include "draw/KitPolygon.h"
#include "draw/Tga.h"
#include "gui/EventRouter.h"
#include "gui/GuiInput.h"
#include "gui/MouseCursor.h"
#include "gui/aFont.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "platform/Locks.h"
#include "platform/UserFolders.h"

int32_t gFullScreen = 0;
int32_t gWidth = displayFrameWidth;
int32_t gHeight = displayFrameHeight;
int32_t gBitDepth = 8;
int32_t gBackbuffers = 0;
int32_t gOutputReady = 0;
int32_t gWinWidth = displayFrameWidth;
int32_t gWinHeight = displayFrameHeight;
int32_t lockActive = 0;
int32_t allowMagicWindowSwitching = -1;
int32_t escapedSmackerMovie = 0;
int32_t movieOver = 0;
int32_t keepScreenBlack = 0;
const uint8_t* connectShape = nullptr;
uint32_t connectShapeLength = 0;
uint8_t* OffScreenPointer = nullptr;
int32_t shotNum = 0;
std::string gifName;
float FrameRateArray[frameRateSamples] = {};
int32_t frPointer = 0;
std::atomic<int32_t> InMouseCritSec{0};
aObject* indeoWindow = nullptr;
aObject* smackerWindow = nullptr;
aObject* smackWindowPointer = nullptr;
aScreenHooks screenHooks;

namespace {

std::unique_ptr<Display> display;
std::vector<uint8_t> frameBuffer;

// Holds of MouseCritSec by display operations on the main thread; a release for shutdown
// starts a new generation so the guards of the old one do not unlock again.
int32_t lockDepth = 0;
uint64_t lockGeneration = 0;

// The largest screenshot number "%04d" still names in four digits.
constexpr int32_t lastShotNumber = 9999;

// The loading bar: colour, offset from the centre, full length and rows.
constexpr int32_t barColour = 228;
constexpr int32_t barLeft = 95;
constexpr int32_t barLength = 188;
constexpr int32_t barTop = 3;
constexpr int32_t barBottom = 10;

// The frame-rate graph.
constexpr int32_t graphLeft = 64;
constexpr int32_t graphRight = 575;
constexpr int32_t graphTop = 9;
constexpr int32_t graphBottom = 191;
constexpr int32_t graphBase = 190;
constexpr uint8_t graphLineColour = 255;
constexpr uint8_t graphRateColour = 249;
constexpr float graphRateCap = 60.0f;

// The returned pane points at the static window, so it stays valid after the return, but each call
// rewrites that window. Limits are inclusive: a 640 x 480 frame gives 639 and 479.
_pane framePane() {
  static _window window;
  window = _window{OffScreenPointer, gWidth - 1, gHeight - 1, nullptr, nullptr};
  return _pane{&window, 0, 0, gWidth - 1, gHeight - 1};
}

// The bitmap only borrows the frame's memory. It is pointed there again at each lock and update,
// and shutdownDisplay has to detach it before the memory goes.
void pointScreenPort() {
  if (screenPort == nullptr || OffScreenPointer == nullptr)
    return;
  if (screenPort->width() != gWidth || screenPort->height() != gHeight ||
      screenPort->bitmap() == nullptr)
    screenPort->resize(gWidth, gHeight);
  if (screenPort->bitmap() != nullptr)
    screenPort->bitmap()->buffer = OffScreenPointer;
}

void wipeFrame() {
  if (OffScreenPointer != nullptr)
    std::fill(frameBuffer.begin(), frameBuffer.end(), uint8_t{0});
}

// False means nothing was presented: no display, no hook, or no frame ready. UpdateDisplay then
// falls back to the composed frame for a Smacker window and shows nothing new for an AVI one.
bool presentMovieFrame(aObject* window) {
  MovieFrame movie;
  if (display == nullptr || screenHooks.movieFrame == nullptr ||
      !screenHooks.movieFrame(window, &movie))
    return false;
  display->presentRgbFrame(movie.pixels, movie.pitch, movie.width, movie.height, movie.format);
  return true;
}

// Without a hook the last position is kept. Either way it is clamped into the frame, so x = 700
// becomes 639 in a frame 640 wide.
void takePointerPosition() {
  POINT pointer{AG_mouseX, AG_mouseY};
  if (screenHooks.pointerPosition != nullptr)
    pointer = screenHooks.pointerPosition();
  AG_mouseX = std::clamp<int32_t>(pointer.x, 0, gWidth - 1);
  AG_mouseY = std::clamp<int32_t>(pointer.y, 0, gHeight - 1);
}

// Presents the composed frame with the cursor, then takes the cursor out of the frame again
// so that areas no object covers never keep a trail of old cursors.
void presentWithCursor() {
  takePointerPosition();
  const _pane pane = framePane();
  // Decided once, so that EraseMouse runs exactly when DrawMouse did.
  const bool withCursor = cursorShape != -1;
  if (withCursor)
    DrawMouse(&pane);
  if (display != nullptr)
    display->presentFrame(OffScreenPointer, gWidth);
  if (withCursor)
    EraseMouse(&pane);
}

// A row that fails its roll keeps the composed picture. In the others one random number colours
// two pixels from 0 to 31: 677 gives 5 from its low five bits and 21 from the next five. The inner
// test keeps an odd width from writing past the row.
void drawStatic(int32_t noiseChance) {
  for (int32_t y = 0; y < gHeight; ++y) {
    if (!RollDice(noiseChance))
      continue;
    uint8_t* row = OffScreenPointer + static_cast<size_t>(y) * gWidth;
    for (int32_t x = 0; x < gWidth; x += 2) {
      const int32_t random = nextRandom();
      row[x] = static_cast<uint8_t>(random & 31);
      if (x + 1 < gWidth)
        row[x + 1] = static_cast<uint8_t>((random >> 5) & 31);
    }
  }
}

void drawLoadingPicture(int32_t progress) {
  const _pane pane = framePane();
  const int32_t centreX = gWidth / 2;
  const int32_t centreY = gHeight / 2;
  AG_shape_draw(&pane, connectShape, connectShapeLength, 0, centreX, centreY);
  // At 50 per cent the length is 94; with the centre at 320 the bar covers columns 225 to 318,
  // both included. A length of 0 would put the right edge left of the left one, so only the
  // picture is drawn.
  const int32_t length = static_cast<int32_t>(std::clamp(progress, 0, 100) * 0.01 * barLength);
  if (length <= 0)
    return;
  const int32_t left = centreX - barLeft;
  const int32_t right = left + length - 1;
  const KitVertex corners[4] = {{left, centreY + barTop, 0, 0, 0, 0},
                                {right, centreY + barTop, 0, 0, 0, 0},
                                {right, centreY + barBottom, 0, 0, 0, 0},
                                {left, centreY + barBottom, 0, 0, 0, 0}};
  VFX_flat_polygon(&pane, 4, corners, barColour);
}

void recordFrameRate() {
  float rate = screenHooks.frameRate != nullptr ? screenHooks.frameRate() : 0.0f;
  rate = std::clamp(rate, 0.0f, graphRateCap);
  FrameRateArray[frPointer] = rate;
  // After the step frPointer names the oldest sample, which is the next to be overwritten and the
  // one the graph starts from.
  frPointer = (frPointer + 1) % frameRateSamples;
}

void drawFrameRateGraph() {
  _pane pane = framePane();
  if (screenHooks.graphFont != nullptr) {
    screenHooks.graphFont->writeString(&pane, 32, 7, "60+ f/s");
    screenHooks.graphFont->writeString(&pane, 32, 187, "0   f/s");
  }
  VFX_line_draw(&pane, graphLeft, graphTop, graphRight, graphTop, 0, graphLineColour);
  VFX_line_draw(&pane, graphLeft, graphBottom, graphRight, graphBottom, 0, graphLineColour);
  // Three pixels stand for one frame a second, so these marks, 15 rows apart, are 5 f/s apart: row
  // 175 is 5 f/s and row 25 is 55 f/s.
  for (int32_t y = 175; y >= 25; y -= 15)
    VFX_pixel_write(&pane, graphRight + 1, y, graphLineColour);
  // Oldest sample at the left, newest at column 575. A rate of 60 lands on row 10 and 0 on row
  // 190, just inside the two lines.
  for (int32_t i = 0; i < frameRateSamples; ++i) {
    const float rate = FrameRateArray[(frPointer + i) % frameRateSamples];
    VFX_pixel_write(&pane, graphLeft + i, graphBase - static_cast<int32_t>(3.0f * rate),
                    graphRateColour);
  }
}

} // namespace

// Still owned here: the pointer dies with shutdownDisplay, so fetch it again rather than keep it.
Display* screenDisplay() { return display.get(); }

bool moviePlaying() {
  return indeoWindow != nullptr || smackerWindow != nullptr || smackWindowPointer != nullptr;
}

void closeMovieWindow(aObject*& window) {
  // The caller's pointer is cleared before the hook and destroy run, so anything they reach no
  // longer finds this window, and a repeated close returns at once.
  aObject* closing = window;
  window = nullptr;
  if (closing == nullptr)
    return;
  if (closing == smackWindowPointer)
    smackWindowPointer = nullptr;
  if (screenHooks.endMovie != nullptr)
    screenHooks.endMovie(closing);
  closing->destroy();
  delete closing;
}

// Holds nest: InitFullScreen takes one and resetDisplay a second, giving a depth of 2.
// MouseCritSec must therefore allow its owner to lock it again.
DisplayLock::DisplayLock() : generation(lockGeneration) {
  MouseCritSec().lock();
  ++lockDepth;
  InMouseCritSec = -1;
}

DisplayLock::~DisplayLock() {
  // A guard from before releaseDisplayLock carries an older generation; its unlock has already
  // been done there.
  if (generation != lockGeneration || lockDepth == 0)
    return;
  --lockDepth;
  // Only the outermost guard clears the mark, so updates stay refused until the whole operation is
  // over.
  if (lockDepth == 0)
    InMouseCritSec = 0;
  MouseCritSec().unlock();
}

void releaseDisplayLock() {
  while (lockDepth > 0) {
    --lockDepth;
    MouseCritSec().unlock();
  }
  ++lockGeneration;
  InMouseCritSec = 0;
}

int32_t startupDisplay(int32_t width, int32_t height, int32_t depth,
                       const DisplaySettings& settings) {
  if (width != displayFrameWidth || height != displayFrameHeight) {
    Fatal(static_cast<uint32_t>(screenNoDisplay), " Unable to Set Display Mode ");
    return screenNoDisplay;
  }
  DisplaySettings chosen = settings;
  chosen.fullScreen = gFullScreen != 0;
  int32_t status = DISPLAY_OK;
  std::unique_ptr<Display> opened = openDisplay(chosen, &status);
  if (opened == nullptr) {
    Fatal(static_cast<uint32_t>(status), "Cannot initialize DirectDraw.",
          displayErrorText().c_str());
    // A null display with status DISPLAY_OK still yields a failure code, so 0 always means an open
    // display.
    return status != DISPLAY_OK ? status : screenNoDisplay;
  }
  display = std::move(opened);
  // Read back from the display, which may have opened in another mode than the one asked for.
  gFullScreen = display->fullScreen() ? 1 : 0;
  gWidth = width;
  gHeight = height;
  gBitDepth = depth == 16 ? 16 : 8;
  gBackbuffers = 0;
  guiDisplayWidth = width;
  guiDisplayHeight = height;
  // OffScreenPointer is taken after the buffer has its size, since a later reallocation would
  // leave it dangling.
  frameBuffer.assign(static_cast<size_t>(width) * height, 0);
  OffScreenPointer = frameBuffer.data();
  display->setMovieMode(gBitDepth == 16);
  display->setModeSwitchingAllowed(allowMagicWindowSwitching != 0);
  pointScreenPort();
  gOutputReady = 1;
  return 0;
}

int32_t resetDisplay(int32_t width, int32_t height, int32_t depth) {
  DisplayLock hold;
  gOutputReady = 0;
  wipeFrame();
  // The frame keeps its one size; the arguments of other sizes are the display's window.
  (void)width;
  (void)height;
  gBitDepth = depth == 16 ? 16 : 8;
  if (display != nullptr) {
    display->setMovieMode(gBitDepth == 16);
    // When the display refuses the switch, gFullScreen takes the mode it is really in.
    if (!display->setFullScreen(gFullScreen != 0))
      gFullScreen = display->fullScreen() ? 1 : 0;
  }
  pointScreenPort();
  gOutputReady = display != nullptr ? 1 : 0;
  return 0;
}

int32_t shutdownDisplay() {
  DisplayLock hold;
  // Detached before frameBuffer is released, and only if the bitmap still points at this frame.
  if (screenPort != nullptr && screenPort->bitmap() != nullptr &&
      screenPort->bitmap()->buffer == OffScreenPointer)
    screenPort->bitmap()->buffer = nullptr;
  display.reset();
  frameBuffer.clear();
  frameBuffer.shrink_to_fit();
  OffScreenPointer = nullptr;
  gOutputReady = 0;
  lockActive = 0;
  return 0;
}

void InitWindowMode() {
  if (gFullScreen == 0)
    return;
  DisplayLock hold;
  // Set before the reset, because resetDisplay reads the wanted mode from gFullScreen. The depth
  // of 8 also takes the display out of movie mode.
  gFullScreen = 0;
  resetDisplay(gWidth, gHeight, 8);
}

void InitFullScreen() {
  if (gFullScreen != 0)
    return;
  DisplayLock hold;
  gOutputReady = 0;
  gFullScreen = 1;
  resetDisplay(gWidth, gHeight, 8);
}

// A flag, not a count: a second lock does nothing, and the first unlock ends them both.
int32_t aLockScreen() {
  if (lockActive != 0)
    return 0;
  lockActive = -1;
  pointScreenPort();
  return 0;
}

int32_t aUnlockScreen() {
  if (lockActive != 0)
    lockActive = 0;
  return 0;
}

int32_t writeScreenShot(const std::string& folder) {
  if (OffScreenPointer == nullptr || folder.empty())
    return tgaNotWritten;
  // The next number no earlier shot has taken, so no run overwrites another's shot.
  std::error_code error;
  std::string name;
  // With shotNum at 0 and scrn0001.tga and scrn0002.tga present, the loop stops at 3. A failed
  // existence check does not throw; it counts as a free name.
  do {
    if (shotNum >= lastShotNumber)
      return tgaNotWritten;
    ++shotNum;
    char base[16];
    std::snprintf(base, sizeof base, "scrn%04d.tga", static_cast<int>(shotNum));
    name = folder + "/" + base;
  } while (std::filesystem::exists(name, error));
  gifName = name;
  VFX_RGB palette[256];
  if (display != nullptr) {
    // Each channel is cut from eight bits to six, so 255 becomes 63.
    for (int32_t i = 0; i < 256; ++i) {
      const uint8_t* colour = display->lookup().colour(static_cast<uint8_t>(i));
      palette[i] =
          VFX_RGB{static_cast<uint8_t>(colour[0] >> 2), static_cast<uint8_t>(colour[1] >> 2),
                  static_cast<uint8_t>(colour[2] >> 2)};
    }
  }
  return writeTGA8Bit(gifName.c_str(), OffScreenPointer, static_cast<uint32_t>(gWidth),
                      static_cast<uint32_t>(gHeight), palette);
}

int32_t UpdateDisplay(int takeShot, int noise, int32_t noiseChance, int showConnect,
                      int32_t progress) {
  if (indeoWindow != nullptr) {
    indeoWindow->display();
    presentMovieFrame(indeoWindow);
    if (movieOver != 0)
      closeMovieWindow(indeoWindow);
    return 0;
  }
  // Also covers the time before startupDisplay and after shutdownDisplay, when there is no frame
  // to draw into.
  if (InMouseCritSec != 0 || OffScreenPointer == nullptr)
    return 0;
  // Asked once, so a palette change that arrives while this frame is composed waits for the next
  // update and gets its own fade.
  const bool palettePending = screenHooks.palettePending != nullptr && screenHooks.palettePending();
  if (palettePending && screenHooks.fadeForPendingPalette != nullptr)
    screenHooks.fadeForPendingPalette();

  DisplayLock hold;
  pointScreenPort();
  if (smackerWindow != nullptr) {
    aLockScreen();
    smackerWindow->display();
    aUnlockScreen();
  } else if (screenWindow != nullptr) {
    for (int32_t i = 0; i < screenWindow->numberOfChildren(); ++i)
      screenWindow->child(i)->display();
  }

  AG_MouseBuffer = 0;
  aLockScreen();
  // Taken before the static, loading picture, graph and cursor are drawn, so the shot shows the
  // windows alone.
  if (takeShot != 0)
    writeScreenShot(userFolder(UserFolder::Data));
  if (noise != 0 && noiseChance != 0)
    drawStatic(noiseChance);
  if (connectShape != nullptr && showConnect != 0)
    drawLoadingPicture(progress);
  // Recorded even while the graph is hidden, so it has a history to show when switched on.
  recordFrameRate();
  if (TolvanFramerate != 0)
    drawFrameRateGraph();
  // Comes after all drawing so that nothing composed survives; the cursor is still added when
  // presenting.
  if (keepScreenBlack != 0)
    wipeFrame();
  aUnlockScreen();

  if (indeoWindow != nullptr) {
    // Made during the frame: it shows itself from the next update on.
    if (movieOver != 0)
      closeMovieWindow(indeoWindow);
  } else if (smackerWindow != nullptr && movieOver != 0) {
    // Nothing is presented in this update; the window tree returns with the next one.
    closeMovieWindow(smackerWindow);
  } else if (smackerWindow != nullptr) {
    smackerWindow->checkSmackerPalette();
    if (!presentMovieFrame(smackerWindow) && display != nullptr)
      display->presentFrame(OffScreenPointer, gWidth);
  } else {
    presentWithCursor();
  }

  if (palettePending && screenHooks.setPendingPalette != nullptr)
    screenHooks.setPendingPalette(gBitDepth == 16);
  return 0;
}

void blankScreen() {
  if (OffScreenPointer == nullptr)
    return;
  // Unlike UpdateDisplay this does not turn back when the lock is already held; it nests.
  DisplayLock hold;
  aLockScreen();
  wipeFrame();
  aUnlockScreen();
  presentWithCursor();
}
