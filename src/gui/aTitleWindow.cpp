/*
 * Builds a window whose own rectangle is the client area and whose frame consists of children
 * placed around it. init creates the title bar and then the other pieces through makePiece, resize
 * moves them along with the client size, and destroy drops them and clears their pointers. The
 * title bar decides which sizes are allowed. An init that fails halfway leaves the finished pieces
 * in place for destroy, which the destructor and the next init both call.
 */
#include "gui/aTitleWindow.h"

#include "core/Failure.h"
#include "draw/KitPane.h"
#include "gui/aPort.h"
#include "gui/aTitleBar.h"
#include "gui/aTitlePaint.h"
#include "gui/aTitlePieces.h"

aTitleWindow::~aTitleWindow() { destroy(); }

aObject* aTitleWindow::makePiece(aObject* parent, int32_t x, int32_t y, int32_t width,
                                 int32_t height, aPaintRoutine paint, const char* failure,
                                 int32_t* status) {
  aObject* piece = new aObject;
  if (piece == nullptr) {
    Fatal(0, failure);
    *status = aObjectNoMemory;
    return nullptr;
  }
  if (*status = piece->init(x, y, width, height); *status != 0) {
    // Not yet added to a parent, so a plain delete is enough.
    delete piece;
    return nullptr;
  }
  piece->setPaintRoutine(paint);
  parent->addChild(piece);
  return piece;
}

int32_t aTitleWindow::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* title) {
  // A second init starts from a bare window: the old frame goes first.
  aTitleWindow::destroy();
  if (int32_t status = aObject::init(x, y, width, height, title); status != 0)
    return status;
  SetTransparent(0);

  titleBar = new aTitleBar;
  if (titleBar == nullptr) {
    Fatal(0, "Not enough memory to allocate titlebar");
    return aObjectNoMemory;
  }
  // The 12 extra pixels are the 2 of the left bar and the 10 of the right bar, so the title bar
  // spans the whole frame.
  if (int32_t status = titleBar->init(0, 0, width + 12, titleBarHeight, title); status != 0) {
    delete titleBar;
    titleBar = nullptr;
    return status;
  }
  // Must come before showCloseButton and SetZoomCallbacks: both address their messages to the
  // bar's parent, which is this window.
  addChild(titleBar);
  titleBar->showCloseButton(1);
  titleBar->moveTo(-2, -titleBarHeight, 0);
  titleBar->SetZoomCallbacks();

  int32_t status = 0;
  leftBar = makePiece(this, -2, 0, 2, height, leftBarPaint,
                      "Not enough memory to allocate left bar", &status);
  if (leftBar == nullptr)
    return status;
  bottomBar = makePiece(this, -2, height, width + 4, 2, bottomBarPaint,
                        "Not enough memory to allocate bottom bar", &status);
  if (bottomBar == nullptr)
    return status;
  rightBar = makePiece(this, width, 0, 10, height + 2, rightBarPaint,
                       "Not enough memory to allocate right bar", &status);
  if (rightBar == nullptr)
    return status;
  // Placed in the right bar's coordinates, at its lower end: for a client height of 100 the bar is
  // 102 high and the handle covers rows 94 to 101.
  resizeArea = makePiece(rightBar, 2, rightBar->height() - 8, 8, 8, nullptr,
                         "Not enough memory to allocate resize area", &status);
  if (resizeArea == nullptr)
    return status;
  resizeArea->setBackground(resizeHandlePacket);
  resizeArea->draw();
  resizeArea->setEventRoutine(handleResizeButtonEvent);

  // y names the top of the title bar, so the client area moves down by the bar's height: y 40 puts
  // the client at 53 and the title bar at 40.
  moveTo(x, y + titleBarHeight, 0);
  return 0;
}

void aTitleWindow::destroy() {
  titleDropPiece(titleBar);
  titleBar = nullptr;
  titleDropPiece(leftBar);
  leftBar = nullptr;
  // The handle sits in the right bar: it leaves it before the bar goes.
  titleDropPiece(resizeArea);
  resizeArea = nullptr;
  titleDropPiece(rightBar);
  rightBar = nullptr;
  titleDropPiece(bottomBar);
  bottomBar = nullptr;
  aObject::destroy();
}

void aTitleWindow::draw() {
  if (aPort* own = port(); own != nullptr && own->frame() != nullptr && backColor() != 255)
    VFX_pane_wipe(own->frame(), backColor());
  // The handle comes last because it lies on the right bar, whose paint routine wipes the whole
  // bar and would cover it.
  if (dragging() != 0 && state() != aStateIconized) {
    for (aObject* piece :
         {static_cast<aObject*>(titleBar), leftBar, bottomBar, rightBar, resizeArea})
      if (piece != nullptr)
        piece->draw();
    return;
  }
  aObject::draw();
}

int32_t aTitleWindow::resize(int32_t width, int32_t height) {
  // A refused size returns 0 just like an accepted one, so a caller that needs to know must
  // compare the window's size afterwards.
  if (titleBar == nullptr || !titleBar->ResizeOK(width, height))
    return 0;
  // The client area changes first; if that fails the frame pieces keep their old places.
  if (int32_t status = aObject::resize(width, height); status != 0)
    return status;
  titleBar->resize(width + 12, titleBar->height());
  if (leftBar != nullptr)
    leftBar->resize(leftBar->width(), height);
  if (rightBar != nullptr) {
    rightBar->resize(rightBar->width(), height);
    rightBar->moveTo(width, 0, 0);
  }
  if (bottomBar != nullptr) {
    bottomBar->resize(width + 4, bottomBar->height());
    bottomBar->moveTo(-2, height, 0);
  }
  // Has to follow the right bar's resize, as it reads the new height: a bar 150 high with a handle
  // of 8 puts the handle at 142.
  if (resizeArea != nullptr && rightBar != nullptr)
    resizeArea->moveTo(2, rightBar->height() - resizeArea->height(), 0);
  return 0;
}

void aTitleWindow::setTitle(const char* text) {
  if (titleBar != nullptr)
    titleBar->setTitle(text);
}

aTitleWindow* aMakeTitleWindow(aObject* parent, int32_t x, int32_t y, int32_t width, int32_t height,
                               const char* title) {
  auto* window = new aTitleWindow;
  if (window == nullptr)
    return nullptr;
  if (window->init(x, y, width, height, title) != 0) {
    // The window is not in the parent yet, and its destructor calls destroy, which drops the
    // pieces a failed init left behind.
    delete window;
    return nullptr;
  }
  if (parent != nullptr)
    parent->addChild(window);
  return window;
}
