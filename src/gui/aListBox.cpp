/*
 * Keeps item texts in one flat table of fixed-size slots and shows the run of them that starts at
 * topItem. Mouse, keyboard and scroll bar input come in through handleEvent, which changes topItem
 * or selectedItem and redraws. The scroll position lives both here and in the bar: syncBar or a
 * posted message carries a change to the bar, and aMessageScrollChanged brings the bar's own
 * position back. Call init first, then ActivateScrollbar if the box should keep its height, since
 * AddItem resizes a box without an active bar.
 */
#include "gui/aListBox.h"

#include <algorithm>
#include <cstring>

#include "draw/KitLine.h"
#include "draw/KitPane.h"
#include "gui/EventRouter.h"
#include "gui/GuiHeap.h"
#include "gui/GuiInput.h"
#include "gui/aComboBox.h"
#include "gui/aFont.h"
#include "gui/aPort.h"
#include "gui/aScrollBar.h"
#include "gui/aTextFonts.h"
#include "platform/KeyCodes.h"

namespace {

constexpr int32_t rowPadding = 8;
// Half of rowPadding, so the text has 4 pixels above and below it within the row.
constexpr int32_t textInset = 4;
constexpr uint8_t lineColour = 15;
constexpr uint8_t selectedColour = 11;
constexpr int32_t itemBytes = listBoxMaxItems * listBoxSlotSize;

// The first listBoxItemLength characters into the slot; the source is never written.
void storeText(char* slot, const char* text) {
  const size_t length = text != nullptr ? strnlen(text, size_t(listBoxItemLength)) : 0;
  if (length > 0)
    std::memcpy(slot, text, length);
  // Zeroing the rest of the slot ends the text, even one of 39 characters, and clears what a
  // longer earlier text left behind.
  std::memset(slot + length, 0, size_t(listBoxSlotSize) - length);
}

} // namespace

aListBox::~aListBox() { aListBox::destroy(); }

int32_t aListBox::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  // Lets init run again on a used box without losing the old item table and scroll bar.
  aListBox::destroy();
  if (int32_t status = aObject::init(x, y, width, height, name); status != 0)
    return status;
  listFont = aTableFont(fontRowGrey, fontSizePlain);
  listScrollBar = new aScrollBar;
  if (listScrollBar == nullptr)
    return aScrollNoMemory;
  rowHeight = (listFont != nullptr ? listFont->height() : 0) + rowPadding;
  // With rows of 20, a height of 50 becomes (50 / 20 + 1) * 20 = 60; a height of 60 is left alone.
  if (height % rowHeight != 0)
    aObject::resize(width, (height / rowHeight + 1) * rowHeight);
  items = static_cast<char*>(guiMalloc(size_t(itemBytes)));
  if (items == nullptr)
    return aListNoMemory;
  std::memset(items, 0, size_t(itemBytes));
  itemCount = 0;
  selectedItem = -1;
  shownItem = -1;
  topItem = 0;
  scrollBarActive = 0;
  setBackColor(0);
  return 0;
}

void aListBox::destroy() {
  if (items != nullptr)
    guiFree(items);
  items = nullptr;
  if (listScrollBar != nullptr) {
    listScrollBar->destroy();
    delete listScrollBar;
    listScrollBar = nullptr;
  }
  scrollBarActive = 0;
  itemCount = 0;
  selectedItem = -1;
  shownItem = -1;
  topItem = 0;
  aObject::destroy();
}

int32_t aListBox::AddItem(const char* text) {
  if (items == nullptr)
    return aListNoMemory;
  if (itemCount >= listBoxMaxItems)
    return aListFull;
  storeText(items + size_t(itemCount) * listBoxSlotSize, text);
  ++itemCount;
  const int32_t visible = visibleRows();
  if (scrollBarActive != 0) {
    if (itemCount > visible) {
      // The maximum is the highest useful topItem: 12 items in 5 rows give 7, which puts the last
      // item in the last row.
      listScrollBar->SetScrollMax(int16_t(itemCount - visible));
      listScrollBar->SetScrollPos(int16_t(topItem));
      // A bar set up while everything fitted was hidden; now there is something to scroll.
      listScrollBar->ShowGUIWindow(-1);
    }
  } else {
    // The height follows the count, so the first item shrinks a taller box to one row.
    aObject::resize(width(), itemCount * rowHeight);
  }
  return 0;
}

int32_t aListBox::ChangeItemString(int16_t index, const char* text) {
  if (items == nullptr || index < 0 || index >= itemCount)
    return aListBadIndex;
  storeText(items + size_t(index) * listBoxSlotSize, text);
  return 0;
}

int32_t aListBox::SelectItem(int16_t index) {
  if (index < 0 || index >= itemCount)
    return aListBadIndex;
  // topItem stays as it is, so the chosen row may lie outside the view. An index of -1 is refused
  // above, so this cannot clear the selection.
  selectedItem = index;
  draw();
  return 0;
}

const char* aListBox::GetItemString(int16_t index) const {
  if (items == nullptr || index < 0 || index >= itemCount)
    return nullptr;
  return items + size_t(index) * listBoxSlotSize;
}

int32_t aListBox::ActivateScrollbar() {
  if (scrollBarActive != 0)
    return 0;
  if (listScrollBar == nullptr)
    return aScrollNoMemory;
  // The bar takes the height the box has now, so the box should have its final height before this
  // call.
  if (int32_t status = listScrollBar->init(10, 10, scrollBarWidth, height()); status != 0)
    return status;
  addChild(listScrollBar);
  listScrollBar->moveTo(width() + 1, 0, 0);
  scrollBarActive = -1;
  const int32_t visible = visibleRows();
  if (itemCount > visible) {
    listScrollBar->SetScrollMax(int16_t(itemCount - visible));
    listScrollBar->SetScrollPos(int16_t(topItem));
  } else {
    listScrollBar->ShowGUIWindow(0);
  }
  return 0;
}

void aListBox::draw() {
  aPort* own = port();
  if (own == nullptr || own->frame() == nullptr)
    return;
  _pane* pane = own->frame();
  if (backColor() != 255)
    VFX_pane_wipe(pane, backColor());
  aObject::draw();
  drawBox(lineColour, -1, -1, -1, -1);
  const int32_t w = width();
  int32_t y = 0;
  for (int32_t i = std::max(topItem, 0); i < itemCount && y + rowHeight <= height();
       ++i, y += rowHeight) {
    // Filled before the text is written, or the fill would cover it.
    if (i == selectedItem)
      FillBox(1, int16_t(y + 1), int16_t(w - 2), int16_t(y + rowHeight - 1), selectedColour);
    if (listFont != nullptr)
      listFont->writeString(pane, 2, y + textInset, items + size_t(i) * listBoxSlotSize);
    VFX_line_draw(pane, 1, y, w - 2, y, lineModeDraw, lineColour);
  }
  shownItem = selectedItem;
}

int32_t aListBox::itemAt(int32_t y) {
  const int32_t offset = y - globalY();
  if (offset < 0 || rowHeight <= 0)
    return -1;
  // Screen row 145 in a box whose top is 100, with rows of 20 and topItem 3, gives row 2 and item
  // 5.
  const int32_t row = offset / rowHeight;
  if (row >= visibleRows())
    return -1;
  const int32_t item = topItem + row;
  return item < itemCount ? item : -1;
}

void aListBox::syncBar() {
  if (scrollBarActive == 0 || listScrollBar == nullptr)
    return;
  aEvent set;
  set.eventType = aMessageScrollSetQuiet;
  set.data2 = topItem;
  listScrollBar->handleEvent(&set);
}

void aListBox::drawIfChanged() {
  if (selectedItem != shownItem)
    draw();
}

void aListBox::handleKey(uint8_t key) {
  const int32_t visible = visibleRows();
  const int32_t lastTop = std::max(itemCount - visible, 0);
  switch (key) {
  case vkPrior:
    topItem = std::max(topItem - visible, 0);
    syncBar();
    if (selectedItem > 0)
      selectedItem = std::max(selectedItem - visible, 0);
    break;
  case vkNext:
    // With 12 items, 5 rows and topItem 4, the view stops at 7 and not 9, so the last page stays
    // full; the outer max covers lists shorter than the box.
    topItem = std::max(std::min(topItem + visible, itemCount - visible), 0);
    syncBar();
    if (selectedItem != -1 && selectedItem < itemCount)
      selectedItem = std::min(selectedItem + visible, itemCount - 1);
    break;
  case vkEnd:
    topItem = lastTop;
    syncBar();
    // An empty list gives -1 here, which is the value for no selection.
    selectedItem = itemCount - 1;
    break;
  case vkHome:
    topItem = 0;
    syncBar();
    // An empty list has no first item to select.
    selectedItem = itemCount > 0 ? 0 : -1;
    break;
  case vkUp:
    if (selectedItem > 0) {
      --selectedItem;
      if (selectedItem < topItem) {
        topItem = selectedItem;
        syncBar();
      }
    }
    break;
  case vkDown:
    if (selectedItem != -1 && selectedItem < itemCount - 1) {
      ++selectedItem;
      if (selectedItem >= topItem + visible) {
        topItem = std::max(selectedItem - visible + 1, 0);
        syncBar();
      }
    }
    break;
  default:
    return;
  }
  draw();
}

void aListBox::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  switch (event->eventType) {
  case aEventLeftDown:
    guiSetText(this);
    // The mouse-move case acts only while this box holds the grab, so a drag has to start by
    // taking it.
    guiGrab(this);
    selectedItem = itemAt(event->y);
    drawIfChanged();
    break;
  case aEventLeftUp:
    if (guiInput.grab == this)
      guiRelease();
    break;
  case aEventMouseMove: {
    if (guiInput.grab != this)
      break;
    const int32_t top = globalY();
    const int32_t visible = visibleRows();
    if (event->y < top) {
      if (topItem > 0) {
        // The view moves one row per move event. topItem changes here and the bar is told by a
        // posted message, so draw() does not depend on the bar having moved.
        --topItem;
        if (scrollBarActive != 0)
          aPostMessage(listScrollBar, aMessageScrollUp);
        selectedItem = topItem;
        draw();
      }
    } else if (event->y >= top + height()) {
      if (topItem + visible < itemCount) {
        ++topItem;
        if (scrollBarActive != 0)
          aPostMessage(listScrollBar, aMessageScrollDown);
        selectedItem = topItem + visible - 1;
        draw();
      }
    } else {
      selectedItem = itemAt(event->y);
      drawIfChanged();
    }
    break;
  }
  case aEventKeyDown:
    handleKey(event->keyCode);
    break;
  case aMessageScrollChanged:
    if (scrollBarActive != 0 && listScrollBar != nullptr) {
      topItem = std::max(std::min<int32_t>(listScrollBar->scrollPos, itemCount - visibleRows()), 0);
      draw();
    }
    break;
  default:
    break;
  }
  aObject::handleEvent(event);
}

// Reacts to the left press alone; a list with no parent has nobody to ask, so nothing is posted.
void CloseListOnMousedown(aObject* object, aEvent* event) {
  if (object != nullptr && event != nullptr && event->eventType == aEventLeftDown &&
      object->parent() != nullptr)
    aPostMessage(object->parent(), aMessageComboToggle);
}
