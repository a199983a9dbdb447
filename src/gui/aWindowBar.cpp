/*
 * Lays out buttons in equal cells and resizes their bar to fit, for the window bar here and for
 * the tool bar. The window bar's add, insert and remove methods change the slots through the aBar
 * helpers and call PlaceButtons only when that succeeded.
 */
#include "gui/aWindowBar.h"

#include <algorithm>

#include "gui/aButton.h"

void aPlaceBarButtons(aObject* bar, aObject* const* buttons, int32_t count, int16_t lineLength,
                      int32_t horizontal, int32_t buttonWidth, int32_t buttonHeight) {
  // At least 1, since the divisions and remainders below use it.
  const int32_t per = std::max<int32_t>(lineLength, 1);
  const int32_t along = std::min(per, count);
  // Rounds up, so a partly filled line counts: 10 buttons at 8 to a line give (10 + 7) / 8 = 2
  // lines. With cells of 24 pixels a horizontal bar becomes 192 by 48, and button 9 goes to column
  // 1, row 1, at (24, 24).
  const int32_t lines = (count + per - 1) / per;
  if (horizontal != 0)
    bar->resize(along * buttonWidth, lines * buttonHeight);
  else
    bar->resize(lines * buttonWidth, along * buttonHeight);
  for (int32_t i = 0; i < count; ++i) {
    // An empty slot keeps its cell, so the buttons after it do not move up.
    if (buttons[i] == nullptr)
      continue;
    const int32_t column = horizontal != 0 ? i % per : i / per;
    const int32_t row = horizontal != 0 ? i / per : i % per;
    buttons[i]->moveTo(column * buttonWidth, row * buttonHeight, 0);
  }
}

aWindowBar::~aWindowBar() { aWindowBar::destroy(); }

int32_t aWindowBar::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  const int32_t status = aObject::init(x, y, width, height, name);
  setBackColor(0);
  lineLength = aBarDefaultLineLength;
  return status;
}

void aWindowBar::destroy() {
  // The buttons go first, while the bar is still intact as their parent.
  aBarDestroyButtons(this, buttons, buttonCount);
  aObject::destroy();
}

int32_t aWindowBar::AddButton(aButton* button) { return InsertButton(button, buttonCount); }

int32_t aWindowBar::InsertButton(aButton* button, int32_t index) {
  const int32_t status = aBarInsert(this, buttons, buttonCount, button, index);
  if (status == 0)
    PlaceButtons();
  return status;
}

int32_t aWindowBar::RemoveButton(int32_t index) {
  const int32_t status = aBarRemove(this, buttons, buttonCount, index);
  if (status == 0)
    PlaceButtons();
  return status;
}

aButton* aWindowBar::GetButton(int32_t index) const {
  return index >= 0 && index < aBarMaxButtons ? buttons[index] : nullptr;
}

void aWindowBar::PlaceButtons() {
  aObject* cells[aBarMaxButtons];
  std::copy(buttons, buttons + aBarMaxButtons, cells);
  aPlaceBarButtons(this, cells, buttonCount, lineLength, horizontal, buttonWidth, buttonHeight);
}
