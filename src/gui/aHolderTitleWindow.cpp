/*
 * Builds a thin frame around a holder and turns close, zoom and stop-following messages into calls
 * on the camera of the first pane. The frame pieces are children placed along or past the holder's
 * edges, some at negative offsets, so init and resize must compute their places by the same sums.
 * Camera actions go through paneCameraHooks, each checked for null before use. The factory at the
 * end runs init and hands out the window only when init succeeded.
 */
#include "gui/aHolderTitleWindow.h"

#include "core/Failure.h"
#include "gui/EventRouter.h"
#include "gui/GuiInput.h"
#include "gui/aTitleBar.h"
#include "gui/aTitlePaint.h"

aPaneCameraHooks paneCameraHooks;

namespace {

// A plain frame piece of the given size with its paint routine, a child of `window`.
aObject* makeBar(aObject* window, int32_t width, int32_t height, aPaintRoutine paint,
                 const char* noMemory, int32_t* status) {
  auto* bar = new aObject;
  if (bar == nullptr) {
    Fatal(0, noMemory);
    *status = aObjectNoMemory;
    return nullptr;
  }
  *status = bar->init(0, 0, width, height);
  bar->setPaintRoutine(paint);
  // Attached whatever init returned: the caller stores the pointer before it tests the status, so
  // destroy still finds a bar whose init failed.
  window->addChild(bar);
  return bar;
}

} // namespace

aEmptyTitleWindow::~aEmptyTitleWindow() { aEmptyTitleWindow::destroy(); }

int32_t aEmptyTitleWindow::init(int32_t x, int32_t y, int32_t width, int32_t height,
                                const char* title) {
  if (int32_t status = aHolderObject::init(x, y, width, height, title); status != 0)
    return status;

  titleBar = new aTitleBar;
  if (titleBar == nullptr) {
    Fatal(0, "Not enough memory to allocate titlebar");
    return aObjectNoMemory;
  }
  // The extra 4 covers the 2-pixel bars on both sides: a holder 100 wide gets a title bar 104
  // wide, placed at x -2.
  int32_t status = titleBar->init(0, 0, width + 4, emptyTitleBarHeight, title);
  addChild(titleBar);
  if (status != 0)
    return status;
  titleBar->setDepth(1);
  titleBar->showCloseButton(0);
  titleBar->moveTo(-2, -emptyTitleBarHeight, 0);
  titleBar->SetZoomCallbacks();

  leftBar = makeBar(this, emptyTitleBarWidth, height, cameraLeftBarPaint,
                    "Not enough memory to allocate left bar", &status);
  if (status != 0)
    return status;
  leftBar->moveTo(-2, 0, 0);
  bottomBar = makeBar(this, width + 4, emptyTitleBarWidth, cameraBottomBarPaint,
                      "Not enough memory to allocate bottom bar", &status);
  if (status != 0)
    return status;
  bottomBar->moveTo(-2, height, 0);
  rightBar = makeBar(this, emptyTitleBarWidth, height, cameraRightBarPaint,
                     "Not enough memory to allocate right bar", &status);
  if (status != 0)
    return status;
  rightBar->moveTo(width, 0, 0);

  resizeArea = new aObject;
  if (resizeArea == nullptr) {
    Fatal(0, "Not enough memory to allocate resize area");
    return aObjectNoMemory;
  }
  status = resizeArea->init(0, 0, emptyTitleResizeSize, emptyTitleResizeSize);
  addChild(resizeArea);
  if (status != 0)
    return status;
  resizeArea->setBackground(resizeHandlePacket);
  resizeArea->draw();
  // Overhangs the corner by the bar width: at width 100 the handle starts at 94 and ends at 102,
  // level with the outer edge of the right bar.
  resizeArea->moveTo(width - emptyTitleResizeSize + 2, height - emptyTitleResizeSize + 2, 0);
  resizeArea->setEventRoutine(handleResizeButtonEvent);
  resizeArea->setDepth(1);

  // Moves the holder down so that the title bar, 8 above it, has its top at the y asked for: y 20
  // puts the holder at 28.
  moveTo(x, y + emptyTitleBarHeight, 0);
  return 0;
}

void aEmptyTitleWindow::destroy() {
  aObject** pieces[] = {reinterpret_cast<aObject**>(&titleBar), &leftBar, &rightBar, &bottomBar,
                        &resizeArea};
  for (aObject** piece : pieces) {
    // Each pointer is cleared after the drop because destroy can run twice: the factory calls it
    // on failure, and then delete reaches it again through the destructor.
    titleDropPiece(*piece);
    *piece = nullptr;
  }
  aHolderObject::destroy();
}

int32_t aEmptyTitleWindow::resize(int32_t width, int32_t height) {
  if (width < 0 || height < 0 || titleBar == nullptr || !titleBar->ResizeOK(width, height))
    return 0;
  aHolderObject::resize(width, height);
  // The title bar and the side and bottom bars pass back their own thickness and change just their
  // length. The title bar and left bar are not moved, since their places do not depend on the
  // size.
  titleBar->resize(width + 4, titleBar->height());
  leftBar->resize(leftBar->width(), height);
  rightBar->resize(rightBar->width(), height);
  rightBar->moveTo(width, 0, 0);
  bottomBar->resize(width + 4, bottomBar->height());
  bottomBar->moveTo(-2, height, 0);
  resizeArea->moveTo(width - resizeArea->width() + 2, height - resizeArea->height() + 2, 0);
  return 0;
}

void aEmptyTitleWindow::handleEvent(aEvent* event) {
  if (event == nullptr || panes[0] == nullptr)
    return;
  Camera* const camera = panes[0]->GetCamera();
  switch (event->eventType) {
  case aMessageClose:
    if (camera != nullptr && paneCameraHooks.deactivate != nullptr)
      paneCameraHooks.deactivate(camera);
    if (screenWindow != nullptr)
      screenWindow->removeChild(this);
    break;
  case aMessageZoom:
    if (camera != nullptr && paneCameraHooks.setZoomLevel != nullptr) {
      const bool fixedOut =
          (paneCameraHooks.smallSpritesOnly != nullptr && paneCameraHooks.smallSpritesOnly()) ||
          gamePaused != 0 || gameAsked != 0 ||
          (guiHooks.multiplayerGame != nullptr && guiHooks.multiplayerGame());
      const int32_t level =
          paneCameraHooks.zoomLevel != nullptr ? paneCameraHooks.zoomLevel(camera) : cameraZoomOut;
      // A toggle: level 100 goes to 1 and any other level to 100, but while fixedOut holds the
      // result is 1 whatever the level was.
      paneCameraHooks.setZoomLevel(camera, fixedOut || level == cameraZoomFull ? cameraZoomOut
                                                                               : cameraZoomFull);
    }
    break;
  case aMessageStopFollowing:
    if (camera != nullptr && paneCameraHooks.stopFollowing != nullptr)
      paneCameraHooks.stopFollowing(camera);
    break;
  default:
    break;
  }
}

void aEmptyTitleWindow::setBackColor(int32_t colour) {
  if (titleBar != nullptr)
    titleBar->setBackColor(colour);
}

void aEmptyTitleWindow::setTitle(const char* text) {
  if (titleBar != nullptr)
    titleBar->setTitle(text);
}

aEmptyTitleWindow* aMakeEmptyTitleWindow(int32_t x, int32_t y, int32_t width, int32_t height,
                                         const char* title) {
  auto* window = new aEmptyTitleWindow;
  if (window == nullptr)
    return nullptr;
  if (window->init(x, y, width, height, title) != 0) {
    window->destroy();
    delete window;
    return nullptr;
  }
  return window;
}
