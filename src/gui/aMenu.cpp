/*
 * Holds the rows of a pop-up menu as parallel arrays of callbacks, data words and letters, plus
 * one heap block cut into equal text slots, all indexed by row. init must run first, because it
 * allocates the text block, without which new rows are refused. AddItem, RemoveItem and
 * ChangeItemString end in ResizeMenu, so the size follows the texts. draw and rowAt both work out
 * a row's place from rowHeight, and handleEvent uses rowAt to light or run a row.
 */
#include "gui/aMenu.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "draw/KitLine.h"
#include "draw/KitPane.h"
#include "gui/EventRouter.h"
#include "gui/GuiHeap.h"
#include "gui/GuiInput.h"
#include "gui/aCallback.h"
#include "gui/aFont.h"
#include "gui/aPort.h"
#include "gui/aTextFonts.h"

namespace {

// One block for all rows: 25 slots of 40 bytes make 1000, and row 3 starts at byte 120.
constexpr size_t textBufferBytes = size_t(aMenuMaxItems) * aMenuTextSlot;

void drawLine(const _pane* pane, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t colour) {
  VFX_line_draw(pane, x0, y0, x1, y1, lineModeDraw, colour);
}

} // namespace

aMenu::~aMenu() { aMenu::destroy(); }

int32_t aMenu::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  const int32_t status = aObject::init(x, y, width, height, name);
  if (status != 0)
    return status;
  menuFont = aTableFont(fontRowWhite, fontSizePlain);
  // Runs while menuCount still holds the old count, so that a second init frees the callbacks of
  // the earlier rows.
  for (int32_t i = 0; i < menuCount; ++i)
    delete itemCallbacks[i];
  menuCount = 0;
  hotItem = -1;
  if (menuTexts == nullptr)
    menuTexts = static_cast<char*>(guiMalloc(textBufferBytes));
  if (menuTexts == nullptr)
    return aMenuNoTextMemory;
  std::memset(menuTexts, 0, textBufferBytes);
  for (int32_t i = 0; i < aMenuMaxItems; ++i) {
    itemData[i] = -1;
    itemCallbacks[i] = nullptr;
    itemLetters[i] = 0;
  }
  setBackColor(0);
  moveTo(x, y, 0);
  // draw writes text 4 pixels below the row's top, so the 8 leave 4 above and 4 below: a font 10
  // high gives rows of 18.
  rowHeight = (menuFont != nullptr ? menuFont->height() : 0) + 8;
  hasLetters = 0;
  alignRight = 0;
  return 0;
}

void aMenu::destroy() {
  // With the text block gone, AddItem and AddSeparator answer aMenuFull until init runs again.
  if (menuTexts != nullptr) {
    guiFree(menuTexts);
    menuTexts = nullptr;
  }
  for (aCallback*& callback : itemCallbacks) {
    delete callback;
    callback = nullptr;
  }
  menuCount = 0;
  hotItem = -1;
  aObject::destroy();
}

void aMenu::storeText(int32_t index, const char* text) {
  char* target = slot(index);
  // At most 39 bytes are copied, which leaves the last byte for the terminator: a text of 50
  // characters keeps its first 39. A null text is stored as an empty one.
  const size_t length = text != nullptr ? strnlen(text, aMenuTextSlot - 1) : 0;
  std::memcpy(target, text != nullptr ? text : "", length);
  target[length] = '\0';
}

int32_t aMenu::AddItem(const char* text) {
  if (menuCount >= aMenuMaxItems || menuTexts == nullptr)
    return aMenuFull;
  // Allocated before the row is touched, so a failure leaves the menu as it was.
  auto* callback = new aCallback;
  if (callback == nullptr)
    return aMenuNoCallback;
  const int32_t index = menuCount;
  itemCallbacks[index] = callback;
  itemData[index] = 0;
  storeText(index, text);
  ++menuCount;
  ResizeMenu();
  return index;
}

int32_t aMenu::AddSeparator() {
  if (menuCount >= aMenuMaxItems || menuTexts == nullptr)
    return aMenuFull;
  storeText(menuCount, aMenuSeparatorText);
  itemCallbacks[menuCount] = nullptr;
  // Gives the count, not the index: after two rows the separator sits at index 2 and the answer is
  // 3.
  return ++menuCount;
}

int32_t aMenu::RemoveItem(int32_t index) {
  if (!validIndex(index))
    return 0;
  delete itemCallbacks[index];
  const int32_t last = menuCount - 1;
  // Every array shifts together, or a text would end up with its neighbour's callback. Removing
  // row 1 of 4 moves rows 2 and 3 to 1 and 2 and clears slot 3.
  for (int32_t i = index; i < last; ++i) {
    itemCallbacks[i] = itemCallbacks[i + 1];
    itemData[i] = itemData[i + 1];
    itemLetters[i] = itemLetters[i + 1];
    std::memcpy(slot(i), slot(i + 1), aMenuTextSlot);
  }
  // The row above now owns this callback, or it was the one just deleted; a pointer left here
  // would be deleted a second time by destroy.
  itemCallbacks[last] = nullptr;
  itemData[last] = -1;
  itemLetters[last] = 0;
  std::memset(slot(last), 0, aMenuTextSlot);
  --menuCount;
  if (hotItem >= menuCount)
    hotItem = -1;
  ResizeMenu();
  return 1;
}

int32_t aMenu::RemoveItem(const char* text) {
  if (text == nullptr)
    return 0;
  for (int32_t i = 0; i < menuCount; ++i)
    if (strcasecmp(slot(i), text) == 0)
      return RemoveItem(i);
  return 0;
}

int32_t aMenu::ChangeItemString(int16_t index, const char* text) {
  if (!validIndex(index))
    return aMenuBadIndex;
  storeText(index, text);
  ResizeMenu();
  return 0;
}

void aMenu::SetCallback(int16_t index, void (*function)()) {
  if (validIndex(index) && itemCallbacks[index] != nullptr)
    itemCallbacks[index]->setExec(function);
}

void aMenu::SetMessage(int16_t index, aObject* target, int32_t message) {
  if (validIndex(index) && itemCallbacks[index] != nullptr)
    itemCallbacks[index]->setMessage(target, message);
}

int32_t aMenu::SetItemData(int16_t index, int32_t value) {
  if (!validIndex(index))
    return aMenuBadIndex;
  itemData[index] = value;
  return 0;
}

int32_t aMenu::GetItemData(int16_t index) const {
  return validIndex(index) ? itemData[index] : aMenuBadIndex;
}

void aMenu::SetItemLetter(int16_t index, char letter) {
  if (!validIndex(index))
    return;
  itemLetters[index] = letter;
  // Only the first letter changes the width, because ResizeMenu reserves the same column, sized
  // for "W", whatever the letters are.
  if (hasLetters == 0) {
    hasLetters = 1;
    ResizeMenu();
  }
}

char aMenu::GetItemLetter(int16_t index) const {
  return validIndex(index) ? itemLetters[index] : aMenuNoSuchLetter;
}

const char* aMenu::itemText(int32_t index) const {
  // The pointer leads into the menu's own block: RemoveItem may move another row's text under it,
  // and destroy frees it.
  return validIndex(index) && menuTexts != nullptr ? slot(index) : nullptr;
}

aCallback* aMenu::itemCallback(int32_t index) const {
  return validIndex(index) ? itemCallbacks[index] : nullptr;
}

bool aMenu::isSeparator(int32_t index) const {
  const char* text = itemText(index);
  return text != nullptr && std::strcmp(text, aMenuSeparatorText) == 0;
}

int32_t aMenu::textWidth(const char* text) const {
  return menuFont != nullptr ? menuFont->width(text) : 0;
}

void aMenu::ResizeMenu() {
  // Texts 60 wide give (60 + 4) x 1.25 = 80; with letters and a "W" of 9 the width becomes 95.
  // Fractions are dropped. An empty menu keeps its old size, because aObject::resize ignores a
  // height of 0.
  int32_t wide = 0;
  for (int32_t i = 0; i < menuCount; ++i)
    wide = std::max(wide, int32_t(double(textWidth(slot(i)) + 4) * 1.25));
  if (hasLetters != 0)
    wide += textWidth("W") + 6;
  const int32_t high = menuCount * rowHeight;
  if (wide != width() || high != height())
    resize(wide, high);
}

void aMenu::KeepOnScreen() {
  int32_t nx = x();
  int32_t ny = y();
  if (nx < scrollRect.left)
    nx = scrollRect.left;
  if (ny < scrollRect.top)
    ny = scrollRect.top;
  // An overshooting menu is pulled back 10 pixels further than the edge: at x 600, 100 wide, with
  // a right limit of 640, it moves to 530.
  if (nx + width() > scrollRect.right)
    nx = scrollRect.right - width() - 10;
  if (ny + height() > scrollRect.bottom)
    ny = scrollRect.bottom - height() - 10;
  if (nx != x() || ny != y())
    moveTo(nx, ny, 0);
}

void aMenu::ShowGUIWindow(int show) {
  aObject::ShowGUIWindow(show);
  if (show != 0)
    justShown = 1;
}

void aMenu::draw() {
  if (objectPort == nullptr)
    return;
  _pane* pane = objectPort->frame();
  VFX_pane_wipe(pane, backColor());
  aObject::draw();
  // While being dragged the menu shows only its plain background, without rows.
  if (dragging() != 0)
    return;
  drawBox(15, -1, -1, -1, -1);
  const int32_t w = width();
  for (int32_t i = 0, y = 0; i < menuCount; ++i, y += rowHeight) {
    const char* text = slot(i);
    if (std::strcmp(text, aMenuSeparatorText) == 0) {
      drawLine(pane, 4, y + rowHeight / 2, w - 8, y + rowHeight / 2, 9);
    } else {
      // The highlight is filled before the text is written, as it would otherwise cover it.
      if (i == hotItem)
        FillBox(int16_t(1), int16_t(y + 1), int16_t(w - 1), int16_t(y + rowHeight), 11);
      if (menuFont != nullptr) {
        const int32_t textX = alignRight != 0 ? w - menuFont->width(text) - 6 : 2;
        menuFont->writeString(pane, textX, y + 4, text);
        if (itemLetters[i] != 0) {
          // Keeps codes above 127 positive where char is signed.
          const auto letter = static_cast<unsigned char>(itemLetters[i]);
          menuFont->writeChar(pane, w - menuFont->width(letter) - 3, y + 4, letter);
        }
      }
    }
    drawLine(pane, 1, y, w - 2, y, 15);
  }
}

int32_t aMenu::rowAt(int32_t x, int32_t y) {
  // The height test also guards the division below before init has set a row height.
  if (rowHeight <= 0 || pointInside(x, y) == 0)
    return -1;
  // With the menu's top at 100 and rows of 18, a point at y 140 gives 40 / 18 = row 2.
  const int32_t row = (y - globalY()) / rowHeight;
  return validIndex(row) ? row : -1;
}

void aMenu::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  if (event->eventType == aEventMouseMove) {
    const int32_t row = rowAt(event->x, event->y);
    // Redraws only when the pointer crosses into another row or leaves the rows.
    if (row != hotItem) {
      hotItem = row;
      draw();
    }
  } else if (event->eventType == aEventLeftUp) {
    const int32_t row = rowAt(event->x, event->y);
    if (row >= 0 && itemCallbacks[row] != nullptr) {
      itemCallbacks[row]->exec();
      // The command may have deleted the menu outright.
      if (!isLive(this))
        return;
    }
    ShowGUIWindow(0);
    // The callback may have handed the mouse to another object, whose grab must stay.
    if (guiInput.grab == this)
      guiRelease();
  }
}
