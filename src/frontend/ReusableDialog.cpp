/*
 * Runs a modal message box that is set up, opened and closed again and again. init loads the art
 * and makes the buttons; a caller then sets text, buttons and callbacks, and activate takes the
 * mouse and shows the box. Keys, the timer and mouse events arrive in handleEvent, and its closing
 * paths go through deactivate, which clears the settings unless told to keep them and reports
 * last. Text length decides the number of middle pieces, and that decides the height and the
 * buttons' places.
 */
#include "frontend/ReusableDialog.h"

#include "campaign/LogisticsHeap.h"
#include "frontend/DialogText.h"
#include "frontend/LogDialogBox.h"
#include "frontend/lDialogButton.h"
#include "frontend/lPort.h"
#include "gui/GuiInput.h"
#include "gui/aTextFonts.h"
#include "gui/aTimerManager.h"
#include "platform/KeyCodes.h"

namespace {

// The screen the box centres itself on when it opens.
constexpr int32_t boxScreenWidth = 640;
constexpr int32_t boxScreenHeight = 480;

// On success the box owns the button as its child; on failure nothing is left behind.
lDialogButton* makeButton(aObject* box) {
  auto* button = new lDialogButton;
  if (button == nullptr)
    return nullptr;
  if (button->init(0, 0, dialogButtonWidth, dialogButtonHeight) != 0) {
    button->destroy();
    delete button;
    return nullptr;
  }
  box->addChild(button);
  return button;
}

void runCallback(lDialogButton* button) {
  if (button != nullptr && button->callback() != nullptr)
    button->callback()->exec();
}

} // namespace

const aFont* dialogTextFont() { return aTableFont(fontRowBlue, fontSizeMedium); }

ReusableDialog::~ReusableDialog() { ReusableDialog::destroy(); }

int32_t ReusableDialog::init() {
  if (topArt != nullptr || ok != nullptr || ownPort != nullptr)
    destroy();
  topArt = loadDialogArt("dbox_top.tga");
  middleArt = loadDialogArt("dbox_middle.tga");
  bottomArt = loadDialogArt("dbox_bottom.tga");
  if (topArt == nullptr || middleArt == nullptr || bottomArt == nullptr)
    return reusableDialogFailed;
  // The top piece sets the width of the whole box. The y of 200 is provisional, as activate
  // centres the box at each opening.
  const int32_t boxWidth = topArt->width();
  pieces = 1;
  if (lObject::init(guiDisplayWidth / 2 - boxWidth / 2, 200, boxWidth,
                    topArt->height() + middleArt->height() + bottomArt->height(), nullptr,
                    nullptr) != 0)
    return reusableDialogFailed;
  ok = makeButton(this);
  cancel = makeButton(this);
  if (ok == nullptr || cancel == nullptr)
    return reusableDialogFailed;
  // Needs both buttons and the box's height, so it comes after they are made.
  setTwoButton(false);
  ShowGUIWindow(0);
  setDepth(100);
  autoCloseTime = 0;
  autoCloseResult = 0;
  keepSettings = false;
  closeCallback = nullptr;
  return 0;
}

void ReusableDialog::destroy() {
  freeDialogArt(topArt);
  freeDialogArt(middleArt);
  freeDialogArt(bottomArt);
  logFree(message);
  message = nullptr;
  // The buttons are children: lObject::destroy deletes them.
  ok = nullptr;
  cancel = nullptr;
  closeCallback = nullptr;
  lObject::destroy();
}

// Null counts as an empty text. The count wraps at width() - 20, the same width wrapText uses; if
// the two differed, the pieces would not match the lines drawn. Five lines give (5 + 1) / 2 = 3
// pieces, and none give 0.
void ReusableDialog::setText(const char* text) {
  logFree(message);
  message = logCopyText(text != nullptr ? text : "", 0xFFFF);
  const int32_t lines = countWrappedLines(dialogTextFont(), message, width() - 20);
  // A middle piece holds two lines.
  resizeForPieces((lines + 1) / 2);
}

void ReusableDialog::resizeForPieces(int32_t count) {
  if (topArt == nullptr || middleArt == nullptr || bottomArt == nullptr)
    return;
  const int32_t ends = topArt->height() + bottomArt->height();
  // A text longer than the screen gets the pieces that fit; its later lines are not shown.
  const int32_t most = middleArt->height() > 0 ? (boxScreenHeight - ends) / middleArt->height() : 0;
  // With ends of 60 pixels together and a middle of 30, at most (480 - 60) / 30 = 14 pieces fit,
  // so a count of 20 becomes 14.
  pieces = count < 0 ? 0 : (count > most ? most : count);
  resize(width(), pieces * middleArt->height() + ends);
  // The buttons are placed from the bottom edge, which has just moved.
  setTwoButton(twoButton);
}

// A lone OK takes the right-hand place that Cancel has in a question. In a box 100 high the
// buttons sit at y 77.
void ReusableDialog::setTwoButton(bool two) {
  twoButton = two;
  if (ok == nullptr || cancel == nullptr)
    return;
  const int32_t buttonY = height() - dialogButtonFromBottom;
  if (two) {
    cancel->moveTo(dialogRightButtonX, buttonY, 0);
    cancel->ShowGUIWindow(1);
    ok->moveTo(dialogOkTwoX, buttonY, 0);
  } else {
    cancel->ShowGUIWindow(0);
    ok->moveTo(dialogRightButtonX, buttonY, 0);
  }
  ok->ShowGUIWindow(1);
}

void ReusableDialog::activate() {
  guiGrab(this);
  draw();
  // setText may have changed the height since the last opening, so the place is worked out anew; a
  // box 200 wide goes to x 220.
  moveTo(boxScreenWidth / 2 - width() / 2, boxScreenHeight / 2 - height() / 2, 0);
  ShowGUIWindow(1);
  // Drops a countdown left from an earlier opening, which could otherwise close this one too soon.
  guiRemoveTimer(this, dialogAutoCloseTimer);
  if (autoCloseTime > 0)
    guiAddTimer(this, dialogAutoCloseTimer, autoCloseTime, 0, 0, 0);
}

void ReusableDialog::deactivate(int32_t result) {
  // Lets go of the mouse only while the box still holds it, so another holder's grab survives.
  if (guiInput.grab == this)
    guiRelease();
  ShowGUIWindow(0);
  // A closed box never fires: the timer starts again at the next opening when kept.
  guiRemoveTimer(this, dialogAutoCloseTimer);
  // The settings are settled before the callback runs, so a callback that opens the box
  // again with new settings keeps them.
  const DialogCloseCallback report = closeCallback;
  // Keeping lasts for one close: the flag is cleared here and the next close wipes the settings
  // unless it is set again.
  if (keepSettings) {
    keepSettings = false;
  } else {
    closeCallback = nullptr;
    // The buttons' own callbacks go too, so the next opening needs them set anew.
    for (lDialogButton* button : {ok, cancel})
      if (button != nullptr && button->callback() != nullptr)
        button->callback()->destroy();
    autoCloseTime = 0;
    autoCloseResult = 0;
  }
  if (report != nullptr)
    report(result);
}

// With a top of 40 and two middles of 30, the pieces start at 0, 40 and 70 and the bottom at 100.
void ReusableDialog::drawPieces() {
  if (ownPort == nullptr || topArt == nullptr || middleArt == nullptr || bottomArt == nullptr)
    return;
  _pane* pane = ownPort->frame();
  int32_t y = 0;
  topArt->copyTo(pane, 0, y, 0);
  y += topArt->height();
  for (int32_t piece = 0; piece < pieces; ++piece, y += middleArt->height())
    middleArt->copyTo(pane, 0, y, 0);
  bottomArt->copyTo(pane, 0, y, 0);
}

int32_t ReusableDialog::wrapText(const char* text, int32_t y) {
  const aFont* font = dialogTextFont();
  if (font == nullptr || ownPort == nullptr)
    return y;
  const int32_t step = font->height() + 3;
  // Starts one step above y because each line steps down before it is written. With a step of 13
  // and y 50, three lines land at 50, 63 and 76, and 76 is returned; with no lines the result is
  // y.
  int32_t lineY = y - step;
  forEachWrappedLine(font, text, width() - 20, [&](const char* start, size_t length) {
    lineY += step;
    font->writeString(ownPort->frame(), 12, lineY, start, length, -1);
  });
  return lineY < y ? y : lineY;
}

void ReusableDialog::draw() {
  // The pieces cover the old text, so they come before the new one.
  drawPieces();
  if (topArt != nullptr)
    wrapText(message, topArt->height() + 2);
  lObject::draw();
}

void ReusableDialog::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  switch (event->eventType) {
  case aEventKeyDown:
    if (event->keyCode == vkReturn) {
      // The button's callback runs before deactivate, which may destroy it. Enter reports -1 for a
      // question and 0 for a plain notice; Escape reports 0 for both.
      runCallback(ok);
      deactivate(twoButton ? -1 : 0);
      return;
    }
    if (event->keyCode == vkEscape) {
      // Escape answers a question as its Cancel button would.
      runCallback(twoButton ? cancel : ok);
      deactivate(0);
      return;
    }
    break;
  case aEventTimer:
    if (event->data1 == dialogAutoCloseTimer) {
      deactivate(autoCloseResult);
      return;
    }
    break;
  case aEventLeftDown:
  case aEventLeftUp:
  case aEventRightDown:
  case aEventRightUp:
  case aEventMouseMove:
    // The grab brings mouse events to the box, so it passes them to the visible button under the
    // pointer. A hidden Cancel is skipped, and an event beside the buttons falls through to
    // aObject.
    if (guiInput.grab == this)
      for (lDialogButton* button : {ok, cancel})
        if (button != nullptr && button->IsShowing() &&
            lPointInside(button->globalX(), button->globalY(), button->width(), button->height(),
                         event->x, event->y)) {
          aDeliverEvent(button, event);
          return;
        }
    break;
  default:
    break;
  }
  aObject::handleEvent(event);
}
