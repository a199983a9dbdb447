/*
 * Handles a dialog button's press: it draws the pressed picture, updates the display, restores the
 * up picture, then runs the callback and closes the parent dialog.
 */
#include "frontend/lDialogButton.h"

#include "frontend/ReusableDialog.h"
#include "frontend/lSound.h"
#include "gui/ScreenUpdate.h"
#include "gui/aEvent.h"

lDialogButton::~lDialogButton() { lDialogButton::destroy(); }

int32_t lDialogButton::init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name) {
  pressedFlag = false;
  result = 0;
  return lButton::init(x, y, width, height, name);
}

void lDialogButton::draw() {
  if (gray)
    showPicture(grayPicture);
  else if (pressedFlag)
    showPicture(downPicture);
  else
    showPicture(upPicture);
  lObject::draw();
}

void lDialogButton::handleEvent(aEvent* event) {
  // A gray button ignores every event, without a sound.
  if (event == nullptr || gray)
    return;
  if (event->eventType == aEventLeftDown) {
    pressedFlag = true;
    draw();
    UpdateDisplay(0, 0, 0, 0, 0);
    pressedFlag = false;
    draw();
    lPlaySound(dialogButtonSound);
    if (buttonCallback != nullptr)
      buttonCallback->exec();
    // `result` is read after the callback, so a callback can still change it. A parent of another
    // type is left alone.
    if (auto* dialog = dynamic_cast<ReusableDialog*>(parent()); dialog != nullptr)
      dialog->deactivate(result);
  }
  if (eventRoutine != nullptr)
    eventRoutine(this, event);
}
