/*
 * Builds a drop-down from three child objects and keeps the text field in step with the list's
 * selected item. The button sends aMessageComboToggle to the box, and handleEvent opens or closes
 * the list according to whether it is showing; no separate open flag exists. Changes made through
 * the box reach the field by way of showSelection. An init that fails can leave pieces missing, so
 * the methods test the pointers they use.
 */
#include "gui/aComboBox.h"

#include "gui/aButton.h"
#include "gui/aListBox.h"
#include "gui/aScrollBar.h"
#include "gui/aTextObject.h"

namespace {

constexpr int32_t comboColour = 3;

// Takes the pointer by reference so that the member itself becomes null, which lets destroy and a
// repeated init run over pieces already gone.
template <typename T> void dropPiece(T*& piece) {
  if (piece == nullptr)
    return;
  piece->destroy();
  delete piece;
  piece = nullptr;
}

} // namespace

// The qualified call names this class's own destroy, which is the one a destructor would reach in
// any case.
aComboBox::~aComboBox() { aComboBox::destroy(); }

int32_t aComboBox::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  // Pieces of an earlier init go first, since the pointers are overwritten below.
  dropPiece(comboText);
  dropPiece(comboList);
  dropPiece(comboButton);
  if (int32_t status = aObject::init(x, y, width, height, name); status != 0)
    return status;
  comboList = new aListBox;
  comboButton = new aToolButton;
  comboText = new aTextObject;
  if (comboList == nullptr || comboButton == nullptr || comboText == nullptr)
    return aScrollNoMemory;

  if (int32_t status = comboList->init(10, 10, width, height); status != 0)
    return status;
  // Hidden from the start, so the first toggle message finds the list closed and opens it.
  comboList->ShowGUIWindow(0);
  addChild(comboList);
  comboList->moveTo(2, height + 2, 0);
  comboList->setEventRoutine(CloseListOnMousedown);

  // Sized by its picture once that is loaded.
  if (int32_t status = comboButton->init(10, 10, height, width); status != 0)
    return status;
  // The pictures have to be set before the button's width is read, as the button's place and the
  // field's width both depend on it. For a box 120 wide and a button 16 wide, the button lands at
  // x 102 and the field is 100 wide from x 2, so the two just meet.
  comboButton->setUpPicture(comboUpPacket);
  comboButton->setDownPicture(comboDownPacket);
  // Makes this box the receiver of the button's message; without it handleEvent would get no
  // toggle from the button.
  comboButton->callback()->setMessage(this, aMessageComboToggle);
  addChild(comboButton);
  comboButton->moveTo(width - comboButton->width() - 2, 2, 0);

  if (int32_t status =
          comboText->init(10, 10, width - comboButton->width() - 4, height - 4, nullptr);
      status != 0)
    return status;
  addChild(comboText);
  comboText->moveTo(2, 2, 0);
  comboText->readOnly = -1;

  setBackColor(comboColour);
  return 0;
}

void aComboBox::destroy() {
  dropPiece(comboText);
  dropPiece(comboList);
  dropPiece(comboButton);
  aObject::destroy();
}

// The frame is filled, so it has to come before the pieces or it would paint over them.
void aComboBox::draw() {
  drawFramed(0, 1);
  aObject::draw();
}

void aComboBox::handleEvent(aEvent* event) {
  if (event == nullptr || event->eventType != aMessageComboToggle || comboList == nullptr ||
      comboButton == nullptr)
    return;
  // The button's pushed state is set by hand in both branches, so its picture follows the list,
  // and the redraw after them makes that visible.
  if (comboList->IsShowing() != 0) {
    comboList->ShowGUIWindow(0);
    showSelection();
    comboButton->pushed = 0;
  } else {
    comboList->ShowGUIWindow(-1);
    comboList->draw();
    comboButton->pushed = 1;
  }
  comboButton->draw();
}

// The list keeps its height and moves with the box's lower edge, while the button keeps its size
// and follows the right edge. The pieces are laid out whatever status the base resize gave, and
// that status is returned.
int32_t aComboBox::resize(int32_t width, int32_t height) {
  const int32_t status = aObject::resize(width, height);
  if (comboList == nullptr || comboButton == nullptr || comboText == nullptr)
    return status;
  comboList->resize(width, comboList->height());
  comboList->moveTo(2, height + 2, 0);
  comboButton->moveTo(width - comboButton->width() - 2, 2, 0);
  comboText->resize(width - comboButton->width() - 4, height - 4);
  draw();
  return status;
}

int32_t aComboBox::ChangeItemString(int16_t index, const char* text) {
  if (comboList == nullptr)
    return aListBadIndex;
  const int32_t status = comboList->ChangeItemString(index, text);
  // Other items are not on view in the field, so changing them needs no redraw of it.
  if (status == 0 && index == comboList->selectedItem)
    showSelection();
  return status;
}

int32_t aComboBox::SelectItem(int16_t index) {
  if (comboList == nullptr)
    return aListBadIndex;
  const int32_t status = comboList->SelectItem(index);
  if (status == 0)
    showSelection();
  return status;
}

void aComboBox::showSelection() {
  if (comboText == nullptr || comboList == nullptr)
    return;
  comboText->setText(comboList->GetItemString(int16_t(comboList->selectedItem)));
  comboText->draw();
}
