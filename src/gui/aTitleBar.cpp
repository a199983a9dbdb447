/*
 * Runs the title strip of a window: it builds four child buttons, paints the strip and its text,
 * and turns a drag on the strip into moves of the parent window. Mouse handling follows one
 * pattern in the bar and in the two event routines at the end: a press takes the grab, later
 * events count only while guiInput.grab is still that object, and the release gives it up. The
 * size rules start from narrowestWidth(), which ResizeOK uses to test a size and limitSize to
 * clamp one. The buttons reach the window through callbacks that need parent(), so the bar has to
 * be added to its window before they are set.
 */
#include "gui/aTitleBar.h"

#include <algorithm>
#include <cstring>

#include "draw/KitLine.h"
#include "draw/KitPane.h"
#include "gui/EventRouter.h"
#include "gui/GuiInput.h"
#include "gui/aCallback.h"
#include "gui/aFont.h"
#include "gui/aPort.h"
#include "gui/aTextFonts.h"
#include "gui/aTitlePaint.h"
#include "gui/aTitlePieces.h"
#include "gui/aTitleWindow.h"

void (*titleToggleCameraSwoop)(Camera* camera) = nullptr;

namespace {

// The bar's drag offset lives in the globals lastX and lastY: one drag at a time.
aObject* underPointer(const aEvent* event) {
  // Null before there is a screen window as well as when nothing is found, so callers test the
  // result.
  return screenWindow != nullptr ? screenWindow->findObject(event->x, event->y) : nullptr;
}

// A button made at (0, 0) and sized by its up picture. Null when there is no memory or its
// init fails; a picture that cannot be loaded leaves it at its first size.
template <typename Button>
Button* makeButton(aObject* bar, int32_t upPacket, int32_t downPacket, int32_t* status) {
  Button* button = new Button;
  if (button == nullptr) {
    *status = aButtonNoMemory;
    return nullptr;
  }
  if (int32_t result = button->init(0, 0, 4, 4); result != 0) {
    // The button has no parent yet, so it can be deleted directly instead of going through
    // titleDropPiece.
    delete button;
    *status = result;
    return nullptr;
  }
  button->setUpPicture(upPacket);
  button->setDownPicture(downPacket);
  bar->addChild(button);
  return button;
}

bool shows(aObject* object) { return object != nullptr && object->IsShowing() != 0; }

} // namespace

// Names aObject explicitly to pass over aButton's handling, so that it does not run beside
// handleSwoopyButtonEvent on the same press.
void aTitleButton::handleEvent(aEvent* event) { aObject::handleEvent(event); }

aTitleBar::~aTitleBar() { destroy(); }

int32_t aTitleBar::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* title) {
  // A repeated init drops the old buttons first. On a fresh bar the four pointers are null and
  // titleDropPiece ignores them.
  aTitleBar::destroy();
  if (int32_t status = aObject::init(x, y, width, height); status != 0)
    return status;
  setBackColor(titleFaceColour);
  titleFont = aTableFont(fontRowBlack, fontSizePlain);
  setTitle(title);

  int32_t status = 0;
  // When a button fails, init returns at once and leaves the earlier ones in place; the next
  // destroy or init removes them.
  closeButton = makeButton<aCloseButton>(this, closeBoxPacket, closeBoxDownPacket, &status);
  if (closeButton == nullptr)
    return status;
  // Positions are computed after makeButton because the width comes from the loaded picture. In a
  // bar 112 wide, a close box 12 wide goes to x 100, and a camera-mode button 10 wide goes to 112
  // - 12 - 10 = 90.
  closeButton->moveTo(width - closeButton->width(), 0, 0);

  zoomButton = makeButton<aButton>(this, zoomPacket, zoomDownPacket, &status);
  if (zoomButton == nullptr)
    return status;
  zoomButton->moveTo(0, 0, 0);
  zoomButton2 = makeButton<aButton>(this, zoom2Packet, zoom2DownPacket, &status);
  if (zoomButton2 == nullptr)
    return status;
  zoomButton2->moveTo(zoomButton->x() + zoomButton->width(), 0, 0);
  showZoomButtons(0);

  swoopyButton = makeButton<aTitleButton>(this, swoopyPacket, swoopyDownPacket, &status);
  if (swoopyButton == nullptr)
    return status;
  swoopyButton->moveTo(width - closeButton->width() - swoopyButton->width(), 0, 0);
  swoopyButton->setEventRoutine(handleSwoopyButtonEvent);
  showSwoopyButton(0);
  return 0;
}

// Each pointer is cleared right after its piece is dropped, which makes a second call harmless and
// keeps resize, draw and the show methods from touching a deleted button.
void aTitleBar::destroy() {
  titleDropPiece(closeButton);
  closeButton = nullptr;
  titleDropPiece(zoomButton);
  zoomButton = nullptr;
  titleDropPiece(zoomButton2);
  zoomButton2 = nullptr;
  titleDropPiece(swoopyButton);
  swoopyButton = nullptr;
  aObject::destroy();
}

int32_t aTitleBar::resize(int32_t width, int32_t height) {
  const int32_t status = aObject::resize(width, height);
  // The buttons are placed by this->width(), the width the bar really has after aObject::resize,
  // not by the requested one. The null tests cover a bar whose init stopped early.
  const int32_t closeWidth = closeButton != nullptr ? closeButton->width() : 0;
  if (closeButton != nullptr)
    closeButton->moveTo(this->width() - closeWidth, 0, 0);
  if (swoopyButton != nullptr)
    swoopyButton->moveTo(this->width() - closeWidth - swoopyButton->width(), 0, 0);
  return status;
}

void aTitleBar::draw() {
  aPort* own = port();
  if (own == nullptr || own->frame() == nullptr)
    return;
  const _pane* pane = own->frame();
  // Back colour 255 means no wipe; what is already in the pane stays under the lines and the text.
  if (backColor() != 255)
    VFX_pane_wipe(pane, backColor());
  VFX_line_draw(pane, 0, 0, width(), 0, lineModeDraw, titleLightColour);
  VFX_line_draw(pane, 0, 0, 0, titleBarHeight, lineModeDraw, titleLightColour);
  // The bar starts 2 pixels left of the window, hence the + 2: with a client width of 100 the line
  // ends at bar x 102, which is window x 100, the first column of the right bar.
  if (parent() != nullptr)
    VFX_line_draw(pane, 1, height() - 1, parent()->width() + 2, height() - 1, lineModeDraw,
                  titleShadowColour);
  // The title starts 3 pixels in, or 3 pixels after the zoom buttons when the first one shows: two
  // buttons of 10 pixels each put the text at 23.
  int32_t textX = 3;
  if (shows(zoomButton))
    textX = zoomButton->x() + zoomButton->width() +
            (zoomButton2 != nullptr ? zoomButton2->width() : 0) + 3;
  if (titleFont != nullptr)
    titleFont->writeString(own->frame(), textX, 3, titleText);
  aObject::draw();
}

void aTitleBar::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  aObject* window = parent();
  switch (event->eventType) {
  case aEventLeftDown:
    if (window == nullptr)
      return;
    // Remembers where the window was held. The pointer is in screen coordinates and window->x() in
    // the parent's, but the same offset is subtracted on each move, so the parent's origin cancels
    // out: window at 200, press at 230 gives 30, and a move to 250 puts the window at 220.
    lastX = event->x - window->x();
    lastY = event->y - window->y();
    // Raising the window costs a redraw of the whole screen, so it is skipped when the window is
    // already foremost among the children of its depth.
    if (window->parent() != nullptr && window->parent()->foremostChild(window->depth()) != window) {
      window->bringToFront(0);
      aRedrawScreen();
    }
    guiGrab(this);
    // The drag starts before the draw, so that aTitleWindow::draw can take its short path and
    // redraw just the frame.
    window->startDrag(window->x(), window->y());
    window->draw();
    return;
  case aEventMouseMove: {
    if (window == nullptr || guiInput.grab != this)
      return;
    // While the pointer is over an object of depth 100 the window stays where it is; the grab is
    // kept, so the drag goes on once the pointer leaves that object.
    aObject* under = underPointer(event);
    if (under != nullptr && under->depth() == 100)
      return;
    window->moveTo(event->x - lastX, event->y - lastY, 0);
    keepOnScreen();
    return;
  }
  case aEventLeftUp: {
    if (window == nullptr || guiInput.grab != this)
      return;
    // The drag has to end before the draw below, or a title window would still paint only its
    // frame and leave its contents undrawn.
    window->stopDrag();
    for (int32_t i = 9; i < window->numberOfChildren(); ++i)
      window->child(i)->ShowGUIWindow(1);
    window->moveTo(event->x - lastX, event->y - lastY, 0);
    keepOnScreen();
    window->draw();
    guiRelease();
    // Looked up after the final move, since keepOnScreen may have shifted the window away from
    // under the pointer.
    if (aObject* under = underPointer(event); under != nullptr)
      under->enter();
    return;
  }
  case aEventPaint:
    draw();
    return;
  default:
    return;
  }
}

void aTitleBar::setTitle(const char* text) {
  if (text == nullptr)
    text = " ";
  // strnlen stops at the limit, so the terminator fits in the 128 bytes: a text of 200 characters
  // is cut to 127 and the 0 goes into titleText[127].
  const size_t length = strnlen(text, titleTextLimit);
  std::memcpy(titleText, text, length);
  titleText[length] = '\0';
}

void aTitleBar::showCloseButton(int show) {
  if (closeButton == nullptr)
    return;
  closeButton->ShowGUIWindow(show);
  // The message is set only when showing, and to the parent of that moment, so call this after the
  // bar has been added to its window. Hiding leaves the callback as it was.
  if (show != 0 && closeButton->callback() != nullptr)
    closeButton->callback()->setMessage(parent(), aMessageClose);
}

void aTitleBar::showZoomButton(int show) {
  if (zoomButton != nullptr)
    zoomButton->ShowGUIWindow(show);
}

void aTitleBar::showZoomButtons(int show) {
  showZoomButton(show);
  if (zoomButton2 != nullptr)
    zoomButton2->ShowGUIWindow(show);
}

void aTitleBar::showSwoopyButton(int show) {
  if (swoopyButton != nullptr)
    swoopyButton->ShowGUIWindow(show);
}

void aTitleBar::SetZoomCallbacks() {
  if (parent() == nullptr)
    return;
  if (zoomButton != nullptr && zoomButton->callback() != nullptr)
    zoomButton->callback()->setMessage(parent(), aMessageZoom);
  if (zoomButton2 != nullptr && zoomButton2->callback() != nullptr)
    zoomButton2->callback()->setMessage(parent(), aMessageZoom2);
}

// Hidden buttons take no room, so the limit changes as buttons are shown or hidden. With a close
// box of 12 and two zoom buttons of 10 showing: 4 + 17 + 11 + 11 = 43. The camera-mode button is
// not counted.
int32_t aTitleBar::narrowestWidth() {
  int32_t narrowest = 4;
  if (shows(closeButton))
    narrowest += closeButton->width() + 5;
  if (shows(zoomButton))
    narrowest += zoomButton->width() + 1;
  if (shows(zoomButton2))
    narrowest += zoomButton2->width() + 1;
  return narrowest;
}

bool aTitleBar::ResizeOK(int32_t width, int32_t height) {
  return width >= narrowestWidth() && width <= guiDisplayWidth && height >= titleMinHeight &&
         height <= guiDisplayHeight;
}

// std::clamp needs a lower bound no greater than the upper one; the inner std::max guarantees that
// even when the display is smaller than the minimum.
void aTitleBar::limitSize(int32_t* width, int32_t* height) {
  const int32_t narrowest = narrowestWidth();
  *width = std::clamp(*width, narrowest, std::max(narrowest, guiDisplayWidth));
  *height = std::clamp(*height, titleMinHeight, std::max(titleMinHeight, guiDisplayHeight));
}

void aTitleBar::keepOnScreen() {
  aObject* window = parent();
  // As long as some part of the bar meets the scroll rectangle the window is left alone, so it may
  // hang far over an edge.
  if (window == nullptr || frame() == nullptr || rectIntersect(scrollRect) != 0)
    return;
  // The rules speak of screen positions; the window moves within its own parent.
  const int32_t originX = window->globalX() - window->x();
  const int32_t originY = window->globalY() - window->y();
  const int32_t barW = width();
  const int32_t barH = height();
  // Each rule moves one axis and passes the window's current coordinate for the other, so a bar
  // lost beyond a corner is brought back on both axes.
  if (frame()->x0 > scrollRect.right)
    window->moveTo(scrollRect.right - originX, window->y(), 0);
  // The bar lies 2 pixels left of the window: its right end is put 2 pixels inside the left
  // edge, as the rule above leaves its left end 2 pixels inside the right edge, so that a
  // piece of it can still be grabbed.
  if (frame()->x0 + barW < scrollRect.left)
    window->moveTo(scrollRect.left + 4 - barW - originX, window->y(), 0);
  // The bar lies titleBarHeight above the window, so that much is added: with a bottom of 479 and
  // a parent at 0 the window goes to 492 and the bar's top edge to 479.
  if (frame()->y0 > scrollRect.bottom)
    window->moveTo(window->x(), scrollRect.bottom + titleBarHeight - originY, 0);
  if (frame()->y0 + barH < scrollRect.top)
    window->moveTo(window->x(), scrollRect.top - originY, 0);
}

void handleResizeButtonEvent(aObject* area, aEvent* event) {
  if (area == nullptr || event == nullptr || area->parent() == nullptr)
    return;
  aObject* window = area->parent()->parent();
  if (window == nullptr)
    return;
  switch (event->eventType) {
  case aEventLeftDown:
    guiGrab(area);
    return;
  case aEventMouseMove: {
    if (guiInput.grab != area)
      return;
    // The wanted size is the pointer's distance from the client area's top left corner on the
    // screen: window at (100, 50) and pointer at (300, 200) ask for 200 by 150.
    int32_t width = event->x - window->globalX();
    int32_t height = event->y - window->globalY();
    // A drag never makes a window without rows or one larger than the display.
    if (auto* titled = dynamic_cast<aTitleWindow*>(window);
        titled != nullptr && titled->title() != nullptr) {
      // aTitleWindow::resize ignores a size outside its limits, so without the clamp the window
      // would stop following the pointer on both axes as soon as one went out of range.
      titled->title()->limitSize(&width, &height);
    } else {
      width = std::clamp(width, 1, std::max(1, guiDisplayWidth));
      height = std::clamp(height, 1, std::max(1, guiDisplayHeight));
    }
    window->resize(width, height);
    window->draw();
    return;
  }
  case aEventLeftUp:
    if (guiInput.grab != area)
      return;
    guiRelease();
    window->draw();
    return;
  default:
    return;
  }
}

void handleSwoopyButtonEvent(aObject* button, aEvent* event) {
  if (button == nullptr || event == nullptr)
    return;
  if (event->eventType == aEventLeftDown) {
    guiGrab(button);
    button->draw();
    return;
  }
  // The flip happens on the release, and only the grab is tested, not the pointer's position: a
  // press on the button followed by a release elsewhere still counts.
  if (event->eventType != aEventLeftUp || guiInput.grab != button)
    return;
  aObject* bar = button->parent();
  // Each step from button to bar to window to camera may come out null; the chain then ends in a
  // null camera and the code still reaches guiRelease.
  aObject* window = bar != nullptr ? bar->parent() : nullptr;
  Camera* camera = window != nullptr ? window->GetCamera() : nullptr;
  if (camera != nullptr && titleToggleCameraSwoop != nullptr)
    titleToggleCameraSwoop(camera);
  // Let go even without a camera: a grab kept would take every later event.
  guiRelease();
  button->draw();
}
