#pragma once
// Button bars: up to 25 buttons laid out in rows (horizontal) or columns, `lineLength` to a
// row or column, each button cell `buttonWidth` x `buttonHeight`; the bar takes the size of
// the grid. aWindowBar is a plain object holding aButtons; aToolBar (aToolBar.h) a title
// window holding tool buttons. The bar owns the buttons it holds: its destroy destroys and
// deletes them. A button removed with RemoveButton goes back to the caller. Main thread only.

#include <cstdint>

#include "gui/aObject.h"

class aButton;

inline constexpr int32_t aBarMaxButtons = 25;
inline constexpr int32_t aBarFull = int32_t(0xEEEE0001);
inline constexpr int32_t aBarBadIndex = int32_t(0xEEEE0003);
inline constexpr int16_t aBarDefaultLineLength = 8;
inline constexpr int32_t aBarDefaultButtonSize = 32;

// The grid place of every button and the bar's size for it. `resize` is the bar's own (a
// title window refuses sizes its title bar cannot take).
void aPlaceBarButtons(aObject* bar, aObject* const* buttons, int32_t count, int16_t lineLength,
                      int32_t horizontal, int32_t buttonWidth, int32_t buttonHeight);

// Slot handling shared by the bars; `slots` holds `count` buttons of a bar.
template <typename Button>
int32_t aBarInsert(aObject* bar, Button** slots, int32_t& count, Button* button, int32_t index);
template <typename Button>
int32_t aBarRemove(aObject* bar, Button** slots, int32_t& count, int32_t index);
template <typename Button> void aBarDestroyButtons(aObject* bar, Button** slots, int32_t& count);

class aWindowBar : public aObject {
public:
  aWindowBar() = default;
  ~aWindowBar() override;

  // aObject::init, back colour 0, 8 buttons to a line. aObject::init's status.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  // Destroys and deletes every button held, then aObject::destroy. Safe more than once.
  void destroy() override;

  // Appends the button as a child and lays the bar out. 0 or aBarFull.
  int32_t AddButton(aButton* button);
  // Puts the button in at index (0 to count), the later ones moving up one. 0, or aBarFull
  // when full or the index is outside 0 to count.
  int32_t InsertButton(aButton* button, int32_t index);
  // Takes the button out of the bar and the children without destroying it. 0 or
  // aBarBadIndex.
  int32_t RemoveButton(int32_t index);
  // The button in that slot, or null.
  aButton* GetButton(int32_t index) const;

  // Stored only; the next PlaceButtons uses them.
  void SetHorizontal(int horizontal) { this->horizontal = horizontal; }
  void SetMaxLength(int16_t length) { lineLength = length; }
  void SetButtonSize(int32_t width, int32_t height) {
    buttonWidth = width;
    buttonHeight = height;
  }
  void PlaceButtons();

  int32_t count() const { return buttonCount; }
  int16_t maxLength() const { return lineLength; }
  int32_t isHorizontal() const { return horizontal; }
  int32_t cellWidth() const { return buttonWidth; }
  int32_t cellHeight() const { return buttonHeight; }

protected:
  int32_t buttonCount = 0;
  int16_t lineLength = 0;
  aButton* buttons[aBarMaxButtons] = {};
  int32_t horizontal = 1;
  int32_t buttonWidth = aBarDefaultButtonSize;
  int32_t buttonHeight = aBarDefaultButtonSize;
};

template <typename Button>
int32_t aBarInsert(aObject* bar, Button** slots, int32_t& count, Button* button, int32_t index) {
  if (count >= aBarMaxButtons || index < 0 || index > count)
    return aBarFull;
  if (button == nullptr)
    return aBarBadIndex;
  for (int32_t i = count; i > index; --i)
    slots[i] = slots[i - 1];
  slots[index] = button;
  ++count;
  bar->addChild(button);
  return 0;
}

template <typename Button>
int32_t aBarRemove(aObject* bar, Button** slots, int32_t& count, int32_t index) {
  if (index < 0 || index >= count)
    return aBarBadIndex;
  bar->removeChild(slots[index]);
  for (int32_t i = index; i + 1 < count; ++i)
    slots[i] = slots[i + 1];
  slots[--count] = nullptr;
  return 0;
}

template <typename Button> void aBarDestroyButtons(aObject* bar, Button** slots, int32_t& count) {
  for (int32_t i = 0; i < aBarMaxButtons; ++i) {
    Button* button = slots[i];
    slots[i] = nullptr;
    // A button someone else already deleted is only forgotten.
    if (button == nullptr || !aObject::isLive(button))
      continue;
    bar->removeChild(button);
    button->destroy();
    delete button;
  }
  count = 0;
}
