#pragma once
// A title window holding up to 25 tool buttons (toggles) laid out like a window bar (see
// aWindowBar.h); its title bar shows no close box. The bar owns the buttons it holds.
// Main thread only.

#include <cstdint>

#include "gui/aTitleWindow.h"
#include "gui/aWindowBar.h"

class aToolButton;

class aToolBar : public aTitleWindow {
public:
  aToolBar() = default;
  ~aToolBar() override;

  // aTitleWindow::init, back colour 0, the close box hidden, 8 buttons to a line. The title
  // window's status.
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* title = nullptr) override;
  // Destroys and deletes every button held, then aTitleWindow::destroy. Safe more than once.
  void destroy() override;

  // Appends the button as a child and lays the bar out. 0 or aBarFull.
  int32_t AddButton(aToolButton* button);
  // Takes the button out of the bar and the children without destroying it. 0 or
  // aBarBadIndex.
  int32_t RemoveButton(int32_t index);
  // The button in that slot, or null.
  aToolButton* GetButton(int32_t index) const;
  // The pushed state of that tool button; 0 without one.
  int32_t IsButtonPushed(int32_t index) const;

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
  aToolButton* buttons[aBarMaxButtons] = {};
  int32_t horizontal = 1;
  int32_t buttonWidth = aBarDefaultButtonSize;
  int32_t buttonHeight = aBarDefaultButtonSize;
};
