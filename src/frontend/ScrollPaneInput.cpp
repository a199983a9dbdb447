// The scroll pane's mouse: arrows that step a row and repeat while held, the thumb dragged
// along its track, pages by a click on the track, and everything left of the bar handed to
// the row under the mouse.

#include <algorithm>

#include "frontend/ScrollPane.h"
#include "frontend/lPort.h"
#include "gui/GuiInput.h"
#include "gui/aFont.h"
#include "gui/aTextFonts.h"
#include "gui/aTimerManager.h"

namespace {

constexpr const char* upArt = "logart\\supbup.tga";
constexpr const char* downArt = "logart\\sdnbup.tga";
constexpr const char* upPressedArt = "logart\\lscsb03.tga";
constexpr const char* downPressedArt = "logart\\lscsb04.tga";
constexpr int32_t downArtRows = 15;

// The step of a pane whose rows are not children (or have no height): the small black font's
// line.
int32_t fontStep() {
  const aFont* font = aTableFont(fontRowBlack, fontSizePlain);
  return std::max(1, font != nullptr ? font->height() : 0);
}

} // namespace

aObject* ScrollPane::childAtRow(int32_t y) {
  for (int32_t i = 0; i < numberOfChildren(); ++i) {
    aObject* row = child(i);
    const int32_t top = row->globalY();
    if (y >= top && y < top + row->height())
      return row;
  }
  return nullptr;
}

void ScrollPane::toChildAt(aEvent* event) {
  if (aObject* row = childAtRow(event->y))
    aDeliverEvent(row, event);
}

void ScrollPane::scrollToRow(int64_t offset) {
  if (displayPort == nullptr)
    return;
  setScrollPos(double(std::max<int64_t>(offset, 0)) * 100.0 / displayPort->height());
}

void ScrollPane::stepUp() {
  const int32_t rowHeight = numberOfChildren() > 0 ? child(0)->height() : 0;
  if (rowHeight <= 0) {
    setSliderPos(thumbY - fontStep());
    return;
  }
  const int64_t offset = getScrollOffset();
  const int64_t row = offset / rowHeight;
  // To the start of the row above, or of the row partly shown.
  scrollToRow(offset % rowHeight == 0 ? (row - 1) * rowHeight : row * rowHeight);
}

void ScrollPane::stepDown() {
  const int32_t rowHeight = numberOfChildren() > 0 ? child(0)->height() : 0;
  if (rowHeight <= 0) {
    setSliderPos(thumbY + fontStep());
    return;
  }
  // To the start of the next row, whether or not this one started exactly at the top.
  scrollToRow((int64_t(getScrollOffset()) / rowHeight + 1) * rowHeight);
}

void ScrollPane::pressOnBar(aEvent* event) {
  const int32_t top = globalY();
  guiGrab(this);
  if (event->y < top + scrollArrowRows) {
    drawBarArt(upPressedArt, 0);
    arrowState = 1;
    guiAddTimer(this, scrollArrowTimerId, scrollArrowRepeat, 0, 0, 0);
    stepUp();
  } else if (event->y > top + height() - scrollArrowRows) {
    drawBarArt(downPressedArt, height() - downArtRows);
    guiAddTimer(this, scrollArrowTimerId, scrollArrowRepeat, 0, 0, 0);
    stepDown();
    arrowState = 2;
  } else if (thumbLength > 0 && event->y > top + thumbY && event->y < top + thumbY + thumbLength) {
    thumbDragging = true;
    lastDragY = event->y;
  } else if (thumbLength > 0) {
    // A page toward the click.
    setSliderPos(event->y < top + thumbY ? thumbY - thumbLength : thumbY + thumbLength);
  }
}

void ScrollPane::release(aEvent* event) {
  guiRemoveTimer(this, scrollArrowTimerId);
  if (guiInput.grab == this)
    guiRelease();
  thumbDragging = false;
  lastDragY = -1;
  const int32_t right = globalX() + width();
  if (event->x < right - scrollBarWidth - 1) {
    toChildAt(event);
    return;
  }
  if (arrowState == 1)
    drawBarArt(upArt, 0);
  else if (arrowState == 2)
    drawBarArt(downArt, height() - downArtRows);
  arrowState = 0;
  drawThumb();
  if (parent() != nullptr)
    parent()->draw();
}

void ScrollPane::handleEvent(aEvent* event) {
  if (displayPort == nullptr || event == nullptr)
    return;
  const int32_t right = globalX() + width();
  const bool onBar = event->x >= right - scrollBarWidth && event->x < right;
  switch (event->eventType) {
  case aEventLeftDown:
    if (onBar)
      pressOnBar(event);
    else
      toChildAt(event);
    return;
  case aEventLeftUp:
    release(event);
    return;
  case aEventTimer:
    if (event->data1 != scrollArrowTimerId)
      return;
    if (arrowState == 1)
      stepUp();
    else if (arrowState == 2)
      stepDown();
    return;
  case aEventMouseMove:
    if (guiInput.grab == this) {
      if (arrowState == 0 && thumbDragging) {
        setSliderPos(thumbY + event->y - lastDragY);
        lastDragY = event->y;
        if (parent() != nullptr)
          parent()->draw();
      }
    } else if (event->x < right - scrollBarWidth) {
      toChildAt(event);
    }
    return;
  case aEventKeyDown:
  case aEventKeyUp:
  case aEventChar:
    if (parent() != nullptr)
      aDeliverEvent(parent(), event);
    return;
  default:
    if (event->x < right - scrollBarWidth)
      toChildAt(event);
  }
}
