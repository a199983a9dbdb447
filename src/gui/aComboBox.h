#pragma once
// A read-only text field with a drop-down button: the button opens a list box under the field;
// a press in the open list picks the item under it, closes the list and shows the item in the
// field. Main thread only.

#include <cstdint>

#include "gui/aObject.h"

class aListBox;
class aTextObject;
class aToolButton;

// The drop-down button's message to the combo box (the spinner-up number).
inline constexpr int32_t aMessageComboToggle = 21;
// Art packets of the drop-down button.
inline constexpr int32_t comboUpPacket = 14;
inline constexpr int32_t comboDownPacket = 15;

class aComboBox : public aObject {
public:
  aComboBox() = default;
  ~aComboBox() override;

  // The hidden list under the box, the button at its right edge and the read-only field.
  // 0, aObject::init's status, aScrollNoMemory when a piece cannot be allocated, or a piece's
  // failing init status.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  // Destroys and deletes the field, the list and the button, then aObject::destroy.
  void destroy() override;
  // A raised, filled frame, then the pieces.
  void draw() override;
  // Only aMessageComboToggle: opens the list, or closes it and shows the selected item.
  void handleEvent(aEvent* event) override;
  int32_t resize(int32_t width, int32_t height) override;

  // The list's; the field follows when the selected item changed.
  int32_t ChangeItemString(int16_t index, const char* text);
  int32_t SelectItem(int16_t index);

  aTextObject* comboText = nullptr;
  aListBox* comboList = nullptr;
  aToolButton* comboButton = nullptr;

private:
  // The field shows the selected item (empty when none) and is drawn.
  void showSelection();
};
