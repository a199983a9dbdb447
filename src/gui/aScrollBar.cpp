/*
 * Builds a scroll bar from five child objects and turns mouse input on them into a clamped
 * position. Presses and timer ticks on an arrow or page area go through ScrollEventHandler, which
 * posts the piece's code to the bar; the bar's handleEvent then changes the position and posts a
 * change notice to its own parent. Dragging the tab skips the posting and calls handleEvent
 * directly. Position changes end in ResizeAreas, which derives the layout from scrollPos and
 * scrollMax and redraws. The maximum has to be set before the position, because the position is
 * clamped against it.
 */
#include "gui/aScrollBar.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "draw/KitLine.h"
#include "draw/KitPane.h"
#include "gui/EventRouter.h"
#include "gui/GuiInput.h"
#include "gui/aPort.h"
#include "gui/aTimerManager.h"
#include "platform/Input.h"

namespace {

constexpr int32_t pieceWidth = 16;
constexpr int32_t arrowHeight = 8;
constexpr int32_t tabSize = 16;
// Rows of the bar no tab position can use: both arrows, the tab and the frame.
constexpr int32_t fixedRows = 34;
// Rows the tab drag measures the pointer against.
constexpr int32_t dragFixedRows = 18;

constexpr int32_t barColour = 11;
constexpr int32_t frameColour = 15;
constexpr int32_t tabColour = 6;
constexpr int32_t barDepth = 10;
constexpr int32_t pieceDepth = 11;
constexpr int32_t tabDepth = -12;

// Saturates instead of wrapping: 32767 + 1 stays 32767, where a plain cast would give -32768 and
// throw the bar back to the top.
int16_t toShort(int64_t value) {
  return int16_t(std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(),
                                     std::numeric_limits<int16_t>::max()));
}

// The two piece classes each declare their own messageCode and share no base that has it, so the
// type is tested at run time. 0 means the object has no message to post.
uint8_t messageCodeOf(aObject* piece) {
  if (auto* button = dynamic_cast<aScrollButton*>(piece); button != nullptr)
    return button->messageCode;
  if (auto* area = dynamic_cast<aScrollArea*>(piece); area != nullptr)
    return area->messageCode;
  return 0;
}

void postCode(aObject* piece) {
  const uint8_t code = messageCodeOf(piece);
  if (code != 0 && piece->parent() != nullptr)
    aPostMessage(piece->parent(), code);
}

// Takes the pointer by reference so the member ends up null, which lets init and destroy call this
// again without touching a deleted piece.
template <typename T> void dropPiece(T*& piece) {
  if (piece == nullptr)
    return;
  piece->destroy();
  delete piece;
  piece = nullptr;
}

void line(const _pane* pane, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t colour) {
  VFX_line_draw(pane, x0, y0, x1, y1, lineModeDraw, colour);
}

} // namespace

aScrollArea::~aScrollArea() { aScrollArea::destroy(); }

int32_t aScrollArea::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  const int32_t status = aObject::init(x, y, width, height, name);
  // Only the geometry and the frame are wanted: an area is never drawn.
  delete objectPort;
  // The base class still holds this pointer, so it must not keep pointing at the deleted port.
  // This happens before the status test, so a failed init leaves no port either.
  objectPort = nullptr;
  if (status != 0 || objectPane == nullptr)
    return aScrollNoMemory;
  return 0;
}

void aScrollArea::destroy() {
  delete objectPane;
  objectPane = nullptr;
  // The parent must forget the area before the link is cleared, or its child list would keep a
  // pointer to a destroyed object.
  if (parentObject != nullptr)
    parentObject->removeChild(this);
  parentObject = nullptr;
  childCount = 0;
  animatingFlag = 0;
  // A press may have left a repeat timer and the capture with the area.
  if (guiHooks.removeTimers != nullptr)
    guiHooks.removeTimers(this);
  guiReleaseObject(this);
}

int32_t aScrollArea::resize(int32_t width, int32_t height) {
  objectWidth = std::max(width, 0);
  objectHeight = std::max(height, 0);
  if (objectPane != nullptr) {
    // Pane edges are inclusive: a width of 16 from x0 = 1 gives x1 = 16. A size of 0 puts the far
    // edge one before the near one, which leaves the frame empty.
    objectPane->x1 = objectPane->x0 + objectWidth - 1;
    objectPane->y1 = objectPane->y0 + objectHeight - 1;
  }
  return 0;
}

void aScrollArea::handleEvent(aEvent* event) {
  if (event != nullptr && eventRoutine != nullptr)
    eventRoutine(this, event);
}

aScrollBar::~aScrollBar() { aScrollBar::destroy(); }

// The width argument is ignored. Pieces from an earlier init are dropped first, so a repeated init
// does not leak them. On a failing status the pieces built so far stay in their members until
// destroy or the next init.
int32_t aScrollBar::init(int32_t x, int32_t y, int32_t, int32_t height, const char* name) {
  dropPiece(upButton);
  dropPiece(downButton);
  dropPiece(upperArea);
  dropPiece(lowerArea);
  dropPiece(scrollTabObject);
  if (int32_t status = aObject::init(x, y, scrollBarWidth, height, name); status != 0)
    return status;

  upButton = new aScrollButton;
  downButton = new aScrollButton;
  upperArea = new aScrollArea;
  lowerArea = new aScrollArea;
  scrollTabObject = new aObject;
  if (upButton == nullptr || downButton == nullptr || upperArea == nullptr ||
      lowerArea == nullptr || scrollTabObject == nullptr)
    return aScrollNoMemory;

  struct Arrow {
    aScrollButton* button;
    int32_t packet;
    int32_t y;
    int32_t code;
  };
  // Positions are rows within the bar. With a height of 100 the lower arrow starts at row 91 and
  // covers 91 to 98, leaving row 99 to the frame.
  for (const Arrow& arrow : {Arrow{upButton, scrollUpPacket, 1, aMessageScrollUp},
                             Arrow{downButton, scrollDownPacket, height - 9, aMessageScrollDown}}) {
    if (int32_t status = arrow.button->init(0, 0, pieceWidth, arrowHeight); status != 0)
      return status;
    // A missing picture leaves a plain arrow; the bar still works.
    arrow.button->setBackground(arrow.packet);
    addChild(arrow.button);
    arrow.button->moveTo(1, arrow.y, 0);
    arrow.button->messageCode = uint8_t(arrow.code);
    arrow.button->setEventRoutine(ScrollEventHandler);
  }

  struct Area {
    aScrollArea* area;
    int32_t y;
    int32_t code;
  };
  // One-row placeholders; ResizeAreas gives the areas their real extent once there is a maximum
  // above 0.
  for (const Area& area : {Area{upperArea, 9, aMessageScrollPageUp},
                           Area{lowerArea, height - 1, aMessageScrollPageDown}}) {
    if (int32_t status = area.area->init(0, 0, pieceWidth, 1); status != 0)
      return status;
    addChild(area.area);
    area.area->moveTo(1, area.y, 0);
    area.area->messageCode = uint8_t(area.code);
    area.area->setEventRoutine(ScrollEventHandler);
  }

  if (int32_t status = scrollTabObject->init(0, 0, tabSize, tabSize); status != 0)
    return status;
  addChild(scrollTabObject);
  scrollTabObject->moveTo(1, 8, 0);
  scrollTabObject->setBackColor(tabColour);
  scrollTabObject->setEventRoutine(ScrollTabHandler);
  scrollTabObject->setPaintRoutine(ScrollTabPaint);

  setBackColor(barColour);
  moveTo(x, y, 0);
  setDepth(barDepth);
  for (aObject* piece : {static_cast<aObject*>(upperArea), static_cast<aObject*>(lowerArea),
                         static_cast<aObject*>(upButton), static_cast<aObject*>(downButton)})
    piece->setDepth(pieceDepth);
  scrollTabObject->setDepth(tabDepth);
  // With a maximum of 0 both calls return early from ResizeAreas, so the bar is not drawn from
  // there during init.
  SetScrollMax(0);
  SetScrollPos(0);
  return 0;
}

void aScrollBar::destroy() {
  // The pieces go while the bar is still intact, because a page area's destroy calls removeChild
  // on its parent.
  dropPiece(upperArea);
  dropPiece(lowerArea);
  dropPiece(upButton);
  dropPiece(downButton);
  dropPiece(scrollTabObject);
  aObject::destroy();
}

void aScrollBar::draw() {
  if (objectPort != nullptr && objectPort->frame() != nullptr) {
    // A back colour of 255 means no wipe, so the port keeps its earlier pixels under the frame.
    if (backColor() != 255)
      VFX_pane_wipe(objectPort->frame(), backColor());
    drawBox(uint8_t(frameColour), -1, -1, -1, -1);
  }
  aObject::draw();
}

// Cases that break go on to notify the parent; those that return do not. The notice is posted even
// if clamping left the position unchanged, as for a step up at 0.
void aScrollBar::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  switch (event->eventType) {
  case aMessageScrollUp:
    SetScrollPos(toShort(int32_t(scrollPos) - 1));
    break;
  case aMessageScrollDown:
    SetScrollPos(toShort(int32_t(scrollPos) + 1));
    break;
  case aMessageScrollPageUp:
    SetScrollPos(toShort(int32_t(scrollPos) - 10));
    break;
  case aMessageScrollPageDown:
    SetScrollPos(toShort(int32_t(scrollPos) + 10));
    break;
  case aMessageScrollSet:
    SetScrollPos(toShort(event->data2));
    break;
  case aMessageScrollSetQuiet:
    SetScrollPos(toShort(event->data2));
    return;
  default:
    return;
  }
  if (parent() != nullptr)
    aPostMessage(parent(), aMessageScrollChanged);
}

void aScrollBar::SetScrollMax(int16_t max) {
  scrollMax = std::max<int16_t>(max, 0);
  if (scrollTabObject != nullptr)
    scrollTabObject->ShowGUIWindow(scrollMax != 0 ? -1 : 0);
  ResizeAreas();
}

void aScrollBar::SetScrollPos(int16_t pos) {
  // std::clamp needs its upper bound to be no less than the lower one; SetScrollMax ensures that
  // by never storing a negative maximum.
  scrollPos = std::clamp<int16_t>(pos, 0, scrollMax);
  ResizeAreas();
}

// Splits the rows by position. With height 134, scrollMax 50 and scrollPos 20, track is 100 and t
// is 40: the tab goes to row 49, the upper area gets 40 rows, and the lower area gets 61 rows from
// row 65.
void aScrollBar::ResizeAreas() {
  // The zero test also guards the division below. Nothing is redrawn in this case.
  if (scrollMax == 0 || upperArea == nullptr || lowerArea == nullptr || scrollTabObject == nullptr)
    return;
  // A bar too short for a track keeps the tab at the top and gives the page areas no rows.
  const int32_t track = std::max(height() - fixedRows, 0);
  // Multiplied in 64 bits, since a 16-bit position times a 32-bit track can exceed 32 bits.
  const int32_t t = int32_t(int64_t(scrollPos) * track / scrollMax);
  scrollTabObject->moveTo(1, t + 9, 0);
  upperArea->resize(pieceWidth, t);
  lowerArea->resize(pieceWidth, std::max(height() - t - 33, 0));
  lowerArea->moveTo(1, t + 25, 0);
  draw();
}

void ScrollEventHandler(aObject* object, aEvent* event) {
  if (object == nullptr || event == nullptr)
    return;
  switch (event->eventType) {
  case aEventLeftDown:
    // With the capture held, the release reaches this piece even when the pointer has left it, so
    // the repeat can be stopped.
    guiGrab(object);
    guiAddTimer(object, scrollDelayTimer, scrollDelayMs, 0, 0, 0);
    postCode(object);
    break;
  case aEventLeftUp:
    if (guiInput.grab == object)
      guiRelease();
    // The release may come before or after the switch from delay to repeat, so both timers are
    // removed.
    guiRemoveTimer(object, scrollDelayTimer);
    guiRemoveTimer(object, scrollRepeatTimer);
    break;
  case aEventTimer:
    // The first tick swaps the one-second delay for the faster repeat and still posts a step of
    // its own below.
    if (event->data1 == scrollDelayTimer) {
      guiRemoveTimer(object, scrollDelayTimer);
      guiAddTimer(object, scrollRepeatTimer, scrollRepeatMs, 0, 0, 0);
    }
    postCode(object);
    break;
  default:
    break;
  }
}

void ScrollTabHandler(aObject* tab, aEvent* event) {
  if (tab == nullptr || event == nullptr)
    return;
  auto* bar = dynamic_cast<aScrollBar*>(tab->parent());
  switch (event->eventType) {
  case aEventLeftDown: {
    const int32_t centreX = tab->globalX() + tab->width() / 2;
    const int32_t centreY = tab->globalY() + tab->height() / 2;
    // The pointer jumps to the middle of the tab, and the stored mouse position is set to match. A
    // 16 by 16 tab at (200, 100) puts both at (208, 108).
    inputWarpMouse(centreX, centreY);
    AG_mouseX = centreX;
    AG_mouseY = centreY;
    guiGrab(tab);
    break;
  }
  case aEventLeftUp:
    if (guiInput.grab == tab)
      guiRelease();
    break;
  case aEventMouseMove: {
    if (guiInput.grab != tab || bar == nullptr)
      return;
    // A bar of 18 rows or fewer has no track to drag along.
    const int32_t span = bar->height() - dragFixedRows;
    if (span <= 0)
      return;
    // Maps the pointer's distance from the bar's top to a position. With height 118 the span is
    // 100; a maximum of 50 and a pointer 40 rows down give 20. A pointer above the bar gives a
    // negative value, which SetScrollPos clamps to 0.
    const int64_t p = int64_t(bar->scrollMax) * (int64_t(event->y) - bar->globalY()) / span;
    // Moves within the same step cause neither a redraw nor a notice.
    if (p == bar->scrollPos)
      return;
    aEvent set;
    set.eventType = aMessageScrollSet;
    set.data2 = toShort(p);
    // Called directly instead of posted, so scrollPos is already current when the next mouse move
    // is compared with it.
    bar->handleEvent(&set);
    break;
  }
  default:
    break;
  }
}

void ScrollTabPaint(aObject* tab) {
  if (tab == nullptr || tab->port() == nullptr || tab->port()->frame() == nullptr)
    return;
  const _pane* pane = tab->port()->frame();
  const int32_t w = tab->width();
  const int32_t h = tab->height();
  // The fill comes first, then an outline in colour 0 and two bevel rings inside it. The bottom
  // and right lines are drawn after the top and left ones, so they own the corners they share.
  VFX_pane_wipe(pane, 57);
  line(pane, 0, h - 1, w, h - 1, 0);
  line(pane, 0, 0, w, 0, 0);
  line(pane, 0, 0, 0, h - 1, 0);
  line(pane, w - 1, 0, w - 1, h - 1, 0);
  line(pane, 1, 1, w - 2, 1, 61);
  line(pane, 1, 1, 1, h - 2, 61);
  line(pane, 2, 2, w - 3, 2, 59);
  line(pane, 2, 2, 2, h - 3, 59);
  line(pane, w - 2, 1, w - 2, h - 2, 53);
  line(pane, 1, h - 2, w - 2, h - 2, 53);
  line(pane, w - 3, 2, w - 3, h - 3, 55);
  line(pane, 2, h - 3, w - 3, h - 3, 55);
}
