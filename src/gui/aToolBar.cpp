/*
 * Adds a row or block of toggle buttons to a title window. Adding or removing a button changes the
 * slot array through the shared aBar helpers and, on success, lays the bar out again with
 * PlaceButtons.
 */
#include "gui/aToolBar.h"

#include <algorithm>

#include "gui/aButton.h"
#include "gui/aTitleBar.h"

aToolBar::~aToolBar() { aToolBar::destroy(); }

int32_t aToolBar::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* title) {
  const int32_t status = aTitleWindow::init(x, y, width, height, title);
  setBackColor(0);
  // aTitleWindow::init shows the close box, so hiding it has to come afterwards; the title bar is
  // null when that init failed early.
  if (titleBar != nullptr)
    titleBar->showCloseButton(0);
  lineLength = aBarDefaultLineLength;
  return status;
}

void aToolBar::destroy() {
  aBarDestroyButtons(this, buttons, buttonCount);
  aTitleWindow::destroy();
}

int32_t aToolBar::AddButton(aToolButton* button) {
  // Passing the count as the index puts the button after the last one.
  const int32_t status = aBarInsert(this, buttons, buttonCount, button, buttonCount);
  if (status == 0)
    PlaceButtons();
  return status;
}

int32_t aToolBar::RemoveButton(int32_t index) {
  const int32_t status = aBarRemove(this, buttons, buttonCount, index);
  if (status == 0)
    PlaceButtons();
  return status;
}

aToolButton* aToolBar::GetButton(int32_t index) const {
  return index >= 0 && index < aBarMaxButtons ? buttons[index] : nullptr;
}

int32_t aToolBar::IsButtonPushed(int32_t index) const {
  const aToolButton* button = GetButton(index);
  return button != nullptr ? button->pushed : 0;
}

void aToolBar::PlaceButtons() {
  aObject* cells[aBarMaxButtons];
  // An array of aToolButton pointers cannot stand in for an array of aObject pointers, so each
  // pointer is converted into a local array.
  std::copy(buttons, buttons + aBarMaxButtons, cells);
  // The resize in there is aTitleWindow's, which ignores sizes the title bar refuses, such as the
  // 0 by 0 of an empty bar; the buttons are moved regardless.
  aPlaceBarButtons(this, cells, buttonCount, lineLength, horizontal, buttonWidth, buttonHeight);
}
