#pragma once
// The buttons of the logistics dialogs: a press shows the pressed art at once, plays the
// accepting sound, runs the button's callback and closes the dialog it belongs to with the
// button's result value.

#include <cstdint>

#include "frontend/lButton.h"

// The sound bite of a dialog button's press.
inline constexpr int32_t dialogButtonSound = 52;

class lDialogButton : public lButton {
public:
  lDialogButton() = default;
  ~lDialogButton() override;

  using lButton::init;
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  void draw() override;
  void handleEvent(aEvent* event) override;

  // What the dialog reports when this button closes it; 0 after init.
  void setResult(int32_t value) { result = value; }
  int32_t getResult() const { return result; }

private:
  bool pressedFlag = false;
  int32_t result = 0;
};
