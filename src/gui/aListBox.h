#pragma once
// A list of up to 100 one-line items of at most 39 characters, one per row, with a selected
// row, mouse and keyboard selection and an optional scroll bar to its right. Dragging the mouse
// above or below the box scrolls it by a row. Without a scroll bar the box grows with every
// item. Texts handed in are only read. Main thread only.

#include <cstdint>

#include "gui/aObject.h"

class aFont;
class aScrollBar;

inline constexpr int32_t listBoxMaxItems = 100;
inline constexpr int32_t listBoxItemLength = 39;
// Bytes of one item slot: the text and its terminator.
inline constexpr int32_t listBoxSlotSize = listBoxItemLength + 1;

inline constexpr int32_t aListFull = int32_t(0xEEEE0001);
inline constexpr int32_t aListBadIndex = int32_t(0xEEEE0003);
inline constexpr int32_t aListNoMemory = int32_t(0xBADD0001);

class aListBox : public aObject {
public:
  aListBox() = default;
  ~aListBox() override;

  // aObject::init, the grey font, a row height of the font's height + 8, the height raised to
  // the next whole number of rows, an empty item table, back colour 0. The scroll bar is made
  // here and set up by ActivateScrollbar. 0, aObject::init's status, aListNoMemory (items),
  // or aScrollNoMemory (the scroll bar).
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  // Frees the items and the scroll bar, then aObject::destroy. Runs safely more than once.
  void destroy() override;
  // Back colour, children, a colour 15 frame, then the rows from topItem that fit.
  void draw() override;
  void handleEvent(aEvent* event) override;

  // Stores the first 39 characters (null counts as empty). 0, or aListFull when 100 items
  // are stored.
  int32_t AddItem(const char* text);
  // 0, or aListBadIndex when the index names no item.
  int32_t ChangeItemString(int16_t index, const char* text);
  int32_t SelectItem(int16_t index);
  // The item's text, null when the index names no item.
  const char* GetItemString(int16_t index) const;
  // Sets up the scroll bar to the right of the box (once); it shows only when there are more
  // items than rows. 0, or the bar's failing init status.
  int32_t ActivateScrollbar();

  // Rows that fit in the box.
  int32_t visibleRows() const { return rowHeight > 0 ? objectHeight / rowHeight : 0; }

  int32_t itemCount = 0;
  int32_t selectedItem = -1;
  int32_t shownItem = -1;
  int32_t topItem = 0;
  char* items = nullptr;
  aFont* listFont = nullptr;
  aScrollBar* listScrollBar = nullptr;
  int32_t rowHeight = 0;
  int32_t scrollBarActive = 0;

private:
  // The item under screen row y, or -1 when no item is there.
  int32_t itemAt(int32_t y);
  // The bar takes topItem as its position without telling us back.
  void syncBar();
  // Redraws when the selection differs from the one last drawn.
  void drawIfChanged();
  void handleKey(uint8_t key);
};

// Event routine of a combo box's list: a left press asks the combo box to close the list.
void CloseListOnMousedown(aObject* object, aEvent* event);
